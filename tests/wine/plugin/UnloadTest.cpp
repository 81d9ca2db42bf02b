// DllCanUnloadNow: the library stays while anything outside holds one of its
// objects, and may go (its tool window closed first) once all are released.
#include <gtest/gtest.h>

#include "DMXCTypeLib.h"
#include "PluginFixture.h"
#include "WindowTools.h"

namespace tandrel::testing {
namespace {

using CanUnload = HRESULT(STDAPICALLTYPE*)();

CanUnload CanUnloadNow() {
  HMODULE module = PluginModule();
  return module ? reinterpret_cast<CanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow"))) : nullptr;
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
  EXPECT_NE(nullptr, host::FindProcessWindow(kToolCaption));
  info.reset();
  EXPECT_EQ(S_OK, canUnload());
  EXPECT_EQ(nullptr, host::FindProcessWindow(kToolCaption)) << "no window outlives the library";
  // Unloading for real, and loading again, works.
  CoFreeUnusedLibrariesEx(0, 0);
  host::StandInHost again;
  ASSERT_EQ(S_OK, again.LoadPlugin(kProgId));
  ASSERT_EQ(S_OK, again.Init());
  HWND tool = nullptr;
  EXPECT_EQ(S_OK, again.ToolWindow(tool));
  again.ReleasePlugin();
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
