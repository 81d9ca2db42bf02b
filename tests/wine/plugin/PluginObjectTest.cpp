// The plug-in object as the host sees it: its interfaces, each member through
// the vtable and by name, Init's handling of the service object, and message
// 15 reaching (or not reaching) the engine.
#include <gtest/gtest.h>

#include "DMXCTypeLib.h"
#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/HostServices.h"
#include "host/standin/Text.h"
#include "tandrel.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {
namespace {

using win32::ComPtr;

win32::ComPtr<IDispatch> DispatchOf(IUnknown* object, REFIID iid) {
  win32::ComPtr<IUnknown> face;
  EXPECT_EQ(S_OK, object->QueryInterface(iid, face.put_void()));
  // A dual interface is its own IDispatch: calls by name through it find its members.
  return win32::ComPtr<IDispatch>(reinterpret_cast<IDispatch*>(face.get()));
}

HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags,
                   std::initializer_list<VARIANT> args, VARIANT* result) {
  com::DispatchClient client(object);
  DISPID id = 0;
  const HRESULT hr = client.Id(name, &id);
  if (FAILED(hr)) return hr;
  return client.Invoke(id, flags, args.begin(), static_cast<unsigned>(args.size()), result);
}

TEST_F(PluginTest, AnswersItsThreeInterfacesAndIDispatch) {
  IDMXCPlugin* plugin = host_.Plugin();
  for (const IID* iid :
       {&IID_IUnknown, &IID_IDispatch, &IID__clsDMXCPlugIn, &IID_IDMXCPlugin, &IID_IDMXCModule}) {
    win32::ComPtr<IUnknown> face;
    EXPECT_EQ(S_OK, plugin->QueryInterface(*iid, face.put_void()));
  }
  win32::ComPtr<IUnknown> none;
  EXPECT_EQ(E_NOINTERFACE, plugin->QueryInterface(IID_IDMXCTool, none.put_void()));
  // The default interface answers IDispatch.
  win32::ComPtr<IDispatch> dispatch;
  win32::ComPtr<_clsDMXCPlugIn> primary;
  ASSERT_EQ(S_OK, plugin->QueryInterface(IID_IDispatch, dispatch.put_void()));
  ASSERT_EQ(S_OK, plugin->QueryInterface(IID__clsDMXCPlugIn, primary.put_void()));
  EXPECT_EQ(static_cast<IUnknown*>(dispatch.get()), static_cast<IUnknown*>(primary.get()));
}

TEST_F(PluginTest, PluginNameIsTandrelThroughEveryPath) {
  IDMXCPlugin* plugin = host_.Plugin();
  com::Bstr name;
  ASSERT_EQ(S_OK, plugin->get_PluginName(name.put()));
  EXPECT_STREQ(L"Tandrel", name.get());

  win32::ComPtr<_clsDMXCPlugIn> primary;
  ASSERT_EQ(S_OK, plugin->QueryInterface(IID__clsDMXCPlugIn, primary.put_void()));
  ASSERT_EQ(S_OK, primary->get_PluginName(name.put()));
  EXPECT_STREQ(L"Tandrel", name.get());

  for (const IID* iid : {&IID__clsDMXCPlugIn, &IID_IDMXCPlugin}) {
    com::Variant byName;
    ASSERT_EQ(S_OK, CallByName(DispatchOf(plugin, *iid).get(), L"PluginName", DISPATCH_PROPERTYGET,
                               {}, byName.get()));
    ASSERT_EQ(VT_BSTR, byName.type());
    EXPECT_STREQ(L"Tandrel", V_BSTR(byName.get()));
  }
}

struct BoolMember {
  const char* name;
  HRESULT (STDMETHODCALLTYPE IDMXCPlugin::*call)(VARIANT_BOOL*);
  VARIANT_BOOL expected;
};

