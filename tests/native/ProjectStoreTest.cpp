// Tests of the routes kept with the host's project, on disk through a file
// port that fails on demand: what the host's LoadProjectData and
// SaveProjectData come to, and what "Keep with project" does, in a folder
// that is gone, with a read-only file, a full disk, a file deleted by
// someone else while the user is asked, and a path longer than MAX_PATH.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/ProjectRouteFile.h"
#include "config/ProjectStore.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteLabel.h"
#include "tests/native/FakeFilePort.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel::testing {
namespace {

using config::FileFault;
using config::ProjectOutcome;
using Op = FakeFilePort::Op;

constexpr int32_t kChannels = 512;
constexpr HostStatus kHostBroken = -2147467259;  // E_FAIL
constexpr char16_t kDenied[] = u"Access is denied";
const std::u16string kFolder = u"C:\\Shows\\";
const std::u16string kDeepFolder = u"C:\\" + std::u16string(120, u'a') + u"\\" +
                                   std::u16string(120, u'b') + u"\\" + std::u16string(40, u'c') +
                                   u"\\";

// The host's project as its services describe it.
class FakeHostInfo final : public HostInfo {
 public:
  std::u16string name = u"show.prj";
  std::u16string base = kFolder + u"show.prj";
  HostStatus status = kHostOk;

  HostStatus ReadChannelCount(int32_t& count) override {
    count = kChannels;
    return kHostOk;
  }
  std::u16string ProjectFolder() override { return {}; }
  HostStatus ReadProjectFile(std::u16string& projectName, std::u16string& baseFilename) override {
    if (Failed(status)) return status;
    projectName = name;
    baseFilename = base;
    return kHostOk;
  }
};

KeptRoutes Kept(bool on) {
  return {{MakeRoute(1, 5, 100, 0, false), MakeRoute(2, 7, 50, -20, true)}, on};
}

std::string Bytes(const KeptRoutes& kept) {
  return config::WriteProjectRouteFile(kept, config::Latin1Codec());
}

// The configuration window with one route, mirroring on, the project's
// route file kept in a folder of its own.
class ProjectStoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    files.MakeFolder(kFolder);
    files.MakeFolder(kDeepFolder);
    state.ConfigurationCreated(kChannels);
    LoadProjectRoutes(state, {{MakeRoute(3, 9, 100, 0, false)}, true});
    ASSERT_TRUE(state.Project.on());
  }

  // The project at folder named show.prj; its route file.
  std::u16string PutProjectIn(const std::u16string& folder) {
    host.base = folder + u"show.prj";
    return folder + u"show.dmxChannelTandrel";
  }
  std::u16string RouteFile() const { return kFolder + u"show.dmxChannelTandrel"; }

  config::ProjectRead Read() {
    return config::ReadProjectData(state, host, files, config::Latin1Codec());
  }
  config::ProjectResult Save() {
    return config::SaveProjectData(state, host, files, config::Latin1Codec());
  }
  config::KeepClick Click(bool checked, bool answer = true) {
    return config::KeepWithProjectClicked(state, host, files, config::Latin1Codec(), checked,
                                          [this, answer](const std::u16string& question) {
                                            questions.push_back(question);
                                            if (whileAsked) whileAsked(files);
                                            return answer;
                                          });
  }

  PluginState state;
  FakeHostInfo host;
  FakeFilePort files;
  std::vector<std::u16string> questions;
  std::function<void(FakeFilePort&)> whileAsked;
};

