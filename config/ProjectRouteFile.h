// The project's route file: the routes kept with the host's project, in the
// ordinary route-file format (RouteFile.h), so that "Load" reads it like any
// other. It lies beside the project file and is named after the project.
// Whether mirroring was on is kept as one more field, "active=1", after the
// sixth field of the first route's line (a key=value field the route file
// reader takes from MirroringField); a file with mirroring off is byte for
// byte an ordinary route file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/LabelCodec.h"
#include "config/RouteFile.h"
#include "mirror/RouteEntry.h"

namespace tandrel::config {

inline constexpr char16_t kRouteFileExtension[] = u".dmxChannelTandrel";
// The field that says mirroring was on. Key and value together, so that no
// other key=value field after the sixth can be taken for it.
inline constexpr std::string_view kMirroringOnField = "active=1";

// The switch's key=value field for ReadRouteFile: "active=1" on the first
// route sets mirroringOn; "active=0", or the field on a later route, is taken
// and changes nothing; any other value refuses the file. "Load" and
// tandrel-routes pass it too, so the project's file reads anywhere.
inline constexpr std::string_view kMirroringKey = "active";
ExtraField MirroringField(bool& mirroringOn);

// The project's route file for the host's Project.name and
// Project.BaseFilename: BaseFilename without the name at its end (the
// project's folder), then the name with kRouteFileExtension in place of its
// extension (added when it has none). None when the project has no file yet:
// BaseFilename or name empty, or BaseFilename not ending with name.
std::optional<std::u16string> ProjectRouteFilePath(std::u16string_view name,
                                                   std::u16string_view baseFilename);

// The routes and the mirroring switch as the project keeps them.
struct ProjectRoutesFile {
  std::vector<RouteEntry> routes;
  bool mirroringOn = false;
};

// The file's bytes: WriteRouteFile's, with kMirroringOnField added to the
// first route's line when mirroring is on. Empty where WriteRouteFile's are
// (no routes, or too many).
std::string WriteProjectRouteFile(const ProjectRoutesFile& kept, const LabelCodec& codec);

// Reads what WriteProjectRouteFile wrote, all or nothing, with ReadRouteFile's
// rules and refusals. Mirroring is on when a field after the sixth of the
// first route's line is kMirroringOnField.
struct ProjectReadResult {
  ReadResult read;
  bool mirroringOn = false;
};
ProjectReadResult ReadProjectRouteFile(std::string_view bytes, const LabelCodec& codec);

}  // namespace tandrel::config
