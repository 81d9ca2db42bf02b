// dmxchost.dll: its registration and the ModuleDescription class it serves.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DMXCTypeLib.h"
#include "com/ComObject.h"
#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/DescriptionRecord.h"
#include "host/stub/MessageRecords.h"
#include "tests/wine/host/TestSupport.h"
#include "win32/ComPtr.h"
#include "win32/UniqueHandle.h"

namespace tandrel::testing {
namespace {

using win32::ComPtr;

std::wstring Guid(const GUID& guid) {
  wchar_t text[39];
  StringFromGUID2(guid, text, 39);
  return text;
}

// Reads a REG_SZ value under HKEY_CLASSES_ROOT; empty when absent.
std::wstring ClassesValue(const std::wstring& path, const wchar_t* name = nullptr) {
  wchar_t value[MAX_PATH] = L"";
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return value;
}

bool TypeLibraryRegistered() {
  win32::ComPtr<ITypeLib> library;
  return SUCCEEDED(LoadRegTypeLib(LIBID_DMXCTypeLib, 2, 2, 0, library.put()));
}

// Points HKEY_CLASSES_ROOT of this process at a scratch key while it lives,
// so registration can be undone without touching the prefix's classes.
class ScratchClasses {
 public:
  ScratchClasses() {
    path_ = L"Software\\tandrel-tests\\classes-" + std::to_wstring(GetCurrentProcessId());
    RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    key_.put(), nullptr);
    if (key_) overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, key_.get()) == ERROR_SUCCESS;
  }
  ~ScratchClasses() {
    if (overridden_) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    key_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  bool Active() const { return overridden_; }

 private:
  std::wstring path_;
  win32::UniqueRegistryKey key_;
  bool overridden_ = false;
};

TEST(DmxcHostRegistration, WritesAndRemovesTypeLibraryAndClass) {
  ScratchClasses classes;
  ASSERT_TRUE(classes.Active());
  const std::wstring clsidKey = L"CLSID\\" + Guid(CLSID_ModuleDescription);
  ASSERT_FALSE(TypeLibraryRegistered());

  ASSERT_EQ(S_OK, CallDmxcHostExport("DllRegisterServer"));
  EXPECT_EQ(Guid(CLSID_ModuleDescription), ClassesValue(L"DMXCTypeLib.ModuleDescription\\Clsid"));
  EXPECT_EQ(L"DMXCTypeLib.ModuleDescription", ClassesValue(clsidKey + L"\\ProgID"));
  EXPECT_EQ(L"Apartment", ClassesValue(clsidKey + L"\\InprocServer32", L"ThreadingModel"));
  const std::wstring server = ClassesValue(clsidKey + L"\\InprocServer32");
  EXPECT_EQ(0,
            CompareStringOrdinal(server.c_str(), -1, DmxcHostPath().c_str(), -1, TRUE) - CSTR_EQUAL)
      << Narrow(server);
  EXPECT_EQ(Guid(LIBID_DMXCTypeLib), ClassesValue(clsidKey + L"\\TypeLib"));
  EXPECT_TRUE(TypeLibraryRegistered());

  ASSERT_EQ(S_OK, CallDmxcHostExport("DllUnregisterServer"));
  EXPECT_EQ(L"", ClassesValue(L"DMXCTypeLib.ModuleDescription\\Clsid"));
  EXPECT_EQ(L"", ClassesValue(clsidKey + L"\\InprocServer32"));
  EXPECT_FALSE(TypeLibraryRegistered());
  // Unregistering what is gone is no failure.
  EXPECT_EQ(S_OK, CallDmxcHostExport("DllUnregisterServer"));
}

TEST(DmxcHostRegistration, RegisteredLibraryDescribesTheHostInterfaces) {
  win32::ComPtr<ITypeLib> library;
  ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_DMXCTypeLib, 2, 2, 0, library.put()));
  for (const IID* iid : {&IID_IDMXCPlugin, &IID_IDMXCModule, &IID_IModuleDescription,
                         &IID_IMessageCollection, &IID_IDMXCTool}) {
    win32::ComPtr<ITypeInfo> info;
    EXPECT_EQ(S_OK, library->GetTypeInfoOfGuid(*iid, info.put())) << Narrow(Guid(*iid));
  }
  CLSID clsid{};
  ASSERT_EQ(S_OK, CLSIDFromProgID(L"DMXCTypeLib.ModuleDescription", &clsid));
  EXPECT_EQ(CLSID_ModuleDescription, clsid);
}

