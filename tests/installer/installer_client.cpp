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
//   installer_client walk "COMMAND LINE" CHOICE TEXTS
//                                             runs a setup program or
//                                             uninstaller with its windows, as
//                                             a person goes through them: on
//                                             each page ticks the radio button
//                                             whose text is CHOICE (if there is
//                                             one) and presses the page's first
//                                             button (Next, I Agree, Install,
//                                             Finish); answers each message box
//                                             with Yes, else OK. Writes every
//                                             text its windows showed to TEXTS
//                                             (UTF-8, one a line, message
//                                             boxes' as "box: TEXT"), and exits
//                                             with the program's exit code (1
//                                             when it is not done in 3 minutes)
// Exit code 0 on success; otherwise a message on stderr and 1.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// Starts a program with exactly commandLine; false when it cannot.
bool Start(const wchar_t* commandLine, PROCESS_INFORMATION& process) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  process = {};
  return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process) != FALSE;
}

int Run(const wchar_t* commandLine) {
  PROCESS_INFORMATION process;
  if (!Start(commandLine, process))
    return Fail("CreateProcess", HRESULT_FROM_WIN32(GetLastError()));
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// What walk sees of the program's windows and what it has done.
struct Walk {
  DWORD process = 0;
  std::wstring choice;
  std::vector<std::wstring> texts;  // in the order first seen
  std::set<std::wstring> seen;
  HWND pressedPage = nullptr;  // the last page whose first button was pressed
  // The page last seen ready (its first button enabled) and for how many
  // looks in a row: a page is pressed only once it stays, so that a click
  // meant for a page that moves on by itself does not land on the next one
  // unseen. The installing page (the one with a progress bar) moves on by
  // itself when done; under emulation that has been seen to take longer than
  // a look, so it is given kProgressPageLooks before it is pressed.
  HWND readyPage = nullptr;
  int readyLooks = 0;
  std::set<HWND> answeredBoxes;

  void Saw(const std::wstring& text) {
    if (!text.empty() && seen.insert(text).second) texts.push_back(text);
  }
};

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> all;
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&all));
  return all;
}

// The visible dialogs of a process (first: the process, second: found).
using ProcessDialogs = std::pair<DWORD, std::vector<HWND>>;
BOOL CALLBACK CollectDialog(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<ProcessDialogs*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found->first && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
    found->second.push_back(window);
  }
  return TRUE;
}

// Looks a ready page must stay before its first button is pressed: two for
// a page that waits for it, 20 s' worth for the installing page.
constexpr int kPageLooks = 2;
constexpr int kProgressPageLooks = 100;

bool HasProgressBar(HWND page) {
  for (HWND child : Descendants(page)) {
    if (IsWindowVisible(child) && _wcsicmp(ClassOf(child).c_str(), L"msctls_progress32") == 0) {
      return true;
    }
  }
  return false;
}

// One look at the program's dialogs: a page's texts recorded, its choice
// ticked and its first button pressed once; a message box recorded and
// answered.
void LookAt(HWND window, Walk& walk) {
  HWND page = FindWindowExW(window, nullptr, L"#32770", nullptr);
  if (!page) {  // a message box
    if (!walk.answeredBoxes.insert(window).second) return;
    for (HWND child : Descendants(window)) {
      if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && !TextOf(child).empty()) {
        walk.Saw(L"box: " + TextOf(child));
      }
    }
    const int answer = GetDlgItem(window, IDYES) ? IDYES : IDOK;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, answer)));
    return;
  }
  walk.Saw(TextOf(window));
  for (HWND child : Descendants(window)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring text = TextOf(child);
    walk.Saw(text);
    if (text == walk.choice && _wcsicmp(ClassOf(child).c_str(), L"Button") == 0 &&
        SendMessageW(child, BM_GETCHECK, 0, 0) != BST_CHECKED) {
      SendMessageW(child, BM_CLICK, 0, 0);
    }
  }
  HWND next = GetDlgItem(window, IDOK);
  const bool ready = next && IsWindowEnabled(next) && IsWindowVisible(next);
  walk.readyLooks = !ready ? 0 : page == walk.readyPage ? walk.readyLooks + 1 : 1;
  walk.readyPage = ready ? page : nullptr;
  const int looksToStay = HasProgressBar(page) ? kProgressPageLooks : kPageLooks;
  if (walk.readyLooks >= looksToStay && page != walk.pressedPage) {
    walk.pressedPage = page;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(next));
  }
}

int WalkThrough(const wchar_t* commandLine, const wchar_t* choice, const wchar_t* textsPath) {
  constexpr DWORD kLookEveryMs = 200;
  constexpr int kLooks = 3 * 60 * 1000 / kLookEveryMs;
  PROCESS_INFORMATION process;
  if (!Start(commandLine, process))
    return Fail("CreateProcess", HRESULT_FROM_WIN32(GetLastError()));
  Walk walk;
  walk.process = process.dwProcessId;
  walk.choice = choice;
  DWORD code = 1;
  for (int look = 0; look < kLooks; ++look) {
    if (WaitForSingleObject(process.hProcess, kLookEveryMs) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &code);
      break;
    }
    ProcessDialogs found{walk.process, {}};
    EnumWindows(&CollectDialog, reinterpret_cast<LPARAM>(&found));
    for (HWND dialog : found.second) LookAt(dialog, walk);
    if (look + 1 == kLooks) {
      std::fprintf(stderr, "installer_client: the program was not done in 3 minutes\n");
      TerminateProcess(process.hProcess, 1);
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  FILE* out = _wfopen(textsPath, L"wb");
  if (!out) return Fail("writing the texts", E_FAIL);
  for (const std::wstring& text : walk.texts) {
    std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr,
                                                             0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    utf8.pop_back();  // the terminating null
    for (char& c : utf8) {
      if (c == '\r' || c == '\n') c = ' ';  // one text a line
    }
    std::fprintf(out, "%s\n", utf8.c_str());
  }
  std::fclose(out);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && wcscmp(argv[1], L"probe") == 0) return 0;
  if (argc == 3 && wcscmp(argv[1], L"create") == 0) return Create(argv[2]);
  if (argc == 5 && wcscmp(argv[1], L"hold") == 0) return Hold(argv[2], argv[3], argv[4]);
  if (argc == 3 && wcscmp(argv[1], L"run") == 0) return Run(argv[2]);
  if (argc == 5 && wcscmp(argv[1], L"walk") == 0) return WalkThrough(argv[2], argv[3], argv[4]);
  std::fprintf(stderr,
               "usage: installer_client probe | create PROGID | hold DLL READY STOP | run LINE | "
               "walk LINE CHOICE TEXTS\n");
  return 2;
}
