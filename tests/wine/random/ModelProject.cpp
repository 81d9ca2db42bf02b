// The model of the routes kept with the host's project: the "Keep with
// project" box, the project's route file beside the project file, and the
// tool object's project members as the host calls them.
#include <algorithm>

#include "tests/wine/random/Model.h"
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

constexpr wchar_t kRouteFileExtension[] = L".dmxChannelTandrel";

bool SameRoute(const ModelRoute& a, const ModelRoute& b) {
  return a.label == b.label && a.source == b.source && a.target == b.target && a.scale == b.scale &&
         a.offset == b.offset && a.invert == b.invert;
}

bool SameRoutes(const std::vector<ModelRoute>& a, const std::vector<ModelRoute>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRoute);
}

// The table of an empty list: one route with nothing in it.
bool HoldsNoRoutes(const std::vector<ModelRoute>& routes) {
  return routes.size() == 1 && SameRoute(routes.front(), ModelRoute{});
}

bool StartsWith(const std::wstring& text, const std::wstring& start) {
  return !start.empty() && text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::vector<ModelRoute> Model::RoutesKept() const {
  return tableMade ? table : std::vector<ModelRoute>(1);
}

std::wstring Model::ProjectRouteFile() const {
  if (projectName.empty() || projectBase.size() <= projectName.size() ||
      projectBase.compare(projectBase.size() - projectName.size(), projectName.size(),
                          projectName) != 0) {
    return {};
  }
  const std::wstring folder = projectBase.substr(0, projectBase.size() - projectName.size());
  const size_t dot = projectName.rfind(L'.');
  const std::wstring stem =
      dot != std::wstring::npos && dot > 0 ? projectName.substr(0, dot) : projectName;
  return folder + stem + kRouteFileExtension;
}

void Model::SetProject(const std::wstring& name, const std::wstring& base) {
  projectName = name;
  projectBase = base;
}

std::string Model::ProjectBytes() const { return RouteFileBytes(RoutesKept(), pluginActive); }

bool Model::NeedsSaving() const {
  return keepOn && !(SameRoutes(RoutesKept(), keptRoutes) && pluginActive == keptMirroring);
}

bool Model::Writable(const std::wstring& path) const {
  if (StartsWith(path, goneFolder)) return false;
  const auto found = routeFiles.find(path);
  return found == routeFiles.end() || !found->second.locked;
}

// Writes the routes and switch now to the project's route file at path, which
// then holds what is kept.
void Model::WriteKept(const std::wstring& path) {
  ModelRouteFile& file = routeFiles[path];
  file.exists = true;
  file.good = true;
  file.bytes = ProjectBytes();
  file.routes = RoutesKept();
  file.mirroringOn = pluginActive;
  keepOn = true;
  keptRoutes = file.routes;
  keptMirroring = pluginActive;
}

void Model::DropKeeping() {
  keepOn = false;
  keptRoutes.clear();
  keptMirroring = false;
}

bool Model::KeepClickAsks() const { return keepOn && !ProjectRouteFile().empty(); }

// Ticked: the routes go to the project's route file at once (refused with a
// message where there is none or it cannot be written). Unticked: after a
// question the file is deleted; the routes stay.
void Model::ClickKeep(bool yes) {
  const std::wstring path = ProjectRouteFile();
  if (!keepOn) {
    if (path.empty()) {
      ShowBox(
          {Said(TextId::ProjectWithoutFile, {{u"box", text::Text(TextId::KeepWithProjectBox)}})},
          BoxOwner::Conf);
    } else if (!Writable(path)) {
      ShowBox(SaidAround(TextId::KeepingFailed, {{u"path", Utf16(path)}}), BoxOwner::Conf);
    } else {
      WriteKept(path);
    }
    return;
  }
  if (path.empty()) {
    DropKeeping();
    return;
  }
  ShowBox({Said(TextId::StopKeepingQuestion, {{u"path", Utf16(path)}})}, BoxOwner::Conf);
  if (!yes) return;
  const auto found = routeFiles.find(path);
  if (!StartsWith(path, goneFolder) && found != routeFiles.end() && found->second.exists) {
    if (found->second.locked) {
      ShowBox(SaidAround(TextId::DeletingFailed, {{u"path", Utf16(path)}}), BoxOwner::Conf);
      return;
    }
    found->second = ModelRouteFile{};
  }
  DropKeeping();
}

bool Model::ClearProjectData() {
  if (!keepOn) return true;
  lines.clear();
  SelectOnly(kNoSelection);
  Sync(false);
  keptRoutes = RoutesKept();
  keptMirroring = pluginActive;
  return true;
}

// A good route file's routes replace the list and the table whole, the table
// follows the list silently, mirroring is as the file says where there are
// routes, and keeping is on with that as saved.
void Model::LoadProjectRoutes(const ModelRouteFile& file) {
  MakeTool();
  MakeConfiguration();
  lines.clear();
  if (!HoldsNoRoutes(file.routes)) {
    for (const ModelRoute& route : file.routes) lines.push_back(route.label);
  }
  table = file.routes;
  SelectOnly(kNoSelection);
  if (editIndex >= 0) editIndex = kRouteGone;
  TakeSwitch();
  Sync(false, /*record=*/false);
  pluginActive = file.mirroringOn && routesConfigured;
  switchChecked = pluginActive;
  RecordStep();
  keepOn = true;
  keptRoutes = RoutesKept();
  keptMirroring = pluginActive;
}

bool Model::LoadProjectData() {
  const std::wstring path = ProjectRouteFile();
  const auto found =
      path.empty() || StartsWith(path, goneFolder) ? routeFiles.end() : routeFiles.find(path);
  if (found == routeFiles.end() || !found->second.exists) {
    DropKeeping();  // no route file: routes and switch stay
    return true;
  }
  if (!found->second.good) return false;
  // The configuration window is made first, with the host's channel count.
  if (!confMade && failing == FailingMember::ChannelCount) return false;
  LoadProjectRoutes(found->second);
  return true;
}

bool Model::SaveProjectData() {
  if (!keepOn) return true;
  const std::wstring path = ProjectRouteFile();
  if (path.empty() || !Writable(path)) return false;
  WriteKept(path);
  return true;
}

bool Model::SaveProjectAs(const std::wstring& path, bool& saved) {
  if (StartsWith(path, goneFolder)) return false;
  const size_t slash = path.find_last_of(L"\\/");
  SetProject(slash == std::wstring::npos ? path : path.substr(slash + 1), path);
  lastSavedProject = path;
  saved = SaveProjectData();
  return true;
}

}  // namespace tandrel::random_ops
