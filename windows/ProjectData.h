// ProjectData: the routes kept with the host's project. The tool object's
// IDMXCTool members (the host opening, saving or starting a project) and the
// configuration window's "Keep with project" box act through these on the
// project's route file beside the host's project file (named from
// Project.name and Project.BaseFilename, read afresh each time). The
// decisions are the portable ProjectStore's (config/ProjectStore.h), the
// file is reached through WindowsFilePort; these ask the user and show what
// they decided. Nothing here shows a message box but the box's own answers:
// the host's calls fail with an HRESULT and leave everything as it was.
#pragma once

#include <windows.h>

#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "mirror/ProjectRoutes.h"

namespace tandrel::ui {

// The windows that show what a project's routes left (PluginForms is it).
class ProjectViewPort {
 public:
  // Makes the configuration window unless it is made; making it starts the
  // route table afresh from the host's channel count.
  virtual HRESULT MakeConfiguration() = 0;
  // A project's routes loaded (LoadProjectRoutes) or cleared
  // (ClearProjectRoutes) through the configuration window's list, one step
  // that can be undone each; then its list and "Keep with project" (checked
  // when keeping), and the tool window's switch, show what that left.
  virtual HRESULT ShowProjectLoaded(KeptRoutes kept) = 0;
  virtual HRESULT ShowProjectCleared() = 0;
  // "Keep with project" shows unchecked, where the configuration window is made.
  virtual void ShowKeepingOff() = 0;

 protected:
  ~ProjectViewPort() = default;
};

// What the project's calls reach.
struct ProjectContext {
  PluginState& state;
  HostInfo& hostInfo;  // the project's file
  ProjectViewPort& views;
};

// ClearProjectData: while keeping is on, no routes and mirroring off.
HRESULT ClearProjectData(const ProjectContext& project);
// LoadProjectData: a project with a route file gets its routes and switch
// from it, all or nothing, and keeping on; without one, routes and switch
// stay and keeping is off. A file that cannot be read or is bad fails the
// call and changes nothing.
HRESULT LoadProjectData(const ProjectContext& project);
// SaveProjectData: while keeping is on, the routes and switch replace the
// project's route file in one step; on failure the previous file stays.
HRESULT SaveProjectData(const ProjectContext& project);
// AskToSaveProjectData: keeping is on and something changed since the last
// load or save of the project's route file.
bool AskToSaveProjectData(const ProjectContext& project);

// The user clicked "Keep with project", which now shows checked. Ticked:
// the routes are written to the project's route file at once (refused with
// a message when the project has no file or the write fails). Unticked:
// asks, then deletes that file; the routes stay. Returns whether the box is
// to show checked.
bool KeepWithProjectClicked(PluginState& state, HostInfo& hostInfo, HWND owner, bool checked);

}  // namespace tandrel::ui
