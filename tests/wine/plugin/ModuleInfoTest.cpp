// The module description the plug-in fills in for the host: values, order,
// a fresh object per call, the tool window and the message subscription.
#include <gtest/gtest.h>

#include "DMXCTypeLib.h"
#include "com/Variant.h"
#include "host/standin/DescriptionRecord.h"
#include "host/stub/MessageRecords.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {
namespace {

using com::Bstr;
using win32::ComPtr;

std::wstring Text(IModuleDescription* d,
                  HRESULT (STDMETHODCALLTYPE IModuleDescription::*get)(BSTR*)) {
  Bstr value;
  EXPECT_EQ(S_OK, (d->*get)(value.put()));
  return value ? std::wstring(value.get(), value.length()) : std::wstring();
}

VARIANT_BOOL Flag(IModuleDescription* d,
                  HRESULT (STDMETHODCALLTYPE IModuleDescription::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL value = 1;
  EXPECT_EQ(S_OK, (d->*get)(&value));
  return value;
}

TEST_F(PluginTest, ModuleInfoIsFilledInTheHostsOrder) {
  win32::ComPtr<IModuleDescription> info;
  ASSERT_EQ(S_OK, host_.ModuleInfo(info));
  IModuleDescription* d = info.get();

  std::wstring order;
  ASSERT_EQ(S_OK, host::ReadSetOrder(d, order));
  EXPECT_EQ(
      L"PluginID,Name,FullName,Author,Visible,Configurable,ModuleKind,ToolName,Tool,"
      L"Dockable,StartHidden,ShowInToolbar,Exclusive,Messages",
      order);

  const std::wstring id = Text(d, &IModuleDescription::get_PluginID);
  ASSERT_EQ(38u, id.size());
  GUID parsed;
  EXPECT_EQ(NOERROR, CLSIDFromString(id.c_str(), &parsed)) << "not a GUID in registry form";
  EXPECT_EQ(L"DMX Tandrel", Text(d, &IModuleDescription::get_Name));
  EXPECT_EQ(L"Tandrel DMXChannels 2.9.0", Text(d, &IModuleDescription::get_FullName));
  EXPECT_FALSE(Text(d, &IModuleDescription::get_Author).empty());
  EXPECT_EQ(VARIANT_TRUE, Flag(d, &IModuleDescription::get_Visible));
  EXPECT_EQ(VARIANT_TRUE, Flag(d, &IModuleDescription::get_Configurable));
  LONG kind = 0;
  ASSERT_EQ(S_OK, d->get_ModuleKind(&kind));
  EXPECT_EQ(2, kind);
  EXPECT_EQ(L"TandrelForm", Text(d, &IModuleDescription::get_ToolName));
  EXPECT_EQ(VARIANT_FALSE, Flag(d, &IModuleDescription::get_Dockable));
  EXPECT_EQ(VARIANT_FALSE, Flag(d, &IModuleDescription::get_StartHidden));
  EXPECT_EQ(VARIANT_TRUE, Flag(d, &IModuleDescription::get_ShowInToolbar));
  EXPECT_EQ(VARIANT_FALSE, Flag(d, &IModuleDescription::get_Exclusive));

  // One subscription: the 32-bit integer 15, without a key.
  win32::ComPtr<IMessageCollection> messages;
  ASSERT_EQ(S_OK, d->get_Messages(messages.put()));
  LONG count = 0;
  ASSERT_EQ(S_OK, messages->get_Count(&count));
  ASSERT_EQ(1, count);
  com::Variant item;
  ASSERT_EQ(S_OK, messages->get_Item(1, item.get()));
  ASSERT_EQ(VT_I4, item.type());
  EXPECT_EQ(15, V_I4(item.get()));
  win32::ComPtr<IMessageRecords> records;
  ASSERT_EQ(S_OK, messages->QueryInterface(__uuidof(IMessageRecords), records.put_void()));
  VARTYPE type = VT_EMPTY;
  BOOL keyMissing = FALSE;
  ASSERT_EQ(S_OK, records->GetRecord(1, &type, &keyMissing, nullptr));
  EXPECT_EQ(VT_I4, type);
  EXPECT_TRUE(keyMissing);
}

TEST_F(PluginTest, EachModuleInfoIsAFreshObjectNamingTheSameToolWindow) {
  win32::ComPtr<IModuleDescription> first, second;
  win32::ComPtr<IDMXCModule> module;
  ASSERT_EQ(S_OK, host_.Plugin()->QueryInterface(IID_IDMXCModule, module.put_void()));
  ASSERT_EQ(S_OK, module->get_ModuleInfo(first.put()));
  ASSERT_EQ(S_OK, module->get_ModuleInfo(second.put()));
  EXPECT_NE(first.get(), second.get());

  win32::ComPtr<IUnknown> identity[2];
  win32::ComPtr<IModuleDescription>* both[] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    win32::ComPtr<IMessageCollection> messages;
    ASSERT_EQ(S_OK, (*both[i])->get_Messages(messages.put()));
    LONG count = 0;
    ASSERT_EQ(S_OK, messages->get_Count(&count));
    EXPECT_EQ(1, count) << "15 is added once to each description";
    win32::ComPtr<IDispatch> tool;
    ASSERT_EQ(S_OK, (*both[i])->get_Tool(tool.put()));
    ASSERT_TRUE(tool);
    ASSERT_EQ(S_OK, tool->QueryInterface(IID_IUnknown, identity[i].put_void()));
  }
  EXPECT_EQ(identity[0].get(), identity[1].get());
  // One tool window in the process, made by the first call.
  int windows = 0;
  for (HWND window : test_support::ProcessWindows())
    windows += test_support::WindowText(window) == kToolCaption;
  EXPECT_EQ(1, windows);
}

TEST_F(PluginTest, ModuleInfoByNameReturnsADescription) {
  win32::ComPtr<IDMXCModule> module;
  ASSERT_EQ(S_OK, host_.Plugin()->QueryInterface(IID_IDMXCModule, module.put_void()));
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"ModuleInfo");
  ASSERT_EQ(S_OK, module->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  com::Variant result;
  ASSERT_EQ(S_OK, module->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.get(),
                                 nullptr, nullptr));
  ASSERT_EQ(VT_DISPATCH, result.type());
  win32::ComPtr<IModuleDescription> description;
  EXPECT_EQ(
      S_OK,
      V_DISPATCH(result.get())->QueryInterface(IID_IModuleDescription, description.put_void()));
}

}  // namespace
}  // namespace tandrel::testing
