// StandInHost driving the fake plug-in: Init with the service object,
// channel reports and the mirrored changes coming back, failures of host
// calls surfacing as failures of MessageHandle, and the tool window.
#include <gtest/gtest.h>

#include "com/Variant.h"
#include "host/standin/DescriptionRecord.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/host/HostFixture.h"
#include "tests/wine/host/TestSupport.h"

namespace tandrel::testing {
namespace {

using host::FailureStyle;
using win32::ComPtr;

// The log as "depth:text" lines.
std::vector<std::string> Nested(const host::CallLog& log) {
  std::vector<std::string> lines;
  for (const auto& entry : log.Entries())
    lines.push_back(std::to_string(entry.depth) + ":" + entry.text);
  return lines;
}

using StandInHostTest = HostFixture;

TEST_F(StandInHostTest, InitHandsTheServiceObjectToThePlugin) {
  host_.Services().SetMaxChannels(96);
  host_.Services().SetProject(L"C:\\Shows\\", L"gala");
  bool accepted = false;
  ASSERT_EQ(S_OK, host_.Init(&accepted));
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(host_.InitAccepted());
  EXPECT_EQ(96, plugin_->MaxChannels());
  EXPECT_EQ(L"gala", plugin_->ProjectName());
  EXPECT_EQ(VT_EMPTY, plugin_->HostInfoType());
  EXPECT_EQ((std::vector<std::string>{"0:host: Init()", "1:ChannelMAXCHANNELS", "1:Project",
                                      "1:Project.name", "1:MyStream", "0:host: Init() = True"}),
            Nested(host_.Log()));
  std::wstring name;
  ASSERT_EQ(S_OK, host_.PluginName(name));
  EXPECT_EQ(L"Fake plug-in", name);
}

TEST_F(StandInHostTest, AReportReachesThePluginAndItsMirroredChangeComesBack) {
  plugin_->Mirror(5, 9);
  plugin_->Mirror(5, 12);
  ASSERT_EQ(S_OK, host_.Init());
  host_.Log().Clear();
  long answer = -1;
  ASSERT_EQ(S_OK, host_.Report(5, 200, &answer));
  EXPECT_EQ(0, answer);
  EXPECT_EQ(200, host_.ChannelValue(5));
  EXPECT_EQ(200, host_.ChannelValue(9));
  EXPECT_EQ(200, host_.ChannelValue(12));
  ASSERT_EQ(3u, plugin_->Messages().size());
  EXPECT_EQ((std::vector<std::string>{
                "0:report 5 = 200",
                "1:MyStream.SetChannel(9, 200, True)",
                "2:MessageHandle(15, 9, 200) = 0",
                "1:MyStream.SetChannel(12, 200, True)",
                "2:MessageHandle(15, 12, 200) = 0",
                "1:MessageHandle(15, 5, 200) = 0",
            }),
            Nested(host_.Log()));
}

TEST_F(StandInHostTest, ReportsOutsideTheTableAreRefused) {
  ASSERT_EQ(S_OK, host_.Init());
  for (long channel : {0L, -3L, 513L}) {
    EXPECT_EQ(E_INVALIDARG, host_.Report(channel, 1)) << channel;
  }
  EXPECT_TRUE(plugin_->Messages().empty());
}

TEST_F(StandInHostTest, EndlessEchoFailsInsteadOfExhaustingTheStack) {
  plugin_->Mirror(5, 9);
  plugin_->Mirror(9, 5);
  ASSERT_EQ(S_OK, host_.Init());
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_STACK_OVERFLOW), host_.Report(5, 1));
  EXPECT_EQ(static_cast<size_t>(host::HostState::kMaxReportDepth), plugin_->Messages().size());
}

TEST_F(StandInHostTest, AFailingHostCallBecomesTheFailureOfMessageHandle) {
  constexpr HRESULT kCustom = static_cast<HRESULT>(0x80040201);
  struct Case {
    const wchar_t* failing;
    HRESULT hr;
    FailureStyle style;
  };
  const Case cases[] = {
      {L"SetChannel", E_FAIL, FailureStyle::Exception},
      {L"SetChannel", kCustom, FailureStyle::Exception},
      {L"MyStream.SetChannel", kCustom, FailureStyle::ReturnCode},
  };
  plugin_->Mirror(5, 9);
  ASSERT_EQ(S_OK, host_.Init());
  for (const Case& c : cases) {
    host_.Services().ClearFailures();
    host_.Services().FailMember(c.failing, c.hr);
    host_.Services().SetFailureStyle(c.style);
    long answer = -1;
    EXPECT_EQ(c.hr, host_.Report(5, 77, &answer)) << Narrow(c.failing);
    EXPECT_EQ(77, host_.ChannelValue(5));
    EXPECT_EQ(0, host_.ChannelValue(9));
  }
}

