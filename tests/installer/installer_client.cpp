// The client the installer tests run under Wine, built for the same bitness
// as the setup program it tests:
//   installer_client probe                    exits 0 (can this bitness start?)
//   installer_client create PROGID            creates the class by its ProgID
//                                             as a host does, prints its
//                                             PluginName (late-bound) and the
//                                             file the object's code came from
//   installer_client hold DLL READY STOP      loads DLL and keeps it loaded,
//                                             as a running host does: writes
//                                             READY once loaded, ends when
//                                             STOP exists (or after 5 minutes)
// Exit code 0 on success; otherwise a message on stderr and 1.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
  if (length > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  return wide;
}

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "installer_client: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(hr));
  return 1;
}

int Create(const char* progIdText) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("CoInitializeEx", E_FAIL);
  const std::wstring progId = Widen(progIdText);
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
  if (FAILED(hr)) return Fail("CLSIDFromProgID", hr);
  IDispatch* object = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(&object));
  if (FAILED(hr)) return Fail("CoCreateInstance", hr);
  OLECHAR name[] = L"PluginName";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return Fail("GetIDsOfNames(PluginName)", hr);
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                      nullptr, nullptr);
  if (FAILED(hr)) return Fail("Invoke(PluginName)", hr);
  if (result.vt != VT_BSTR) return Fail("PluginName is not a string", E_FAIL);
  std::printf("PluginName=%ls\n", result.bstrVal ? result.bstrVal : L"");
  VariantClear(&result);
  // Which file the object came from: the module that holds its code.
  HMODULE module = nullptr;
  void** vtable = *reinterpret_cast<void***>(object);
  wchar_t path[MAX_PATH] = L"";
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(vtable[0]), &module)) {
    GetModuleFileNameW(module, path, MAX_PATH);
  }
  std::printf("Module=%ls\n", path);
  object->Release();
  CoUninitialize();
  return 0;
}

int Hold(const char* dll, const char* ready, const char* stop) {
  HMODULE module = LoadLibraryW(Widen(dll).c_str());
  if (!module) return Fail("LoadLibrary", HRESULT_FROM_WIN32(GetLastError()));
  HANDLE file = CreateFileW(Widen(ready).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail("creating the ready file", E_FAIL);
  CloseHandle(file);
  const std::wstring stopFile = Widen(stop);
  for (int i = 0; i < 3000 && GetFileAttributesW(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(100);
  FreeLibrary(module);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "probe") == 0) return 0;
  if (argc == 3 && std::strcmp(argv[1], "create") == 0) return Create(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: installer_client probe | create PROGID | hold DLL READY STOP\n");
  return 2;
}
