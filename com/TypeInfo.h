// Type information for the dual interfaces a DLL implements: looked up first
// in the DLL's own embedded type library, then in the registered host type
// library DMXCTypeLib 2.2.
#pragma once

#include <oaidl.h>

namespace tandrel::com {

// The LIBID, major and minor version of a registered type library to search
// after the DLL's own; set once by the DLL before any object is created.
struct RegisteredLibrary {
  const GUID* libid;
  WORD major;
  WORD minor;
};
void SetFallbackTypeLibrary(RegisteredLibrary library);

// The type info of interface iid, not add-ref'ed: it lives as long as the
// process (it is loaded once and deliberately never released, so nothing is
// released from DllMain at unload).
HRESULT FindTypeInfo(REFIID iid, ITypeInfo** info);

}  // namespace tandrel::com
