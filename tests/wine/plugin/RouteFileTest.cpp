// Save and Load through the real file dialogs, the bytes on disk, what a
// loaded file mirrors, refused files; and test mode driving the host.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/standin/Text.h"
#include "mirror/Limits.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::wstring>;
using Calls = std::vector<std::string>;
using Messages = std::vector<std::wstring>;

constexpr char kTwoRoutes[] =
    "1\r\n"
    "1,100,5,1 --> (Ch5 * 100%) + 0,0,False\r\n"
    "2,50,7,2 --> (Ch7 * 50%) - 20 INV,-20,True\r\n";

// A label far wider than the list at any DPI.
constexpr size_t kWideLabelCharacters = 200;

class RouteFileTest : public ConfTest {
 protected:
  void SetUp() override {
    ConfTest::SetUp();
    ASSERT_TRUE(dialogs_.Watching());
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    folder_ = std::wstring(temp) + L"tandrel-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    host_.Services().SetProject(folder_, L"show.prj");
  }
  void TearDown() override {
    for (const std::wstring& name : FileNames()) DeleteFileW((folder_ + name).c_str());
    RemoveDirectoryW(folder_.c_str());
    ConfTest::TearDown();
  }

  // The files (not folders) in the test's folder.
  std::vector<std::wstring> FileNames() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder_ + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  std::wstring Path(const wchar_t* name) const { return folder_ + name; }

  static void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out << bytes;
  }
  static std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int FilesInFolder() const { return static_cast<int>(FileNames().size()); }

  void Save(const std::wstring& path) {
    dialogs_.Answer(path);
    ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Save")));
  }
  void Load(const std::wstring& path) {
    dialogs_.Answer(path);
    ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Load")));
  }

  // Moves the test slider to position as a user's drag ends there.
  void MoveTestSlider(int position) {
    HWND slider = test_support::FindChildByClass(Conf(), TRACKBAR_CLASSW, 0);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(Conf(), WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
  }

  test_support::FileDialogWatcher dialogs_;
  std::wstring folder_;
};

TEST_F(RouteFileTest, SaveWritesTheRoutesAndSaysSo) {
  OpenConfiguration();
  AddRoute({1, 5});
  AddRoute({2, 7, 50, -20, true});
  Save(Path(L"two.dmxChannelTandrel"));
  EXPECT_EQ((Messages{L"Settings saved"}), TakeMessages());
  EXPECT_EQ(kTwoRoutes, ReadBytes(Path(L"two.dmxChannelTandrel")));

  ASSERT_EQ(1u, dialogs_.Dialogs().size());
  const auto& dialog = dialogs_.Dialogs()[0];
  EXPECT_EQ(L"Save Tandrel ...", dialog.caption);
  EXPECT_EQ(0, _wcsicmp(folder_.substr(0, folder_.size() - 1).c_str(),
                        dialog.folder.substr(0, folder_.size() - 1).c_str()))
      << "starts in the project's folder";
  EXPECT_EQ(L"Tandrel (*.dmxChannelTandrel)", dialog.filter);
  EXPECT_EQ(1, dialog.filterCount);
  EXPECT_EQ(1, FilesInFolder()) << "no temporary file left behind";
}

// What "Save" asks before it replaces the file at path.
std::wstring ReplaceQuestion(const std::wstring& path) {
  return path + L" already exists.\n\nDo you want to replace it?";
}

TEST_F(RouteFileTest, SaveOverwritesAndACancelledSaveWritesNothing) {
  OpenConfiguration();
  AddRoute({1, 5});
  AddRoute({2, 7, 50, -20, true});
  WriteBytes(Path(L"old.dmxChannelTandrel"), "0\r\n9,100,10,old,0,False\r\n");
  dialogs_.Cancel();
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Save")));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ("0\r\n9,100,10,old,0,False\r\n", ReadBytes(Path(L"old.dmxChannelTandrel")));

  // A file that is there is replaced once the user says Yes.
  Save(Path(L"old.dmxChannelTandrel"));
  EXPECT_EQ((Messages{ReplaceQuestion(Path(L"old.dmxChannelTandrel")), L"Settings saved"}),
            TakeMessages());
  EXPECT_EQ(kTwoRoutes, ReadBytes(Path(L"old.dmxChannelTandrel")));
  ASSERT_EQ(2u, dialogs_.Dialogs().size());
}