// What is on disk (and what the host says) when the project is opened, and
// what that comes to.
struct ReadCase {
  const char* name;
  std::function<void(ProjectStoreTest&)> prepare;
  ProjectOutcome outcome;
  std::optional<KeptRoutes> kept;
  bool keptAfter;  // whether keeping is still on
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProjectReadTest : public ProjectStoreTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProjectReadTest, GivesTheFilesRoutesOrTurnsKeepingOffOrFailsChangingNothing) {
  const ReadCase& c = GetParam();
  if (c.prepare) c.prepare(*this);
  const std::vector<RouteEntry> before = state.table()->entries();
  const config::ProjectRead read = Read();
  EXPECT_EQ(c.outcome, read.result.outcome);
  EXPECT_EQ(c.kept, read.kept);
  EXPECT_EQ(c.keptAfter, state.Project.on());
  EXPECT_EQ(before, state.table()->entries()) << "the caller applies what was read";
  EXPECT_TRUE(state.PluginActive);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectReadTest,
    ::testing::Values(
        ReadCase{"RouteFile",
                 [](ProjectStoreTest& t) { t.files.PutFile(t.RouteFile(), Bytes(Kept(true))); },
                 ProjectOutcome::kDone, Kept(true), true},
        ReadCase{
            "ReadOnlyRouteFile",
            [](ProjectStoreTest& t) { t.files.PutFile(t.RouteFile(), Bytes(Kept(false)), true); },
            ProjectOutcome::kDone, Kept(false), true},
        ReadCase{"DeeperThanMaxPath",
                 [](ProjectStoreTest& t) {
                   t.files.PutFile(t.PutProjectIn(kDeepFolder), Bytes(Kept(true)));
                 },
                 ProjectOutcome::kDone, Kept(true), true},
        ReadCase{"NoRouteFileBesideTheProject", nullptr, ProjectOutcome::kDone, std::nullopt,
                 false},
        ReadCase{"ProjectsFolderGone", [](ProjectStoreTest& t) { t.PutProjectIn(u"D:\\Gone\\"); },
                 ProjectOutcome::kDone, std::nullopt, false},
        ReadCase{"ProjectWithoutFile",
                 [](ProjectStoreTest& t) {
                   t.host.name = u"New project";
                   t.host.base.clear();
                 },
                 ProjectOutcome::kDone, std::nullopt, false},
        ReadCase{"RouteFileHeldOpen",
                 [](ProjectStoreTest& t) {
                   t.files.PutFile(t.RouteFile(), Bytes(Kept(true)));
                   t.files.FailNext(Op::kRead, FileFault::kOther, kDenied);
                 },
                 ProjectOutcome::kCannotRead, std::nullopt, true},
        ReadCase{"BadRouteFile",
                 [](ProjectStoreTest& t) {
                   t.files.PutFile(t.RouteFile(), "1\r\n1,100,5,a,0,False,active=1\r\n");
                 },
                 ProjectOutcome::kBadRouteFile, std::nullopt, true},
        ReadCase{"HostFails", [](ProjectStoreTest& t) { t.host.status = kHostBroken; },
                 ProjectOutcome::kHostFailed, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStoreTest, AHostFailureIsPassedOnAsItCame) {
  host.status = kHostBroken;
  EXPECT_EQ(kHostBroken, Read().result.hostStatus);
  EXPECT_EQ(kHostBroken, Save().hostStatus);
}

// What is on disk when the host saves the project, and what that comes to.
struct SaveCase {
  const char* name;
  std::function<void(ProjectStoreTest&)> prepare;
  ProjectOutcome outcome;
  std::optional<std::string> bytesAfter;  // the route file's
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class ProjectSaveTest : public ProjectStoreTest, public ::testing::WithParamInterface<SaveCase> {
 protected:
  void SetUp() override {
    ProjectStoreTest::SetUp();
    state.PluginActive = false;  // a change to save
    ASSERT_TRUE(ProjectNeedsSaving(state));
  }
};

TEST_P(ProjectSaveTest, ReplacesTheRouteFileWholeOrLeavesItAndStillAsks) {
  const SaveCase& c = GetParam();
  if (c.prepare) c.prepare(*this);
  const std::u16string path =
      config::ProjectRouteFilePath(u"show.prj", host.base).value_or(RouteFile());
  EXPECT_EQ(c.outcome, Save().outcome);
  EXPECT_EQ(c.bytesAfter, files.BytesAt(path));
  EXPECT_EQ(c.outcome != ProjectOutcome::kDone, ProjectNeedsSaving(state));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectSaveTest,
    ::testing::Values(
        SaveCase{"NewRouteFile", nullptr, ProjectOutcome::kDone,
                 Bytes({{MakeRoute(3, 9, 100, 0, false)}, false})},
        SaveCase{"Replaced",
                 [](ProjectStoreTest& t) { t.files.PutFile(t.RouteFile(), Bytes(Kept(true))); },
                 ProjectOutcome::kDone, Bytes({{MakeRoute(3, 9, 100, 0, false)}, false})},
        SaveCase{"DeeperThanMaxPath", [](ProjectStoreTest& t) { t.PutProjectIn(kDeepFolder); },
                 ProjectOutcome::kDone, Bytes({{MakeRoute(3, 9, 100, 0, false)}, false})},
        SaveCase{
            "ReadOnly",
            [](ProjectStoreTest& t) { t.files.PutFile(t.RouteFile(), Bytes(Kept(true)), true); },
            ProjectOutcome::kCannotWrite, Bytes(Kept(true))},
        SaveCase{"DiskFull",
                 [](ProjectStoreTest& t) {
                   t.files.PutFile(t.RouteFile(), Bytes(Kept(true)));
                   t.files.FillDisk();
                 },
                 ProjectOutcome::kCannotWrite, Bytes(Kept(true))},
        SaveCase{"ProjectsFolderGone", [](ProjectStoreTest& t) { t.PutProjectIn(u"D:\\Gone\\"); },
                 ProjectOutcome::kCannotWrite, std::nullopt},
        SaveCase{"ProjectWithoutFile",
                 [](ProjectStoreTest& t) {
                   t.host.name = u"New project";
                   t.host.base.clear();
                 },
                 ProjectOutcome::kNoProjectFile, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStoreTest, WhileNotKeptSavingTouchesNoFile) {
  state.Project.Dropped();
  host.status = kHostBroken;
  EXPECT_EQ(ProjectOutcome::kDone, Save().outcome);
  EXPECT_TRUE(files.calls().empty());
}

// "Keep with project" clicked: what is on disk, what the user answers, and
// what the box then shows, the user is told and the disk holds.
struct KeepCase {
  const char* name;
  bool checked;  // how the click left the box
  std::function<void(ProjectStoreTest&)> prepare;
  bool answer;  // to the question before the file is deleted
  bool checkedAfter;
  std::u16string message;  // empty: none
  std::optional<std::string> bytesAfter;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepClickTest : public ProjectStoreTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepClickTest, ShowsTheBoxAsTheDiskIsAndSaysWhy) {
  const KeepCase& c = GetParam();
  files.PutFile(RouteFile(), Bytes(Kept(true)));
  if (c.prepare) c.prepare(*this);
  const config::KeepClick click = Click(c.checked, c.answer);
  EXPECT_EQ(c.checkedAfter, click.checked);
  EXPECT_EQ(c.checkedAfter, state.Project.on());
  EXPECT_EQ(c.message, click.message);
  EXPECT_EQ(c.bytesAfter, files.BytesAt(RouteFile()));
  const bool asked = !c.checked && !host.base.empty();
  EXPECT_EQ(asked ? std::vector<std::u16string>{StopKeepingQuestion(RouteFile())}
                  : std::vector<std::u16string>{},
            questions);
}

const std::string kNowKept = Bytes({{MakeRoute(3, 9, 100, 0, false)}, true});

INSTANTIATE_TEST_SUITE_P(
    Clicks, KeepClickTest,
    ::testing::Values(
        KeepCase{"TickedWritesAtOnce", true, [](ProjectStoreTest& t) { t.state.Project.Dropped(); },
                 true, true, u"", kNowKept},
        KeepCase{
            "TickedOnAReadOnlyFile", true,
            [](ProjectStoreTest& t) {
              t.state.Project.Dropped();
              t.files.PutFile(t.RouteFile(), Bytes(Kept(true)), true);
            },
            true, false,
            KeepingFailedMessage(kFolder + u"show.dmxChannelTandrel", u"the file is read-only"),
            Bytes(Kept(true))},
        KeepCase{"TickedOnAFullDisk", true,
                 [](ProjectStoreTest& t) {
                   t.state.Project.Dropped();
                   t.files.FillDisk();
                 },
                 true, false,
                 KeepingFailedMessage(kFolder + u"show.dmxChannelTandrel", FakeFilePort::kDiskFull),
                 Bytes(Kept(true))},
        KeepCase{"TickedWithoutProjectFile", true,
                 [](ProjectStoreTest& t) {
                   t.state.Project.Dropped();
                   t.host.base.clear();
                 },
                 true, false,
                 u"This project has not been saved yet, so there is no place to keep its routes. "
                 u"Save the project in the host first, then tick \"Keep with project\" again.",
                 Bytes(Kept(true))},
        KeepCase{"TickedWhileTheHostFails", true,
                 [](ProjectStoreTest& t) {
                   t.state.Project.Dropped();
                   t.host.status = kHostBroken;
                 },
                 true, false,
                 u"The host's project could not be read, so the routes cannot be kept with it.",
                 Bytes(Kept(true))},
        KeepCase{"UntickedAndConfirmed", false, nullptr, true, false, u"", std::nullopt},
        KeepCase{"UntickedAndDeclined", false, nullptr, false, true, u"", Bytes(Kept(true))},
        KeepCase{"UntickedWhileSomeoneElseDeletesIt", false,
                 [](ProjectStoreTest& t) {
                   t.whileAsked = [&t](FakeFilePort& f) { f.Remove(t.RouteFile()); };
                 },
                 true, false, u"", std::nullopt},
        KeepCase{
            "UntickedOnAReadOnlyFile", false,
            [](ProjectStoreTest& t) { t.files.PutFile(t.RouteFile(), Bytes(Kept(true)), true); },
            true, true,
            DeletingFailedMessage(kFolder + u"show.dmxChannelTandrel", u"the file is read-only"),
            Bytes(Kept(true))},
        KeepCase{
            "UntickedOnAFileHeldOpen", false,
            [](ProjectStoreTest& t) { t.files.FailNext(Op::kRemove, FileFault::kOther, kDenied); },
            true, true, DeletingFailedMessage(kFolder + u"show.dmxChannelTandrel", kDenied),
            Bytes(Kept(true))},
        KeepCase{"UntickedInANewProject", false,
                 [](ProjectStoreTest& t) {
                   t.host.name = u"New project";
                   t.host.base.clear();
                 },
                 true, false, u"", Bytes(Kept(true))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
