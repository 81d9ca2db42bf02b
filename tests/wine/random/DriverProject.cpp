// The driver's project steps: the host's project opened, saved and started
// anew as the stand-in host does it (HostProject), the tool object's project
// members called directly, and the "Keep with project" box, with the
// project's route files on disk compared with the model's.
#include <algorithm>
#include <string>
#include <vector>

#include "host/standin/HostProject.h"
#include "host/standin/Text.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/random/Driver.h"
#include "tests/wine/random/Files.h"
#include "tests/wine/random/ModelTexts.h"
#include "tests/wine/random/RouteFiles.h"

namespace tandrel::random_ops {
namespace {

constexpr wchar_t kStartName[] = L"show.prj";  // the project the host starts with
constexpr wchar_t kGoneFolder[] = L"gone\\";   // never made
constexpr wchar_t kShowPattern[] = L"*.show";
constexpr wchar_t kTemporaryPattern[] = L"tdr*.tmp";  // a save's file before it is put in place
constexpr char kShowBytes[] = "show\r\n";
constexpr wchar_t kLockedShow[] = L"locked.show";  // its route file: Driver::kLockedName
// The projects "save project" writes: the first is the one the host starts with.
constexpr const wchar_t* kSaveNames[Driver::kProjectNames] = {kStartName, L"alpha.show",
                                                              L"beta.show"};
constexpr const wchar_t* kOpenNames[] = {L"good.show", L"bad.show", L"plain.show"};
constexpr int32_t kGoodShapes = 3;  // MakeRouteFile's good shapes
constexpr int32_t kBadShape = 3;

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

// routes as whole lines, field7 after the sixth field of the first.
std::string RouteFileBytes(const std::vector<ModelRoute>& routes, const std::string& field7) {
  std::string out = std::to_string(static_cast<int64_t>(routes.size()) - 1) + "\r\n";
  for (size_t i = 0; i < routes.size(); ++i) {
    const ModelRoute& r = routes[i];
    out += std::to_string(r.source) + "," + std::to_string(r.scale) + "," +
           std::to_string(r.target) + "," + Narrow(r.label) + "," + std::to_string(r.offset) + "," +
           (r.invert ? "True" : "False") + (i == 0 ? field7 : "") + "\r\n";
  }
  return out;
}

std::string Outcome(bool succeeds) { return succeeds ? "succeed" : "fail"; }

}  // namespace

void Driver::StartProject() {
  DeleteMatching(folder_, kShowPattern);
  model_.SetProject(kStartName, folder_ + kStartName);
  model_.goneFolder = folder_ + kGoneFolder;
  ModelRouteFile& locked = model_.routeFiles[FilePath(kLockedName)];
  locked.exists = locked.good = locked.locked = true;
  locked.bytes = kLockedBytes;
  ModelRoute old;  // the one route kLockedBytes holds
  old.label = L"old";
  old.source = 9;
  old.scale = 100;
  old.target = 10;
  locked.routes = {old};
}

HWND Driver::KeepBox() {
  if (!keep_ && w_.conf)
    keep_ = test_support::FindChildByText(w_.conf, ShownText(TextId::KeepWithProjectBox));
  return keep_;
}

void Driver::ExpectCall(const std::string& call, HRESULT hr, bool succeeds) {
  if (SUCCEEDED(hr) != succeeds) {
    Note(call + (SUCCEEDED(hr) ? " succeeded" : " failed: " + host::HResultText(hr)) +
         ", the model says it should " + Outcome(succeeds));
  }
}

void Driver::CompareProjectFiles() {
  for (const auto& [path, file] : model_.routeFiles) {
    std::string bytes;
    const bool there = Exists(path);
    if (there != file.exists) {
      Note("the project's route file " + host::Utf8(path) + (there ? " is there" : " is missing") +
           ", the model says " + (file.exists ? "there" : "missing"));
    } else if (there && (!ReadFileBytes(path, bytes) || bytes != file.bytes)) {
      Note("the project's route file " + host::Utf8(path) + " holds \"" + bytes +
           "\", the model says \"" + file.bytes + "\"");
    }
  }
  if (Exists(model_.goneFolder)) Note("a folder that should not be there was made");
  if (!Matching(folder_, kTemporaryPattern).empty()) Note("a temporary file was left behind");
}

void Driver::CompareProject(std::vector<std::string>& out) {
  if (!model_.confMade || !KeepBox()) return;
  const bool ticked = test_support::CheckState(KeepBox()) == BST_CHECKED;
  if (ticked != model_.keepOn) {
    out.push_back(std::string("\"Keep with project\" is ") + (ticked ? "ticked" : "clear") +
                  ", the model says " + (model_.keepOn ? "ticked" : "clear"));
  }
}

void Driver::ClickKeep(bool yes) {
  if (!yes && model_.KeepClickAsks()) boxes_->AnswerNextWith(IDNO);
  test_support::ClickButton(KeepBox());
  model_.ClickKeep(yes);
  CompareProjectFiles();
}

void Driver::SaveProject(int32_t where, int32_t name) {
  host::HostProject project(*host_);
  HRESULT hr;
  bool succeeds = false;
  if (where == kProjectOwnFile) {
    hr = project.Save();
    bool saved = false;
    succeeds =
        !model_.projectBase.empty() && model_.SaveProjectAs(model_.projectBase, saved) && saved;
  } else {
    const std::wstring path = FilePath(
        where == kProjectLocked ? kLockedShow : kSaveNames[std::clamp(name, 0, kProjectNames - 1)]);
    hr = project.SaveAs(path);
    bool saved = false;
    succeeds = model_.SaveProjectAs(path, saved) && saved;
  }
  ExpectCall("saving the project", hr, succeeds);
  FindWindows();
  CompareProjectFiles();
}

void Driver::OpenProject(int32_t which, uint32_t seed) {
  std::wstring path;
  if (which == kOpenSaved) {
    path = model_.lastSavedProject;
  } else if (which == kOpenLocked) {
    path = FilePath(kLockedShow);
  } else {
    path = FilePath(kOpenNames[which]);
  }
  if (which != kOpenSaved && !WriteFileBytes(path, kShowBytes))
    Note("cannot write " + host::Utf8(path));
  const size_t slash = path.find_last_of(L"\\/");
  const std::wstring name = path.substr(slash + 1);
  model_.SetProject(name, path);
  const std::wstring routeFile = model_.ProjectRouteFile();
  if (which == kOpenGood || which == kOpenBad) {
    ModelRouteFile file;
    file.exists = true;
    const auto s = static_cast<int32_t>(seed);
    const int32_t variant = s / kGoodShapes % 3;  // as made, mirroring on, mirroring off said
    if (which == kOpenGood) {
      const RouteFileCase made = MakeRouteFile(s % kGoodShapes, seed, model_.hostChannels);
      file.good = true;
      file.routes = made.routes;
      file.mirroringOn = variant == 1;
      file.bytes = variant == 0
                       ? made.bytes
                       : RouteFileBytes(made.routes, variant == 1 ? ",active=1" : ",active=0");
    } else {
      file.bytes = s % 2 == 0 ? MakeRouteFile(kBadShape, seed, model_.hostChannels).bytes
                              : RouteFileBytes(MakeRouteFile(0, seed, model_.hostChannels).routes,
                                               ",active=yes");
    }
    if (!WriteFileBytes(routeFile, file.bytes)) Note("cannot write " + host::Utf8(routeFile));
    model_.routeFiles[routeFile] = file;
  } else if (which == kOpenNone) {
    DeleteFileW(routeFile.c_str());
    model_.routeFiles[routeFile] = ModelRouteFile{};
  }
  host::HostProject project(*host_);
  const HRESULT hr = project.Open(path);
  ExpectCall("opening the project " + host::Utf8(name), hr, model_.LoadProjectData());
  FindWindows();
  CompareProjectFiles();
}

void Driver::NewProject() {
  host::HostProject project(*host_);
  const HRESULT hr = project.New();
  model_.SetProject(host::HostProject::kNewName, L"");
  ExpectCall("a new project", hr, model_.ClearProjectData());
  FindWindows();
  CompareProjectFiles();
}

void Driver::AskToSave() {
  bool ask = false;
  const HRESULT hr = host_->AskToSaveProjectData(ask);
  if (FAILED(hr)) {
    Note("AskToSaveProjectData failed: " + host::HResultText(hr));
  } else if (ask != model_.NeedsSaving()) {
    Note(std::string("AskToSaveProjectData answered ") + (ask ? "True" : "False") +
         ", the model says " + (model_.NeedsSaving() ? "True" : "False"));
  }
}

void Driver::SetProjectWithout(int32_t which) {
  if (which == 0) {
    host_->Services().SetProjectName(host::HostProject::kNewName);
    host_->Services().SetProjectBase(L"");
    model_.SetProject(host::HostProject::kNewName, L"");
  } else {
    host_->Services().SetProject(model_.goneFolder, L"show.show");
    model_.SetProject(L"show.show", model_.goneFolder + L"show.show");
  }
}

void Driver::CallProject(int32_t member) {
  switch (member) {
    case 0:
      ExpectCall("LoadProjectData", host_->LoadProjectData(), model_.LoadProjectData());
      break;
    case 1:
      ExpectCall("SaveProjectData", host_->SaveProjectData(), model_.SaveProjectData());
      break;
    default:
      ExpectCall("ClearProjectData", host_->ClearProjectData(), model_.ClearProjectData());
      break;
  }
  FindWindows();
  CompareProjectFiles();
}

void Driver::LoadProjectFile() {
  const std::wstring path = model_.ProjectRouteFile();
  const auto found = model_.routeFiles.find(path);
  if (found == model_.routeFiles.end()) return;
  const size_t dialogsBefore = dialogs_->Dialogs().size();
  dialogs_->Answer(path);
  test_support::ClickButton(w_.load);
  model_.PressLoad(FileOutcome::Good, path, found->second.routes, 0, L"");
  if (dialogs_->Dialogs().size() != dialogsBefore + 1) Note("\"Load\" did not open its dialog");
}

}  // namespace tandrel::random_ops
