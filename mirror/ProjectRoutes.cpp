// The routes kept with the host's project.
#include "mirror/ProjectRoutes.h"

#include <utility>

namespace tandrel {

KeptRoutes RoutesToKeep(const PluginState& state) {
  const RouteTable* table = state.table();
  if (!table) return {RouteTable().entries(), state.PluginActive};
  return {table->entries(), state.PluginActive};
}

bool HoldsNoRoutes(const std::vector<RouteEntry>& routes) {
  return routes.size() == 1 && routes.front() == RouteEntry{};
}

ProjectRoutesShown LoadProjectRoutes(PluginState& state, KeptRoutes kept) {
  ProjectRoutesShown shown;
  if (!HoldsNoRoutes(kept.routes)) {
    shown.lines.reserve(kept.routes.size());
    for (const RouteEntry& route : kept.routes) shown.lines.push_back(route.Label);
  }
  state.RoutesLoaded(std::move(kept.routes));
  shown.update = SynchroniseWithList(state, shown.lines);
  state.PluginActive = kept.mirroringOn && state.RoutesConfigured;
  shown.checked = state.PluginActive;
  state.Project.Stored(RoutesToKeep(state));
  return shown;
}

ProjectRoutesShown ClearProjectRoutes(PluginState& state) {
  ProjectRoutesShown shown;
  shown.update = SynchroniseWithList(state, {});
  state.Project.Stored(RoutesToKeep(state));
  return shown;
}

std::u16string StopKeepingQuestion(std::u16string_view path) {
  return u"Stop keeping the routes with the project?\n\nThe project's route file\n" +
         std::u16string(path) + u"\nwill be deleted. The routes stay loaded.";
}

std::u16string KeepingFailedMessage(std::u16string_view path, std::u16string_view why) {
  return u"The routes could not be written to " + std::u16string(path) + u": " +
         std::u16string(why) + u". They are not kept with the project.";
}

std::u16string DeletingFailedMessage(std::u16string_view path, std::u16string_view why) {
  return u"The project's route file " + std::u16string(path) + u" could not be deleted: " +
         std::u16string(why) + u". The routes are still kept with the project.";
}

}  // namespace tandrel
