// The project's route file, read and written for the host's project calls
// and the "Keep with project" box.
#include "windows/ProjectData.h"

#include <string>

#include "config/ProjectStore.h"
#include "mirror/Messages.h"
#include "mirror/ProjectRoutes.h"
#include "win32/HResult.h"
#include "windows/AnsiCodec.h"
#include "windows/PluginForms.h"
#include "windows/TandrelConf.h"
#include "windows/TandrelForm.h"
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

// The configuration window and the tool window show what a project load or
// clear left.
HRESULT Show(PluginForms& forms, TandrelConf& conf, const ProjectRoutesShown& shown) {
  conf.ShowLines(shown.lines);
  conf.ShowKeepWithProject(forms.dependencies().state.Project.on());
  TandrelForm* form = nullptr;
  TANDREL_RETURN_IF_FAILED(forms.Tool(form));
  form->ApplySwitch(shown.update);
  form->SetSwitchChecked(shown.checked);
  return S_OK;
}

}  // namespace

HRESULT ClearProjectData(PluginForms& forms) {
  PluginState& state = forms.dependencies().state;
  if (!state.Project.on()) return S_OK;
  TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(forms.Configuration(conf));
  return Show(forms, *conf, ClearProjectRoutes(state));
}

HRESULT LoadProjectData(PluginForms& forms) {
  const FormDependencies& dependencies = forms.dependencies();
  WindowsFilePort files;
  config::ProjectRead read =
      config::ReadProjectData(dependencies.state, dependencies.hostInfo, files, AnsiCodec());
  TANDREL_RETURN_IF_FAILED(ToHResult(read.result));
  if (!read.kept) {  // the project keeps no routes
    if (TandrelConf* conf = forms.ExistingConfiguration()) conf->ShowKeepWithProject(false);
    return S_OK;
  }
  // Made first: making it starts the route table afresh.
  TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(forms.Configuration(conf));
  return Show(forms, *conf, LoadProjectRoutes(dependencies.state, std::move(*read.kept)));
}

HRESULT SaveProjectData(PluginForms& forms) {
  const FormDependencies& dependencies = forms.dependencies();
  WindowsFilePort files;
  return ToHResult(
      config::SaveProjectData(dependencies.state, dependencies.hostInfo, files, AnsiCodec()));
}

bool AskToSaveProjectData(PluginForms& forms) {
  return ProjectNeedsSaving(forms.dependencies().state);
}

bool KeepWithProjectClicked(PluginForms& forms, HWND owner, bool checked) {
  const FormDependencies& dependencies = forms.dependencies();
  WindowsFilePort files;
  const config::KeepClick click = config::KeepWithProjectClicked(
      dependencies.state, dependencies.hostInfo, files, AnsiCodec(), checked,
      [owner](const std::u16string& question) {
        return MessageBoxW(owner, Wide(question), Wide(kMessageCaption), MB_YESNO) == IDYES;
      });
  if (!click.message.empty()) ShowUserMessage(owner, click.message);
  return click.checked;
}

}  // namespace tandrel::ui
