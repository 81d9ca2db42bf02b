// Files on Windows: whole reads, atomic replacement, deletion and a look at
// what is there, at any path length.
#include "windows/WindowsFilePort.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <string>

#include "text/Message.h"
#include "text/Texts.h"
#include "win32/UniqueHandle.h"
#include "win32/WideText.h"

namespace tandrel::ui {
namespace {

using config::FileFault;
using config::FileResult;
using config::FileState;
using text::TextId;

// The temporary file a write makes first: its name in the target's folder,
// "tdr" and eight hex digits and ".tmp", and how many names a write tries
// before it gives up (each taken one is skipped).
constexpr wchar_t kTemporaryPrefix[] = L"tdr";
constexpr wchar_t kTemporaryExtension[] = L".tmp";
constexpr size_t kTemporaryNameLength = 15;
constexpr int kTemporaryNameTries = 64;
// The prefixes that lift MAX_PATH from a path (a local one, a UNC one).
constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kUncPrefix[] = L"\\\\";

// The system's text for a Win32 error code, without its final full stop.
std::wstring SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message =
      length ? std::wstring(text, length)
             : std::wstring(win32::Wide(text::Format(TextId::SystemError, {{u"code", error}})));
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' ')) {
    message.pop_back();
  }
  return message;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileResult Failure(DWORD error) {
  return {IsMissing(error) ? FileFault::kMissing : FileFault::kOther,
          std::u16string(win32::Utf16(SystemMessage(error)))};
}

FileResult LastFailure() { return Failure(GetLastError()); }

// path in the form the file functions take at any length: as it is while it
// (and a temporary file's name beside it) stays below MAX_PATH, else made
// absolute and given the extended-length prefix. Empty when Windows cannot
// make it absolute.
std::wstring FileFunctionPath(std::u16string_view text) {
  const std::wstring path(win32::Wide(text));
  if (path.size() + kTemporaryNameLength < MAX_PATH || path.starts_with(kExtendedPrefix)) {
    return path;
  }
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD needed =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (needed == 0) return {};
    if (needed < full.size()) {
      full.resize(needed);
      break;
    }
    full.resize(needed);  // needed counts the terminating null
  }
  if (full.starts_with(kExtendedPrefix)) return full;
  if (full.starts_with(kUncPrefix)) return kExtendedUncPrefix + full.substr(wcslen(kUncPrefix));
  return kExtendedPrefix + full;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
}

// A temporary file made in folder (which ends with a separator) under a name
// nobody else took; its path goes to temporary.
win32::UniqueFile CreateTemporaryFile(const std::wstring& folder, std::wstring& temporary) {
  DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    wchar_t digits[9];
    swprintf(digits, std::size(digits), L"%08lX", static_cast<unsigned long>(seed + attempt));
    temporary = folder + kTemporaryPrefix + digits + kTemporaryExtension;
    win32::UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid() || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return win32::UniqueFile(INVALID_HANDLE_VALUE);
}

}  // namespace

FileResult WindowsFilePort::ReadWhole(std::u16string_view path, std::string& bytes) {
  const std::wstring usable = FileFunctionPath(path);
  if (usable.empty()) return LastFailure();
  win32::UniqueFile file(CreateFileW(usable.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return LastFailure();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return LastFailure();
  if (size.QuadPart > MAXDWORD) {
    return {FileFault::kOther, std::u16string(text::Text(TextId::FileTooLarge))};
  }
  bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return LastFailure();
  }
  return {};
}

FileResult WindowsFilePort::WriteAtomically(std::u16string_view path, std::string_view bytes) {
  const std::wstring target = FileFunctionPath(path);
  if (target.empty()) return LastFailure();
  std::wstring temporary;
  FileResult result;
  {
    win32::UniqueFile file = CreateTemporaryFile(FolderOf(target), temporary);
    if (!file.valid()) return LastFailure();
    DWORD done = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
        done != bytes.size() || !FlushFileBuffers(file.get())) {
      result = LastFailure();
    }
    if (!file.close() && result.ok()) result = LastFailure();
  }
  if (result.ok() && !MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    result = LastFailure();
  }
  if (!result.ok()) DeleteFileW(temporary.c_str());
  return result;
}

FileResult WindowsFilePort::Remove(std::u16string_view path) {
  const std::wstring usable = FileFunctionPath(path);
  if (usable.empty() || !DeleteFileW(usable.c_str())) return LastFailure();
  return {};
}

FileResult WindowsFilePort::Look(std::u16string_view path, FileState& state) {
  state = FileState::kMissing;
  const std::wstring usable = FileFunctionPath(path);
  if (usable.empty()) return LastFailure();
  const DWORD attributes = GetFileAttributesW(usable.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return IsMissing(error) ? FileResult{} : Failure(error);
  }
  // A folder counts as a writable file: replacing or deleting it then fails
  // with the system's reason.
  state = attributes & FILE_ATTRIBUTE_READONLY ? FileState::kReadOnly : FileState::kWritable;
  return {};
}

}  // namespace tandrel::ui
