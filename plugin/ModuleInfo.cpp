// Builds the module description for the host.
#include "ModuleInfo.h"

#include "ComPtr.h"
#include "HResult.h"
#include "Limits.h"
#include "Variant.h"

namespace tandrel::plugin {

using com::Bstr;
using win32::ComPtr;

HRESULT BuildModuleInfo(IDispatch* tool, IModuleDescription** info) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  *info = nullptr;
  win32::ComPtr<IModuleDescription> description;
  TANDREL_RETURN_IF_FAILED(CoCreateInstance(CLSID_ModuleDescription, nullptr,
                                            CLSCTX_INPROC_SERVER, IID_IModuleDescription,
                                            description.put_void()));
  const Bstr id(kPluginId), name(kModuleName), fullName(kModuleFullName), author(kAuthor),
      toolName(kToolName);
  if (!id || !name || !fullName || !author || !toolName) return E_OUTOFMEMORY;
  TANDREL_RETURN_IF_FAILED(description->put_PluginID(id.get()));
  TANDREL_RETURN_IF_FAILED(description->put_Name(name.get()));
  TANDREL_RETURN_IF_FAILED(description->put_FullName(fullName.get()));
  TANDREL_RETURN_IF_FAILED(description->put_Author(author.get()));
  TANDREL_RETURN_IF_FAILED(description->put_Visible(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(description->put_Configurable(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(description->put_ModuleKind(kModuleKind));
  TANDREL_RETURN_IF_FAILED(description->put_ToolName(toolName.get()));
  TANDREL_RETURN_IF_FAILED(description->putref_Tool(tool));
  TANDREL_RETURN_IF_FAILED(description->put_Dockable(VARIANT_FALSE));
  TANDREL_RETURN_IF_FAILED(description->put_StartHidden(VARIANT_FALSE));
  TANDREL_RETURN_IF_FAILED(description->put_ShowInToolbar(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(description->put_Exclusive(VARIANT_FALSE));
  win32::ComPtr<IMessageCollection> messages;
  TANDREL_RETURN_IF_FAILED(description->get_Messages(messages.put()));
  TANDREL_RETURN_IF_NULL(messages, E_POINTER);
  VARIANT message;
  V_VT(&message) = VT_I4;
  V_I4(&message) = kChannelChangedMessage;
  VARIANT noKey;
  V_VT(&noKey) = VT_ERROR;
  V_ERROR(&noKey) = DISP_E_PARAMNOTFOUND;
  TANDREL_RETURN_IF_FAILED(messages->Add(message, noKey));
  *info = description.Detach();
  return S_OK;
}

}  // namespace tandrel::plugin
