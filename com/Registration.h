// Self-registration of an in-process server: the class keys under
// HKEY_CLASSES_ROOT and the type library embedded in the DLL.
#pragma once

#include <objbase.h>

namespace tandrel::com {

struct ClassRegistration {
  const CLSID* clsid;
  const wchar_t* description;     // default value of the CLSID key
  const wchar_t* progId;          // e.g. L"tandrel.clsDMXCPlugIn"
  const wchar_t* threadingModel;  // e.g. L"Apartment"
  const GUID* typeLibrary;        // LIBID written under the CLSID key, or null
  const wchar_t* typeLibraryVersion;
};

// Writes CLSID\{clsid} (InprocServer32 = this DLL, ThreadingModel, ProgID,
// TypeLib, Version) and the ProgID key.
HRESULT RegisterClassKeys(const ClassRegistration& registration);
// Removes what RegisterClassKeys wrote; keys already absent are no failure.
HRESULT UnregisterClassKeys(const ClassRegistration& registration);

// Registers the type library embedded as resource 1 of this DLL.
HRESULT RegisterOwnTypeLibrary();
// Unregisters it (library id and version read from the embedded library).
HRESULT UnregisterOwnTypeLibrary();

// "{xxxxxxxx-...}" for a GUID.
void GuidToString(const GUID& guid, wchar_t (&text)[39]);

}  // namespace tandrel::com
