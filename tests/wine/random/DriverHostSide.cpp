// The driver's host-side steps: host members that fail, what the host and a
// person do while a message box is up, and the activity lamp compared.
#include <windows.h>

#include "host/standin/Text.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/random/Driver.h"

namespace tandrel::random_ops {
namespace {

// The host members that can be made to fail, by FailingMember.
constexpr const wchar_t* kMemberNames[] = {nullptr, L"MyStream", L"MyStream.UserInteraction",
                                           L"MyStream.SetChannel", L"ChannelMAXCHANNELS"};
constexpr HRESULT kInjected = E_FAIL;

constexpr COLORREF kLampColours[] = {RGB(128, 128, 128), RGB(0, 255, 0), RGB(70, 70, 70)};
constexpr const char* kLampNames[] = {"grey (never lit)", "green", "dark"};

bool Shown(HWND window) { return window && IsWindowVisible(window); }

// A window a person can click into: shown, and not held by a modal box.
bool Clickable(HWND window) { return Shown(window) && IsWindowEnabled(window); }

}  // namespace

int64_t Driver::Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return count.QuadPart / (frequency.QuadPart / 1000);
}

void Driver::CheckFailure(const std::string& call, HRESULT hr) {
  if (FAILED(hr) && !model_.callFails) {
    Note(call + " failed: " + host::HResultText(hr));
  } else if (SUCCEEDED(hr) && model_.callFails) {
    Note(call + " succeeded, though a host member it calls fails");
  }
}

void Driver::FailHostMember(int32_t member, bool plainCode) {
  host::HostServices& services = host_->Services();
  services.ClearFailures();
  services.SetFailureStyle(plainCode ? host::FailureStyle::ReturnCode
                                     : host::FailureStyle::Exception);
  if (member > 0 && member < static_cast<int32_t>(std::size(kMemberNames))) {
    services.FailMember(kMemberNames[member], kInjected);
  }
  model_.Fail(static_cast<FailingMember>(member));
}

void Driver::ArmBoxAction(int32_t action, int32_t channel, int32_t value) {
  model_.ArmBoxAction(static_cast<BoxAction>(action), channel, value);
  boxes_->WhileNextBoxIsOpen([this, action, channel, value] {
    switch (static_cast<BoxAction>(action)) {
      case BoxAction::Report:
        if (channel >= 1 && channel <= host_->Services().MaxChannels()) {
          long result = 0;
          boxReportHr_ = host_->Report(channel, value, &result);
          boxReportRan_ = true;
        }
        break;
      case BoxAction::Switch:
        if (Clickable(w_.tool)) test_support::ClickButton(w_.toolSwitch);
        break;
      case BoxAction::Configure: {
        bool answer = false;
        host_->Configure(&answer);
        BroughtUp(w_.conf);
        break;
      }
      case BoxAction::HideTool:
        host_->HideTool();
        break;
      case BoxAction::EditorButton:
        if (Clickable(w_.editor)) test_support::ClickButton(w_.editorButton);
        break;
      case BoxAction::Minus:
        if (Clickable(w_.conf)) test_support::ClickButton(w_.minus);
        break;
      default:
        break;
    }
  });
}

void Driver::CompareBoxReport(std::vector<std::string>& out) {
  if (!boxReportRan_) return;
  if (FAILED(boxReportHr_) && !model_.boxReportFails) {
    out.push_back("the report made while a message box was up failed: " +
                  host::HResultText(boxReportHr_));
  } else if (SUCCEEDED(boxReportHr_) && model_.boxReportFails) {
    out.push_back("the report made while a message box was up succeeded, the model says failed");
  }
}

// The lamp is compared when the model knows its colour and that colour is
// new since the last comparison (a capture costs more than a report).
void Driver::CompareLamp(std::vector<std::string>& out) {
  const Lamp expected = model_.ExpectedLamp(stepStart_, Now());
  if (expected == Lamp::Unknown || expected == lampCompared_ || !model_.toolMade || !w_.lamp) {
    if (expected == Lamp::Unknown) lampCompared_ = Lamp::Unknown;
    return;
  }
  lampCompared_ = expected;
  test_support::WindowCapture capture;
  if (FAILED(capture.Take(w_.tool))) {
    out.push_back("the tool window cannot be captured to see the lamp");
    return;
  }
  const COLORREF seen = capture.CentrePixel(w_.lamp);
  const auto index = static_cast<size_t>(expected);
  if (seen == kLampColours[index]) return;
  std::string name = "of colour " + std::to_string(GetRValue(seen)) + "," +
                     std::to_string(GetGValue(seen)) + "," + std::to_string(GetBValue(seen));
  for (size_t i = 0; i < std::size(kLampColours); ++i) {
    if (seen == kLampColours[i]) name = kLampNames[i];
  }
  out.push_back("the lamp is " + name + ", the model says " + kLampNames[index]);
}

}  // namespace tandrel::random_ops
