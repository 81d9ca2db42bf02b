// A stand-in host driving the fake plug-in, and late-bound access to the
// service objects as the plug-in sees them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/DispatchClient.h"
#include "host/standin/StandInHost.h"
#include "tests/wine/host/FakePlugin.h"
#include "win32/ComPtr.h"

namespace tandrel::testing {

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_ = FakePlugin::Create();
    ASSERT_TRUE(plugin_);
    ASSERT_EQ(S_OK, host_.AttachPlugin(static_cast<IDMXCPlugin*>(plugin_)));
  }
  void TearDown() override {
    host_.ReleasePlugin();
    if (plugin_) plugin_->Release();
  }

  IDispatch* Services() { return host_.Services().Dispatch(); }

  // services.Project or services.MyStream, without logging the read.
  win32::ComPtr<IDispatch> Object(const wchar_t* name) {
    const bool recording = host_.Log().Recording();
    host_.Log().SetRecording(false);
    win32::ComPtr<IDispatch> object;
    EXPECT_EQ(S_OK, com::DispatchClient(Services()).GetObjectProperty(name, object.put()));
    host_.Log().SetRecording(recording);
    return object;
  }

  // Invoke with arguments in natural order, keeping what Invoke reports.
  struct Outcome {
    HRESULT hr;
    HRESULT scode;  // EXCEPINFO's code for DISP_E_EXCEPTION
    UINT badArgument;
  };
  static Outcome RawInvoke(IDispatch* object, const wchar_t* name, WORD flags,
                           std::vector<VARIANT> args, VARIANT* result = nullptr) {
    DISPID id = 0;
    const HRESULT lookup = com::DispatchClient(object).Id(name, &id);
    if (FAILED(lookup)) return {lookup, S_OK, 0};
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                      static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO exception{};
    UINT badArgument = ~0u;
    const HRESULT hr =
        object->Invoke(id, IID_NULL, 0, flags, &params, result, &exception, &badArgument);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return {hr, exception.scode, badArgument};
  }

  std::vector<std::string> Lines() const { return host_.Log().Lines(); }

  host::StandInHost host_;
  FakePlugin* plugin_ = nullptr;
};

}  // namespace tandrel::testing
