// Making, keeping and closing the plug-in's windows.
#include "windows/PluginForms.h"

#include "win32/HResult.h"
#include "windows/TandrelConf.h"
#include "windows/TandrelConfDetail.h"
#include "windows/TandrelForm.h"
#include "windows/TandrelHelp.h"

namespace tandrel::ui {

PluginForms::PluginForms(const FormDependencies& dependencies) : dependencies_(dependencies) {}

// Then the windows go, in reverse of their declaration.
PluginForms::~PluginForms() { keyboard_.Close(); }

template <class Form>
HRESULT PluginForms::Make(std::unique_ptr<Form>& slot, Form*& form) {
  form = nullptr;
  if (!slot) {
    auto made = std::make_unique<Form>(*this);
    TANDREL_RETURN_IF_FAILED(made->Create());
    slot = std::move(made);
  }
  form = slot.get();
  return S_OK;
}

HRESULT PluginForms::Tool(TandrelForm*& form) { return Make(tool_, form); }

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
  return Make(conf_, conf);
}

HRESULT PluginForms::Editor(TandrelConfDetail*& editor) { return Make(editor_, editor); }

HRESULT PluginForms::Help(TandrelHelp*& help) { return Make(help_, help); }

std::array<FormWindow*, 4> PluginForms::Forms() const {
  return {tool_.get(), conf_.get(), editor_.get(), help_.get()};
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