// "Save" asks before it replaces a file, No the default answer, and offers
// the file last saved or loaded successfully, never one whose load was
// refused (Enter would have replaced the file just refused).
TEST_F(RouteFileTest, SaveAsksBeforeReplacingAndOffersTheLastGoodFile) {
  OpenConfiguration();
  AddRoute({1, 5});
  const std::wstring good = Path(L"good.dmxChannelTandrel");
  const std::wstring bad = Path(L"bad.dmxChannelTandrel");
  WriteBytes(good, "0\r\n9,100,10,old,0,False\r\n");
  WriteBytes(bad, "not a route file\r\n");
  int defaultButton = 0;
  boxes_.WhileNextBoxIsOpen(
      [&] { defaultButton = test_support::MessageBoxWatcher::OpenBoxDefaultButton(); });
  boxes_.AnswerNextWith(IDNO);
  Save(good);
  EXPECT_EQ(IDNO, defaultButton) << "Enter answers No";
  EXPECT_EQ((Messages{ReplaceQuestion(good)}), TakeMessages()) << "No: nothing said after it";
  EXPECT_EQ("0\r\n9,100,10,old,0,False\r\n", ReadBytes(good)) << "No: nothing written";

  Load(good);
  ASSERT_TRUE(TakeMessages().empty());
  Load(bad);
  ASSERT_EQ(1u, TakeMessages().size());
  dialogs_.Cancel();
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Save")));
  ASSERT_EQ(4u, dialogs_.Dialogs().size());
  EXPECT_EQ(L"good.dmxChannelTandrel", dialogs_.Dialogs().back().offeredName)
      << "the file loaded, not the one refused";
}

TEST_F(RouteFileTest, AFailedSaveSaysSoAndLeavesWhatWasThere) {
  OpenConfiguration();
  AddRoute({1, 5});
  // A file another program holds open cannot be replaced: it stays as it was.
  const std::wstring locked = Path(L"locked.dmxChannelTandrel");
  WriteBytes(locked, "0\r\n9,100,10,old,0,False\r\n");
  HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, holder);
  Save(locked);
  CloseHandle(holder);
  const Messages messages = TakeMessages();
  ASSERT_EQ(2u, messages.size());
  EXPECT_EQ(ReplaceQuestion(locked), messages[0]);
  EXPECT_EQ(0u, messages[1].find(L"The routes were not saved to ")) << host::Utf8(messages[1]);
  EXPECT_EQ("0\r\n9,100,10,old,0,False\r\n", ReadBytes(locked));
  EXPECT_EQ(1, FilesInFolder()) << "the temporary file is gone";
}

// Windows replaces no read-only file; Wine would, were it not refused.
TEST_F(RouteFileTest, SaveRefusesAReadOnlyFileAndSaysWhy) {
  OpenConfiguration();
  AddRoute({1, 5});
  const std::wstring kept = Path(L"kept.dmxChannelTandrel");
  WriteBytes(kept, "0\r\n9,100,10,old,0,False\r\n");
  ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  Save(kept);
  const std::string bytes = ReadBytes(kept);
  const DWORD attributes = GetFileAttributesW(kept.c_str());
  SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
  const Messages messages = TakeMessages();
  ASSERT_EQ(2u, messages.size());
  EXPECT_EQ(ReplaceQuestion(kept), messages[0]);
  EXPECT_EQ(0u, messages[1].find(L"The routes were not saved to " + kept + L": "))
      << host::Utf8(messages[1]);
  EXPECT_EQ("0\r\n9,100,10,old,0,False\r\n", bytes);
  EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_READONLY) << "still read-only";
  EXPECT_EQ(1, FilesInFolder()) << "the temporary file is gone";
}

TEST_F(RouteFileTest, SaveWithAnEmptyListSynchronisesFirstAndWritesTheEmptyTable) {
  OpenConfiguration();
  Save(Path(L"empty.dmxChannelTandrel"));
  EXPECT_EQ((Messages{L"no tandrels entered, plugin disabled", L"Settings saved"}), TakeMessages());
  EXPECT_EQ("0\r\n0,0,0,,0,False\r\n", ReadBytes(Path(L"empty.dmxChannelTandrel")));
}

