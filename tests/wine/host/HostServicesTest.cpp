// The service objects a plug-in reaches through the object handed to Init:
// names, values, SetChannel's store-then-report, and injected failures.
#include <gtest/gtest.h>

#include "com/Variant.h"
#include "tests/wine/host/HostFixture.h"
#include "tests/wine/host/TestSupport.h"

namespace tandrel::testing {
namespace {

using host::FailureStyle;
using win32::ComPtr;

using HostServicesTest = HostFixture;

TEST_F(HostServicesTest, MembersAnswerByNameInAnyCaseWithFixedIds) {
  struct Case {
    const wchar_t* object;  // "" for the service object itself
    const wchar_t* name;
    HRESULT hr;
    DISPID id;
  };
  const Case cases[] = {
      {L"", L"Project", S_OK, 1},
      {L"", L"project", S_OK, 1},
      {L"", L"CHANNELMAXCHANNELS", S_OK, 2},
      {L"", L"MyStream", S_OK, 3},
      {L"Project", L"NAME", S_OK, 1},
      {L"Project", L"basefilename", S_OK, 2},
      {L"MyStream", L"UserInteraction", S_OK, 1},
      {L"MyStream", L"setchannel", S_OK, 2},
      {L"", L"Stream", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"", L"SetChannel", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"MyStream", L"SetChannels", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"Project", L"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
  };
  for (const Case& c : cases) {
    win32::ComPtr<IDispatch> object =
        *c.object ? Object(c.object) : win32::ComPtr<IDispatch>(Services());
    DISPID id = 12345;
    EXPECT_EQ(c.hr, com::DispatchClient(object.get()).Id(c.name, &id)) << Narrow(c.name);
    EXPECT_EQ(c.id, id) << Narrow(c.name);
  }
}

TEST_F(HostServicesTest, GettersAnswerWhatTheHostWasGiven) {
  host_.Services().SetMaxChannels(96);
  host_.Services().SetProject(L"D:\\Shows\\", L"gala");
  com::Variant count, name, base;
  ASSERT_EQ(S_OK, com::DispatchClient(Services()).Get(L"ChannelMAXCHANNELS", count.get()));
  ASSERT_EQ(VT_I4, count.type());
  EXPECT_EQ(96, V_I4(count.get()));
  win32::ComPtr<IDispatch> project = Object(L"Project");
  ASSERT_EQ(S_OK, com::DispatchClient(project.get()).Get(L"name", name.get()));
  ASSERT_EQ(S_OK, com::DispatchClient(project.get()).Get(L"BaseFilename", base.get()));
  EXPECT_STREQ(L"gala", V_BSTR(name.get()));
  EXPECT_STREQ(L"D:\\Shows\\gala", V_BSTR(base.get()));
  // A caller may keep what it got: the same objects every time.
  EXPECT_EQ(project.get(), Object(L"Project").get());
  EXPECT_EQ(Object(L"MyStream").get(), Object(L"MyStream").get());
  EXPECT_EQ(
      (std::vector<std::string>{"ChannelMAXCHANNELS", "Project.name", "Project.BaseFilename"}),
      Lines());
}

TEST_F(HostServicesTest, SetChannelStoresTheValueThenReportsItFromWithinTheCall) {
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  long seenDuringReport = -1;
  plugin_->onMessage = [&](const FakePlugin::Message& m) {
    seenDuringReport = host_.ChannelValue(m.arg1);
    return S_OK;
  };
  long channel = 9, value = 110;
  struct Case {
    std::vector<VARIANT> args;
    long channel, value;
    const char* logged;
  };
  Case cases[] = {
      {{I4Ref(&channel), I4Ref(&value), Bool(true)}, 9, 110, "MyStream.SetChannel(9, 110, True)"},
      {{I4(3), I4(0), Bool(false)}, 3, 0, "MyStream.SetChannel(3, 0, False)"},
      {{I2(12), I2(255), Bool(true)}, 12, 255, "MyStream.SetChannel(12, 255, True)"},
      {{ByText(L"17"), I4(64), I4(1)}, 17, 64, "MyStream.SetChannel(17, 64, True)"},
  };
  for (Case& c : cases) {
    host_.Log().Clear();
    seenDuringReport = -1;
    const size_t before = plugin_->Messages().size();
    EXPECT_EQ(S_OK, RawInvoke(stream.get(), L"SetChannel", DISPATCH_METHOD, c.args).hr) << c.logged;
    EXPECT_EQ(c.value, host_.ChannelValue(c.channel)) << c.logged;
    ASSERT_EQ(before + 1, plugin_->Messages().size()) << c.logged;
    const FakePlugin::Message m = plugin_->Messages().back();
    EXPECT_EQ(15, m.message);
    EXPECT_EQ(c.channel, m.arg1);
    EXPECT_EQ(c.value, m.arg2);
    EXPECT_EQ(c.value, seenDuringReport) << "stored before the report: " << c.logged;
    const std::string answer =
        "MessageHandle(15, " + std::to_string(c.channel) + ", " + std::to_string(c.value) + ") = 0";
    EXPECT_EQ((std::vector<std::string>{c.logged, answer}), Lines());
    for (VARIANT& arg : c.args) VariantClear(&arg);
  }
}

TEST_F(HostServicesTest, SetChannelRejectsMalformedCalls) {
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  struct Case {
    const char* what;
    std::vector<VARIANT> args;
    WORD flags;
    HRESULT hr;
    UINT badArgument;  // DISPPARAMS index, last argument first
  };
  Case cases[] = {
      {"two arguments", {I4(1), I4(2)}, DISPATCH_METHOD, DISP_E_BADPARAMCOUNT, ~0u},
      {"four arguments",
       {I4(1), I4(2), Bool(true), I4(0)},
       DISPATCH_METHOD,
       DISP_E_BADPARAMCOUNT,
       ~0u},
      {"text channel",
       {ByText(L"nine"), I4(2), Bool(true)},
       DISPATCH_METHOD,
       DISP_E_TYPEMISMATCH,
       2},
      {"text flag", {I4(1), I4(2), ByText(L"maybe")}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH, 0},
      {"read as property", {}, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND, ~0u},
  };
  for (Case& c : cases) {
    const Outcome outcome = RawInvoke(stream.get(), L"SetChannel", c.flags, c.args);
    EXPECT_EQ(c.hr, outcome.hr) << c.what;
    EXPECT_EQ(c.badArgument, outcome.badArgument) << c.what;
    for (VARIANT& arg : c.args) VariantClear(&arg);
  }
  EXPECT_TRUE(plugin_->Messages().empty());

  // Named arguments and writes to the read-only project are refused too.
  DISPID named = 0;
  VARIANT arg = I4(1);
  DISPPARAMS params{&arg, &named, 1, 1};
  EXPECT_EQ(DISP_E_NONAMEDARGS,
            stream->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));
  VARIANT text = ByText(L"other");
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS putParams{&text, &put, 1, 1};
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Object(L"Project")
                                       ->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &putParams,
                                                nullptr, nullptr, nullptr));
  VariantClear(&text);
}

