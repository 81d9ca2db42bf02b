// ProjectStore: the routes kept with the host's project, on disk. The host's
// project calls (IDMXCTool's LoadProjectData and SaveProjectData) and the
// configuration window's "Keep with project" box are decided here: which
// file (ProjectRouteFilePath, from what the host says of its project, asked
// afresh each time), what is read from it or written to it through the
// FilePort, and what the shared state then holds (ProjectRoutes.h). The
// windows ask the user and show the result; a host call that fails leaves
// everything as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/FilePort.h"
#include "config/LabelCodec.h"
#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "mirror/ProjectKeeping.h"

namespace tandrel::config {

// What a host's project call comes to.
enum class ProjectOutcome {
  kDone,
  kHostFailed,     // the host's project could not be read (hostStatus says how)
  kNoProjectFile,  // saving, while the project has no file yet
  kCannotRead,     // the project's route file is there but cannot be read
  kBadRouteFile,   // it reads, but is no route file
  kCannotWrite,    // it could not be replaced
};

struct ProjectResult {
  ProjectOutcome outcome = ProjectOutcome::kDone;
  HostStatus hostStatus = kHostOk;  // for kHostFailed
};

// LoadProjectData, first step: the project's route file read. A project
// with a route file gives its routes and switch (kept), all or nothing; one
// without (no file yet, or none beside it) turns keeping off and gives none,
// the routes and switch staying as they are. Anything else fails and changes
// nothing. The caller applies kept with LoadProjectRoutes.
struct ProjectRead {
  ProjectResult result;
  std::optional<KeptRoutes> kept;
};
ProjectRead ReadProjectData(PluginState& state, HostInfo& host, FilePort& files,
                            const LabelCodec& codec);

// SaveProjectData: while keeping is on, the routes and switch replace the
// project's route file (ReplaceRouteFile); on failure the previous file
// stays and the state still asks to be saved. Off: nothing is done.
ProjectResult SaveProjectData(PluginState& state, HostInfo& host, FilePort& files,
                              const LabelCodec& codec);

// The user clicked "Keep with project", which now shows checked. Ticked: the
// routes and switch are written to the project's route file at once, or
// refused with a message when the project has no file or the write fails.
// Unticked: confirm is asked the question (StopKeepingQuestion) and, on yes,
// the file is deleted (DeleteRouteFile); the routes stay. checked says how
// the box is to show; message, when not empty, is shown to the user.
struct KeepClick {
  bool checked = false;
  std::u16string message;
};
using Confirm = std::function<bool(const std::u16string& question)>;
KeepClick KeepWithProjectClicked(PluginState& state, HostInfo& host, FilePort& files,
                                 const LabelCodec& codec, bool checked, const Confirm& confirm);

}  // namespace tandrel::config