TEST_F(RouteFileTest, LoadReplacesListAndRoutesAndTheyMirror) {
  OpenConfiguration();
  AddRoute({30, 31});
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  TakeMessages();
  OpenConfiguration();
  WriteBytes(Path(L"two.dmxChannelTandrel"), kTwoRoutes);
  Load(Path(L"two.dmxChannelTandrel"));
  EXPECT_TRUE(TakeMessages().empty()) << "a load says nothing";
  EXPECT_EQ(L"Load Tandrel ...", dialogs_.Dialogs().at(0).caption);
  EXPECT_EQ((Lines{L"1 --> (Ch5 * 100%) + 0", L"2 --> (Ch7 * 50%) - 20 INV"}), ListLines());

  // Mirroring goes on with the loaded routes at once.
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(2, 100));
  EXPECT_EQ(225, host_.ChannelValue(7));  // 255 - (50 - 20)
  ASSERT_EQ(S_OK, host_.Report(30, 100));
  EXPECT_EQ(0, host_.ChannelValue(31)) << "the old route is gone";
}

TEST_F(RouteFileTest, AFileWithExtrasLoadsMirrorsAndSavesAsItWas) {
  constexpr char kExtras[] =
      "1\r\n"
      "1,100,5,1 --> (Ch5 * 100%) + 0,0,False\r\n"
      "3,100,9,3 --> (Ch9 * 100%) + 0 [10..200 sq] "
      "Wash,0,Falsch,low=10,high=200,curve=square,name=Wash\r\n";
  OpenConfiguration();
  WriteBytes(Path(L"extras.dmxChannelTandrel"), kExtras);
  Load(Path(L"extras.dmxChannelTandrel"));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ((Lines{L"1 --> (Ch5 * 100%) + 0", L"3 --> (Ch9 * 100%) + 0 [10..200 sq] Wash"}),
            ListLines());
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_EQ(S_OK, host_.Report(3, 128));
  EXPECT_EQ(64, host_.ChannelValue(9));  // 128^2 / 255 = 64.25
  ASSERT_EQ(S_OK, host_.Report(3, 10));
  EXPECT_EQ(10, host_.ChannelValue(9)) << "0.39 raised to the low limit";
  // Double-click shows the extras; saving writes the file as it was (the
  // German word for false written as "False").
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));
  const RouteInput shown = EditorValues();
  EXPECT_EQ(L"10", shown.low);
  EXPECT_EQ(L"200", shown.high);
  EXPECT_EQ(L"square", shown.curve);
  EXPECT_EQ(L"Wash", shown.name);
  EXPECT_EQ(L"1", shown.count);
  OpenConfiguration();
  Save(Path(L"saved.dmxChannelTandrel"));
  EXPECT_EQ((Messages{L"Settings saved"}), TakeMessages());
  std::string written(kExtras);
  written.replace(written.find("Falsch"), 6, "False");
  EXPECT_EQ(written, ReadBytes(Path(L"saved.dmxChannelTandrel")));
}

TEST_F(RouteFileTest, ALoadedListScrollsSidewaysAsFarAsItsWidestLine) {
  OpenConfiguration();
  AddRoute({30, 31});
  // A label from a file can be far wider than the list; the next load
  // replaces it with narrow lines only.
  const std::string wide(kWideLabelCharacters, 'W');
  WriteBytes(Path(L"wide.dmxChannelTandrel"),
             "1\r\n1,100,5," + wide + ",0,False\r\n2,50,7,2 --> (Ch7 * 50%) - 20 INV,-20,True\r\n");
  Load(Path(L"wide.dmxChannelTandrel"));
  ASSERT_EQ(2u, ListLines().size());
  {
    SCOPED_TRACE("the wide file");
    ExpectListExtentFollowsWidestLine();
  }
  WriteBytes(Path(L"two.dmxChannelTandrel"), kTwoRoutes);
  Load(Path(L"two.dmxChannelTandrel"));
  ASSERT_EQ(2u, ListLines().size());
  SCOPED_TRACE("the narrow file after it");
  ExpectListExtentFollowsWidestLine();
}

