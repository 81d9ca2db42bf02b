// PluginState: what the plug-in's windows and its object share while the
// library is loaded (the routes, the switches, the route editor's mode, the
// host's channel count), and the rules for changing it. Owned by the plug-in
// session and handed to each window; nothing here touches Win32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirror/EditIndex.h"
#include "mirror/ProjectKeeping.h"
#include "mirror/RouteTable.h"

namespace tandrel {

class PluginState {
 public:
  // The route table, or null until the configuration window is first made.
  // Once it exists it always holds at least one route, and it stays the same
  // object for as long as the state lives (changes go through its members or
  // a whole new table assigned to it), so a report running further up the
  // stack can hold on to it and see its version change.
  const RouteTable* table() const { return routesExist_ ? &routes_ : nullptr; }
  RouteTable* routes() { return routesExist_ ? &routes_ : nullptr; }

  // The configuration window is made: one empty route, test mode and
  // "configured" off, the host's channel count taken. Mirroring and the
  // route editor's mode stay as they were.
  void ConfigurationCreated(int32_t hostChannels);

  // A loaded route file replaces the table (and the list) whole; a route the
  // editor was modifying is gone with the old list.
  void RoutesLoaded(std::vector<RouteEntry> routes);

  bool PluginActive = false;      // mirroring is on (the tool window's switch)
  bool RoutesConfigured = false;  // the last synchronisation found list lines
  bool TestMode = false;          // the configuration window's "Test" box
  int16_t EditIndex = kAddingRoute;
  int32_t MaxChannels = 0;  // the host's channel count
  ProjectKeeping Project;   // the routes kept with the host's project

 private:
  RouteTable routes_;
  bool routesExist_ = false;
};

}  // namespace tandrel
