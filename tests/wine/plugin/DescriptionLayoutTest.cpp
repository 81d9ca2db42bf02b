// ModuleInfo on host descriptions laid out otherwise than our declaration of
// the host's interface. One with members of the host's own between the
// known properties (other DISPIDs and vtable slots) and a collection whose
// Add takes (Item, Key, Before, After) is filled by name, with or without
// type information; ones that do not take what the plug-in sets, or do not
// give the interface the host names, are refused
// with a failure code, released, and the plug-in works on. Each is served
// as the ModuleDescription class for this process only (CoRegisterClassObject,
// as a host program serves its own classes), so the registry is never
// touched and the registered stand-in is back as soon as the test lets go.
#include <gtest/gtest.h>

#include <string>

#include "DMXCTypeLib.h"
#include "StandInVariants.h"
#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/DescriptionRecord.h"
#include "tests/wine/plugin/PluginFixture.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::testing {
namespace {

using com::Variant;
using win32::ComPtr;

constexpr wchar_t kHostsOrder[] =
    L"PluginID,Name,FullName,Author,Visible,Configurable,ModuleKind,ToolName,Tool,Dockable,"
    L"StartHidden,ShowInToolbar,Exclusive,Messages";
constexpr LONG kChannelChanged = 15;
// What only the wide description answers (its HostVersion).
constexpr wchar_t kWideHostVersion[] = L"stand-in wide 1.0";
// Key, Before and After: what the plug-in leaves out when it adds.
constexpr LONG kOptionalAddArguments = 3;

// One class of dmxchost-variants.dll, served as ModuleDescription while the
// object lives.
class ServedDescription {
 public:
  ServedDescription() = default;
  ServedDescription(const ServedDescription&) = delete;
  ServedDescription& operator=(const ServedDescription&) = delete;
  ~ServedDescription() {
    Stop();
    // Unloading under a live object would leave it without code.
    if (library_ && Unused()) FreeLibrary(library_);
  }

  HRESULT Serve(const CLSID& variant, DWORD context) {
    library_ = LoadLibraryW(TANDREL_VARIANTS_DLL);
    if (!library_) return win32::LastErrorAsHResult();
    using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(library_, "DllGetClassObject")));
    if (!getClassObject) return win32::LastErrorAsHResult();
    TANDREL_RETURN_IF_FAILED(getClassObject(variant, IID_IUnknown, factory_.put_void()));
    return CoRegisterClassObject(CLSID_ModuleDescription, factory_.get(), context,
                                 REGCLS_MULTIPLEUSE, &cookie_);
  }

  // Stops serving; the registered stand-in serves ModuleDescription again.
  void Stop() {
    if (cookie_) CoRevokeClassObject(cookie_);
    cookie_ = 0;
    factory_.reset();
  }

  // Calls that reached a member where a refused description differs.
  long RefusedCalls() const {
    using CountFunction = LONG(WINAPI*)();
    const auto count = reinterpret_cast<CountFunction>(
        reinterpret_cast<void*>(GetProcAddress(library_, "RefusedCallsMade")));
    return count ? count() : -1;
  }

  // No object of the DLL is left (after Stop).
  bool Unused() const {
    using CanUnloadFunction = HRESULT(STDAPICALLTYPE*)();
    const auto canUnload = reinterpret_cast<CanUnloadFunction>(
        reinterpret_cast<void*>(GetProcAddress(library_, "DllCanUnloadNow")));
    return canUnload && canUnload() == S_OK;
  }

 private:
  HMODULE library_ = nullptr;
  ComPtr<IUnknown> factory_;
  DWORD cookie_ = 0;
};

class DescriptionLayoutTest : public PluginTest {
 protected:
  HRESULT ModuleInfo(ComPtr<IModuleDescription>& info) {
    ComPtr<IDMXCModule> module;
    TANDREL_RETURN_IF_FAILED(host_.Plugin()->QueryInterface(IID_IDMXCModule, module.put_void()));
    return module->get_ModuleInfo(info.put());
  }
};

// Property name, read by name.
void Read(IDispatch* object, const wchar_t* name, Variant& value) {
  EXPECT_EQ(S_OK, com::DispatchClient(object).Get(name, value.put())) << "reading " << name;
}

std::wstring Text(IDispatch* object, const wchar_t* name) {
  Variant value;
  Read(object, name, value);
  if (value.type() != VT_BSTR) return L"(not text)";
  return std::wstring(V_BSTR(value.get()), SysStringLen(V_BSTR(value.get())));
}

LONG Number(IDispatch* object, const wchar_t* name) {
  Variant value;
  Read(object, name, value);
  Variant number;
  EXPECT_EQ(S_OK, VariantChangeType(number.get(), value.get(), 0, VT_I4)) << name;
  return V_I4(number.get());
}

struct FilledCase {
  const char* name;
  const CLSID* variant;
  DWORD context;
};
void PrintTo(const FilledCase& c, std::ostream* out) { *out << c.name; }

class FilledLayoutTest : public DescriptionLayoutTest,
                         public ::testing::WithParamInterface<FilledCase> {};

