// The project's route file, read and written for the host's project calls
// and the "Keep with project" box.
#include "windows/ProjectData.h"

#include <string>

#include "config/ProjectStore.h"
#include "mirror/ProjectRoutes.h"
#include "win32/HResult.h"
#include "windows/AnsiCodec.h"
#include "windows/UserMessage.h"
#include "windows/WindowsFilePort.h"

namespace tandrel::ui {
namespace {

using config::ProjectOutcome;

// What the host gets for each outcome of its project calls.
HRESULT ToHResult(const config::ProjectResult& result) {
  switch (result.outcome) {
    case ProjectOutcome::kDone:
      return S_OK;
    case ProjectOutcome::kHostFailed:
      return result.hostStatus;
    case ProjectOutcome::kNoProjectFile:
      return HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
    case ProjectOutcome::kCannotRead:
      return HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    case ProjectOutcome::kBadRouteFile:
      return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    case ProjectOutcome::kCannotWrite:
      return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  }
  return E_UNEXPECTED;
}

}  // namespace

HRESULT ClearProjectData(const ProjectContext& project) {
  PluginState& state = project.state;
  if (!state.Project.on()) return S_OK;
  TANDREL_RETURN_IF_FAILED(project.views.MakeConfiguration());
  return project.views.ShowProjectCleared();
}

HRESULT LoadProjectData(const ProjectContext& project) {
  WindowsFilePort files;
  config::ProjectRead read =
      config::ReadProjectData(project.state, project.hostInfo, files, AnsiCodec());
  TANDREL_RETURN_IF_FAILED(ToHResult(read.result));
  if (!read.kept) {  // the project keeps no routes
    project.views.ShowKeepingOff();
    return S_OK;
  }
  // Made first: making it starts the route table afresh.
  TANDREL_RETURN_IF_FAILED(project.views.MakeConfiguration());
  return project.views.ShowProjectLoaded(std::move(*read.kept));
}

HRESULT SaveProjectData(const ProjectContext& project) {
  WindowsFilePort files;
  return ToHResult(config::SaveProjectData(project.state, project.hostInfo, files, AnsiCodec()));
}

bool AskToSaveProjectData(const ProjectContext& project) {
  return ProjectNeedsSaving(project.state);
}

bool KeepWithProjectClicked(PluginState& state, HostInfo& hostInfo, HWND owner, bool checked) {
  WindowsFilePort files;
  const config::KeepClick click = config::KeepWithProjectClicked(
      state, hostInfo, files, AnsiCodec(), checked,
      [owner](const std::u16string& question) { return AskUser(owner, question); });
  if (!click.message.empty()) ShowUserMessage(owner, click.message);
  return click.checked;
}

}  // namespace tandrel::ui
