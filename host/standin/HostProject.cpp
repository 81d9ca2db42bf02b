// The stand-in host's project file and the tools' project data with it.
#include "host/standin/HostProject.h"

#include "win32/HResult.h"
#include "win32/UniqueHandle.h"

namespace tandrel::host {
namespace {

constexpr char kProjectFileText[] = "tandrel stand-in host show\r\n";

// Makes folder and those above it that are missing. One that cannot be made
// (no such drive, a file of that name) is left for the write to report.
void MakeFolders(const std::wstring& folder) {
  if (folder.empty() || GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  const size_t slash = folder.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash > 0) MakeFolders(folder.substr(0, slash));
  CreateDirectoryW(folder.c_str(), nullptr);
}

// Creates the project file at path, making its folders first where they are
// missing and folders says so.
win32::UniqueFile CreateProjectFile(const std::wstring& path, HostProject::Folders folders) {
  const auto create = [&path] {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  win32::UniqueFile file(create());
  if (!file.valid() && GetLastError() == ERROR_PATH_NOT_FOUND &&
      folders == HostProject::Folders::kMakeMissing) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) MakeFolders(path.substr(0, slash));
    file.reset(create());
  }
  return file;
}

}  // namespace

bool HostProject::AskToSave() {
  bool ask = false;
  return SUCCEEDED(host_.AskToSaveProjectData(ask)) && ask;
}

std::wstring HostProject::SaveQuestion() const {
  return L"Save the changes to project \"" + Name() + L"\"?";
}

void HostProject::Name(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  host_.Services().SetProjectName(slash == std::wstring::npos ? path : path.substr(slash + 1));
  host_.Services().SetProjectBase(path);
}

HRESULT HostProject::New() {
  host_.Services().SetProjectName(kNewName);
  host_.Services().SetProjectBase(L"");
  return host_.ClearProjectData();
}

HRESULT HostProject::Open(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return HRESULT_FROM_WIN32(GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return HRESULT_FROM_WIN32(ERROR_DIRECTORY);
  Name(path);
  return host_.LoadProjectData();
}

HRESULT HostProject::SaveAs(const std::wstring& path, Folders folders) {
  {
    const win32::UniqueFile file = CreateProjectFile(path, folders);
    if (!file.valid()) return HRESULT_FROM_WIN32(GetLastError());
    DWORD written = 0;
    if (!WriteFile(file.get(), kProjectFileText, sizeof(kProjectFileText) - 1, &written, nullptr) ||
        written != sizeof(kProjectFileText) - 1) {
      return HRESULT_FROM_WIN32(GetLastError());
    }
  }
  Name(path);
  return host_.SaveProjectData();
}

HRESULT HostProject::Save(Folders folders) {
  if (!HasFile()) return E_UNEXPECTED;
  return SaveAs(File(), folders);
}

}  // namespace tandrel::host