TEST_F(HostServicesTest, ChannelsOutsideTheTableAreIgnored) {
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  struct Case {
    long maxChannels;
    long channel;
  };
  const Case cases[] = {{512, 0}, {512, -1}, {512, 513}, {16, 17}, {16, 100000}};
  for (const Case& c : cases) {
    host_.Services().SetMaxChannels(c.maxChannels);
    host_.Log().Clear();
    EXPECT_EQ(S_OK, com::DispatchClient(stream.get())
                        .Call(L"SetChannel", {I4(c.channel), I4(7), Bool(true)}, nullptr));
    EXPECT_EQ(0, host_.ChannelValue(c.channel));
    EXPECT_TRUE(plugin_->Messages().empty()) << c.channel;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("channel " + std::to_string(c.channel) + " outside 1.." +
                  std::to_string(c.maxChannels) + ": ignored",
              lines[1]);
  }
  // Shrinking and growing keeps the channels that stay.
  host_.Services().SetMaxChannels(512);
  ASSERT_EQ(S_OK, host_.Report(16, 99));
  host_.Services().SetMaxChannels(16);
  host_.Services().SetMaxChannels(32);
  EXPECT_EQ(99, host_.ChannelValue(16));
}

TEST_F(HostServicesTest, InjectedFailuresReachTheCallerInTheChosenStyle) {
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  constexpr HRESULT kCustom = static_cast<HRESULT>(0x80040201);
  struct Case {
    const wchar_t* failing;
    HRESULT hr;
    FailureStyle style;
    const wchar_t* object;  // called: object.member
    const wchar_t* member;
    WORD flags;
    HRESULT invokeHr;  // what Invoke itself returns
  };
  const Case cases[] = {
      {L"SetChannel", E_FAIL, FailureStyle::Exception, L"MyStream", L"SetChannel", DISPATCH_METHOD,
       DISP_E_EXCEPTION},
      {L"MyStream.SetChannel", kCustom, FailureStyle::ReturnCode, L"MyStream", L"SetChannel",
       DISPATCH_METHOD, kCustom},
      {L"userinteraction", kCustom, FailureStyle::Exception, L"MyStream", L"UserInteraction",
       DISPATCH_METHOD, DISP_E_EXCEPTION},
      {L"MyStream", E_FAIL, FailureStyle::ReturnCode, L"", L"MyStream", DISPATCH_PROPERTYGET,
       E_FAIL},
      {L"Project.name", kCustom, FailureStyle::Exception, L"Project", L"name", DISPATCH_PROPERTYGET,
       DISP_E_EXCEPTION},
      {L"ChannelMAXCHANNELS", E_ACCESSDENIED, FailureStyle::Exception, L"", L"ChannelMAXCHANNELS",
       DISPATCH_PROPERTYGET | DISPATCH_METHOD, DISP_E_EXCEPTION},
  };
  for (const Case& c : cases) {
    host_.Services().ClearFailures();
    win32::ComPtr<IDispatch> object =
        *c.object ? Object(c.object) : win32::ComPtr<IDispatch>(Services());
    host_.Services().FailMember(c.failing, c.hr);
    host_.Services().SetFailureStyle(c.style);
    std::vector<VARIANT> args;
    if (std::wstring(c.member) == L"SetChannel") args = {I4(9), I4(1), Bool(true)};
    com::Variant result;
    const Outcome outcome = RawInvoke(object.get(), c.member, c.flags, args, result.get());
    EXPECT_EQ(c.invokeHr, outcome.hr) << Narrow(c.failing);
    if (outcome.hr == DISP_E_EXCEPTION) {
      EXPECT_EQ(c.hr, outcome.scode) << Narrow(c.failing);
    }
    // The late-bound helpers turn either style into the failure itself.
    com::Variant again;
    DISPID id = 0;
    ASSERT_EQ(S_OK, com::DispatchClient(object.get()).Id(c.member, &id));
    EXPECT_EQ(c.hr, com::DispatchClient(object.get())
                        .Invoke(id, c.flags, args.data(), static_cast<unsigned>(args.size()),
                                again.get()))
        << Narrow(c.failing);
  }
  // A failing SetChannel neither stores nor reports.
  EXPECT_EQ(0, host_.ChannelValue(9));
  EXPECT_TRUE(plugin_->Messages().empty());

  // Failures are per member: another object's member of the same name still works.
  host_.Services().ClearFailures();
  host_.Services().FailMember(L"Project.SetChannel", E_FAIL);
  EXPECT_EQ(
      S_OK,
      com::DispatchClient(stream.get()).Call(L"SetChannel", {I4(9), I4(5), Bool(true)}, nullptr));
  host_.Services().FailMember(L"Project.SetChannel", S_OK);
  host_.Services().FailMember(L"SetChannel", E_FAIL);
  host_.Services().FailMember(L"setchannel", S_OK);
  EXPECT_EQ(
      S_OK,
      com::DispatchClient(stream.get()).Call(L"SetChannel", {I4(9), I4(6), Bool(true)}, nullptr));
  EXPECT_EQ(6, host_.ChannelValue(9));
}

