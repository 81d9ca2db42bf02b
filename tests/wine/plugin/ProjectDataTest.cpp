// The routes kept with the host's project, through the real COM path and the
// real controls: the "Keep with project" box, the tool object's IDMXCTool
// members as the stand-in host's project calls them (HostProject), the
// project's route file on disk, and a show saved in one host process and
// opened in a fresh one.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/standin/HostProject.h"
#include "host/standin/Text.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "tests/wine/plugin/DeepFolder.h"
#include "tests/wine/plugin/WindowsPathRules.h"

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::wstring>;
using Messages = std::vector<std::wstring>;

constexpr wchar_t kKeepText[] = L"Keep with project";
// Two routes as the editor enters them, the second inverted with offset -20.
const RouteInput kFirst{1, 5};
const RouteInput kSecond{2, 7, 50, -20, true};
const Lines kTwoLines{L"1 --> (Ch5 * 100%) + 0", L"2 --> (Ch7 * 50%) - 20 INV"};
constexpr char kTwoRoutesOn[] =
    "1\r\n"
    "1,100,5,1 --> (Ch5 * 100%) + 0,0,False,active=1\r\n"
    "2,50,7,2 --> (Ch7 * 50%) - 20 INV,-20,True\r\n";
constexpr char kOtherRoute[] = "0\r\n9,100,10,9 --> (Ch10 * 100%) + 0,0,False\r\n";

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ProjectDataTest : public ConfTest {
 protected:
  void SetUp() override {
    ConfTest::SetUp();
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    folder_ =
        std::wstring(temp) + L"tandrel-project-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    ConfTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder_), ignored);
  }

  std::wstring Path(const wchar_t* name) const { return folder_ + name; }
  // The project's route file of show NAME.show.
  std::wstring RouteFileOf(const wchar_t* show) const {
    return folder_ + show + L".dmxChannelTandrel";
  }

  // A show saved as NAME.show with two routes entered and mirroring on, its
  // routes kept with it.
  void SaveKeptShow(const wchar_t* show) {
    SaveKeptShowAt(Path((std::wstring(show) + L".show").c_str()));
  }
  void SaveKeptShowAt(const std::wstring& path) {
    OpenConfiguration();
    AddRoute(kFirst);
    AddRoute(kSecond);
    ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
    ASSERT_TRUE(test_support::SetChecked(Switch(), true));
    ASSERT_EQ(S_OK, project_.SaveAs(path));
    ASSERT_TRUE(test_support::ClickButton(KeepBox()));
    ASSERT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
    ASSERT_TRUE(TakeMessages().empty());
  }
  // An empty show file NAME.show, with or without a route file beside it.
  std::wstring ShowFile(const wchar_t* show) {
    const std::wstring path = Path((std::wstring(show) + L".show").c_str());
    WriteBytes(path, "show\r\n");
    return path;
  }

  static HWND KeepBox() { return ConfButton(kKeepText); }
  bool AskToSave() {
    bool ask = true;
    EXPECT_EQ(S_OK, host_.AskToSaveProjectData(ask));
    return ask;
  }
  bool SwitchChecked() { return test_support::CheckState(Switch()) == BST_CHECKED; }
  // Channel target's value after source is reported at value.
  long Mirrored(long source, long value, long target) {
    EXPECT_EQ(S_OK, host_.Report(source, value));
    return host_.ChannelValue(target);
  }

  host::HostProject project_{host_};
  test_support::FileDialogWatcher dialogs_;
  std::wstring folder_;
};

