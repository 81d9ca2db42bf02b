// The configuration window's synchronisation: the list is the master copy of
// the routes, the table follows it, and whether the list has lines decides
// whether mirroring can be switched on.
#pragma once

#include <string>
#include <vector>

#include "mirror/PluginState.h"

namespace tandrel {

// What the tool window's switch must show after a synchronisation.
struct SwitchUpdate {
  bool enabled = false;  // the switch can be operated
  bool uncheck = false;  // its check mark is cleared
  bool operator==(const SwitchUpdate&) const = default;
};

// Whether a synchronisation of these lines first tells the user that there
// are no routes (and so mirroring goes off).
inline bool SyncReportsNoRoutes(const std::vector<std::u16string>& lines) { return lines.empty(); }

// Synchronises state with the list lines. With lines: the table is rebuilt
// from them (RebuildFromLines), RoutesConfigured set, the switch enabled with
// its check mark kept, PluginActive untouched. Without: mirroring and
// RoutesConfigured off, the switch disabled and unchecked, and the table back
// to one empty route, so a removed route can be entered again without being
// refused as a conflict with itself. Before the configuration window has made
// the table, only the flags and the switch change.
SwitchUpdate SynchroniseWithList(PluginState& state, const std::vector<std::u16string>& lines);

}  // namespace tandrel