TEST_F(PluginTest, EnableDisableConfigureTermAnswerFixedValuesTwice) {
  const BoolMember members[] = {
      {"Disable", &IDMXCPlugin::Disable, VARIANT_FALSE},
      {"Enable", &IDMXCPlugin::Enable, VARIANT_TRUE},
      {"Configure", &IDMXCPlugin::Configure, VARIANT_TRUE},
      {"Term", &IDMXCPlugin::Term, VARIANT_TRUE},
  };
  IDMXCPlugin* plugin = host_.Plugin();
  win32::ComPtr<IDispatch> dispatch = DispatchOf(plugin, IID_IDMXCPlugin);
  for (const BoolMember& member : members) {
    SCOPED_TRACE(member.name);
    for (int round = 0; round < 2; ++round) {
      VARIANT_BOOL answer = 1;
      ASSERT_EQ(S_OK, (plugin->*member.call)(&answer));
      EXPECT_EQ(member.expected, answer);
      com::Variant byName;
      const std::wstring name(member.name, member.name + strlen(member.name));
      ASSERT_EQ(S_OK, CallByName(dispatch.get(), name.c_str(), DISPATCH_METHOD, {}, byName.get()));
      ASSERT_EQ(VT_BOOL, byName.type());
      EXPECT_EQ(member.expected, V_BOOL(byName.get()));
    }
  }
  // None of them touched the switch or the mirroring flag: reports still go nowhere.
  ClearLog();
  EXPECT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(PluginTest, OtherMessagesAndMessage15WhileOffDoNothing) {
  IDMXCPlugin* plugin = host_.Plugin();
  for (LONG message : {14L, 16L, 0L, -1L, 15L}) {
    SCOPED_TRACE(message);
    LONG channel = 5, value = 200, result = 99;
    EXPECT_EQ(S_OK, plugin->MessageHandle(&message, &channel, &value, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(5, channel);
    EXPECT_EQ(200, value);
  }
  EXPECT_TRUE(PluginCalls().empty());
  // Not even the tool window was made for them.
  EXPECT_EQ(nullptr, test_support::FindProcessWindow(kToolCaption));
}

TEST_F(PluginTest, Message15WhileOnRunsTheEngineOncePerReport) {
  TurnMirroringOn();
  ClearLog();
  long result = 99;
  ASSERT_EQ(S_OK, host_.Report(5, 200, &result));
  EXPECT_EQ(0, result);
  // No routes yet: the engine tells the host of the interaction and sets nothing.
  EXPECT_EQ((std::vector<std::string>{"MyStream", "MyStream.UserInteraction()"}), PluginCalls());
}

TEST_F(PluginTest, MessageHandleByNameTakesItsArgumentsByReference) {
  TurnMirroringOn();
  ClearLog();
  win32::ComPtr<IDispatch> dispatch = DispatchOf(host_.Plugin(), IID_IDMXCPlugin);
  LONG message = 15, channel = 7, value = 100;
  VARIANT args[3];
  for (VARIANT& arg : args) V_VT(&arg) = VT_I4 | VT_BYREF;
  V_I4REF(&args[0]) = &message;
  V_I4REF(&args[1]) = &channel;
  V_I4REF(&args[2]) = &value;
  com::Variant result;
  ASSERT_EQ(S_OK, CallByName(dispatch.get(), L"MessageHandle", DISPATCH_METHOD,
                             {args[0], args[1], args[2]}, result.get()));
  ASSERT_EQ(VT_I4, result.type());
  EXPECT_EQ(0, V_I4(result.get()));
  EXPECT_EQ((std::vector<std::string>{"MyStream", "MyStream.UserInteraction()"}), PluginCalls());
}

TEST_F(PluginTest, FailingHostCallComesBackAsTheFailureOfMessageHandle) {
  constexpr HRESULT kHostError = static_cast<HRESULT>(0x80040201);
  TurnMirroringOn();
  for (const wchar_t* member : {L"UserInteraction", L"MyStream"}) {
    SCOPED_TRACE(host::Utf8(std::wstring(member)));
    host_.Services().FailMember(member, kHostError);
    long result = 99;
    EXPECT_EQ(kHostError, host_.Report(5, 200, &result));
    EXPECT_EQ(0, result);
    host_.Services().ClearFailures();
    // The plug-in goes on working once the host does.
    EXPECT_EQ(S_OK, host_.Report(5, 201, &result));
  }
}

TEST_F(PluginTest, SecondInitReplacesAndReleasesTheFirstServiceObject) {
  IDispatch* first = host_.Services().Dispatch();
  first->AddRef();
  const ULONG held = first->Release();  // references while the plug-in holds it

  host::HostServices second;
  IDispatch* secondObject = second.Dispatch();
  VARIANT info, version;
  VariantInit(&info);
  VariantInit(&version);
  VARIANT_BOOL accepted = VARIANT_FALSE;
  ASSERT_EQ(S_OK, host_.Plugin()->Init(&info, &version, &secondObject, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);

  first->AddRef();
  EXPECT_EQ(held - 1, first->Release());

  // Reports now reach the second service object only.
  TurnMirroringOn();
  ClearLog();
  second.Log().Clear();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_TRUE(PluginCalls().empty());
  EXPECT_EQ((std::vector<std::string>{"MyStream", "MyStream.UserInteraction()"}),
            second.Log().Lines());
  // Its ids were looked up on it, not taken over from the first one.
  EXPECT_EQ(1, second.NameLookups(L""));
  EXPECT_EQ(1, second.NameLookups(L"MyStream"));
  // Back to the first before `second` goes, so nothing dangles.
  IDispatch* again = host_.Services().Dispatch();
  ASSERT_EQ(S_OK, host_.Plugin()->Init(&info, &version, &again, &accepted));
}

TEST_F(PluginTest, InitWithoutServiceObjectFailsAndKeepsTheEarlierOne) {
  VARIANT info, version;
  VariantInit(&info);
  VariantInit(&version);
  IDispatch* nothing = nullptr;
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_INVALIDARG, host_.Plugin()->Init(&info, &version, &nothing, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  TurnMirroringOn();
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_EQ((std::vector<std::string>{"MyStream", "MyStream.UserInteraction()"}), PluginCalls());
}

// Without Init there is no host to call: a report fails cleanly.
TEST(PluginWithoutInit, ReportFailsWithoutCrashing) {
  host::StandInHost host;
  ASSERT_EQ(S_OK, host.LoadPlugin(kProgId));
  HWND tool = nullptr;
  ASSERT_EQ(S_OK, host.ToolWindow(tool));
  HWND box = test_support::FindChildByText(tool, kSwitchText);
  EnableWindow(box, TRUE);
  ASSERT_TRUE(test_support::SetChecked(box, true));
  long result = 99;
  EXPECT_EQ(E_UNEXPECTED, host.Report(5, 200, &result));
  EXPECT_EQ(0, result);
  host.ReleasePlugin();
}

}  // namespace
}  // namespace tandrel::testing
