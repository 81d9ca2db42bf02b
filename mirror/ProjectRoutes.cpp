// The routes kept with the host's project.
#include "mirror/ProjectRoutes.h"

#include <utility>

#include "text/Message.h"
#include "text/Texts.h"

namespace tandrel {

using text::TextId;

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

std::u16string ProjectWithoutFileMessage() {
  return text::Format(TextId::ProjectWithoutFile,
                      {{u"box", text::Text(TextId::KeepWithProjectBox)}});
}

std::u16string StopKeepingQuestion(std::u16string_view path) {
  return text::Format(TextId::StopKeepingQuestion, {{u"path", path}});
}

std::u16string KeepingFailedMessage(std::u16string_view path, std::u16string_view why) {
  return text::Format(TextId::KeepingFailed, {{u"path", path}, {u"why", why}});
}

std::u16string DeletingFailedMessage(std::u16string_view path, std::u16string_view why) {
  return text::Format(TextId::DeletingFailed, {{u"path", path}, {u"why", why}});
}

}  // namespace tandrel
