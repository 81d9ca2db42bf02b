// The routing as a Graphviz dot graph for `tandrel-routes graph`: channels
// as nodes, routes as edges labelled with their file line, scale, offset,
// INV, and the limits, curve and name as the list line's short form shows
// them ("[10..200 sq] Front wash L"); routes and channels in loops drawn
// red, contested targets as double orange circles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::routes {

// title (the file's name) becomes the graph's label; any text is fine, it is
// escaped for dot.
std::string DrawRoutes(const std::vector<RouteEntry>& routes, std::string_view title);

// A dot string literal holding text: quotes and backslashes escaped,
// control bytes as spaces.
std::string DotString(std::string_view text);

}  // namespace tandrel::routes
