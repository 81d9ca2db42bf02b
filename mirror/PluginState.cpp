// The shared state's changes that touch more than one field.
#include "mirror/PluginState.h"

#include <utility>

namespace tandrel {

void PluginState::ConfigurationCreated(int32_t hostChannels) {
  routes_ = RouteTable();
  routesExist_ = true;
  TestMode = false;
  RoutesConfigured = false;
  MaxChannels = hostChannels;
}

void PluginState::RoutesLoaded(std::vector<RouteEntry> routes) {
  routes_.Assign(std::move(routes));
  routesExist_ = true;
  EditIndex = EditIndexAfterLoad(EditIndex);
}

}  // namespace tandrel