TEST_F(ProjectDataTest, NeverTickedTheProjectCallsChangeAndWriteNothing) {
  OpenConfiguration();
  AddRoute(kFirst);
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  TakeMessages();
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(KeepBox()));
  ASSERT_EQ(S_OK, project_.SaveAs(Path(L"show.show")));
  EXPECT_FALSE(AskToSave());
  ASSERT_EQ(S_OK, project_.New());
  ASSERT_EQ(S_OK, project_.Open(Path(L"show.show")));
  EXPECT_FALSE(AskToSave());
  EXPECT_EQ(Lines{kTwoLines[0]}, ListLines());
  EXPECT_TRUE(SwitchChecked());
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_EQ(200, Mirrored(1, 200, 5));
  EXPECT_FALSE(Exists(RouteFileOf(L"show"))) << "nothing written beside the project";
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProjectDataTest, AProjectWithoutFileCannotKeepRoutesAndSaysSo) {
  OpenConfiguration();
  AddRoute(kFirst);
  ASSERT_EQ(S_OK, project_.New());
  TakeMessages();
  ASSERT_TRUE(test_support::ClickButton(KeepBox()));
  const Messages messages = TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::wstring::npos, messages[0].find(L"not been saved yet")) << host::Utf8(messages[0]);
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(KeepBox()));
  EXPECT_FALSE(AskToSave());
}

TEST_F(ProjectDataTest, TickingWritesRoutesAndSwitchAtOnceAndSavingKeepsThemCurrent) {
  SaveKeptShow(L"show");
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show")));
  EXPECT_FALSE(AskToSave());
  ASSERT_TRUE(test_support::SetChecked(Switch(), false));
  ASSERT_EQ(S_OK, project_.Save());
  // Mirroring off: an ordinary route file, which "Load" reads as any other.
  const std::string off = ReadBytes(RouteFileOf(L"show"));
  EXPECT_EQ(std::string::npos, off.find("active="));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));  // nothing selected: a synchronisation
  TakeMessages();
  dialogs_.Answer(RouteFileOf(L"show"));
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Load")));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(TakeMessages().empty());
  std::vector<std::wstring> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder_))) {
    files.push_back(entry.path().filename().wstring());
  }
  EXPECT_EQ(2u, files.size()) << "the show and its route file, no temporary file";
}

// What the user does to a kept show, and whether the host is then asked to
// save it.
struct ChangeCase {
  const char* name;
  void (*change)(ProjectDataTest& test);
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ProjectChangeTest : public ProjectDataTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  void Add() { AddRoute({3, 30}); }
  void Remove() {
    ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
    ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  }
  void Load() {
    WriteBytes(Path(L"other.dmxChannelTandrel"), kOtherRoute);
    dialogs_.Answer(Path(L"other.dmxChannelTandrel"));
    ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Load")));
  }
  void ClickSwitch() { ASSERT_TRUE(test_support::ClickButton(Switch())); }
};

