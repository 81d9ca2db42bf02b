// The project's route file read, saved, written and deleted.
#include "config/ProjectStore.h"

#include <utility>

#include "config/ProjectRouteFile.h"
#include "config/RouteFileStore.h"
#include "mirror/ProjectRoutes.h"
#include "text/Texts.h"

namespace tandrel::config {
namespace {

// The project's route file as the host describes its project now: none
// while the project has no file yet.
struct ProjectFile {
  HostStatus status = kHostOk;
  std::optional<std::u16string> path;
};

ProjectFile FindProjectFile(HostInfo& host) {
  std::u16string name, base;
  ProjectFile file{host.ReadProjectFile(name, base), std::nullopt};
  if (!Failed(file.status)) file.path = ProjectRouteFilePath(name, base);
  return file;
}

ProjectResult HostFailed(HostStatus status) { return {ProjectOutcome::kHostFailed, status}; }

// Writes the routes and switch as they are now to path; the state holds
// them as the file's once they are there.
FileResult Keep(PluginState& state, FilePort& files, const std::u16string& path,
                const LabelCodec& codec) {
  KeptRoutes kept = RoutesToKeep(state);
  FileResult written = ReplaceRouteFile(files, path, WriteProjectRouteFile(kept, codec));
  if (written.ok()) state.Project.Stored(std::move(kept));
  return written;
}

}  // namespace

ProjectRead ReadProjectData(PluginState& state, HostInfo& host, FilePort& files,
                            const LabelCodec& codec) {
  const ProjectFile file = FindProjectFile(host);
  if (Failed(file.status)) return {HostFailed(file.status), std::nullopt};
  std::string bytes;
  const FileResult read =
      file.path ? files.ReadWhole(*file.path, bytes) : FileResult{FileFault::kMissing, {}};
  if (read.fault == FileFault::kMissing) {
    state.Project.Dropped();
    return {};
  }
  if (!read.ok()) return {{ProjectOutcome::kCannotRead}, std::nullopt};
  KeptRoutes kept;
  if (ReadProjectRouteFile(bytes, codec, kept))
    return {{ProjectOutcome::kBadRouteFile}, std::nullopt};
  return {{}, std::move(kept)};
}

ProjectResult SaveProjectData(PluginState& state, HostInfo& host, FilePort& files,
                              const LabelCodec& codec) {
  if (!state.Project.on()) return {};
  const ProjectFile file = FindProjectFile(host);
  if (Failed(file.status)) return HostFailed(file.status);
  if (!file.path) return {ProjectOutcome::kNoProjectFile};
  if (!Keep(state, files, *file.path, codec).ok()) return {ProjectOutcome::kCannotWrite};
  return {};
}

KeepClick KeepWithProjectClicked(PluginState& state, HostInfo& host, FilePort& files,
                                 const LabelCodec& codec, bool checked, const Confirm& confirm) {
  const ProjectFile file = FindProjectFile(host);
  if (checked) {
    if (Failed(file.status)) {
      return {false, std::u16string(text::Text(text::TextId::ProjectUnreadable))};
    }
    if (!file.path) return {false, ProjectWithoutFileMessage()};
    if (const FileResult kept = Keep(state, files, *file.path, codec); !kept.ok()) {
      return {false, KeepingFailedMessage(*file.path, kept.why)};
    }
    return {true, {}};
  }
  if (!state.Project.on()) return {};
  if (Failed(file.status) || !file.path) {  // a new project: no file to delete
    state.Project.Dropped();
    return {};
  }
  if (!confirm(StopKeepingQuestion(*file.path))) return {true, {}};
  if (const FileResult deleted = DeleteRouteFile(files, *file.path); !deleted.ok()) {
    return {true, DeletingFailedMessage(*file.path, deleted.why)};
  }
  state.Project.Dropped();
  return {};
}

}  // namespace tandrel::config
