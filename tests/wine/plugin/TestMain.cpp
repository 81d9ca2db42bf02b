// Entry of the plug-in's Wine tests: one apartment-threaded COM thread, as
// the lighting host runs its plug-ins. The DLLs are registered in the prefix
// beforehand (scripts/register.sh, or the registration fixture). With
// --let-go-child it plays a host that lets go of a busy plug-in (see
// UnloadTest.cpp), with --measure-texts WINDOW FILE it measures the texts of
// one of the plug-in's windows into FILE (see DpiLayoutTest.cpp), with
// --open-project-child SHOW FILE it opens a saved show in a fresh host and
// writes what it finds into FILE (see ProjectDataTest.cpp), with
// --unanswered-child KIND FILE it leaves a message box or a file dialog
// unanswered until the dialog deadline ends it (see DialogDeadlineTest.cpp),
// with --growing-child FILE it opens the configuration window at the DPI it
// started with and writes what it finds (see GrowingWindowTest.cpp), with
// --find-pictures FOLDER it takes the find box's and the context menu's
// pictures into FOLDER (see FindPictures.cpp), instead of running
// the tests. A dialog nobody answers ends a test run (DialogDeadline.h).
#include <gtest/gtest.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstring>

#include "tests/support/DeadlineListener.h"
#include "tests/wine/ComApartment.h"
#include "text/Texts.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
int RunLetGoChild();                                                      // UnloadTest.cpp
int RunMeasureChild(const wchar_t* window, const wchar_t* outPath);       // DpiLayoutTest.cpp
int RunFindPictures(const wchar_t* folder);                               // FindPictures.cpp
int RunOpenProjectChild(const wchar_t* project, const wchar_t* outPath);  // ProjectDataTest.cpp
int RunUnansweredChild(const wchar_t* kind, const wchar_t* outPath);      // DialogDeadlineTest.cpp
int RunGrowingChild(const wchar_t* outPath);                              // GrowingWindowTest.cpp
}  // namespace tandrel::testing

int main(int argc, char** argv) {
  // The tests and the child runs find the plug-in's windows and controls by
  // the table's texts in the language the plug-in will speak, read as the
  // plug-in reads it.
  tandrel::text::UseLanguage(tandrel::ui::ReadLanguage());
  if (argc == 2 && std::strcmp(argv[1], "--let-go-child") == 0) {
    return tandrel::testing::RunLetGoChild();
  }
  if (argc == 4 && std::strcmp(argv[1], "--measure-texts") == 0) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    const int exitCode =
        wide && count == 4 ? tandrel::testing::RunMeasureChild(wide[2], wide[3]) : 2;
    LocalFree(wide);
    return exitCode;
  }
  if (argc == 3 && std::strcmp(argv[1], "--find-pictures") == 0) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int exitCode = wide && count == 3 ? tandrel::testing::RunFindPictures(wide[2]) : 2;
    CoUninitialize();
    LocalFree(wide);
    return exitCode;
  }
  if (argc == 4 && std::strcmp(argv[1], "--open-project-child") == 0) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    const int exitCode =
        wide && count == 4 ? tandrel::testing::RunOpenProjectChild(wide[2], wide[3]) : 2;
    LocalFree(wide);
    return exitCode;
  }
  if (argc == 4 && std::strcmp(argv[1], "--unanswered-child") == 0) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    const int exitCode =
        wide && count == 4 ? tandrel::testing::RunUnansweredChild(wide[2], wide[3]) : 2;
    LocalFree(wide);
    return exitCode;
  }
  if (argc == 3 && std::strcmp(argv[1], "--growing-child") == 0) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    const int exitCode = wide && count == 3 ? tandrel::testing::RunGrowingChild(wide[2]) : 2;
    LocalFree(wide);
    return exitCode;
  }
  ::testing::InitGoogleTest(&argc, argv);
  // A dialog nobody answers ends the run, naming the test and the dialog.
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new tandrel::test_support::DeadlineStepListener);
  const tandrel::test_support::DialogDeadline deadline;
  ::testing::AddGlobalTestEnvironment(new tandrel::testing::ComApartment);
  return RUN_ALL_TESTS();
}
