// Shared set-up of the plug-in tests.
#include "tests/wine/plugin/PluginFixture.h"

#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace tandrel::testing {

int Twips(int twips) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return MulDiv(twips, dpi, 1440);
}

HMODULE PluginModule() { return GetModuleHandleW(L"tandrel.dll"); }

ChildRun RunThisProgram(const std::wstring& arguments) {
  constexpr DWORD kChildTimeoutMs = 60000;
  ChildRun run;
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {  // the path may be longer than MAX_PATH
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return run;
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  std::wstring command = L"\"" + self + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return run;
  }
  run.started = true;
  CloseHandle(process.hThread);
  run.finished = WaitForSingleObject(process.hProcess, kChildTimeoutMs) == WAIT_OBJECT_0;
  if (!run.finished) TerminateProcess(process.hProcess, 1);
  if (!GetExitCodeProcess(process.hProcess, &run.exitCode)) run.exitCode = 1;
  CloseHandle(process.hProcess);
  return run;
}

void PluginTest::SetUp() {
  ASSERT_EQ(S_OK, host_.LoadPlugin(kProgId));
  bool accepted = false;
  ASSERT_EQ(S_OK, host_.Init(&accepted));
  ASSERT_TRUE(accepted);
}

void PluginTest::TearDown() { host_.ReleasePlugin(); }

HWND PluginTest::ToolWindow() {
  HWND window = nullptr;
  EXPECT_EQ(S_OK, host_.ToolWindow(window));
  return window;
}

HWND PluginTest::Switch() { return test_support::plugin_windows::ToolSwitch(ToolWindow()); }

HWND PluginTest::Lamp() { return test_support::FindChildByClass(ToolWindow(), L"Static", 0); }

void PluginTest::TurnMirroringOn() {
  HWND box = Switch();
  ASSERT_NE(nullptr, box);
  EnableWindow(box, TRUE);
  ASSERT_TRUE(test_support::SetChecked(box, true));
}

std::vector<std::string> PluginTest::PluginCalls() const {
  std::vector<std::string> calls;
  for (const std::string& line : host_.Log().Lines()) {
    if (line.rfind("host:", 0) == 0 || line.rfind("report", 0) == 0 ||
        line.rfind("MessageHandle", 0) == 0) {
      continue;
    }
    calls.push_back(line);
  }
  return calls;
}

}  // namespace tandrel::testing