TEST_P(ProjectChangeTest, TheHostIsAskedToSaveAfterAChangeAndNotAfterTheSave) {
  SaveKeptShow(L"show");
  ASSERT_FALSE(AskToSave());
  GetParam().change(*this);
  EXPECT_TRUE(AskToSave());
  ASSERT_EQ(S_OK, project_.Save());
  EXPECT_FALSE(AskToSave());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ProjectChangeTest,
    ::testing::Values(
        ChangeCase{"RouteEntered",
                   [](ProjectDataTest& t) { static_cast<ProjectChangeTest&>(t).Add(); }},
        ChangeCase{"RouteRemoved",
                   [](ProjectDataTest& t) { static_cast<ProjectChangeTest&>(t).Remove(); }},
        ChangeCase{"FileLoaded",
                   [](ProjectDataTest& t) { static_cast<ProjectChangeTest&>(t).Load(); }},
        ChangeCase{"SwitchClicked",
                   [](ProjectDataTest& t) { static_cast<ProjectChangeTest&>(t).ClickSwitch(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectDataTest, ANewProjectIsEmptyWithMirroringOffAndStillKept) {
  SaveKeptShow(L"show");
  ASSERT_EQ(S_OK, project_.New());
  EXPECT_TRUE(ListLines().empty());
  EXPECT_FALSE(SwitchChecked());
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  EXPECT_EQ(0, Mirrored(1, 200, 5));
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_FALSE(AskToSave());
  EXPECT_TRUE(TakeMessages().empty()) << "no message box while the host starts a project";
  // Saved under a name, the new project's routes go beside it.
  AddRoute(kFirst);
  EXPECT_TRUE(AskToSave());
  ASSERT_EQ(S_OK, project_.SaveAs(Path(L"second.show")));
  EXPECT_EQ("0\r\n1,100,5,1 --> (Ch5 * 100%) + 0,0,False\r\n", ReadBytes(RouteFileOf(L"second")));
}

// "Yes" deletes the project's route file: Enter answers No.
TEST_F(ProjectDataTest, TheQuestionThatStopsKeepingHasNoAsItsDefault) {
  SaveKeptShow(L"show");
  int defaultButton = 0;
  boxes_.WhileNextBoxIsOpen(
      [&] { defaultButton = test_support::MessageBoxWatcher::OpenBoxDefaultButton(); });
  boxes_.AnswerNextWith(IDNO);
  ASSERT_TRUE(test_support::ClickButton(KeepBox()));
  EXPECT_EQ(IDNO, defaultButton);
  EXPECT_EQ(1u, TakeMessages().size());
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox())) << "No: still kept";
  EXPECT_TRUE(Exists(RouteFileOf(L"show")));
}

// The host starting a new project is one step: Ctrl+Z in the configuration
// window brings back the routes and the switch, and they are what the
// project then keeps; Ctrl+Y clears them again.
TEST_F(ProjectDataTest, ANewProjectUndoneBringsBackRoutesSwitchAndWhatIsKept) {
  SaveKeptShow(L"show");
  ASSERT_EQ(S_OK, project_.New());
  ASSERT_TRUE(ListLines().empty());
  const auto ctrlKey = [](UINT key) {
    SetForegroundWindow(Conf());
    SetFocus(Liste());
    ASSERT_TRUE(test_support::PressKey(key, false, /*ctrl=*/true));
  };
  ctrlKey('Z');
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_TRUE(SwitchChecked());
  EXPECT_EQ(200, Mirrored(1, 200, 5));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(AskToSave()) << "the routes back differ from the new project's";
  ASSERT_EQ(S_OK, project_.SaveAs(Path(L"second.show")));
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"second")));

  ctrlKey('Y');
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ((Messages{L"no tandrels entered, plugin disabled"}), TakeMessages());
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  EXPECT_FALSE(SwitchChecked());
  EXPECT_EQ(0, Mirrored(2, 200, 7));
}

TEST_F(ProjectDataTest, AProjectWithoutRouteFileLeavesRoutesAndSwitchAlone) {
  SaveKeptShow(L"show");
  ASSERT_EQ(S_OK, project_.Open(ShowFile(L"plain")));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(SwitchChecked());
  EXPECT_EQ(200, Mirrored(1, 200, 5));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(KeepBox()));
  EXPECT_FALSE(AskToSave());
  ASSERT_EQ(S_OK, project_.Save());
  EXPECT_FALSE(Exists(RouteFileOf(L"plain")));
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show"))) << "the first show's file is left";
}

