// RouteFileStore: route files on disk, through the FilePort. The
// configuration window's "Save" and "Load" are decided here, and the one way
// a route file is replaced or deleted, which the project's route file
// (ProjectStore.h) shares: a file marked read-only is neither, on any system
// (Windows refuses to replace one; other systems, Wine among them, would
// not), so a file the user protected stays as it is. The windows ask for
// the path and show the message these return.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/FilePort.h"
#include "config/LabelCodec.h"
#include "mirror/RouteEntry.h"

namespace tandrel::config {

// Puts bytes (WriteRouteFile's) in place of the file at path in one step.
// Refused, the file left as it was, when it is read-only, when it cannot be
// told whether it is, and when bytes is empty (routes no file holds).
FileResult ReplaceRouteFile(FilePort& files, std::u16string_view path, std::string_view bytes);

// Deletes the file at path. A file that is not there (or went while the
// user was asked) is no failure; a read-only one is refused and stays.
FileResult DeleteRouteFile(FilePort& files, std::u16string_view path);

// "Save": routes written to path as ReplaceRouteFile does. Returns what the
// user is told: "Settings saved", or why nothing was saved and that the file
// there is unchanged.
std::u16string SaveRoutes(FilePort& files, std::u16string_view path,
                          const std::vector<RouteEntry>& routes, const LabelCodec& codec);

// "Save" as the user meets it: when a file is at path, replace(question)
// asks first (ReplaceFileQuestion), and No writes nothing and says nothing.
// A path whose state cannot be told is not asked about: SaveRoutes refuses it.
struct SaveAnswer {
  bool saved = false;      // the routes are in the file
  std::u16string message;  // what the user is told; empty when the user said No
};
SaveAnswer SaveRoutesAsking(FilePort& files, std::u16string_view path,
                            const std::vector<RouteEntry>& routes, const LabelCodec& codec,
                            const std::function<bool(const std::u16string&)>& replace);

// "Load": every route of the file at path, read all or nothing (a project's
// route file too, its switch ignored). Without routes, message says why: the
// file could not be read, or the line at fault and what is wrong with it.
struct LoadedRoutes {
  std::optional<std::vector<RouteEntry>> routes;
  std::u16string message;  // empty when routes were read
};
LoadedRoutes LoadRoutes(FilePort& files, std::u16string_view path, const LabelCodec& codec);

// What the user is told when "Save" or "Load" fails; why is the system's
// reason (or FileReadOnly, TooManyRoutes), reason the reader's.
std::u16string SaveFailedMessage(std::u16string_view path, std::u16string_view why);
std::u16string ReadFailedMessage(std::u16string_view path, std::u16string_view why);
std::u16string BadFileMessage(std::u16string_view path, int line, std::u16string_view reason);

}  // namespace tandrel::config
