// The host program's printout of a module description.
#include "host/program/ContractPrinter.h"

#include <string>

#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/DescriptionRecord.h"
#include "host/standin/Text.h"
#include "host/stub/MessageRecords.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::host {
namespace {

class Printer {
 public:
  Printer(IModuleDescription* info, std::FILE* out) : info_(info), out_(out) {}

  void Line(const char* name, const std::string& value) {
    std::fprintf(out_, "  %-14s= %s\n", name, value.c_str());
  }

  // Prints the value or the failure, remembering the first failure.
  template <class Read>
  void Property(const char* name, Read&& read) {
    std::string value;
    const HRESULT hr = read(value);
    if (FAILED(hr)) {
      value = "<failed: " + HResultText(hr) + ">";
      if (SUCCEEDED(first_)) first_ = hr;
    }
    Line(name, value);
  }

  using TextGetter = HRESULT (STDMETHODCALLTYPE IModuleDescription::*)(BSTR*);
  using FlagGetter = HRESULT (STDMETHODCALLTYPE IModuleDescription::*)(VARIANT_BOOL*);

  void Text(const char* name, TextGetter get) {
    Property(name, [&](std::string& value) -> HRESULT {
      com::Bstr text;
      TANDREL_RETURN_IF_FAILED((info_->*get)(text.put()));
      value = "\"" + Utf8(text.get(), text.length()) + "\"";
      return S_OK;
    });
  }

  void Flag(const char* name, FlagGetter get) {
    Property(name, [&](std::string& value) -> HRESULT {
      VARIANT_BOOL flag = VARIANT_FALSE;
      TANDREL_RETURN_IF_FAILED((info_->*get)(&flag));
      value = BoolText(flag != VARIANT_FALSE);
      if (flag != VARIANT_FALSE && flag != VARIANT_TRUE) {
        value += " (" + std::to_string(static_cast<int>(flag)) + ", not VARIANT_TRUE)";
      }
      return S_OK;
    });
  }

  HRESULT Tool(std::string& value) {
    win32::ComPtr<IDispatch> tool;
    TANDREL_RETURN_IF_FAILED(info_->get_Tool(tool.put()));
    if (!tool) {
      value = "Nothing";
      return S_OK;
    }
    value = "object";
    com::Variant handle, converted;
    HRESULT hr = com::DispatchClient(tool.get()).Get(L"hWnd", handle.get());
    if (SUCCEEDED(hr)) hr = VariantChangeType(converted.get(), handle.get(), 0, VT_I8);
    if (FAILED(hr)) {
      value += ", hWnd failed: " + HResultText(hr);
      return S_OK;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(V_I8(converted.get())));
    if (!IsWindow(window)) {
      value += ", hWnd is no window";
      return S_OK;
    }
    wchar_t caption[256] = L"";
    GetWindowTextW(window, caption, 256);
    value += ", window \"" + Utf8(std::wstring(caption)) + "\"";
    return S_OK;
  }

  HRESULT Messages(std::string& value) {
    win32::ComPtr<IMessageCollection> messages;
    TANDREL_RETURN_IF_FAILED(info_->get_Messages(messages.put()));
    TANDREL_RETURN_IF_NULL(messages, E_POINTER);
    LONG count = 0;
    TANDREL_RETURN_IF_FAILED(messages->get_Count(&count));
    value = std::to_string(count) + (count == 1 ? " item" : " items");
    win32::ComPtr<IMessageRecords> records;
    if (FAILED(messages.As(records))) records.reset();
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item;
      TANDREL_RETURN_IF_FAILED(messages->get_Item(i, item.get()));
      std::string line = "[" + std::to_string(i) + "] " + VariantText(*item.get());
      VARTYPE type = V_VT(item.get());
      BOOL keyMissing = TRUE;
      com::Variant key;
      if (records) TANDREL_RETURN_IF_FAILED(records->GetRecord(i, &type, &keyMissing, key.get()));
      line += " (" + VarTypeName(type) + ")";
      line += keyMissing ? ", no key" : ", key " + VariantText(*key.get());
      value += "\n                  " + line;
    }
    return S_OK;
  }

  HRESULT First() const { return first_; }

 private:
  IModuleDescription* info_;
  std::FILE* out_;
  HRESULT first_ = S_OK;
};

}  // namespace

HRESULT PrintModuleDescription(IModuleDescription* info, std::FILE* out) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  return win32::Guard([&]() -> HRESULT {
    Printer p(info, out);
    // Read first: reading Messages below counts as a use too.
    std::wstring orderText;
    const HRESULT orderHr = ReadSetOrder(info, orderText);
    const std::string order =
        SUCCEEDED(orderHr) ? Utf8(orderText) : "<failed: " + HResultText(orderHr) + ">";
    std::fprintf(out, "Module description:\n");
    p.Text("PluginID", &IModuleDescription::get_PluginID);
    p.Text("Name", &IModuleDescription::get_Name);
    p.Text("FullName", &IModuleDescription::get_FullName);
    p.Text("Author", &IModuleDescription::get_Author);
    p.Flag("Visible", &IModuleDescription::get_Visible);
    p.Flag("Configurable", &IModuleDescription::get_Configurable);
    p.Property("ModuleKind", [&](std::string& value) -> HRESULT {
      LONG kind = 0;
      TANDREL_RETURN_IF_FAILED(info->get_ModuleKind(&kind));
      value = std::to_string(kind);
      return S_OK;
    });
    p.Text("ToolName", &IModuleDescription::get_ToolName);
    p.Property("Tool", [&](std::string& value) { return p.Tool(value); });
    p.Flag("Dockable", &IModuleDescription::get_Dockable);
    p.Flag("StartHidden", &IModuleDescription::get_StartHidden);
    p.Flag("ShowInToolbar", &IModuleDescription::get_ShowInToolbar);
    p.Flag("Exclusive", &IModuleDescription::get_Exclusive);
    p.Property("Messages", [&](std::string& value) { return p.Messages(value); });
    p.Line("SetOrder", order);
    return FAILED(p.First()) ? p.First() : orderHr;
  });
}

}  // namespace tandrel::host
