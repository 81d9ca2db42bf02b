// The dialog deadline of the test runs: a message box or file dialog that
// nobody answers ends its process within the deadline, with a message that
// names the step and the dialog, instead of a silent wait until ctest's limit.
#include <windows.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/DialogDeadline.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {

// Leaves a dialog of the given kind ("box" or "open") unanswered under a
// deadline of 2 s (set as a run sets it, through the environment); the
// deadline's message goes to outPath. Returns only if the deadline failed.
int RunUnansweredChild(const wchar_t* kind, const wchar_t* outPath) {
  _putenv_s("TANDREL_DIALOG_DEADLINE", "2");
  const std::wstring out = outPath;
  test_support::SetStep("the step that opens the dialog");
  const test_support::DialogDeadline deadline(
      test_support::kDefaultDialogDeadlineSeconds, [out](const std::string& message) {
        std::ofstream(out.c_str(), std::ios::binary) << message;
      });
  if (deadline.Seconds() != 2) return 3;
  if (std::wstring(kind) == L"box") {
    MessageBoxW(nullptr, L"Nobody answers this.", L"Unanswered box", MB_OK);
  } else {
    wchar_t file[MAX_PATH] = L"";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Unanswered load";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    GetOpenFileNameW(&dialog);
  }
  return 4;  // the dialog was answered or never opened: the deadline did not act
}

namespace {

struct UnansweredCase {
  const char* name;
  const wchar_t* kind;
  const char* caption;
};

void PrintTo(const UnansweredCase& c, std::ostream* os) { *os << c.name; }

class DialogDeadlineTest : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(DialogDeadlineTest, AnUnansweredDialogEndsTheRunNamingTheStepAndTheDialog) {
  const UnansweredCase& c = GetParam();
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const std::wstring out =
      std::wstring(temp) + L"tandrel-deadline-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(out.c_str());
  const ChildRun child =
      RunThisProgram(L"--unanswered-child " + std::wstring(c.kind) + L" \"" + out + L"\"");
  ASSERT_TRUE(child.started);
  EXPECT_TRUE(child.finished) << "the child waited past its deadline";
  EXPECT_EQ(test_support::kDialogDeadlineExit, child.exitCode);
  std::ifstream file(out.c_str(), std::ios::binary);
  const std::string message((std::istreambuf_iterator<char>(file)), {});
  file.close();
  DeleteFileW(out.c_str());
  EXPECT_EQ(0u, message.find("the step that opens the dialog: the dialog \"" +
                             std::string(c.caption) + "\" stayed open 2 s"))
      << message;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogDeadlineTest,
                         ::testing::Values(UnansweredCase{"MessageBox", L"box", "Unanswered box"},
                                           UnansweredCase{"FileDialog", L"open",
                                                          "Unanswered load"}),
                         [](const ::testing::TestParamInfo<UnansweredCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tandrel::testing
