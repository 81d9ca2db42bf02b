// Routes as CSV for spreadsheets: `tandrel-routes export` writes one route a
// row under the header row
//   source,target,scale,offset,invert,label,low,high,curve,name
// and `import` reads such a file back into routes, as spreadsheets save it:
// comma or semicolon separated, fields quoted or not, CR LF or LF, a trailing
// empty line, a UTF-8 byte order mark. Text is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::routes {

// The CSV of routes: the header row, then one row per route, comma
// separated, rows ending with CR LF. A cell is quoted (quotes doubled) when
// it holds a separator, a quote, a line end or a blank at either end. Every
// cell is written, defaults too (low 0, high 255, curve linear), but an empty
// name.
std::string WriteRoutesCsv(const std::vector<RouteEntry>& routes);

struct CsvImport {
  std::vector<RouteEntry> routes;  // empty when error is set
  std::string error;  // "row 4: the scale \"x\" is not ..."; rows count from 1, the header
};

// The routes of CSV text. The first row names the columns, in any order and
// letter case: source, target, scale, offset, invert and label are needed;
// low, high, curve and name may be left out (or left empty in a row: their
// defaults). Each row is read by the route file's own rules, so it takes what
// a route file line takes and is refused for the same reasons; besides, a
// cell may hold no comma or line feed (a route file cannot).
// Rows whose cells are all empty are skipped. All or nothing: the first
// refusal names its row and no routes are returned.
// A row's label follows its numbers where a spreadsheet left it behind: an
// empty label cell, or a label the route editor writes but for other values
// than the row's (the numbers were changed in the sheet), becomes the label
// the route editor writes for the row (EditorLabel); any other label is
// kept as written. So rows exported and imported unchanged keep their
// labels, except a label that already disagreed with its route.
CsvImport ReadRoutesCsv(std::string_view text);

}  // namespace tandrel::routes
