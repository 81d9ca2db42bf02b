// Reading a route file from disk for the command line: the bytes, within a
// size limit, then config::ReadRouteFile exactly as the plug-in's "Load"
// reads them; every way it can fail as one line in the form of Load's
// message (file, line, reason).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::routes {

// Bigger files are refused unread: a file of kMaxRoutes routes with the
// labels the route editor writes is under 2 MiB.
inline constexpr uintmax_t kMaxFileBytes = uintmax_t{16} << 20;

struct LoadedRoutes {
  std::vector<RouteEntry> routes;  // labels decoded as ISO 8859-1
  std::string error;               // empty when the file read; else one line, UTF-8, no line end
};

// The routes of the file's bytes, or why they do not read:
// "the routes were not loaded: line 3 of FILE: the route line is empty".
LoadedRoutes ReadRoutes(std::string_view bytes, std::string_view path);

// The routes of the file at path, or why not: besides what ReadRoutes says,
// "the routes were not loaded from FILE: <why>" for a file that is missing,
// a folder, larger than kMaxFileBytes or cannot be read. Reads non-regular
// files (pipes, devices) up to the same limit, so none can make it wait for
// ever or run out of memory.
LoadedRoutes LoadRoutes(const std::string& path);

// The bytes of the file at path (up to kMaxFileBytes, as LoadRoutes reads
// them); on failure, why (a sentence without the path).
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& why);

// Writes bytes to a new file beside path, then puts it in place of path in
// one step; on failure the file at path stays as it was, nothing is left
// beside it, and why says what failed.
bool ReplaceFileWith(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace tandrel::routes
