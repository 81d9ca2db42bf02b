// The route file (*.dmxChannelTandrel): reading a whole route table from its
// bytes, all or nothing, and writing a table to the exact bytes of one.
//
// The file is 8-bit text in the Windows ANSI code page, without a byte order
// mark; every line, the last one included, ends with CR LF:
//   line 1      the highest index of the table (number of routes minus one)
//   line 2...   one route per line, index 0 first, six fields separated by
//               single commas, without blanks, quotes or escapes:
//               SourceChannel,ScalePercent,TargetChannel,Label,Offset,Invert
//               numbers as plain decimals ("-" for negatives), the label's
//               text unchanged, Invert as "True" or "False".
// Example of two routes, the second inverted with offset -20:
//   1
//   1,100,5,1 --> (Ch5 * 100%) + 0,0,False
//   2,50,7,2 --> (Ch7 * 50%) - 20 INV,-20,True
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LabelCodec.h"
#include "RouteEntry.h"

namespace tandrel::config {

// The file line of the route at a 0-based table index (line 1 is the highest
// index).
inline int32_t FileLineOf(int32_t routeIndex) { return routeIndex + 2; }

// Why a file could not be read: the 1-based line at fault and a short English
// reason, shown to the user as "line <line>: <reason>". A reason quotes the
// file's own bytes (cut short when long), so it is text in the file's code page.
struct ReadFailure {
  int line = 0;
  std::string reason;
};

struct ReadResult {
  std::vector<RouteEntry> routes;  // empty when failure is set
  std::optional<ReadFailure> failure;
};

// Reads a route table from a file's bytes, labels decoded with codec. Besides
// the exact format it accepts:
//  - a route line of four fields (source, scale, target, label): offset 0, not
//    inverted; fields after the sixth are ignored;
//  - lines after the last announced route are ignored;
//  - Invert as "true"/"false" in any letter case, or a whole number within 32
//    bits (0 is false, anything else true);
//  - LF alone as a line end (one CR before the LF is dropped), and a last line
//    without a line end.
// Values are taken as they stand: nothing limits them to the route editor's
// ranges, and repeated labels or targets are kept.
// Anything else fails the whole read: an empty file, a first line that is no
// index from 0 to kMaxRouteIndex, fewer route lines than announced, an empty
// route line, a route line of three or fewer or of exactly five fields, a
// number outside its field's type (channels 32 bits, scale and offset 16
// bits), an invert field that is neither word nor number.
ReadResult ReadRouteFile(std::string_view bytes, const LabelCodec& codec);

// The exact bytes of the file holding routes, labels encoded with codec.
// A file holds 1 to kMaxRoutes routes: for an empty table, or one longer than
// that, the result is an empty string (which no read accepts), never a file
// that reads back as some other table.
// A label byte the format cannot hold (a comma or LF, as the codec encodes
// it) is written as '?', so every file written here reads back; route labels
// made by the editor never contain one.
std::string WriteRouteFile(const std::vector<RouteEntry>& routes, const LabelCodec& codec);

}  // namespace tandrel::config