TEST_P(FilledLayoutTest, IsFilledByNameInTheHostsOrder) {
  ServedDescription served;
  ASSERT_EQ(S_OK, served.Serve(*GetParam().variant, GetParam().context));
  ComPtr<IModuleDescription> info;
  ASSERT_EQ(S_OK, ModuleInfo(info));
  ASSERT_TRUE(info);
  IDispatch* d = info.get();
  ASSERT_EQ(kWideHostVersion, Text(d, L"HostVersion"))
      << "the plug-in did not get the served description";

  // The host's own members in between stay untouched.
  std::wstring order;
  ASSERT_EQ(S_OK, host::ReadSetOrder(d, order));
  EXPECT_EQ(kHostsOrder, order);

  EXPECT_EQ(38u, Text(d, L"PluginID").size());
  EXPECT_EQ(L"DMX Tandrel", Text(d, L"Name"));
  EXPECT_EQ(L"Tandrel DMXChannels 2.9.0", Text(d, L"FullName"));
  EXPECT_FALSE(Text(d, L"Author").empty());
  EXPECT_EQ(VARIANT_TRUE, Number(d, L"Visible"));
  EXPECT_EQ(VARIANT_TRUE, Number(d, L"Configurable")) << "a flag taken as a number";
  EXPECT_EQ(2, Number(d, L"ModuleKind"));
  EXPECT_EQ(L"TandrelForm", Text(d, L"ToolName"));
  EXPECT_EQ(VARIANT_FALSE, Number(d, L"Dockable"));
  EXPECT_EQ(VARIANT_FALSE, Number(d, L"StartHidden"));
  EXPECT_EQ(VARIANT_TRUE, Number(d, L"ShowInToolbar"));
  EXPECT_EQ(VARIANT_FALSE, Number(d, L"Exclusive"));

  ComPtr<IDispatch> tool;
  ASSERT_EQ(S_OK, com::DispatchClient(d).GetObjectProperty(L"Tool", tool.put()));
  ComPtr<IDMXCTool> toolInterface;
  EXPECT_EQ(S_OK, tool->QueryInterface(IID_IDMXCTool, toolInterface.put_void()));

  ComPtr<IDispatch> messages;
  ASSERT_EQ(S_OK, com::DispatchClient(d).GetObjectProperty(L"Messages", messages.put()));
  ASSERT_EQ(1, Number(messages.get(), L"Count"));
  VARIANT first;
  V_VT(&first) = VT_I4;
  V_I4(&first) = 1;
  com::DispatchClient collection(messages.get());
  DISPID id = 0;
  ASSERT_EQ(S_OK, collection.Id(L"Item", &id));
  Variant item;
  ASSERT_EQ(S_OK, collection.Invoke(id, DISPATCH_PROPERTYGET, &first, 1, item.get()));
  ASSERT_EQ(VT_I4, item.type());
  EXPECT_EQ(kChannelChanged, V_I4(item.get()));
  ASSERT_EQ(S_OK, collection.Id(L"LeftOut", &id));
  Variant leftOut;
  ASSERT_EQ(S_OK, collection.Invoke(id, DISPATCH_PROPERTYGET, &first, 1, leftOut.get()));
  ASSERT_EQ(VT_I4, leftOut.type());
  EXPECT_EQ(kOptionalAddArguments, V_I4(leftOut.get())) << "added without a key";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FilledLayoutTest,
    ::testing::Values(
        // Served by the host's own process, and from a DLL in-process.
        FilledCase{"WideFromTheHostsProcess", &CLSID_WideModuleDescription, CLSCTX_LOCAL_SERVER},
        FilledCase{"WideInProcess", &CLSID_WideModuleDescription, CLSCTX_INPROC_SERVER},
        FilledCase{"WideWithoutTypeInfo", &CLSID_UntypedModuleDescription, CLSCTX_LOCAL_SERVER}),
    [](const ::testing::TestParamInfo<FilledCase>& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  const CLSID* variant;
  HRESULT expected;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedLayoutTest : public DescriptionLayoutTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLayoutTest, FailsCleanlyAndThePluginWorksOn) {
  {
    ServedDescription served;
    ASSERT_EQ(S_OK, served.Serve(*GetParam().variant, CLSCTX_LOCAL_SERVER));
    ComPtr<IModuleDescription> info;
    EXPECT_EQ(GetParam().expected, ModuleInfo(info));
    EXPECT_FALSE(info);
    EXPECT_EQ(0, served.RefusedCalls()) << "made a call its type information rules out";
    served.Stop();
    EXPECT_TRUE(served.Unused()) << "the half-filled description was not released";
  }

  // The registered stand-in again: filled as ever.
  ComPtr<IModuleDescription> info;
  ASSERT_EQ(S_OK, ModuleInfo(info));
  std::wstring order;
  ASSERT_EQ(S_OK, host::ReadSetOrder(info.get(), order));
  EXPECT_EQ(kHostsOrder, order);
  std::wstring name;
  ASSERT_EQ(S_OK, host_.PluginName(name));
  EXPECT_EQ(L"Tandrel", name);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RefusedLayoutTest,
    ::testing::Values(
        // The object itself does not know the name.
        RefusedCase{"MissingProperty", &CLSID_ShortModuleDescription, DISP_E_UNKNOWNNAME},
        RefusedCase{"ReadOnlyProperty", &CLSID_ReadOnlyAuthorModuleDescription,
                    DISP_E_MEMBERNOTFOUND},
        RefusedCase{"ObjectWhereTextGoes", &CLSID_MistypedModuleDescription, DISP_E_TYPEMISMATCH},
        RefusedCase{"AddRequiresAKey", &CLSID_KeyedModuleDescription, DISP_E_BADPARAMCOUNT},
        // Filled, but it gives no interface for the identifier the host names.
        RefusedCase{"NotTheHostsInterface", &CLSID_ForeignModuleDescription, E_NOINTERFACE}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::testing
