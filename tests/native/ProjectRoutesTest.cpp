// Tests of the routes kept with the host's project: the route file's name
// from the project's, the switch kept in a field the plain reader ignores,
// and what loading, clearing and changes do to the shared state and to the
// host's question whether to save.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/ProjectRouteFile.h"
#include "config/RouteFile.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteLabel.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestTexts.h"

namespace tandrel {
namespace {

using config::Latin1Codec;

constexpr int32_t kChannels = 512;

struct PathCase {
  const char* name;
  std::u16string projectName;
  std::u16string baseFilename;
  std::optional<std::u16string> expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ProjectRouteFilePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProjectRouteFilePathTest, BesideTheProjectNamedAfterIt) {
  const PathCase& c = GetParam();
  EXPECT_EQ(c.expected, config::ProjectRouteFilePath(c.projectName, c.baseFilename));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectRouteFilePathTest,
    ::testing::Values(PathCase{"ExtensionReplaced", u"show.prj", u"C:\\Shows\\show.prj",
                               u"C:\\Shows\\show.dmxChannelTandrel"},
                      PathCase{"OnlyTheLastExtension", u"spring.2026.prj", u"D:\\spring.2026.prj",
                               u"D:\\spring.2026.dmxChannelTandrel"},
                      PathCase{"NoExtensionGetsOne", u"demo", u"C:\\Shows\\demo",
                               u"C:\\Shows\\demo.dmxChannelTandrel"},
                      PathCase{"LeadingDotIsNoExtension", u".show", u"C:\\Shows\\.show",
                               u"C:\\Shows\\.show.dmxChannelTandrel"},
                      PathCase{"DotInAFolderOfTheName", u"v1.0\\show", u"C:\\v1.0\\show",
                               u"C:\\v1.0\\show.dmxChannelTandrel"},
                      PathCase{"NewProjectWithoutFile", u"New project", u"", std::nullopt},
                      PathCase{"NoName", u"", u"C:\\Shows\\show.prj", std::nullopt},
                      PathCase{"BaseNotEndingWithName", u"show.prj", u"C:\\Shows\\other.prj",
                               std::nullopt},
                      PathCase{"NoFolder", u"show.prj", u"show.prj", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<RouteEntry> TwoRoutes() {
  return {MakeRoute(1, 5, 100, 0, false), MakeRoute(2, 7, 50, -20, true)};
}

TEST(ProjectRouteFileTest, MirroringOffIsAnOrdinaryRouteFileByteForByte) {
  const Latin1Codec codec;
  EXPECT_EQ(config::WriteRouteFile(TwoRoutes(), codec),
            config::WriteProjectRouteFile({TwoRoutes(), false}, codec));
}

TEST(ProjectRouteFileTest, MirroringOnIsOneFieldAfterTheSixthOfTheFirstRoute) {
  const Latin1Codec codec;
  const std::string bytes = config::WriteProjectRouteFile({TwoRoutes(), true}, codec);
  EXPECT_EQ(
      "1\r\n"
      "1,100,5,1 --> (Ch5 * 100%) + 0,0,False,active=1\r\n"
      "2,50,7,2 --> (Ch7 * 50%) - 20 INV,-20,True\r\n",
      bytes);
  // "Load" and tandrel-routes, which take the switch's field, get the same
  // routes from it; a reader of six fields ignores it.
  bool ignored = false;
  const config::ExtraField field = config::MirroringField(ignored);
  const config::ReadResult plain = config::ReadRouteFile(bytes, codec, std::span(&field, 1));
  ASSERT_FALSE(plain.failure);
  EXPECT_EQ(TwoRoutes(), plain.routes);
}

TEST(ProjectRouteFileTest, WritesAndReadsBackRoutesAndSwitch) {
  const Latin1Codec codec;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "mirroring on" : "mirroring off");
    KeptRoutes kept;
    ASSERT_FALSE(config::ReadProjectRouteFile(
        config::WriteProjectRouteFile({TwoRoutes(), on}, codec), codec, kept));
    EXPECT_EQ(TwoRoutes(), kept.routes);
    EXPECT_EQ(on, kept.mirroringOn);
  }
}

struct SwitchFieldCase {
  const char* name;
  std::string bytes;
  bool mirroringOn;
};

void PrintTo(const SwitchFieldCase& c, std::ostream* os) { *os << c.name; }

class ProjectSwitchFieldTest : public ::testing::TestWithParam<SwitchFieldCase> {};

TEST_P(ProjectSwitchFieldTest, OnlyActiveOneAfterTheSixthFieldOfTheFirstRoute) {
  const SwitchFieldCase& c = GetParam();
  KeptRoutes kept;
  const std::optional<config::ReadFailure> failure =
      config::ReadProjectRouteFile(c.bytes, Latin1Codec(), kept);
  ASSERT_FALSE(failure) << failure->reason;
  EXPECT_EQ(c.mirroringOn, kept.mirroringOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectSwitchFieldTest,
    ::testing::Values(
        SwitchFieldCase{"AmongOtherExtras",
                        "0\r\n1,100,2,a,0,False,low=3,active=1,curve=square\r\n", true},
        SwitchFieldCase{"LineFeedsOnly", "0\n1,100,2,a,0,False,active=1\n", true},
        SwitchFieldCase{"LastLineWithoutEnd", "0\r\n1,100,2,a,0,False,active=1", true},
        SwitchFieldCase{"Off", "0\r\n1,100,2,a,0,False,active=0\r\n", false},
        SwitchFieldCase{"OnALaterRouteOnly",
                        "1\r\n1,100,2,a,0,False\r\n3,100,4,b,0,False,active=1\r\n", false},
        SwitchFieldCase{"AsALabel", "0\r\n1,100,2,active=1,0,False\r\n", false},
        SwitchFieldCase{"FourFields", "0\r\n1,100,2,a\r\n", false},
        SwitchFieldCase{"AfterTheLastRoute",
                        "0\r\n1,100,2,a,0,False\r\n1,1,1,a,0,False,active=1\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectRouteFileTest, ABadLineRefusesTheWholeFile) {
  KeptRoutes kept{{MakeRoute(9, 10, 100, 0, false)}, false};
  const KeptRoutes before = kept;
  const std::optional<config::ReadFailure> failure = config::ReadProjectRouteFile(
      "1\r\n1,100,2,a,0,False,active=1\r\n3,x,4,b,0,False\r\n", Latin1Codec(), kept);
  ASSERT_TRUE(failure);
  EXPECT_EQ(3, failure->line);
  EXPECT_EQ(before, kept) << "nothing taken from a bad file";
}

// The shared state as the configuration window leaves it: two routes listed
// and synchronised.
class ProjectStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.ConfigurationCreated(kChannels);
    state.routes()->Assign({a, b});
    SynchroniseWithList(state, {a.Label, b.Label});
  }

  PluginState state;
  const RouteEntry a = MakeRoute(1, 2, 100, 0, false);
  const RouteEntry b = MakeRoute(3, 4, 50, -5, true);
  const RouteEntry c = MakeRoute(5, 6, 200, 10, false);
};

TEST_F(ProjectStateTest, WhileNotKeptNothingAsksToBeSaved) {
  state.PluginActive = true;
  SynchroniseWithList(state, {a.Label});
  EXPECT_FALSE(state.Project.on());
  EXPECT_FALSE(ProjectNeedsSaving(state));
}

struct ChangeCase {
  const char* name;
  void (*change)(PluginState& state, const RouteEntry& a, const RouteEntry& b, const RouteEntry& c);
  bool needsSaving;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ProjectChangeTest : public ProjectStateTest,
                          public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ProjectChangeTest, AsksToBeSavedExactlyWhenRoutesOrSwitchDifferFromTheFile) {
  state.Project.Stored(RoutesToKeep(state));
  ASSERT_FALSE(ProjectNeedsSaving(state)) << "just saved";
  GetParam().change(state, a, b, c);
  EXPECT_EQ(GetParam().needsSaving, ProjectNeedsSaving(state));
  state.Project.Stored(RoutesToKeep(state));
  EXPECT_FALSE(ProjectNeedsSaving(state)) << "saved again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectChangeTest,
    ::testing::Values(
        ChangeCase{
            "RouteAdded",
            [](PluginState& s, const RouteEntry& a, const RouteEntry& b, const RouteEntry& c) {
              s.routes()->Append(c);
              SynchroniseWithList(s, {a.Label, b.Label, c.Label});
            },
            true},
        ChangeCase{"RouteModified",
                   [](PluginState& s, const RouteEntry& a, const RouteEntry&, const RouteEntry& c) {
                     s.routes()->Replace(1, c);
                     SynchroniseWithList(s, {a.Label, c.Label});
                   },
                   true},
        ChangeCase{"RouteRemoved",
                   [](PluginState& s, const RouteEntry&, const RouteEntry& b, const RouteEntry&) {
                     SynchroniseWithList(s, {b.Label});
                   },
                   true},
        ChangeCase{"EveryRouteRemoved",
                   [](PluginState& s, const RouteEntry&, const RouteEntry&, const RouteEntry&) {
                     SynchroniseWithList(s, {});
                   },
                   true},
        ChangeCase{"FileLoaded",
                   [](PluginState& s, const RouteEntry&, const RouteEntry&, const RouteEntry& c) {
                     s.RoutesLoaded({c});
                   },
                   true},
        ChangeCase{"SwitchClicked",
                   [](PluginState& s, const RouteEntry&, const RouteEntry&, const RouteEntry&) {
                     s.PluginActive = true;
                   },
                   true},
        ChangeCase{"OkPressedWithoutChange",
                   [](PluginState& s, const RouteEntry& a, const RouteEntry& b, const RouteEntry&) {
                     SynchroniseWithList(s, {a.Label, b.Label});
                   },
                   false},
        ChangeCase{"SwitchClickedTwice",
                   [](PluginState& s, const RouteEntry&, const RouteEntry&, const RouteEntry&) {
                     s.PluginActive = true;
                     s.PluginActive = false;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStateTest, TurningKeepingOffForgetsTheFile) {
  state.Project.Stored(RoutesToKeep(state));
  state.PluginActive = true;
  state.Project.Dropped();
  EXPECT_FALSE(state.Project.on());
  EXPECT_FALSE(ProjectNeedsSaving(state));
}

TEST_F(ProjectStateTest, LoadingReplacesRoutesListAndSwitchAndKeepsThem) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "mirroring on in the file" : "mirroring off in the file");
    SetUp();
    state.PluginActive = !on;
    state.EditIndex = 1;
    const ProjectRoutesShown shown = LoadProjectRoutes(state, {{c, a}, on});
    EXPECT_EQ((std::vector<std::u16string>{c.Label, a.Label}), shown.lines);
    EXPECT_EQ((SwitchUpdate{.enabled = true, .uncheck = false}), shown.update);
    EXPECT_EQ(on, shown.checked);
    EXPECT_EQ(on, state.PluginActive);
    EXPECT_TRUE(state.RoutesConfigured);
    EXPECT_EQ((std::vector<RouteEntry>{c, a}), state.table()->entries());
    EXPECT_EQ(kEditedRouteRemoved, state.EditIndex) << "the route being modified is gone";
    EXPECT_TRUE(state.Project.on());
    EXPECT_FALSE(ProjectNeedsSaving(state)) << "just loaded";
  }
}

TEST_F(ProjectStateTest, AProjectWithoutRoutesLoadsAsAnEmptyListWithMirroringOff) {
  state.PluginActive = true;
  const ProjectRoutesShown shown = LoadProjectRoutes(state, {{RouteEntry{}}, true});
  EXPECT_TRUE(shown.lines.empty());
  EXPECT_EQ((SwitchUpdate{.enabled = false, .uncheck = true}), shown.update);
  EXPECT_FALSE(shown.checked);
  EXPECT_FALSE(state.PluginActive);
  EXPECT_EQ(std::vector<RouteEntry>{RouteEntry{}}, state.table()->entries());
  EXPECT_FALSE(ProjectNeedsSaving(state));
}

TEST_F(ProjectStateTest, ClearingEmptiesRoutesSwitchesOffAndHoldsThatAsSaved) {
  state.PluginActive = true;
  state.Project.Stored(RoutesToKeep(state));
  const ProjectRoutesShown shown = ClearProjectRoutes(state);
  EXPECT_TRUE(shown.lines.empty());
  EXPECT_EQ((SwitchUpdate{.enabled = false, .uncheck = true}), shown.update);
  EXPECT_FALSE(state.PluginActive);
  EXPECT_FALSE(state.RoutesConfigured);
  EXPECT_TRUE(HoldsNoRoutes(state.table()->entries()));
  EXPECT_TRUE(state.Project.on()) << "the new project keeps its routes too";
  EXPECT_FALSE(ProjectNeedsSaving(state));
}

TEST(ProjectMessagesTest, NameTheFile) {
  const std::u16string path = u"C:\\Shows\\show.dmxChannelTandrel";
  for (const std::u16string& text :
       {StopKeepingQuestion(path), KeepingFailedMessage(path, u"Access denied"),
        DeletingFailedMessage(path, u"Access denied")}) {
    EXPECT_NE(std::u16string::npos, text.find(path));
  }
}

}  // namespace
}  // namespace tandrel
