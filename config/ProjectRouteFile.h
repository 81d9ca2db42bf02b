// The project's route file: the routes kept with the host's project, in the
// ordinary route-file format (RouteFile.h), so that "Load" reads it like any
// other. It lies beside the project file and is named after the project.
// Whether mirroring was on is kept as one more field, "active=1", after the
// sixth field of the first route's line (the route file's key=value field
// MirroringField); a file with mirroring off is byte for byte an ordinary
// route file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/LabelCodec.h"
#include "config/RouteFile.h"
#include "mirror/ProjectKeeping.h"

namespace tandrel::config {

inline constexpr char16_t kRouteFileExtension[] = u".dmxChannelTandrel";

// The switch's key=value field, for ReadRouteFile and WriteRouteFile. Read:
// "active=1" on the first route sets mirroringOn; "active=0", or the field
// on a later route, is taken and changes nothing; any other value refuses
// the file. "Load" and tandrel-routes pass it too, so the project's file
// reads anywhere. Written: "active=1" on the first route while mirroringOn,
// nothing otherwise.
inline constexpr std::string_view kMirroringKey = "active";
ExtraField MirroringField(bool& mirroringOn);

// The project's route file for the host's Project.name and
// Project.BaseFilename: BaseFilename without the name at its end (the
// project's folder), then the name with kRouteFileExtension in place of its
// extension (added when it has none). None when the project has no file yet:
// BaseFilename or name empty, or BaseFilename not ending with name.
std::optional<std::u16string> ProjectRouteFilePath(std::u16string_view name,
                                                   std::u16string_view baseFilename);

// The file's bytes: WriteRouteFile's, with the switch's field on the first
// route's line while mirroring is on. Empty where WriteRouteFile's are (no
// routes, or too many).
std::string WriteProjectRouteFile(const KeptRoutes& kept, const LabelCodec& codec);

// Reads what WriteProjectRouteFile wrote, all or nothing, with ReadRouteFile's
// rules and refusals: on success kept holds the file's routes and switch and
// nothing is returned; a failure leaves kept as it was.
std::optional<ReadFailure> ReadProjectRouteFile(std::string_view bytes, const LabelCodec& codec,
                                                KeptRoutes& kept);

}  // namespace tandrel::config