// Lets a test see when the last reference to a tool object goes.
class Probe final : public com::ComObject<Probe, IDispatch> {
 public:
  explicit Probe(bool* alive) : alive_(alive) { *alive_ = true; }
  ~Probe() override { *alive_ = false; }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  bool* alive_;
};

// A value of the right kind for a settable property of the description.
VARIANT SampleValue(const wchar_t* name) {
  static const struct {
    const wchar_t* name;
    VARTYPE type;
  } kProperties[] = {
      {L"PluginID", VT_BSTR},  {L"Name", VT_BSTR},        {L"FullName", VT_BSTR},
      {L"Author", VT_BSTR},    {L"Visible", VT_BOOL},     {L"Configurable", VT_BOOL},
      {L"ModuleKind", VT_I4},  {L"ToolName", VT_BSTR},    {L"Tool", VT_DISPATCH},
      {L"Dockable", VT_BOOL},  {L"StartHidden", VT_BOOL}, {L"ShowInToolbar", VT_BOOL},
      {L"Exclusive", VT_BOOL},
  };
  for (const auto& p : kProperties) {
    if (CompareStringOrdinal(name, -1, p.name, -1, TRUE) != CSTR_EQUAL) continue;
    switch (p.type) {
      case VT_BSTR:
        return ByText(L"x");
      case VT_BOOL:
        return Bool(true);
      case VT_I4:
        return I4(1);
      default: {
        VARIANT nothing;
        V_VT(&nothing) = VT_DISPATCH;
        V_DISPATCH(&nothing) = nullptr;
        return nothing;
      }
    }
  }
  return Missing();
}

class ModuleDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDescription(); }

  // A new description made by ProgID, as the plug-in makes it.
  void CreateDescription() {
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"DMXCTypeLib.ModuleDescription", &clsid));
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IModuleDescription,
                                     description_.put_void()));
  }

  // Sets a property late-bound, as a VB plug-in does.
  HRESULT Put(const wchar_t* name, VARIANT value, WORD flags = DISPATCH_PROPERTYPUT) {
    DISPID id = 0;
    HRESULT hr = com::DispatchClient(description_.get()).Id(name, &id);
    if (FAILED(hr)) return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return description_->Invoke(id, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr);
  }

  std::wstring SetOrder() {
    std::wstring order;
    EXPECT_EQ(S_OK, host::ReadSetOrder(description_.get(), order));
    return order;
  }

  win32::ComPtr<IModuleDescription> description_;
};

TEST_F(ModuleDescriptionTest, SetOrderListsPropertiesInTheOrderTheyWereSet) {
  struct Case {
    std::vector<const wchar_t*> sets;
    const wchar_t* order;
  };
  const Case cases[] = {
      {{L"PluginID", L"Name", L"FullName", L"Author", L"Visible", L"Configurable", L"ModuleKind",
        L"ToolName", L"Tool", L"Dockable", L"StartHidden", L"ShowInToolbar", L"Exclusive"},
       L"PluginID,Name,FullName,Author,Visible,Configurable,ModuleKind,ToolName,Tool,Dockable,"
       L"StartHidden,ShowInToolbar,Exclusive"},
      {{L"name", L"pluginid", L"Name"}, L"Name,PluginID,Name"},
      {{L"Exclusive", L"Tool"}, L"Exclusive,Tool"},
      {{}, L""},
  };
  for (const Case& c : cases) {
    CreateDescription();
    for (const wchar_t* name : c.sets) {
      const bool isTool = CompareStringOrdinal(name, -1, L"Tool", -1, TRUE) == CSTR_EQUAL;
      VARIANT value = SampleValue(name);
      EXPECT_EQ(S_OK, Put(name, value, isTool ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT))
          << Narrow(name);
      VariantClear(&value);
    }
    EXPECT_EQ(std::wstring(c.order), SetOrder());
  }
}

