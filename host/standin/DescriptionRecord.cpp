// Reads the stand-in ModuleDescription's record of the order of setting.
#include "host/standin/DescriptionRecord.h"

#include "StandInRecord.h"
#include "com/Variant.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::host {

HRESULT ReadSetOrder(IUnknown* description, std::wstring& order) {
  order.clear();
  TANDREL_RETURN_IF_NULL(description, E_POINTER);
  win32::ComPtr<IModuleDescriptionRecord> record;
  TANDREL_RETURN_IF_FAILED(
      description->QueryInterface(IID_IModuleDescriptionRecord, record.put_void()));
  com::Bstr text;
  TANDREL_RETURN_IF_FAILED(record->GetSetOrder(text.put()));
  if (text) order.assign(text.get(), text.length());
  return S_OK;
}

}  // namespace tandrel::host
