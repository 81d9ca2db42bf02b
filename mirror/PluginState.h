// The plug-in-wide state: one of each for the life of the loaded library.
// Windows and the plug-in object read and write it; nothing here touches Win32.
#pragma once

#include <cstdint>
#include <optional>

#include "MirrorEngine.h"
#include "RouteTable.h"

namespace tandrel {

struct PluginState {
  // Absent until the configuration window is created for the first time; from
  // then on it always holds at least one route. Once it exists, change it only
  // through its own members or by assigning a new table to it (never reset or
  // emplace it): a report running further up the stack holds on to it.
  std::optional<RouteTable> Routes;
  bool PluginActive = false;      // mirroring is on (the tool window's switch)
  bool RoutesConfigured = false;  // the last synchronisation found list lines
  bool TestMode = false;          // the configuration window's "Test" box
  int16_t EditIndex = -1;         // -1 while the route editor adds, else the route it modifies
  int32_t MaxChannels = 0;        // the host's channel count
  MirrorEngine Engine;

  const RouteTable* table() const { return Routes ? &*Routes : nullptr; }
};

// The one instance of the loaded library.
PluginState& State();

}  // namespace tandrel