struct BadFileCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadProjectFileTest : public ProjectDataTest,
                           public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadProjectFileTest, RefusesTheLoadAndChangesNothing) {
  SaveKeptShow(L"show");
  const std::wstring show = ShowFile(L"bad");
  WriteBytes(RouteFileOf(L"bad"), GetParam().bytes);
  EXPECT_TRUE(FAILED(project_.Open(show)));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(SwitchChecked());
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_EQ(200, Mirrored(1, 200, 5));
  EXPECT_EQ(GetParam().bytes, ReadBytes(RouteFileOf(L"bad")));
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadProjectFileTest,
    ::testing::Values(BadFileCase{"BadLine",
                                  "1\r\n9,100,10,a,0,False,active=1\r\n9,x,11,b,0,False\r\n"},
                      BadFileCase{"TooFewLines", "2\r\n9,100,10,a,0,False\r\n"},
                      BadFileCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectDataTest, AFailedSaveFailsTheCallAndLeavesThePreviousFile) {
  SaveKeptShow(L"show");
  ASSERT_TRUE(test_support::ClickButton(Switch()));  // a change to save
  // A file another program holds open cannot be replaced.
  {
    HANDLE holder = CreateFileW(RouteFileOf(L"show").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_TRUE(FAILED(host_.SaveProjectData()));
    CloseHandle(holder);
  }
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show")));
  EXPECT_TRUE(AskToSave()) << "the change is not saved";
  // A project whose folder is gone.
  host_.Services().SetProject(folder_ + L"gone\\", L"show.show");
  EXPECT_TRUE(FAILED(host_.SaveProjectData()));
  EXPECT_FALSE(Exists(folder_ + L"gone"));
  EXPECT_TRUE(AskToSave());
  EXPECT_EQ(2, static_cast<int>(std::distance(
                   std::filesystem::directory_iterator(std::filesystem::path(folder_)), {})))
      << "no temporary file left";
  EXPECT_TRUE(TakeMessages().empty()) << "the host is saving: no message box";
}

TEST_F(ProjectDataTest, AReadOnlyRouteFileFailsTheSaveAndStaysAsItWas) {
  SaveKeptShow(L"show");
  ASSERT_TRUE(test_support::ClickButton(Switch()));
  ASSERT_TRUE(SetFileAttributesW(RouteFileOf(L"show").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(FAILED(host_.SaveProjectData()));
  SetFileAttributesW(RouteFileOf(L"show").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show")));
  EXPECT_TRUE(AskToSave());
}

TEST_F(ProjectDataTest, UntickingLeavesARouteFileMadeReadOnlyAndSaysWhy) {
  SaveKeptShow(L"show");
  ASSERT_TRUE(SetFileAttributesW(RouteFileOf(L"show").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(test_support::ClickButton(KeepBox()));  // answered Yes
  const bool stayed = Exists(RouteFileOf(L"show"));
  SetFileAttributesW(RouteFileOf(L"show").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(stayed) << "Windows deletes no read-only file";
  const Messages messages = TakeMessages();
  ASSERT_EQ(2u, messages.size()) << "the question, then why the file stays";
  EXPECT_NE(std::wstring::npos, messages[1].find(L"could not be deleted"))
      << host::Utf8(messages[1]);
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show")));
}

// A show kept in a folder deeper than MAX_PATH, the plug-in held to the path
// rule of Windows' file functions (which Wine does not enforce): its routes
// are kept there as anywhere else.
class DeepProjectTest : public ProjectDataTest {
 protected:
  void SetUp() override {
    ProjectDataTest::SetUp();
    ASSERT_TRUE(deep_.made());
    rules_.emplace(PluginModule());
    ASSERT_TRUE(rules_->installed());
    show_ = deep_.path() + L"show.show";
    routes_ = DeepFolder::Extended(deep_.path() + L"show.dmxChannelTandrel");
    SaveKeptShowAt(show_);
    ASSERT_EQ(kTwoRoutesOn, ReadBytes(routes_));
  }
  void TearDown() override {
    rules_.reset();  // while the plug-in is loaded
    ProjectDataTest::TearDown();
  }

  DeepFolder deep_;
  std::optional<WindowsPathRules> rules_;
  std::wstring show_;
  std::wstring routes_;  // the route file's path, with the prefix for the test's own calls
};

TEST_F(DeepProjectTest, OpenedAgainItsRoutesAndSwitchComeBack) {
  ASSERT_EQ(S_OK, project_.New());
  EXPECT_EQ(S_OK, project_.Open(show_));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(SwitchChecked());
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_FALSE(AskToSave());
}

TEST_F(DeepProjectTest, ARouteFileMadeReadOnlyIsNotReplaced) {
  ASSERT_TRUE(test_support::ClickButton(Switch()));
  ASSERT_TRUE(SetFileAttributesW(routes_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(FAILED(host_.SaveProjectData()));
  ASSERT_TRUE(SetFileAttributesW(routes_.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(routes_));
  EXPECT_TRUE(AskToSave());
}

TEST_F(DeepProjectTest, UntickedAndAnsweredYesItsRouteFileIsDeleted) {
  ASSERT_TRUE(test_support::ClickButton(KeepBox()));
  EXPECT_EQ(1u, TakeMessages().size()) << "the question alone";
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(KeepBox()));
  EXPECT_EQ(std::vector<std::wstring>{L"show.show"}, deep_.FileNames());
}

TEST_F(ProjectDataTest, AHostWhoseProjectCannotBeReadFailsTheCallsAndChangesNothing) {
  SaveKeptShow(L"show");
  host_.Services().FailMember(L"BaseFilename", E_FAIL);
  EXPECT_TRUE(FAILED(host_.LoadProjectData()));
  EXPECT_TRUE(FAILED(host_.SaveProjectData()));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(SwitchChecked());
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_EQ(kTwoRoutesOn, ReadBytes(RouteFileOf(L"show")));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProjectDataTest, UntickingAsksThenDeletesTheFileAndTheRoutesStay) {
  SaveKeptShow(L"show");
  boxes_.AnswerNextWith(IDNO);
  ASSERT_TRUE(test_support::ClickButton(KeepBox()));
  Messages messages = TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::wstring::npos, messages[0].find(RouteFileOf(L"show"))) << "names the file";
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(KeepBox()));
  EXPECT_TRUE(Exists(RouteFileOf(L"show")));

  ASSERT_TRUE(test_support::ClickButton(KeepBox()));  // answered Yes
  EXPECT_EQ(1u, TakeMessages().size());
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(KeepBox()));
  EXPECT_FALSE(Exists(RouteFileOf(L"show")));
  EXPECT_EQ(kTwoLines, ListLines());
  EXPECT_TRUE(SwitchChecked());
  ASSERT_TRUE(test_support::ClickButton(Switch()));
  EXPECT_FALSE(AskToSave()) << "no longer kept";
}

// A show saved in this process is opened in a fresh host process (a child of
// this program, --open-project-child), which writes what it found.
TEST_F(ProjectDataTest, AShowSavedComesBackInAFreshHostWithRoutesAndMirroring) {
  SaveKeptShow(L"show");
  ASSERT_EQ(S_OK, project_.Save());
  host_.ReleasePlugin();
  const std::wstring out = Path(L"child.txt");
  const ChildRun child =
      RunThisProgram(L"--open-project-child \"" + Path(L"show.show") + L"\" \"" + out + L"\"");
  ASSERT_TRUE(child.started);
  ASSERT_TRUE(child.finished) << "the fresh host hung";
  ASSERT_EQ(0u, child.exitCode) << "the fresh host could not open the show";
  EXPECT_EQ(
      "line 1 --> (Ch5 * 100%) + 0\n"
      "line 2 --> (Ch7 * 50%) - 20 INV\n"
      "switch checked enabled\n"
      "keep checked\n"
      "ask False\n"
      "channel 5 = 200\n"
      "channel 7 = 225\n",
      ReadBytes(out));
}

}  // namespace

// The fresh host: opens the show at project and writes to outPath what a
// user sees (list, switch, "Keep with project"), whether the host is asked
// to save, and what two reports mirror at once.
int RunOpenProjectChild(const wchar_t* project, const wchar_t* outPath) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 1;
  {
    host::StandInHost host;
    test_support::MessageBoxWatcher boxes;
    host::HostProject show(host);
    HWND tool = nullptr;
    if (SUCCEEDED(host.LoadPlugin(kProgId)) && SUCCEEDED(host.Init()) &&
        SUCCEEDED(host.ToolWindow(tool)) && SUCCEEDED(show.Open(project))) {
      std::ostringstream out;
      for (const std::wstring& line : test_support::plugin_windows::ListLines()) {
        out << "line " << host::Utf8(line) << "\n";
      }
      HWND active = test_support::plugin_windows::ToolSwitch(tool);
      out << "switch "
          << (test_support::CheckState(active) == BST_CHECKED ? "checked" : "unchecked")
          << (IsWindowEnabled(active) ? " enabled" : " disabled") << "\n";
      out << "keep "
          << (test_support::CheckState(test_support::plugin_windows::ConfButton(kKeepText)) ==
                      BST_CHECKED
                  ? "checked"
                  : "unchecked")
          << "\n";
      out << "ask " << host::BoolText(show.AskToSave()) << "\n";
      host.Report(1, 200);
      host.Report(2, 100);
      out << "channel 5 = " << host.ChannelValue(5) << "\nchannel 7 = " << host.ChannelValue(7)
          << "\n";
      std::ofstream file{std::filesystem::path(outPath), std::ios::binary};
      file << out.str();
      exitCode = file && boxes.Boxes().empty() ? 0 : 1;
    }
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}

}  // namespace tandrel::testing
