// Tests of route files on disk through a file port that fails on demand:
// "Save" and "Load" of the configuration window, and the deletion the
// project's route file shares. What each tells the user, what is left on
// disk, and that a read-only file is never replaced or deleted though the
// port itself would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "config/RouteFileStore.h"
#include "mirror/RouteLabel.h"
#include "tests/native/FakeFilePort.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel::testing {
namespace {

using config::FileFault;
using Op = FakeFilePort::Op;

const std::u16string kFolder = u"C:\\Shows\\";
const std::u16string kFile = kFolder + u"rig.dmxChannelTandrel";
// A folder whose path, with the file's name, is longer than MAX_PATH.
const std::u16string kDeepFolder = u"C:\\" + std::u16string(120, u'a') + u"\\" +
                                   std::u16string(120, u'b') + u"\\" + std::u16string(40, u'c') +
                                   u"\\";
const std::u16string kDeepFile = kDeepFolder + u"rig.dmxChannelTandrel";
constexpr char kOldBytes[] = "0\r\n9,100,10,old,0,False\r\n";
constexpr char16_t kDenied[] = u"Access is denied";

std::vector<RouteEntry> TwoRoutes() {
  return {MakeRoute(1, 5, 100, 0, false), MakeRoute(2, 7, 50, -20, true)};
}

std::string TwoRoutesBytes() { return config::WriteRouteFile(TwoRoutes(), config::Latin1Codec()); }

// What the files hold before "Save", what it says, and what the file holds
// after it (none: no file).
struct SaveCase {
  const char* name;
  std::u16string path;
  std::function<void(FakeFilePort&)> prepare;
  std::u16string message;
  std::optional<std::string> bytesAfter;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveRoutesTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveRoutesTest, SaysWhatHappenedAndLeavesTheFileWholeEitherWay) {
  const SaveCase& c = GetParam();
  FakeFilePort files;
  files.MakeFolder(kFolder);
  files.MakeFolder(kDeepFolder);
  if (c.prepare) c.prepare(files);
  EXPECT_EQ(c.message, config::SaveRoutes(files, c.path, TwoRoutes(), config::Latin1Codec()));
  EXPECT_EQ(c.bytesAfter, files.BytesAt(c.path));
  for (const FakeFilePort::Call& call : files.calls()) EXPECT_EQ(c.path, call.path);
}

std::u16string NotSaved(const std::u16string& path, std::u16string_view why) {
  return u"The routes were not saved to " + path + u": " + std::u16string(why) +
         u". The file there, if any, is unchanged.";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveRoutesTest,
    ::testing::Values(
        SaveCase{"NewFile", kFile, nullptr, u"Settings saved", TwoRoutesBytes()},
        SaveCase{"Replaced", kFile, [](FakeFilePort& f) { f.PutFile(kFile, kOldBytes); },
                 u"Settings saved", TwoRoutesBytes()},
        SaveCase{"DeeperThanMaxPath", kDeepFile, nullptr, u"Settings saved", TwoRoutesBytes()},
        SaveCase{"ReadOnlyFile", kFile, [](FakeFilePort& f) { f.PutFile(kFile, kOldBytes, true); },
                 NotSaved(kFile, u"the file is read-only"), kOldBytes},
        SaveCase{"MissingFolder", u"D:\\Gone\\rig.dmxChannelTandrel", nullptr,
                 NotSaved(u"D:\\Gone\\rig.dmxChannelTandrel", FakeFilePort::kPathNotFound),
                 std::nullopt},
        SaveCase{"DiskFull", kFile,
                 [](FakeFilePort& f) {
                   f.PutFile(kFile, kOldBytes);
                   f.FillDisk();
                 },
                 NotSaved(kFile, FakeFilePort::kDiskFull), kOldBytes},
        // Whether it is read-only cannot be told: it is not replaced.
        SaveCase{"CannotLook", kFile,
                 [](FakeFilePort& f) {
                   f.PutFile(kFile, kOldBytes, true);
                   f.FailNext(Op::kLook, FileFault::kOther, kDenied);
                 },
                 NotSaved(kFile, kDenied), kOldBytes},
        // Deleted by someone else after the look: written anew.
        SaveCase{"FileGoneBeforeTheWrite", kFile,
                 [](FakeFilePort& f) {
                   f.PutFile(kFile, kOldBytes);
                   f.BeforeNext(Op::kWrite, [](FakeFilePort& g) { g.Remove(kFile); });
                 },
                 u"Settings saved", TwoRoutesBytes()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRoutesTest, RoutesNoFileHoldsAreNotWrittenAsAnEmptyFile) {
  FakeFilePort files;
  files.MakeFolder(kFolder);
  files.PutFile(kFile, kOldBytes);
  EXPECT_EQ(NotSaved(kFile, u"there are too many routes"),
            config::SaveRoutes(files, kFile, {}, config::Latin1Codec()));
  EXPECT_EQ(kOldBytes, files.BytesAt(kFile));
}

// "Save" as the window runs it: asked only when a file is there; No writes
// and says nothing; Yes goes on as SaveRoutes does.
TEST(SaveRoutesTest, AsksBeforeReplacingAFileAndNoWritesNothing) {
  const std::u16string question = kFile + u" already exists.\n\nDo you want to replace it?";
  struct Case {
    const char* name;
    bool fileThere;
    bool readOnly;
    bool yes;
    bool asked;
    config::SaveAnswer answer;
    std::optional<std::string> bytesAfter;
  };
  const Case cases[] = {
      {"no file: not asked",
       false,
       false,
       false,
       false,
       {true, u"Settings saved"},
       TwoRoutesBytes()},
      {"a file, Yes", true, false, true, true, {true, u"Settings saved"}, TwoRoutesBytes()},
      {"a file, No", true, false, false, true, {false, u""}, kOldBytes},
      {"a read-only file, Yes",
       true,
       true,
       true,
       true,
       {false, NotSaved(kFile, u"the file is read-only")},
       kOldBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFilePort files;
    files.MakeFolder(kFolder);
    if (c.fileThere) files.PutFile(kFile, kOldBytes, c.readOnly);
    std::vector<std::u16string> asked;
    const config::SaveAnswer answer = config::SaveRoutesAsking(
        files, kFile, TwoRoutes(), config::Latin1Codec(), [&](const std::u16string& text) {
          asked.push_back(text);
          return c.yes;
        });
    EXPECT_EQ(c.asked ? std::vector<std::u16string>{question} : std::vector<std::u16string>{},
              asked);
    EXPECT_EQ(c.answer.saved, answer.saved);
    EXPECT_EQ(c.answer.message, answer.message);
    EXPECT_EQ(c.bytesAfter, files.BytesAt(kFile));
  }
}

struct LoadCase {
  const char* name;
  std::u16string path;
  std::function<void(FakeFilePort&)> prepare;
  std::optional<std::vector<RouteEntry>> routes;
  std::u16string message;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadRoutesTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRoutesTest, GivesEveryRouteOrNoneAndSaysWhy) {
  const LoadCase& c = GetParam();
  FakeFilePort files;
  files.MakeFolder(kFolder);
  files.MakeFolder(kDeepFolder);
  if (c.prepare) c.prepare(files);
  const config::LoadedRoutes loaded = config::LoadRoutes(files, c.path, config::Latin1Codec());
  EXPECT_EQ(c.routes, loaded.routes);
  EXPECT_EQ(c.message, loaded.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRoutesTest,
    ::testing::Values(
        LoadCase{"Good", kFile, [](FakeFilePort& f) { f.PutFile(kFile, TwoRoutesBytes()); },
                 TwoRoutes(), u""},
        LoadCase{"ReadOnly", kFile,
                 [](FakeFilePort& f) { f.PutFile(kFile, TwoRoutesBytes(), true); }, TwoRoutes(),
                 u""},
        LoadCase{"DeeperThanMaxPath", kDeepFile,
                 [](FakeFilePort& f) { f.PutFile(kDeepFile, TwoRoutesBytes()); }, TwoRoutes(), u""},
        LoadCase{"ProjectsFileWithItsSwitch", kFile,
                 [](FakeFilePort& f) {
                   f.PutFile(kFile, "0\r\n1,100,5,1 --> (Ch5 * 100%) + 0,0,False,active=1\r\n");
                 },
                 std::vector<RouteEntry>{MakeRoute(1, 5, 100, 0, false)}, u""},
        LoadCase{"Missing", kFile, nullptr, std::nullopt,
                 u"The routes were not loaded from " + kFile +
                     u": The system cannot find the file specified."},
        LoadCase{"HeldOpen", kFile,
                 [](FakeFilePort& f) {
                   f.PutFile(kFile, TwoRoutesBytes());
                   f.FailNext(Op::kRead, FileFault::kOther, kDenied);
                 },
                 std::nullopt,
                 u"The routes were not loaded from " + kFile + u": " + kDenied + u"."},
        LoadCase{
            "Bad", kFile,
            [](FakeFilePort& f) { f.PutFile(kFile, "1\r\n1,100,5,a,0,False\r\n\r\n"); },
            std::nullopt,
            u"The routes were not loaded: line 3 of " + kFile + u": the route line is empty."}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
  const char* name;
  std::function<void(FakeFilePort&)> prepare;
  std::u16string why;  // empty: deleted, or nothing to delete
  bool fileAfter;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteRouteFileTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteRouteFileTest, DeletesAWritableFileOnly) {
  const DeleteCase& c = GetParam();
  FakeFilePort files;
  files.MakeFolder(kFolder);
  if (c.prepare) c.prepare(files);
  const config::FileResult deleted = config::DeleteRouteFile(files, kFile);
  EXPECT_EQ(c.why.empty(), deleted.ok());
  EXPECT_EQ(c.why, deleted.why);
  EXPECT_EQ(c.fileAfter, files.BytesAt(kFile).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeleteRouteFileTest,
    ::testing::Values(
        DeleteCase{"Writable", [](FakeFilePort& f) { f.PutFile(kFile, kOldBytes); }, u"", false},
        DeleteCase{"NotThere", nullptr, u"", false},
        DeleteCase{"ReadOnly", [](FakeFilePort& f) { f.PutFile(kFile, kOldBytes, true); },
                   u"the file is read-only", true},
        DeleteCase{"GoneBeforeTheRemoval",
                   [](FakeFilePort& f) {
                     f.PutFile(kFile, kOldBytes);
                     f.BeforeNext(Op::kRemove, [](FakeFilePort& g) { g.Remove(kFile); });
                   },
                   u"", false},
        DeleteCase{"HeldOpen",
                   [](FakeFilePort& f) {
                     f.PutFile(kFile, kOldBytes);
                     f.FailNext(Op::kRemove, FileFault::kOther, kDenied);
                   },
                   kDenied, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
