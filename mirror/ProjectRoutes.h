// What the host's project calls (IDMXCTool: ClearProjectData,
// LoadProjectData, SaveProjectData, AskToSaveProjectData) do to the shared
// state while the routes are kept with the project (ProjectKeeping.h); the
// route file's bytes are the config layer's (ProjectRouteFile.h), the
// windows only apply what these return.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mirror/ListSync.h"
#include "mirror/PluginState.h"
#include "mirror/ProjectKeeping.h"

namespace tandrel {

// The routes and switch as the project keeps them: the route table (one empty
// route before there is one) and PluginActive.
KeptRoutes RoutesToKeep(const PluginState& state);

// AskToSaveProjectData: keeping is on and routes or switch changed since the
// project's route file was last loaded or saved.
inline bool ProjectNeedsSaving(const PluginState& state) {
  return state.Project.ChangedFrom(RoutesToKeep(state));
}

// Whether routes are the table of an empty list (one empty route): the file
// of a project without routes, which loads as an empty list.
bool HoldsNoRoutes(const std::vector<RouteEntry>& routes);

// What the windows show after a project's routes were loaded or cleared: the
// list's lines, the switch's state and its check mark.
struct ProjectRoutesShown {
  std::vector<std::u16string> lines;
  SwitchUpdate update;
  bool checked = false;
};

// LoadProjectData with a good route file: the routes replace the table and
// the list whole (RoutesLoaded), the table follows the list as "OK" makes it
// (without the message of an empty list), mirroring is on if the file says
// so and there are routes, and keeping is on with the result as stored.
ProjectRoutesShown LoadProjectRoutes(PluginState& state, KeptRoutes kept);

// ClearProjectData while keeping is on: as if every line were removed (no
// routes, mirroring off, the switch disabled), without a message; the new
// project holds that.
ProjectRoutesShown ClearProjectRoutes(PluginState& state);

// What "Keep with project" tells the user (the box's own text and the
// message that the host's project could not be read are TextIds).
// Ticked while the project has no file (a new project, not saved yet).
std::u16string ProjectWithoutFileMessage();
// Unticked: asked before the project's route file at path is deleted.
std::u16string StopKeepingQuestion(std::u16string_view path);
// Ticked, and the routes could not be written to path (why: the system's reason).
std::u16string KeepingFailedMessage(std::u16string_view path, std::u16string_view why);
// Unticked, and the file at path could not be deleted.
std::u16string DeletingFailedMessage(std::u16string_view path, std::u16string_view why);

}  // namespace tandrel
