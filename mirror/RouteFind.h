// Find in the configuration window's list: which lines match what the user
// typed in the find box, and where F3 goes next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mirror/RouteTable.h"

namespace tandrel {

// The lines (ascending) that text finds. A whole number, blanks around it
// allowed, is a channel: it finds the lines whose route (the table's record
// at the line's index, as test mode and "Modify" take it) has it as source
// or target. Any other text finds the lines whose label, or whose route's
// name, contains it, letter case ignored (FoldCase). Blank text finds
// nothing. table may be null (no route table yet): then only labels count.
// Linear in the characters of the lines and names.
std::vector<int32_t> FindRoutes(const std::vector<std::u16string>& lines, const RouteTable* table,
                                std::u16string_view text);

// F3: the first match after line focused, else the first match (the search
// wraps round); -1 when there is no match. matches ascending.
int32_t NextMatch(const std::vector<int32_t>& matches, int32_t focused);

// The runs of consecutive lines in matches (ascending), first and last
// line of each: a list selects a run at once, so that selecting thousands
// of matches costs one call a run, not one a line.
struct LineRun {
  int32_t first = 0, last = 0;
  bool operator==(const LineRun&) const = default;
};
std::vector<LineRun> LineRuns(const std::vector<int32_t>& matches);

// What the find box says after Enter: text blank, nothing typed to find;
// else how many lines match ("No route matches." for none).
std::u16string FindSummary(std::u16string_view text, size_t matches);
// What it says after F3 moved the focus to line: its place among the
// matches, counted from 1 ("Match 2 of 5."); line is one of matches.
std::u16string FindPositionText(const std::vector<int32_t>& matches, int32_t line);

// The small letter of c for the Latin (ASCII, Latin-1, Latin Extended-A),
// Greek and Cyrillic capitals; any other character as it is. Enough for the
// labels and names a lighting desk's routes carry; letters whose small form
// is longer (German sharp s as SS) are compared as they are.
char16_t FoldCase(char16_t c);

}  // namespace tandrel
