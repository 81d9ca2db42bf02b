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
// A route's extras follow its sixth field as key=value fields, only those not
// at their default, in this order: low=, high= (0..255), curve= ("square",
// "root", "s", or points "0:0;128:40;255:255") and name=, e.g.
//   3,100,9,3 --> (Ch9 * 100%) + 0 [10..200 sq] Wash,0,False,low=10,high=200,curve=square,name=Wash
// so a route without extras is written exactly as above, and a reader that
// ignores fields after the sixth reads the route's first six.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/LabelCodec.h"
#include "mirror/RouteEntry.h"
#include "text/Message.h"

namespace tandrel::config {

// The file line of the route at a 0-based table index (line 1 is the highest
// index).
inline int32_t FileLineOf(int32_t routeIndex) { return routeIndex + 2; }

// Why a file could not be read: the 1-based line at fault and a short
// reason, shown to the user as "line <line>: <reason>" (text::Render, in the
// plug-in's language; tandrel-routes renders it in English). A reason quotes
// the file's own text (cut short when long), read as the file's labels are
// read: as UTF-8 after a byte order mark, else with the reader's codec.
struct ReadFailure {
  int line = 0;
  text::Message reason;
};

struct ReadResult {
  std::vector<RouteEntry> routes;  // empty when failure is set
  std::optional<ReadFailure> failure;
};

// The keys of a route's own key=value fields (its RouteExtras), in the order
// they are written. One table in RouteFile.cpp reads and writes each.
inline constexpr std::string_view kLowKey = "low";
inline constexpr std::string_view kHighKey = "high";
inline constexpr std::string_view kCurveKey = "curve";
inline constexpr std::string_view kNameKey = "name";

// A key=value field that a caller adds to a route's own, such as a state kept
// with the routes by the caller; both ReadRouteFile and WriteRouteFile take
// it, so it is read exactly as it is written. read gets the value of the
// field on the route at routeIndex (0-based) and returns false with a reason
// to refuse the file (the file's own text in it as text::FileText); it is
// called while the file is read, so the caller keeps what it was given only
// when the whole read succeeds. write gives the value for the route at
// routeIndex, or none to leave the field out there.
struct ExtraField {
  std::string_view key;
  std::function<bool(size_t routeIndex, std::string_view value, text::Message& reason)> read;
  std::function<std::optional<std::string>(size_t routeIndex)> write;
};

// Reads a route table from a file's bytes, labels and names decoded with
// codec, or as UTF-8 when the file begins with a UTF-8 byte order mark.
// Besides the exact format it accepts:
//  - a route line of four fields (source, scale, target, label): offset 0, not
//    inverted;
//  - after the sixth field, a route's own fields and those of moreFields in any
//    order, each key at most once, in any letter case; an empty field there
//    (a trailing comma) is skipped;
//  - lines after the last announced route are ignored;
//  - Invert as "true"/"false" in any letter case, or as German, French,
//    Spanish, Italian, Dutch or Portuguese Windows writes them ("Wahr" /
//    "Falsch", "Vrai" / "Faux", "Verdadero" / "Falso", "Vero" / "Falso",
//    "Waar" / "Onwaar", "Verdadeiro" / "Falso"), or a whole number within 32
//    bits (0 is false, anything else true);
//  - LF alone as a line end (one CR before the LF is dropped), and a last line
//    without a line end.
// Values are taken as they stand: nothing limits them to the route editor's
// ranges, and repeated labels or targets are kept.
// Anything else fails the whole read: an empty file, a first line that is no
// index from 0 to kMaxRouteIndex, fewer route lines than announced, an empty
// route line, a route line of three or fewer or of exactly five fields, a
// number outside its field's type (channels 32 bits, scale and offset 16
// bits), an invert field that is neither word nor number; after the sixth
// field an unknown or repeated key, a field without '=', a bad value (a limit
// outside 0..255, a curve that is no name nor a good point table, a name over
// kMaxRouteNameLength characters or with a control character), low above high.
ReadResult ReadRouteFile(std::string_view bytes, const LabelCodec& codec,
                         std::span<const ExtraField> moreFields = {});

// The exact bytes of the file holding routes, labels encoded with codec.
// A file holds 1 to kMaxRoutes routes: for an empty table, or one longer than
// that, the result is an empty string (which no read accepts), never a file
// that reads back as some other table.
// A label byte the format cannot hold (a comma or LF, as the codec encodes
// it) is written as '?', so every file written here reads back; route labels
// made by the editor never contain one. The same holds for names.
// When a label or name holds a character that codec cannot write (it would
// read back as another), the whole file is written as UTF-8 after a byte
// order mark instead, so nothing typed is lost.
// The fields of moreFields that give a value for a route follow its own
// extras, in moreFields' order.
std::string WriteRouteFile(const std::vector<RouteEntry>& routes, const LabelCodec& codec,
                           std::span<const ExtraField> moreFields = {});

}  // namespace tandrel::config
