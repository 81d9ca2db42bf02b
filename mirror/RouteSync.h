// Rebuilding the route table from the configuration window's list lines:
// the list is the master copy, the table follows it.
#pragma once

#include <string>
#include <vector>

#include "mirror/RouteEntry.h"
#include "mirror/RouteTable.h"

namespace tandrel {

// Returns exactly lines.size() routes. Line by line, in list order, the k-th
// line carrying a text takes the k-th record of table (in table order)
// carrying that text, placed at the next free slot; a line for which no such
// record is left adds nothing, so the records of later lines move up and as
// many empty routes fill the end. Records no line names are dropped.
// Linear in lines plus records (records are found through a hash map).
// lines must not be empty (an empty list leaves the table alone).
std::vector<RouteEntry> RebuildFromLines(const std::vector<std::u16string>& lines,
                                         const RouteTable& table);

}  // namespace tandrel
