// Making, keeping and closing the plug-in's windows, and the ports through
// which they ask things of each other.
#include "windows/PluginForms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "layout/WindowPlacement.h"
#include "win32/HResult.h"
#include "windows/FindBox.h"
#include "windows/ScreenPlaces.h"
#include "windows/TandrelConf.h"
#include "windows/TandrelConfDetail.h"
#include "windows/TandrelForm.h"
#include "windows/TandrelHelp.h"

namespace tandrel::ui {

PluginForms::PluginForms(const FormDependencies& dependencies) : dependencies_(dependencies) {}

// Then the windows go, in reverse of their declaration.
PluginForms::~PluginForms() { keyboard_.Close(); }

template <class Form, class... Arguments>
HRESULT PluginForms::Make(std::unique_ptr<Form>& slot, Form*& form, Arguments&&... arguments) {
  form = nullptr;
  if (!slot) {
    auto made = std::make_unique<Form>(Frame(), std::forward<Arguments>(arguments)...);
    TANDREL_RETURN_IF_FAILED(made->Create());
    slot = std::move(made);
  }
  form = slot.get();
  return S_OK;
}

HRESULT PluginForms::Tool(TandrelForm*& form) { return Make(tool_, form, dependencies_.state); }

HRESULT PluginForms::Configuration(TandrelConf*& conf) {
  if (!conf_) {
    // The host's channel count first, so a failing host leaves the route
    // table and the flags as they were.
    int32_t channels = 0;
    if (const HostStatus status = dependencies_.hostInfo.ReadChannelCount(channels);
        Failed(status)) {
      conf = nullptr;
      return status;
    }
    dependencies_.state.ConfigurationCreated(channels);
  }
  return Make(conf_, conf,
              ConfPorts{dependencies_.state, dependencies_.host, dependencies_.hostInfo, *this,
                        *this, *this, *this});
}

HRESULT PluginForms::Editor(TandrelConfDetail*& editor) {
  RouteListPort& lists = *this;
  return Make(editor_, editor, dependencies_.state, lists);
}

HRESULT PluginForms::Help(TandrelHelp*& help) { return Make(help_, help); }

// Only the configuration window opens it: it is made by then.
HRESULT PluginForms::Find(FindBox*& find) {
  find = nullptr;
  if (!conf_) return E_UNEXPECTED;
  FoundLines& lines = *conf_;
  return Make(find_, find, lines);
}

namespace {

bool Overlap(const layout::Box& a, const layout::Box& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

}  // namespace

void PluginForms::PlaceForFirstShow(FormWindow& form,
                                    std::initializer_list<const FormWindow*> beside,
                                    bool keptPlace) {
  HWND window = form.hwnd();
  if (!window || form.shownBefore()) return;  // the place it has is the user's
  std::vector<layout::Box> shown;
  for (const FormWindow* other : Forms()) {
    if (other && other != &form && other->visible()) shown.push_back(WindowBox(other->hwnd()));
  }
  const layout::Box box = WindowBox(window);
  if (keptPlace && std::none_of(shown.begin(), shown.end(),
                                [&](const layout::Box& other) { return Overlap(box, other); })) {
    return;
  }
  for (const FormWindow* from : beside) {
    if (!from || !from->visible()) continue;
    const layout::Placement placed = layout::PlaceBeside(
        WorkAreaOf(from->hwnd()), WindowBox(from->hwnd()), shown, {box.width, box.height});
    MoveTo(window, placed.box);
    return;
  }
}

// --- The session's calls ----------------------------------------------------

HRESULT PluginForms::MakeTool() {
  TandrelForm* form = nullptr;
  return Tool(form);
}

HRESULT PluginForms::ShowTool() {
  TandrelForm* form = nullptr;
  TANDREL_RETURN_IF_FAILED(Tool(form));
  PlaceForFirstShow(*form, {conf_.get(), editor_.get()}, false);
  form->Show();
  return S_OK;
}

void PluginForms::HideTool() {
  if (tool_) tool_->Hide();
}

bool PluginForms::ToolVisible() const { return tool_ && tool_->visible(); }

HRESULT PluginForms::ToolHandle(HWND& window) {
  window = nullptr;
  TandrelForm* form = nullptr;
  TANDREL_RETURN_IF_FAILED(Tool(form));
  window = form->hwnd();
  return S_OK;
}

HRESULT PluginForms::Lamp(ActivityLamp*& lamp) {
  // Only the first report that needs the lamp makes its window.
  TandrelForm* form = tool_.get();
  if (!form) TANDREL_RETURN_IF_FAILED(Tool(form));
  lamp = form;
  return S_OK;
}

HRESULT PluginForms::ShowConfiguration() {
  TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(Configuration(conf));
  PlaceForFirstShow(*conf, {tool_.get()}, conf->hasKeptPlace());
  conf->Show();
  return S_OK;
}

// --- The windows' ports -------------------------------------------------------

HRESULT PluginForms::ApplySwitch(const SwitchUpdate& update) {
  TandrelForm* form = nullptr;
  TANDREL_RETURN_IF_FAILED(Tool(form));
  form->ApplySwitch(update);
  return S_OK;
}

HRESULT PluginForms::ShowSwitch(const SwitchUpdate& update, bool checked) {
  TandrelForm* form = nullptr;
  TANDREL_RETURN_IF_FAILED(Tool(form));
  form->ApplySwitch(update);
  form->SetSwitchChecked(checked);
  return S_OK;
}

HRESULT PluginForms::MakeEditor() {
  TandrelConfDetail* editor = nullptr;
  return Editor(editor);
}

void PluginForms::ShowEditor(std::optional<EditorMode> mode, const RouteEntry* route) {
  if (!editor_) return;
  editor_->ShowOne();
  if (mode) editor_->SetMode(*mode);
  if (route) editor_->ShowRoute(*route);
  PlaceForFirstShow(*editor_, {conf_.get(), tool_.get()}, false);
  editor_->Show();
}

void PluginForms::ShowEditorForMany(const SharedFields& common, const std::vector<int32_t>& lines) {
  if (!editor_) return;
  editor_->ShowMany(common, lines);
  PlaceForFirstShow(*editor_, {conf_.get(), tool_.get()}, false);
  editor_->Show();
}

void PluginForms::HideEditor() {
  if (editor_ && editor_->visible()) editor_->Hide();
}

HRESULT PluginForms::ShowHelp() {
  TandrelHelp* help = nullptr;
  TANDREL_RETURN_IF_FAILED(Help(help));
  help->Show();
  return S_OK;
}

HRESULT PluginForms::ShowFind() {
  FindBox* find = nullptr;
  TANDREL_RETURN_IF_FAILED(Find(find));
  find->ShowWithTextSelected();
  return S_OK;
}

HRESULT PluginForms::FindNext() {
  FindBox* find = nullptr;
  TANDREL_RETURN_IF_FAILED(Find(find));
  find->FindNext();
  return S_OK;
}

void PluginForms::HideFind() {
  if (find_ && find_->visible()) find_->Hide();
}

RouteList* PluginForms::ExistingList() { return conf_.get(); }

HRESULT PluginForms::MakeConfiguration() {
  TandrelConf* conf = nullptr;
  return Configuration(conf);
}

HRESULT PluginForms::ShowProjectLoaded(KeptRoutes kept) {
  TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(Configuration(conf));
  return ShowProjectRoutes(*conf, conf->LoadProject(std::move(kept)));
}

HRESULT PluginForms::ShowProjectCleared() {
  TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(Configuration(conf));
  return ShowProjectRoutes(*conf, conf->ClearProject());
}

HRESULT PluginForms::ShowProjectRoutes(TandrelConf& conf, const ProjectRoutesShown& shown) {
  conf.ShowKeepWithProject(dependencies_.state.Project.on());
  return ShowSwitch(shown.update, shown.checked);
}

void PluginForms::ShowKeepingOff() {
  if (conf_) conf_->ShowKeepWithProject(false);
}

// --- Keeping and closing ------------------------------------------------------

std::array<FormWindow*, 5> PluginForms::Forms() const {
  return {tool_.get(), conf_.get(), editor_.get(), help_.get(), find_.get()};
}

FormWindow* PluginForms::FormOf(HWND window) const {
  if (!window) return nullptr;
  for (FormWindow* form : Forms()) {
    if (form && form->hwnd() == window) return form;
  }
  return nullptr;
}

bool PluginForms::CanCloseNow() const {
  if (runningHandlers_ != 0) return false;
  for (const FormWindow* form : Forms()) {
    HWND window = form ? form->hwnd() : nullptr;
    if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  }
  return true;
}

}  // namespace tandrel::ui