TEST_F(ModuleDescriptionTest, ReadingMessagesCountsAsUseAndReadingOthersDoesNot) {
  ASSERT_EQ(S_OK, description_->put_Name(nullptr));
  com::Bstr name;
  VARIANT_BOOL flag;
  ASSERT_EQ(S_OK, description_->get_Name(name.put()));
  ASSERT_EQ(S_OK, description_->get_Visible(&flag));
  win32::ComPtr<IMessageCollection> messages;
  ASSERT_EQ(S_OK, description_->get_Messages(messages.put()));
  EXPECT_EQ(L"Name,Messages", SetOrder());
}

TEST_F(ModuleDescriptionTest, PropertiesKeepWhatWasSet) {
  struct Case {
    const wchar_t* name;
    VARIANT value;
    VARTYPE readType;
    const char* readText;
  };
  Case cases[] = {
      {L"PluginID", ByText(L"{1234}"), VT_BSTR, "{1234}"},
      {L"FullName", ByText(L"Tandrel \u00e9"), VT_BSTR, "Tandrel \xc3\xa9"},
      {L"Visible", Bool(true), VT_BOOL, "True"},
      {L"Exclusive", Bool(false), VT_BOOL, "False"},
      {L"ModuleKind", I2(3), VT_I4, "3"},  // converted to the declared long
      {L"ToolName", I4(42), VT_BSTR, "42"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(S_OK, Put(c.name, c.value)) << c.readText;
    com::Variant read;
    ASSERT_EQ(S_OK, com::DispatchClient(description_.get()).Get(c.name, read.get()));
    EXPECT_EQ(c.readType, read.type()) << c.readText;
    com::Variant text;
    ASSERT_EQ(S_OK, VariantChangeType(text.get(), read.get(), VARIANT_ALPHABOOL, VT_BSTR));
    const std::string utf8 = Narrow(V_BSTR(text.get()));
    EXPECT_EQ(std::string(c.readText), utf8);
    VariantClear(&c.value);
  }
}

TEST_F(ModuleDescriptionTest, HostOwnedMembersCannotBeSet) {
  for (const wchar_t* name : {L"HostSlot", L"HostMenu", L"Messages"}) {
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Put(name, I4(1))) << Narrow(name);
  }
  // The stand-in's record of the order is no member of the contract at all.
  EXPECT_EQ(DISP_E_UNKNOWNNAME, Put(L"SetOrder", I4(1)));
  EXPECT_EQ(L"", SetOrder());
}

TEST_F(ModuleDescriptionTest, ToolHoldsACountedReference) {
  bool alive = false;
  Probe* probe = Probe::Create(&alive);
  ASSERT_TRUE(probe);
  ASSERT_EQ(S_OK, description_->putref_Tool(probe));
  probe->Release();
  EXPECT_TRUE(alive);
  win32::ComPtr<IDispatch> read;
  ASSERT_EQ(S_OK, description_->get_Tool(read.put()));
  EXPECT_EQ(static_cast<IDispatch*>(probe), read.get());
  read.reset();
  ASSERT_EQ(S_OK, description_->putref_Tool(nullptr));
  EXPECT_FALSE(alive);
  ASSERT_EQ(S_OK, description_->get_Tool(read.put()));
  EXPECT_FALSE(read);
}

TEST_F(ModuleDescriptionTest, MessagesIsOneCollectionForTheDescription) {
  win32::ComPtr<IMessageCollection> first, second;
  ASSERT_EQ(S_OK, description_->get_Messages(first.put()));
  ASSERT_EQ(S_OK, description_->get_Messages(second.put()));
  EXPECT_EQ(first.get(), second.get());
  win32::ComPtr<IModuleDescription> other;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ModuleDescription, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IModuleDescription, other.put_void()));
  win32::ComPtr<IMessageCollection> otherMessages;
  ASSERT_EQ(S_OK, other->get_Messages(otherMessages.put()));
  EXPECT_NE(first.get(), otherMessages.get());
}

