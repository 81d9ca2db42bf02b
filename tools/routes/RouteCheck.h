// The checks of `tandrel-routes check`: what in a route table that reads
// will surprise the technician at the show. Linear in the number of routes:
// hash maps by channel and label, and ChannelGraph's linear searches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::routes {

// What a finding is about, in the order findings on the same line are listed.
enum class FindingKind {
  Loop,             // routes closing a loop
  ContestedTarget,  // two or more routes to one target
  ChannelOutside,   // a channel outside the host's 1..N
  NotEditable,      // a scale or offset outside the route editor's sliders
  RepeatedLabel,    // the same label on two or more routes
  LabelMismatch,    // a label other than the route editor would write
  Chain,            // for information: a target that is also a source
};

struct Finding {
  FindingKind kind = FindingKind::Loop;
  std::vector<int32_t> lines;  // file lines, the first one the finding is listed by
  std::string text;            // what was found, UTF-8, one line
  bool cut = false;            // lines between the last two are left out (long chains)

  // Chains are for information only and do not make a file fail the check.
  bool informational() const { return kind == FindingKind::Chain; }
  // "line 3, 7: loop 5 -> 9 -> 5"
  std::string Line() const;
};

struct CheckResult {
  std::vector<Finding> findings;  // ordered by first line, then kind
  int32_t problems = 0;           // findings that are not informational
  int32_t notes = 0;              // informational findings
};

// Chains longer than this many routes and one are shown by their first
// kShownChainRoutes routes and their last.
inline constexpr int32_t kShownChainRoutes = 8;

// Checks routes read from a file (index i on file line i + 2) against a host
// of maxChannels channels.
CheckResult CheckRoutes(const std::vector<RouteEntry>& routes, int32_t maxChannels);

}  // namespace tandrel::routes