TEST_F(RouteFileTest, AThousandRouteChainFromAFileReachesItsEndWithoutDeepNesting) {
  constexpr int kChainRoutes = 1000;
  std::string file = std::to_string(kChainRoutes - 1) + "\r\n";
  for (int channel = 1; channel <= kChainRoutes; ++channel) {
    const std::string target = std::to_string(channel + 1);
    file += std::to_string(channel) + ",100," + target + "," + std::to_string(channel) +
            " --> (Ch" + target + " * 100%) + 0,0,False\r\n";
  }
  host_.Services().SetMaxChannels(kChainRoutes + 1);
  OpenConfiguration();
  WriteBytes(Path(L"chain.dmxChannelTandrel"), file);
  Load(Path(L"chain.dmxChannelTandrel"));
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_EQ(S_OK, host_.Report(1, 77));
  EXPECT_EQ(77, host_.ChannelValue(kChainRoutes + 1));
  EXPECT_EQ(77, host_.ChannelValue(kChainRoutes / 2));
  // The host's own report, then at most kMaxNestedReports nested in it.
  EXPECT_LE(host_.Services().DeepestReport(), kMaxNestedReports + 1);
}

TEST_F(RouteFileTest, ALoadKeepsADisabledSwitchDisabledUntilOk) {
  OpenConfiguration();
  WriteBytes(Path(L"two.dmxChannelTandrel"), kTwoRoutes);
  Load(Path(L"two.dmxChannelTandrel"));
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(RouteFileTest, ABadFileIsRefusedWholeWithItsLineAndChangesNothing) {
  OpenConfiguration();
  AddRoute({1, 2});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  const Lines before = ListLines();
  const struct {
    const char* name;
    std::string bytes;
    int line;
  } cases[] = {
      {"empty file", "", 1},
      {"index out of range", "32767\r\n", 1},
      {"too few lines", "2\r\n1,100,5,a,0,False\r\n2,100,6,b,0,False\r\n", 4},
      {"scale no number", "1\r\n1,100,5,a,0,False\r\n2,x,6,b,0,False\r\n", 3},
      {"five fields", "0\r\n1,100,5,a,0\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(L"bad.dmxChannelTandrel"), c.bytes);
    Load(Path(L"bad.dmxChannelTandrel"));
    const Messages messages = TakeMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::wstring::npos, messages[0].find(L"line " + std::to_wstring(c.line) + L" of "))
        << host::Utf8(messages[0]);
    EXPECT_EQ(before, ListLines());
  }
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(1, 99));
  EXPECT_EQ(99, host_.ChannelValue(2)) << "the routes are still the old ones";

  // A file that cannot be read is refused the same way; a cancel says nothing.
  Load(Path(L"no-such.dmxChannelTandrel"));
  EXPECT_EQ(1u, TakeMessages().size());
  dialogs_.Cancel();
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Load")));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(before, ListLines());
}

TEST_F(RouteFileTest, RoutesTheEditorCannotShowAreNotOpenedForModification) {
  OpenConfiguration();
  WriteBytes(Path(L"odd.dmxChannelTandrel"),
             "1\r\n0,100,5,zero,0,False\r\n2,300,7,loud,0,False\r\n");
  Load(Path(L"odd.dmxChannelTandrel"));
  for (int line = 0; line < 2; ++line) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), line));
    const Messages messages = TakeMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(0u, messages[0].find(L"This route cannot be shown in the editor"));
    EXPECT_TRUE(Editor() == nullptr || !IsWindowVisible(Editor()));
  }
}

TEST_F(RouteFileTest, TheRouteBeingModifiedIsGoneAfterALoad) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));
  WriteBytes(Path(L"one.dmxChannelTandrel"), "0\r\n8,100,9,8 --> (Ch9 * 100%) + 0,0,False\r\n");
  Load(Path(L"one.dmxChannelTandrel"));
  FillEditor({3, 5});
  ClickEditorButton();
  EXPECT_EQ((Messages{L"The route being modified is no longer in the list; nothing was changed."}),
            TakeMessages());
  EXPECT_EQ((Lines{L"8 --> (Ch9 * 100%) + 0"}), ListLines());
}

