// The project's route file, read and written for the host's project calls
// and the "Keep with project" box.
#include "windows/ProjectData.h"

#include <optional>
#include <string>
#include <string_view>

#include "config/ProjectRouteFile.h"
#include "mirror/ProjectRoutes.h"
#include "win32/HResult.h"
#include "win32/WideText.h"
#include "windows/AnsiCodec.h"
#include "windows/RouteFileCommands.h"
#include "windows/UserMessage.h"

namespace tandrel::ui {
namespace {

// Failures the host gets when the project's route file lets it down.
constexpr HRESULT kNoProjectFile = HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
constexpr HRESULT kCannotRead = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
constexpr HRESULT kBadRouteFile = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
constexpr HRESULT kCannotWrite = HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);

std::wstring Path(std::u16string_view text) { return std::wstring(win32::Wide(text)); }

std::u16string Text(std::wstring_view text) { return std::u16string(win32::Utf16(text)); }

// The project's route file, none when the project has no file yet.
HRESULT ProjectRouteFile(HostInfo& hostInfo, std::optional<std::wstring>& path) {
  path.reset();
  std::u16string name, base;
  TANDREL_RETURN_IF_FAILED(hostInfo.ReadProjectFile(name, base));
  if (const std::optional<std::u16string> file = config::ProjectRouteFilePath(name, base)) {
    path = Path(*file);
  }
  return S_OK;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Writes what is kept now to path; on failure why says what failed.
bool WriteKept(const std::wstring& path, const KeptRoutes& kept, std::wstring& why) {
  const std::string bytes =
      config::WriteProjectRouteFile({kept.routes, kept.mirroringOn}, AnsiCodec());
  if (bytes.empty()) {
    why = ShownText(TextId::TooManyRoutes);
    return false;
  }
  // Windows refuses to replace a read-only file, Wine does not: refused here
  // on both, so a route file the user protected stays as it is.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    why = SystemMessage(ERROR_ACCESS_DENIED);
    return false;
  }
  return WriteFileAtomically(path, bytes, why);
}

// The windows show what a project load or clear left.
HRESULT Show(const ProjectContext& project, const ProjectRoutesShown& shown) {
  return project.views.ShowProjectRoutes(shown, project.state.Project.on());
}

}  // namespace

HRESULT ClearProjectData(const ProjectContext& project) {
  PluginState& state = project.state;
  if (!state.Project.on()) return S_OK;
  TANDREL_RETURN_IF_FAILED(project.views.MakeConfiguration());
  return Show(project, ClearProjectRoutes(state));
}

HRESULT LoadProjectData(const ProjectContext& project) {
  PluginState& state = project.state;
  std::optional<std::wstring> path;
  TANDREL_RETURN_IF_FAILED(ProjectRouteFile(project.hostInfo, path));
  if (path && GetFileAttributesW(path->c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (!IsMissing(error)) return HRESULT_FROM_WIN32(error);
    path.reset();
  }
  if (!path) {
    state.Project.Dropped();
    project.views.ShowKeepingOff();
    return S_OK;
  }
  std::string bytes;
  std::wstring why;
  if (!ReadWholeFile(*path, bytes, why)) return kCannotRead;
  config::ProjectReadResult read = config::ReadProjectRouteFile(bytes, AnsiCodec());
  if (read.read.failure) return kBadRouteFile;
  // Made first: making it starts the route table afresh.
  TANDREL_RETURN_IF_FAILED(project.views.MakeConfiguration());
  return Show(project, LoadProjectRoutes(state, {std::move(read.read.routes), read.mirroringOn}));
}

HRESULT SaveProjectData(const ProjectContext& project) {
  PluginState& state = project.state;
  if (!state.Project.on()) return S_OK;
  std::optional<std::wstring> path;
  TANDREL_RETURN_IF_FAILED(ProjectRouteFile(project.hostInfo, path));
  if (!path) return kNoProjectFile;
  KeptRoutes kept = RoutesToKeep(state);
  std::wstring why;
  if (!WriteKept(*path, kept, why)) return kCannotWrite;
  state.Project.Stored(std::move(kept));
  return S_OK;
}

bool AskToSaveProjectData(const ProjectContext& project) {
  return ProjectNeedsSaving(project.state);
}

bool KeepWithProjectClicked(PluginState& state, HostInfo& hostInfo, HWND owner, bool checked) {
  std::optional<std::wstring> path;
  const HRESULT hr = ProjectRouteFile(hostInfo, path);
  if (checked) {
    if (FAILED(hr)) {
      ShowUserMessage(owner, TextId::ProjectUnreadable);
      return false;
    }
    if (!path) {
      ShowUserMessage(owner, ProjectWithoutFileMessage());
      return false;
    }
    KeptRoutes kept = RoutesToKeep(state);
    std::wstring why;
    if (!WriteKept(*path, kept, why)) {
      ShowUserMessage(owner, KeepingFailedMessage(Text(*path), Text(why)));
      return false;
    }
    state.Project.Stored(std::move(kept));
    return true;
  }
  if (!state.Project.on()) return false;
  if (FAILED(hr) || !path) {  // a new project: no file to delete
    state.Project.Dropped();
    return false;
  }
  if (MessageBoxW(owner, Wide(StopKeepingQuestion(Text(*path))), ShownText(TextId::MessageCaption),
                  MB_YESNO) != IDYES) {
    return true;
  }
  if (!DeleteFileW(path->c_str())) {
    if (const DWORD error = GetLastError(); !IsMissing(error)) {
      ShowUserMessage(owner, DeletingFailedMessage(Text(*path), Text(SystemMessage(error))));
      return true;
    }
  }
  state.Project.Dropped();
  return false;
}

}  // namespace tandrel::ui
