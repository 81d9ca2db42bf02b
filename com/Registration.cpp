// Writes and removes the registry keys of an in-process server and registers
// its embedded type library.
#include "com/Registration.h"

#include <oleauto.h>

#include <string>

#include "com/Module.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"
#include "win32/UniqueHandle.h"

namespace tandrel::com {
namespace {

// Registers a server in two independent halves: class keys written as string values under
// HKEY_CLASSES_ROOT from a ClassRegistration, and the type library through the OLE registration
// functions. Both halves take the DLL's path from ModulePath, so SetModuleInstance must have run
// first; a null instance would yield the path of the process's executable. Writing stops at the
// first failure and keeps the keys already made, which a repeated run overwrites.
HRESULT SetValue(HKEY root, const std::wstring& path, const wchar_t* name, const wchar_t* value) {
  win32::UniqueRegistryKey key;
  // Opens the key if it exists and otherwise creates it with any missing parents, so callers need
  // not create the levels one by one.
  LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_WRITE, nullptr, key.put(), nullptr);
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  // The size is in bytes and includes the terminating null: "abc" gives (3 + 1) * 2 = 8.
  const DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
  status = RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

// Removes the key with everything below it, including values and subkeys that SetValue did not
// write.
HRESULT DeleteTree(HKEY root, const std::wstring& path) {
  const LSTATUS status = RegDeleteTreeW(root, path.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return S_OK;
  return HRESULT_FROM_WIN32(status);
}

}  // namespace

// A GUID in braces takes 38 characters plus the null; the array reference makes the compiler
// reject a buffer of another size.
void GuidToString(const GUID& guid, wchar_t (&text)[39]) { StringFromGUID2(guid, text, 39); }

HRESULT RegisterClassKeys(const ClassRegistration& r) {
  return win32::Guard([&]() -> HRESULT {
    wchar_t clsid[39];
    GuidToString(*r.clsid, clsid);
    std::wstring path;
    TANDREL_RETURN_IF_FAILED(ModulePath(path));
    const std::wstring classKey = std::wstring(L"CLSID\\") + clsid;
    TANDREL_RETURN_IF_FAILED(SetValue(HKEY_CLASSES_ROOT, classKey, nullptr, r.description));
    TANDREL_RETURN_IF_FAILED(
        SetValue(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", nullptr, path.c_str()));
    TANDREL_RETURN_IF_FAILED(SetValue(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32",
                                      L"ThreadingModel", r.threadingModel));
    TANDREL_RETURN_IF_FAILED(
        SetValue(HKEY_CLASSES_ROOT, classKey + L"\\ProgID", nullptr, r.progId));
    // Without a type library both keys are skipped, and typeLibraryVersion is not read.
    if (r.typeLibrary) {
      wchar_t libid[39];
      GuidToString(*r.typeLibrary, libid);
      TANDREL_RETURN_IF_FAILED(
          SetValue(HKEY_CLASSES_ROOT, classKey + L"\\TypeLib", nullptr, libid));
      TANDREL_RETURN_IF_FAILED(
          SetValue(HKEY_CLASSES_ROOT, classKey + L"\\Version", nullptr, r.typeLibraryVersion));
    }
    const std::wstring progKey = r.progId;
    TANDREL_RETURN_IF_FAILED(SetValue(HKEY_CLASSES_ROOT, progKey, nullptr, r.description));
    // Completes the link in both directions: the class key names the ProgID, and the ProgID key
    // leads back to the class.
    return SetValue(HKEY_CLASSES_ROOT, progKey + L"\\Clsid", nullptr, clsid);
  });
}

HRESULT UnregisterClassKeys(const ClassRegistration& r) {
  return win32::Guard([&]() -> HRESULT {
    wchar_t clsid[39];
    GuidToString(*r.clsid, clsid);
    // Both deletions run before either result is looked at, so a failure on the ProgID key does
    // not leave the class key untried. If both fail, the ProgID's error is returned.
    const HRESULT progHr = DeleteTree(HKEY_CLASSES_ROOT, r.progId);
    const HRESULT classHr = DeleteTree(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + clsid);
    return FAILED(progHr) ? progHr : classHr;
  });
}

HRESULT RegisterOwnTypeLibrary() {
  return win32::Guard([]() -> HRESULT {
    std::wstring path;
    TANDREL_RETURN_IF_FAILED(ModulePath(path));
    win32::ComPtr<ITypeLib> library;
    TANDREL_RETURN_IF_FAILED(LoadOwnTypeLibrary(library.put()));
    // RegisterTypeLib takes a non-const string, hence data() on a local copy of the path.
    return RegisterTypeLib(library.get(), path.data(), nullptr);
  });
}

HRESULT UnregisterOwnTypeLibrary() {
  win32::ComPtr<ITypeLib> library;
  TANDREL_RETURN_IF_FAILED(LoadOwnTypeLibrary(library.put()));
  TLIBATTR* attributes = nullptr;
  TANDREL_RETURN_IF_FAILED(library->GetLibAttr(&attributes));
  // The attributes belong to the library and may not be read after ReleaseTLibAttr, so the values
  // needed below are copied first.
  const TLIBATTR copy = *attributes;
  library->ReleaseTLibAttr(attributes);
  BSTR registeredPath = nullptr;
  if (FAILED(QueryPathOfRegTypeLib(copy.guid, copy.wMajorVerNum, copy.wMinorVerNum, copy.lcid,
                                   &registeredPath))) {
    return S_OK;  // not registered: nothing to remove
  }
  // Only the success of the query matters; the path it returned is the caller's to free.
  SysFreeString(registeredPath);
  return UnRegisterTypeLib(copy.guid, copy.wMajorVerNum, copy.wMinorVerNum, copy.lcid,
                           copy.syskind);
}

}  // namespace tandrel::com
