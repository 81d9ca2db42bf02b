// Synchronising the route table and the switches with the configuration list.
#include "mirror/ListSync.h"

#include "mirror/RouteSync.h"

namespace tandrel {

SwitchUpdate SynchroniseWithList(PluginState& state, const std::vector<std::u16string>& lines) {
  RouteTable* table = state.routes();
  if (lines.empty()) {
    state.PluginActive = false;
    state.RoutesConfigured = false;
    if (table) *table = RouteTable();
    return {.enabled = false, .uncheck = true};
  }
  if (table) *table = RouteTable(RebuildFromLines(lines, *table));
  state.RoutesConfigured = true;
  return {.enabled = true, .uncheck = false};
}

}  // namespace tandrel