TEST_F(HostServicesTest, APlugInFailureDuringTheReportIsSetChannelsFailure) {
  constexpr HRESULT kCustom = static_cast<HRESULT>(0x80040201);
  plugin_->onMessage = [](const FakePlugin::Message&) { return kCustom; };
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  EXPECT_EQ(
      kCustom,
      com::DispatchClient(stream.get()).Call(L"SetChannel", {I4(4), I4(80), Bool(true)}, nullptr));
  EXPECT_EQ(80, host_.ChannelValue(4));  // stored before the report failed
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(2u, lines.size());
  EXPECT_TRUE(lines[1].starts_with("MessageHandle(15, 4, 80) failed: 0x80040201")) << lines[1];
}

TEST_F(HostServicesTest, ASwitchedOffLogRecordsNothingAndChangesNothing) {
  win32::ComPtr<IDispatch> stream = Object(L"MyStream");
  host_.Log().SetRecording(false);
  host_.Services().FailMember(L"UserInteraction", E_FAIL);
  EXPECT_EQ(
      S_OK,
      com::DispatchClient(stream.get()).Call(L"SetChannel", {I4(2), I4(30), Bool(true)}, nullptr));
  EXPECT_EQ(E_FAIL, com::DispatchClient(stream.get()).Call(L"UserInteraction", {}, nullptr));
  EXPECT_EQ(S_OK, host_.Report(3, 40));
  EXPECT_EQ(0u, host_.Log().Size());
  EXPECT_EQ(30, host_.ChannelValue(2));
  EXPECT_EQ(40, host_.ChannelValue(3));
  EXPECT_EQ(2u, plugin_->Messages().size());
}

}  // namespace
}  // namespace tandrel::testing
