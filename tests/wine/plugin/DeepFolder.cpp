// A folder deeper than MAX_PATH.
#include "tests/wine/plugin/DeepFolder.h"

#include <windows.h>

namespace tandrel::testing {
namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr size_t kDeepPathCharacters = 400;
constexpr size_t kFolderNameCharacters = 60;

}  // namespace

DeepFolder::DeepFolder() {
  wchar_t temp[MAX_PATH];
  if (GetTempPathW(MAX_PATH, temp) == 0) return;
  std::wstring folder =
      std::wstring(temp) + L"tandrel-deep-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  for (wchar_t name = L'a'; folder.size() < kDeepPathCharacters; ++name) {
    if (!folders_.empty()) folder += std::wstring(kFolderNameCharacters, name) + L"\\";
    if (!CreateDirectoryW(Extended(folder).c_str(), nullptr)) return;
    folders_.push_back(folder);
  }
  made_ = true;
}

DeepFolder::~DeepFolder() {
  if (!folders_.empty()) {
    for (const std::wstring& name : FileNames()) {
      const std::wstring file = Extended(path()) + name;
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(file.c_str());
    }
  }
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
    RemoveDirectoryW(Extended(*folder).c_str());
  }
}

std::wstring DeepFolder::Extended(const std::wstring& path) { return kExtendedPrefix + path; }

std::vector<std::wstring> DeepFolder::FileNames() const {
  std::vector<std::wstring> names;
  if (folders_.empty()) return names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Extended(path()) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

}  // namespace tandrel::testing
