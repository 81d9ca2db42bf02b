// Route-file dialogs and file operations.
#include "windows/RouteFileCommands.h"

#include <commdlg.h>

#include <cwchar>
#include <iterator>

#include "config/ProjectRouteFile.h"
#include "config/RouteFile.h"
#include "text/Message.h"
#include "win32/UniqueHandle.h"
#include "win32/WideText.h"
#include "windows/AnsiCodec.h"
#include "windows/UserMessage.h"

namespace tandrel::ui {
namespace {

constexpr DWORD kPathCapacity = 32768;  // the longest path Windows knows
// The temporary file a save writes first: its name in the target's folder,
// "tdr" and eight hex digits and ".tmp", and how many names a save tries
// before it gives up (each taken one is skipped).
constexpr wchar_t kTemporaryPrefix[] = L"tdr";
constexpr wchar_t kTemporaryExtension[] = L".tmp";
constexpr size_t kTemporaryNameLength = 15;
constexpr int kTemporaryNameTries = 64;
// The prefixes that lift MAX_PATH from a path (a local one, a UNC one).
constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kUncPrefix[] = L"\\\\";

}  // namespace

std::wstring SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message =
      length ? std::wstring(text, length)
             : std::wstring(Wide(text::Format(TextId::SystemError, {{u"code", error}})));
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' ')) {
    message.pop_back();
  }
  return message;
}

namespace {

std::u16string Utf16(const std::wstring& text) { return std::u16string(win32::Utf16(text)); }

// The dialogs' one filter: its name, then the route files' pattern, each
// ending with a null character (and the whole with one more).
std::u16string RouteFileFilter() {
  std::u16string filter =
      text::Format(TextId::RouteFileFilter, {{u"extension", config::kRouteFileExtension}});
  filter.push_back(u'\0');
  filter.append(u"*").append(config::kRouteFileExtension).push_back(u'\0');
  return filter;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
}

// path in the form the file functions take at any length: as it is while it
// (and a temporary file's name beside it) stays below MAX_PATH, else made
// absolute and given the extended-length prefix. Empty when Windows cannot
// make it absolute.
std::wstring FileFunctionPath(const std::wstring& path) {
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

bool AskForRouteFile(HWND owner, FileDialog kind, const RouteFileDialog& dialog,
                     std::wstring& path) {
  std::wstring buffer = dialog.fileName;
  buffer.resize(kPathCapacity, L'\0');
  const std::wstring folder(win32::Wide(std::u16string_view(dialog.startFolder)));
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = owner;
  const std::u16string filter = RouteFileFilter();
  box.lpstrFilter = Wide(filter);
  box.nFilterIndex = 1;
  box.lpstrFile = buffer.data();
  box.nMaxFile = kPathCapacity;
  box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  box.lpstrTitle =
      ShownText(kind == FileDialog::Load ? TextId::LoadDialogTitle : TextId::SaveDialogTitle);
  // No overwrite question, no must-exist check, no default extension; and the
  // host's current folder stays as it is.
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = kind == FileDialog::Load ? GetOpenFileNameW(&box) : GetSaveFileNameW(&box);
  if (!chosen) return false;
  path.assign(buffer.c_str());
  dialog.fileName = path;
  return !path.empty();
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& why) {
  const std::wstring usable = FileFunctionPath(path);
  win32::UniqueFile file(usable.empty()
                             ? INVALID_HANDLE_VALUE
                             : CreateFileW(usable.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    why = SystemMessage(GetLastError());
    return false;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXDWORD) {
    why = ShownText(TextId::FileTooLarge);
    return false;
  }
  bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    why = SystemMessage(GetLastError());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes, std::wstring& why) {
  const std::wstring target = FileFunctionPath(path);
  if (target.empty()) {
    why = SystemMessage(GetLastError());
    return false;
  }
  std::wstring temporary;
  bool written = false;
  {
    win32::UniqueFile file = CreateTemporaryFile(FolderOf(target), temporary);
    if (!file.valid()) {
      why = SystemMessage(GetLastError());
      return false;
    }
    DWORD done = 0;
    written =
        file.valid() &&
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
        done == bytes.size() && FlushFileBuffers(file.get());
    if (!written) why = SystemMessage(GetLastError());
    if (!file.close() && written) {
      written = false;
      why = SystemMessage(GetLastError());
    }
  }
  if (written && !MoveFileExW(temporary.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    why = SystemMessage(GetLastError());
  }
  if (!written) DeleteFileW(temporary.c_str());
  return written;
}

void SaveRoutes(HWND owner, const std::vector<RouteEntry>& routes, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Save, dialog, path)) return;
  const std::string bytes = config::WriteRouteFile(routes, AnsiCodec());
  std::wstring why;
  if (!WriteFileAtomically(path, bytes, why)) {
    ShowUserMessage(owner, text::Format(TextId::RoutesNotSaved,
                                        {{u"path", Utf16(path)}, {u"why", Utf16(why)}}));
    return;
  }
  ShowUserMessage(owner, TextId::SettingsSaved);
}

std::optional<std::vector<RouteEntry>> LoadRoutes(HWND owner, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Load, dialog, path)) return std::nullopt;
  std::string bytes;
  std::wstring why;
  if (!ReadWholeFile(path, bytes, why)) {
    ShowUserMessage(owner, text::Format(TextId::RoutesNotLoadedFrom,
                                        {{u"path", Utf16(path)}, {u"why", Utf16(why)}}));
    return std::nullopt;
  }
  // A project's route file loads too; its switch field changes nothing here.
  bool mirroringOn = false;
  const config::ExtraField switchField = config::MirroringField(mirroringOn);
  config::ReadResult read = config::ReadRouteFile(bytes, AnsiCodec(), std::span(&switchField, 1));
  if (read.failure) {
    ShowUserMessage(owner, text::Format(TextId::RoutesNotLoadedAtLine,
                                        {{u"line", read.failure->line},
                                         {u"path", Utf16(path)},
                                         {u"reason", std::move(read.failure->reason)}}));
    return std::nullopt;
  }
  return std::move(read.routes);
}

}  // namespace tandrel::ui
