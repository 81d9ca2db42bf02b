// DllCanUnloadNow: the library stays while anything outside holds one of its
// objects, and may go (its windows and its keyboard hook gone first) once all
// are released; and a host that lets go of everything without Term ends
// cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "DMXCTypeLib.h"
#include "tests/support/KeyInput.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {
namespace {

using CanUnload = HRESULT(STDAPICALLTYPE*)();

CanUnload CanUnloadNow() {
  HMODULE module = PluginModule();
  return module ? reinterpret_cast<CanUnload>(
                      reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")))
                : nullptr;
}

TEST(Unload, OnlyOnceEverythingIsReleased) {
  win32::ComPtr<IModuleDescription> info;
  CanUnload canUnload = nullptr;
  {
    host::StandInHost host;
    ASSERT_EQ(S_OK, host.LoadPlugin(kProgId));
    ASSERT_EQ(S_OK, host.Init());
    canUnload = CanUnloadNow();
    ASSERT_NE(nullptr, canUnload);
    EXPECT_EQ(S_FALSE, canUnload()) << "the plug-in object is held";
    ASSERT_EQ(S_OK, host.ModuleInfo(info));
    ASSERT_EQ(S_OK, host.ShowTool());
    host.ReleasePlugin();
  }
  // The module description still holds the tool window object.
  EXPECT_EQ(S_FALSE, canUnload());
  EXPECT_NE(nullptr, test_support::FindProcessWindow(kToolCaption));
  info.reset();
  EXPECT_EQ(S_OK, canUnload());
  EXPECT_EQ(nullptr, test_support::FindProcessWindow(kToolCaption))
      << "no window outlives the library";
  // Unloading for real, and loading again, works.
  CoFreeUnusedLibrariesEx(0, 0);
  host::StandInHost again;
  ASSERT_EQ(S_OK, again.LoadPlugin(kProgId));
  ASSERT_EQ(S_OK, again.Init());
  HWND tool = nullptr;
  EXPECT_EQ(S_OK, again.ToolWindow(tool));
  again.ReleasePlugin();
}

// A window of the host's own: a text box that takes every key it is given,
// Tab and Enter included, as a host's editor would.
class HostTextBox {
 public:
  HostTextBox()
      : window_(CreateWindowExW(0, L"EDIT", L"",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN,
                                CW_USEDEFAULT, CW_USEDEFAULT, kSize, kSize, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)) {}
  ~HostTextBox() {
    if (window_) DestroyWindow(window_);
  }
  HostTextBox(const HostTextBox&) = delete;
  HostTextBox& operator=(const HostTextBox&) = delete;

  HWND window() const { return window_; }
  // Types key into the box, whichever window is active, and returns its text.
  std::wstring Type(UINT key) {
    EXPECT_TRUE(test_support::PressKeyIn(window_, key));
    return test_support::WindowText(window_);
  }

 private:
  static constexpr int kSize = 200;  // pixels
  HWND window_;
};

// While it lives, counts the faults at code addresses in [begin, end) on this
// process's threads. Wine (like 64-bit Windows for some callbacks) swallows a
// fault in a hook procedure; a vectored handler still sees it first.
class FaultsInRange {
 public:
  FaultsInRange(const void* begin, const void* end)
      : handler_(AddVectoredExceptionHandler(kFirst, &Count)) {
    begin_ = static_cast<const char*>(begin);
    end_ = static_cast<const char*>(end);
    count_ = 0;
  }
  ~FaultsInRange() {
    if (handler_) RemoveVectoredExceptionHandler(handler_);
  }
  FaultsInRange(const FaultsInRange&) = delete;
  FaultsInRange& operator=(const FaultsInRange&) = delete;
  bool Watching() const { return handler_ != nullptr; }
  static LONG CountSoFar() { return count_; }

 private:
  static constexpr ULONG kFirst = 1;
  static LONG CALLBACK Count(EXCEPTION_POINTERS* exception) {
    const auto* at = static_cast<const char*>(exception->ExceptionRecord->ExceptionAddress);
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && at >= begin_ &&
        at < end_) {
      InterlockedIncrement(&count_);
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }
  static inline const char* begin_ = nullptr;
  static inline const char* end_ = nullptr;
  static inline LONG count_ = 0;
  void* handler_;
};

// The loaded image of module: where its code is.
std::pair<const char*, const char*> ImageRange(HMODULE module) {
  const auto* base = reinterpret_cast<const char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return {base, base + nt->OptionalHeader.SizeOfImage};
}

// The plug-in's keyboard hook passes the host's keys on untouched while it is
// on (a window of the plug-in active), and goes with the plug-in's windows: after the session has
// ended and the library is unloaded, the host's loop runs on without it (a hook left behind would
// run code that is no longer there).
TEST(Unload, TheKeyboardHookLeavesTheHostsKeysAloneAndGoesWithTheWindows) {
  HostTextBox box;
  ASSERT_NE(nullptr, box.window());
  CanUnload canUnload = nullptr;
  {
    host::StandInHost host;
    ASSERT_EQ(S_OK, host.LoadPlugin(kProgId));
    ASSERT_EQ(S_OK, host.Init());
    ASSERT_EQ(S_OK, host.ShowTool());
    ASSERT_EQ(S_OK, host.Configure());
    ASSERT_TRUE(test_support::ClickButton(test_support::plugin_windows::PlusButton()));
    ASSERT_NE(nullptr, test_support::plugin_windows::Editor());
    canUnload = CanUnloadNow();
    ASSERT_NE(nullptr, canUnload);
    // The plug-in's hook is on while one of its windows is active.
    ASSERT_EQ(test_support::plugin_windows::Editor(), GetActiveWindow());

    box.Type(VK_TAB);
    box.Type('A');
    box.Type(VK_ESCAPE);
    EXPECT_EQ(L"\ta\r\n", box.Type(VK_RETURN)) << "each key once, as typed";
    EXPECT_TRUE(IsWindowVisible(test_support::plugin_windows::Editor())) << "Esc was the host's";
    host.ReleasePlugin();
  }
  ASSERT_NE(nullptr, PluginModule());
  const auto [begin, end] = ImageRange(PluginModule());
  ASSERT_EQ(S_OK, canUnload());
  EXPECT_EQ(nullptr, test_support::FindProcessWindow(kToolCaption)) << "the session has ended";
  EXPECT_EQ(L"\ta\r\nb", box.Type('B'));

  CoFreeUnusedLibrariesEx(0, 0);
  ASSERT_EQ(nullptr, PluginModule()) << "the library is unloaded";
  FaultsInRange faults(begin, end);
  ASSERT_TRUE(faults.Watching());
  EXPECT_EQ(L"\ta\r\nb\t", box.Type(VK_TAB));
  EXPECT_EQ(0, FaultsInRange::CountSoFar()) << "code of the unloaded library ran";
}

TEST(Unload, ClassFactoryLockKeepsTheLibrary) {
  CLSID clsid;
  ASSERT_EQ(S_OK, CLSIDFromProgID(kProgId, &clsid));
  win32::ComPtr<IClassFactory> factory;
  ASSERT_EQ(S_OK, CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   factory.put_void()));
  CanUnload canUnload = CanUnloadNow();
  ASSERT_NE(nullptr, canUnload);
  ASSERT_EQ(S_OK, factory->LockServer(TRUE));
  factory.reset();
  EXPECT_EQ(S_FALSE, canUnload());
  // A factory refuses aggregation.
  ASSERT_EQ(S_OK, CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   factory.put_void()));
  ASSERT_EQ(S_OK, factory->LockServer(FALSE));
  win32::ComPtr<IUnknown> object;
  EXPECT_EQ(CLASS_E_NOAGGREGATION,
            factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.get()), IID_IUnknown,
                                    object.put_void()));
  factory.reset();
  EXPECT_EQ(S_OK, canUnload());
}

}  // namespace
}  // namespace tandrel::testing