TEST_F(StandInHostTest, AFailingServiceDuringInitFailsInit) {
  for (const wchar_t* failing : {L"ChannelMAXCHANNELS", L"MyStream", L"Project.name"}) {
    host_.Services().ClearFailures();
    host_.Services().FailMember(failing, E_ACCESSDENIED);
    bool accepted = true;
    EXPECT_EQ(E_ACCESSDENIED, host_.Init(&accepted)) << Narrow(failing);
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(host_.InitAccepted());
  }
}

TEST_F(StandInHostTest, ModuleInfoAndTheToolWindow) {
  ASSERT_EQ(S_OK, host_.Init());
  win32::ComPtr<IModuleDescription> info;
  ASSERT_EQ(S_OK, host_.ModuleInfo(info));
  std::wstring order;
  ASSERT_EQ(S_OK, host::ReadSetOrder(info.get(), order));
  EXPECT_EQ(
      L"PluginID,Name,FullName,Author,Visible,Configurable,ModuleKind,ToolName,Tool,"
      L"Dockable,StartHidden,ShowInToolbar,Exclusive,Messages",
      order);

  HWND window = nullptr;
  ASSERT_EQ(S_OK, host_.ToolWindow(window));
  EXPECT_EQ(plugin_->Tool()->Window(), window);
  bool visible = true;
  ASSERT_EQ(S_OK, host_.ToolVisible(visible));
  EXPECT_FALSE(visible);
  ASSERT_EQ(S_OK, host_.ShowTool());
  test_support::PumpMessages(20);
  ASSERT_EQ(S_OK, host_.ToolVisible(visible));
  EXPECT_TRUE(visible);
  EXPECT_EQ(window,
            test_support::FindProcessWindow(L"Fake Tool", test_support::Visibility::Visible));
  ASSERT_EQ(S_OK, host_.HideTool());
  ASSERT_EQ(S_OK, host_.ToolVisible(visible));
  EXPECT_FALSE(visible);
  EXPECT_EQ(window,
            test_support::FindProcessWindow(L"Fake Tool", test_support::Visibility::Hidden));
}

TEST_F(StandInHostTest, ReleasedPluginNoLongerHearsFromTheHost) {
  plugin_->Mirror(5, 9);
  ASSERT_EQ(S_OK, host_.Init());
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  host_.ReleasePlugin();
  host_.Log().Clear();
  EXPECT_EQ(
      S_OK,
      com::DispatchClient(stream.get()).Call(L"SetChannel", {I4(9), I4(3), Bool(true)}, nullptr));
  EXPECT_EQ(3, host_.ChannelValue(9));
  EXPECT_TRUE(plugin_->Messages().empty());
  EXPECT_EQ((std::vector<std::string>{"MyStream.SetChannel(9, 3, True)",
                                      "MessageHandle(15, 9, 3): no plug-in"}),
            Lines());
  EXPECT_EQ(E_UNEXPECTED, host_.Enable());
  EXPECT_EQ(E_UNEXPECTED, host_.Init());
  win32::ComPtr<IDispatch> tool;
  EXPECT_TRUE(FAILED(host_.Tool(tool)));
}

TEST(StandInHostLoading, AnUnknownProgIdFailsCleanly) {
  host::StandInHost host;
  const HRESULT hr = host.LoadPlugin(L"standin.NoSuchPlugIn");
  EXPECT_TRUE(hr == CO_E_CLASSSTRING || hr == REGDB_E_CLASSNOTREG) << std::hex << hr;
  EXPECT_FALSE(host.Plugin());
  ASSERT_EQ(2u, host.Log().Size());
  EXPECT_TRUE(host.Log().Lines()[1].starts_with("host: create failed: 0x"))
      << host.Log().Lines()[1];
}

}  // namespace
}  // namespace tandrel::testing
