// What the stand-in's module descriptions share: handing a kept text or
// number out, and SetOrder, which notes the order in which a plug-in set
// their properties (what IModuleDescriptionRecord::GetSetOrder answers).
#pragma once

#include <windows.h>

#include <string>

#include "win32/HResult.h"

namespace tandrel::stub {

inline HRESULT CopyText(const std::wstring& text, BSTR* value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

template <class T>
HRESULT CopyNumber(T number, T* value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = number;
  return S_OK;
}

// The property names in the order they were set, comma-separated.
class SetOrder {
 public:
  // Appends name.
  HRESULT Note(const wchar_t* name) {
    return win32::Guard([&]() -> HRESULT {
      if (!order_.empty()) order_ += L',';
      order_ += name;
      return S_OK;
    });
  }

  // Keeps value in text and notes name; text is unchanged on failure.
  HRESULT PutText(std::wstring& text, BSTR value, const wchar_t* name) {
    return win32::Guard([&]() -> HRESULT {
      std::wstring copy(value ? value : L"", value ? SysStringLen(value) : 0);
      TANDREL_RETURN_IF_FAILED(Note(name));
      text.swap(copy);
      return S_OK;
    });
  }

  template <class T>
  HRESULT PutNumber(T& field, T value, const wchar_t* name) {
    TANDREL_RETURN_IF_FAILED(Note(name));
    field = value;
    return S_OK;
  }

  HRESULT Get(BSTR* order) const { return CopyText(order_, order); }

 private:
  std::wstring order_;
};

}  // namespace tandrel::stub