TEST_F(RouteFileTest, TheProjectIsFetchedAfreshForItsNameAndForItsBaseFilename) {
  OpenConfiguration();
  AddRoute({1, 5});
  ClearLog();
  Save(Path(L"two.dmxChannelTandrel"));
  const std::vector<std::string> calls = PluginCalls();
  EXPECT_EQ(2, std::count(calls.begin(), calls.end(), "Project"));
  EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "Project.name"));
  EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "Project.BaseFilename"));
}

TEST_F(RouteFileTest, WithoutAProjectFolderTheDialogsStillWork) {
  host_.Services().SetProjectName(L"a name longer than the base");
  host_.Services().SetProjectBase(L"C:\\x");
  OpenConfiguration();
  AddRoute({1, 5});
  AddRoute({2, 7, 50, -20, true});
  Save(Path(L"two.dmxChannelTandrel"));
  EXPECT_EQ((Messages{L"Settings saved"}), TakeMessages());
  EXPECT_EQ(kTwoRoutes, ReadBytes(Path(L"two.dmxChannelTandrel")));
}

TEST_F(RouteFileTest, TestModeDrivesTheSelectedRoutesSourceAndTarget) {
  OpenConfiguration();
  AddRoute({1, 5, 50});
  AddRoute({2, 7, 100, 20, true});
  // Off: slider moves send nothing.
  ClearLog();
  MoveTestSlider(200);
  EXPECT_TRUE(PluginCalls().empty());
  EXPECT_TRUE(TakeMessages().empty());

  ASSERT_TRUE(test_support::SetChecked(ConfButton(L"Test"), true));
  test_support::ClearListSelection(Liste());
  MoveTestSlider(100);
  MoveTestSlider(101);
  EXPECT_EQ((Messages{L"no item selected !", L"no item selected !"}), TakeMessages());
  EXPECT_TRUE(PluginCalls().empty());

  // Mirroring is off in the tool window; the test sends all the same.
  const struct {
    int line;
    int position;
    int source, dmx, target, mirrored;
  } cases[] = {
      {0, 0, 1, 255, 5, 128},  // 127.5 rounds to even 128
      {0, 250, 1, 5, 5, 2},    // 2.5 rounds to 2
      {0, 252, 1, 3, 5, 2},    // 1.5 rounds to 2
      {1, 255, 2, 0, 7, 235},  // 0 + 20, inverted
      {1, 0, 2, 255, 7, 0},    // 275 clamped, inverted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    ASSERT_TRUE(test_support::SelectListLine(Liste(), c.line));
    ClearLog();
    MoveTestSlider(c.position);
    const std::string set = "MyStream.SetChannel(";
    EXPECT_EQ(
        (Calls{"MyStream", "MyStream.UserInteraction()", "MyStream",
               set + std::to_string(c.source) + ", " + std::to_string(c.dmx) + ", True)",
               "MyStream",
               set + std::to_string(c.target) + ", " + std::to_string(c.mirrored) + ", True)"}),
        PluginCalls());
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(RouteFileTest, TestModeSendsACurvedRoutesValueThroughItsCurveAndLimits) {
  OpenConfiguration();
  RouteInput curved{1, 5, 50};
  curved.curve = L"root";
  curved.high = L"100";
  AddRoute(curved);
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(test_support::SetChecked(ConfButton(L"Test"), true));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  const struct {
    int position, dmx, mirrored;
  } cases[] = {
      {0, 255, 100},  // 127.5 rounds to 128; root 180.7 -> 181; limited to 100
      {250, 5, 23},   // 2.5 rounds to 2; root of 2: sqrt(510) = 22.6 -> 23
      {255, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    ClearLog();
    MoveTestSlider(c.position);
    EXPECT_EQ((Calls{"MyStream", "MyStream.UserInteraction()", "MyStream",
                     "MyStream.SetChannel(1, " + std::to_string(c.dmx) + ", True)", "MyStream",
                     "MyStream.SetChannel(5, " + std::to_string(c.mirrored) + ", True)"}),
              PluginCalls());
  }
}

}  // namespace
}  // namespace tandrel::testing