namespace tandrel::testing {

// A host that lets go of everything without Term while the plug-in is busy
// (windows open, a route entered, mirroring on), then ends COM and frees the
// library it loaded itself: the plug-in closes its windows and lets go of the
// host's service object, calls nothing on it afterwards, and the process ends
// cleanly. Run in a process of its own (the --let-go-child argument), as the
// end of COM and of the library is the end of that process's plug-in.
int RunLetGoChild() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  HMODULE ownReference = LoadLibraryW(TANDREL_DLL);
  if (!ownReference) return 3;
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::printf("let go: %s\n", what);
      ++failures;
    }
  };
  {
    host::StandInHost host;
    check(SUCCEEDED(host.LoadPlugin(kProgId)) && SUCCEEDED(host.Init()), "plug-in started");
    check(SUCCEEDED(host.ShowTool()), "tool window shown");
    check(SUCCEEDED(host.Configure()), "configuration window shown");
    check(test_support::plugin_windows::AddRoute({5, 9, 50, 10, false}), "route entered");
    HWND tool = nullptr;
    check(SUCCEEDED(host.ToolWindow(tool)), "tool window found");
    check(test_support::SetChecked(test_support::plugin_windows::ToolSwitch(tool), true),
          "mirroring on");
    check(SUCCEEDED(host.Report(5, 200)) && host.ChannelValue(9) == 110, "route mirrored");

    host.ReleasePlugin();
    const size_t callsAtRelease = host.Log().Size();
    CoUninitialize();
    FreeLibrary(ownReference);
    test_support::PumpMessages(300);  // a lamp timer would have fired by now

    check(test_support::ProcessWindows().empty(), "a window is left");
    check(host.Log().Size() == callsAtRelease, "the plug-in called the host after its release");
    IDispatch* services = host.Services().Dispatch();
    services->AddRef();
    check(services->Release() == 1, "the plug-in still holds the host's service object");
  }
  return failures == 0 ? 0 : 1;
}

namespace {

TEST(Unload, AHostThatLetsGoWithoutTermEndsCleanly) {
  const ChildRun child = RunThisProgram(L"--let-go-child");
  ASSERT_TRUE(child.started);
  EXPECT_TRUE(child.finished) << "the child hung";
  EXPECT_EQ(0u, child.exitCode) << "see the child's lines above";
}

}  // namespace
}  // namespace tandrel::testing
