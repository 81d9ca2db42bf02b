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
//   installer_client run "COMMAND LINE"       runs a program with exactly that
//                                             command line (NSIS wants /D= and
//                                             _?= unquoted, even with spaces),
//                                             waits and exits with its exit code
// Exit code 0 on success; otherwise a message on stderr and 1.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "installer_client: %s failed (0x%08lx)\n", what,
               static_cast<unsigned long>(hr));
  return 1;
}

int Create(const wchar_t* progId) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    return Fail("CoInitializeEx", E_FAIL);
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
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
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(vtable[0]), &module)) {
    GetModuleFileNameW(module, path, MAX_PATH);
  }
  std::printf("Module=%ls\n", path);
  object->Release();
  CoUninitialize();
  return 0;
}

int Hold(const wchar_t* dll, const wchar_t* ready, const wchar_t* stop) {
  HMODULE module = LoadLibraryW(dll);
  if (!module) return Fail("LoadLibrary", HRESULT_FROM_WIN32(GetLastError()));
  HANDLE file =
      CreateFileW(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail("creating the ready file", E_FAIL);
  CloseHandle(file);
  for (int i = 0; i < 3000 && GetFileAttributesW(stop) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  FreeLibrary(module);
  return 0;
}

int Run(const wchar_t* commandLine) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return Fail("CreateProcess", HRESULT_FROM_WIN32(GetLastError()));
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && wcscmp(argv[1], L"probe") == 0) return 0;
  if (argc == 3 && wcscmp(argv[1], L"create") == 0) return Create(argv[2]);
  if (argc == 5 && wcscmp(argv[1], L"hold") == 0) return Hold(argv[2], argv[3], argv[4]);
  if (argc == 3 && wcscmp(argv[1], L"run") == 0) return Run(argv[2]);
  std::fprintf(stderr,
               "usage: installer_client probe | create PROGID | hold DLL READY STOP | run LINE\n");
  return 2;
}