TEST_F(ModuleDescriptionTest, LateBoundAddWithoutKeyRecordsAnIntegerAndNoKey) {
  win32::ComPtr<IDispatch> messages;
  ASSERT_EQ(S_OK,
            com::DispatchClient(description_.get()).GetObjectProperty(L"Messages", messages.put()));
  ASSERT_EQ(S_OK, com::DispatchClient(messages.get()).Call(L"Add", {I4(15)}, nullptr));

  com::Variant count;
  ASSERT_EQ(S_OK, com::DispatchClient(messages.get()).Get(L"Count", count.get()));
  EXPECT_EQ(1, V_I4(count.get()));
  win32::ComPtr<IMessageRecords> records;
  ASSERT_EQ(S_OK, messages.As(records));
  VARTYPE type = VT_EMPTY;
  BOOL keyMissing = FALSE;
  ASSERT_EQ(S_OK, records->GetRecord(1, &type, &keyMissing, nullptr));
  EXPECT_EQ(VT_I4, type);
  EXPECT_TRUE(keyMissing);
  com::Variant item;
  const VARIANT first = I4(1);
  ASSERT_EQ(S_OK, com::DispatchClient(messages.get())
                      .Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, &first, 1, item.get()));
  ASSERT_EQ(VT_I4, item.type());
  EXPECT_EQ(15, V_I4(item.get()));
}

TEST_F(ModuleDescriptionTest, AddRecordsItemTypeAndKeyAsGiven) {
  win32::ComPtr<IMessageCollection> messages;
  ASSERT_EQ(S_OK, description_->get_Messages(messages.put()));
  long byReference = 20;
  VARIANT empty;
  VariantInit(&empty);
  VARIANT key = ByText(L"k");
  struct Case {
    VARIANT item, key;
    VARTYPE type;
    bool keyMissing;
    long value;
  };
  const Case cases[] = {
      {I4(15), Missing(), VT_I4, true, 15},
      {I4(16), empty, VT_I4, true, 16},
      {I2(7), key, VT_I2, false, 7},
      {I4Ref(&byReference), Missing(), VT_I4 | VT_BYREF, true, 20},
  };
  win32::ComPtr<IMessageRecords> records;
  ASSERT_EQ(S_OK, messages.As(records));
  LONG index = 0;
  for (const Case& c : cases) {
    ++index;
    ASSERT_EQ(S_OK, messages->Add(c.item, c.key));
    VARTYPE type = VT_EMPTY;
    BOOL keyMissing = FALSE;
    com::Variant storedKey, item, value;
    ASSERT_EQ(S_OK, records->GetRecord(index, &type, &keyMissing, storedKey.get()));
    EXPECT_EQ(c.type, type) << "case " << index;
    EXPECT_EQ(c.keyMissing, keyMissing != FALSE) << "case " << index;
    // The stored item no longer points into the caller's memory.
    ASSERT_EQ(S_OK, messages->get_Item(index, item.get()));
    EXPECT_FALSE(item.type() & VT_BYREF);
    ASSERT_EQ(S_OK, VariantChangeType(value.get(), item.get(), 0, VT_I4));
    EXPECT_EQ(c.value, V_I4(value.get())) << "case " << index;
  }
  byReference = 99;
  com::Variant last;
  ASSERT_EQ(S_OK, messages->get_Item(index, last.get()));
  EXPECT_EQ(20, V_I4(last.get()));
  LONG count = 0;
  ASSERT_EQ(S_OK, messages->get_Count(&count));
  EXPECT_EQ(index, count);
  for (LONG bad : {0L, -1L, count + 1}) {
    com::Variant item;
    EXPECT_EQ(DISP_E_BADINDEX, messages->get_Item(bad, item.get())) << bad;
  }
  VariantClear(&key);
}

TEST(DmxcHostExports, CanUnloadOnlyWhenNoObjectLives) {
  win32::ComPtr<IModuleDescription> description;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ModuleDescription, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IModuleDescription, description.put_void()));
  win32::ComPtr<IMessageCollection> messages;
  ASSERT_EQ(S_OK, description->get_Messages(messages.put()));
  description.reset();
  EXPECT_EQ(S_FALSE, CallDmxcHostExport("DllCanUnloadNow"));
  messages.reset();
  EXPECT_EQ(S_OK, CallDmxcHostExport("DllCanUnloadNow"));
}

}  // namespace
}  // namespace tandrel::testing
