// Tests of the tandrel-routes command line, run in-process through
// RunRoutesTool: a table of route files with the findings and exit code each
// gives, simulate's printout for the example file and for a loop, bad input of
// every kind (one line on standard error, exit code 2), help and version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/routes/RoutesTool.h"

namespace tandrel::routes {
namespace {

namespace fs = std::filesystem;

const fs::path kFiles = TANDREL_ROUTES_FILES;        // tests/routes/files
const fs::path kExpected = TANDREL_ROUTES_EXPECTED;  // tests/routes/expected
const fs::path kExamples = TANDREL_EXAMPLES;         // examples

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the tool in folder (so the file names it prints are the short ones).
Outcome RunTool(const std::vector<std::string>& args, const fs::path& folder = kFiles) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.code = RunRoutesTool(args, out, err);
  fs::current_path(before);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "missing " << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A scratch file, removed again at the end of the test.
class ScratchFile {
 public:
  ScratchFile(const std::string& name, const std::string& bytes)
      : path_(fs::temp_directory_path() / ("tandrel-routes-test-" + name)) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

bool IsOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1 &&
         text.find('\r') == std::string::npos;
}

// ---------------------------------------------------------------------------
// check: files -> findings and exit codes.

struct CheckCase {
  std::string file;
  std::vector<std::string> options;
  std::string findings;  // standard output, the summary line included
  int code;
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.file; }

class CheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTable, ListsTheFindingsAndExitsWithTheirCode) {
  const CheckCase& c = GetParam();
  std::vector<std::string> args{"check", c.file};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const Outcome outcome = RunTool(args);
  EXPECT_EQ(outcome.out, c.findings);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckTable,
    ::testing::Values(
        CheckCase{"loops.dmxChannelTandrel",
                  {},
                  "line 2, 3, 4: loop 1 -> 2 -> 3 -> 1\n"
                  "line 6: loop 4 -> 4\n"
                  "loops.dmxChannelTandrel: 5 routes, 2 findings\n",
                  1},
        CheckCase{"contested.dmxChannelTandrel",
                  {},
                  "line 2, 3: channel 9 is the target of 2 routes, all from channel 5; the later "
                  "one (line 3) wins "
                  "at run time\n"
                  "line 4, 5: channel 20 is the target of 2 routes from channels 7, 8; at run time "
                  "the later one "
                  "wins: the route whose source changed last\n"
                  "contested.dmxChannelTandrel: 4 routes, 2 findings\n",
                  1},
        CheckCase{"ranges.dmxChannelTandrel",
                  {"--channels", "16"},
                  "line 2: target channel 17 is outside the host's channels 1..16\n"
                  "line 3: source channel 0 is outside the host's channels 1..16\n"
                  "line 4: scale 201% is outside the route editor's 0..200%; the editor will not "
                  "open this route\n"
                  "line 5: offset -129 is outside the route editor's -128..128; the editor will "
                  "not open this "
                  "route\n"
                  "line 6: scale -1% is outside the route editor's 0..200%; the editor will not "
                  "open this route\n"
                  "line 6: offset 129 is outside the route editor's -128..128; the editor will not "
                  "open this route\n"
                  "ranges.dmxChannelTandrel: 5 routes, 6 findings\n",
                  1},
        // With the default 512 channels only channel 0 is outside.
        CheckCase{"ranges.dmxChannelTandrel",
                  {"--channels=512"},
                  "line 3: source channel 0 is outside the host's channels 1..512\n"
                  "line 4: scale 201% is outside the route editor's 0..200%; the editor will not "
                  "open this route\n"
                  "line 5: offset -129 is outside the route editor's -128..128; the editor will "
                  "not open this "
                  "route\n"
                  "line 6: scale -1% is outside the route editor's 0..200%; the editor will not "
                  "open this route\n"
                  "line 6: offset 129 is outside the route editor's -128..128; the editor will not "
                  "open this route\n"
                  "ranges.dmxChannelTandrel: 5 routes, 5 findings\n",
                  1},
        CheckCase{
            "labels.dmxChannelTandrel",
            {},
            "line 2, 3: the label \"1 --> (Ch2 * 100%) + 0\" is repeated on 2 routes\n"
            "line 3: the label \"1 --> (Ch2 * 100%) + 0\" does not say what the route does; the "
            "route editor "
            "would write \"3 --> (Ch4 * 100%) + 0\"\n"
            "line 4: the label is empty; the route editor would write \"5 --> (Ch6 * 100%) + 0\"\n"
            "line 5: the label \"B\xc3\xbchne links\" does not say what the route does; the route "
            "editor would "
            "write \"7 --> (Ch8 * 100%) + 0\"\n"
            "labels.dmxChannelTandrel: 4 routes, 4 findings\n",
            1},
        // Chains are for information: no findings, exit code 0.
        CheckCase{"chain.dmxChannelTandrel",
                  {"--channels", "20"},
                  "line 2, 14: channel 2 is the target of 2 routes from channels 1, 20; at run "
                  "time the later one "
                  "wins: the route whose source changed last\n"
                  "line 2, 3, 4, 5, 6, 7, 8, 9, ..., 13: chain 1 -> 2 -> 3 -> 4 -> 5 -> 6 -> 7 -> "
                  "8 -> 9 -> ... -> "
                  "13, 12 routes (for information)\n"
                  "line 14, 3, 4, 5, 6, 7, 8, 9, ..., 13: chain 20 -> 2 -> 3 -> 4 -> 5 -> 6 -> 7 "
                  "-> 8 -> 9 -> ... -> "
                  "13, 12 routes (for information)\n"
                  "chain.dmxChannelTandrel: 13 routes, 1 finding (2 notes for information)\n",
                  1}));

TEST(RoutesToolTest, TheExampleFileHasNoFindings) {
  const Outcome outcome = RunTool({"check", "stage.dmxChannelTandrel"}, kExamples);
  EXPECT_EQ(outcome.out, FileText(kExpected / "stage_check.txt"));
  EXPECT_EQ(outcome.code, kExitClean);
}

TEST(RoutesToolTest, AChainAloneIsNoFinding) {
  const ScratchFile file(
      "chain",
      "1\r\n1,100,2,1 --> (Ch2 * 100%) + 0,0,False\r\n2,100,3,2 --> (Ch3 * 100%) + 0,0,False\r\n");
  const Outcome outcome = RunTool({"check", file.path()});
  EXPECT_EQ(outcome.code, kExitClean);
  EXPECT_NE(outcome.out.find("line 2, 3: chain 1 -> 2 -> 3, 2 routes (for information)\n"),
            std::string::npos);
  EXPECT_NE(outcome.out.find(": 2 routes, no findings (1 note for information)\n"),
            std::string::npos);
}

// ---------------------------------------------------------------------------
// simulate

TEST(RoutesToolTest, SimulatesTheExampleFileThroughTheEngine) {
  const Outcome outcome = RunTool(
      {"simulate", "stage.dmxChannelTandrel", "5=200", "7=100", "1=255", "9=17"}, kExamples);
  EXPECT_EQ(outcome.out, FileText(kExpected / "stage_simulate.txt"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.code, kExitClean);
}

TEST(RoutesToolTest, SimulatesALoopOnceAround) {
  const Outcome outcome = RunTool({"simulate", "loops.dmxChannelTandrel", "1=200", "4=9"});
  EXPECT_EQ(outcome.out,
            "5 routes from loops.dmxChannelTandrel, host of 512 channels, mirroring on\n"
            "report 1 = 200\n"
            "  UserInteraction()\n"
            "  SetChannel(2, 200)\n"
            "    report 2 = 200\n"
            "      UserInteraction()\n"
            "      SetChannel(3, 200)\n"
            "        report 3 = 200\n"
            "          UserInteraction()\n"
            "          SetChannel(1, 100)\n"
            "            report 1 = 100\n"
            "              UserInteraction()\n"
            "              (the engine follows no route from 1 within this report)\n"
            "report 4 = 9\n"
            "  UserInteraction()\n"
            "  SetChannel(4, 9)\n"
            "    report 4 = 9\n"
            "      UserInteraction()\n"
            "      (the engine follows no route from 4 within this report)\n"
            "channels changed (all started at 0):\n"
            "  1 = 100\n"
            "  2 = 200\n"
            "  3 = 200\n"
            "  4 = 9\n");
  EXPECT_EQ(outcome.code, kExitClean);
}

TEST(RoutesToolTest, SimulateTakesTheChannelCount) {
  // Channel 17 is outside a host of 16 channels: the host ignores it.
  const Outcome outcome =
      RunTool({"simulate", "--channels", "16", "ranges.dmxChannelTandrel", "1=5"});
  EXPECT_NE(outcome.out.find(
                "  SetChannel(17, 5)\n    channel outside 1..16: ignored, nothing reported back\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(outcome.code, kExitClean);
}

// ---------------------------------------------------------------------------
// graph (its dot text is parsed back in RouteDrawingTest)

TEST(RoutesToolTest, GraphPrintsDot) {
  const Outcome outcome = RunTool({"graph", "loops.dmxChannelTandrel"});
  EXPECT_EQ(outcome.code, kExitClean);
  EXPECT_EQ(outcome.out.find("// tandrel-routes graph"), 0u);
  EXPECT_NE(outcome.out.find("label=\"loops.dmxChannelTandrel\";"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Bad input: one line on standard error, exit code 2, nothing on standard output.

struct BadCase {
  std::string name;
  std::vector<std::string> args;
  std::string
      error;  // the standard error line without its line end, or its start when it ends in "*"
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, SaysWhyInOneLineAndExitsWith2) {
  const BadCase& c = GetParam();
  const Outcome outcome = RunTool(c.args);
  EXPECT_EQ(outcome.code, kExitFailed);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(IsOneLine(outcome.err)) << outcome.err;
  if (c.error.ends_with("*")) {
    EXPECT_EQ(outcome.err.substr(0, c.error.size() - 1), c.error.substr(0, c.error.size() - 1));
  } else {
    EXPECT_EQ(outcome.err, c.error + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadInput,
    ::testing::Values(
        BadCase{"NoCommand", {}, "tandrel-routes: which command? (see tandrel-routes --help)"},
        BadCase{"UnknownCommand",
                {"lint", "x"},
                "tandrel-routes: unknown command \"lint\" (see tandrel-routes --help)"},
        BadCase{"NoFile",
                {"check"},
                "tandrel-routes check: which route file? (FILE is missing) (see tandrel-routes "
                "check --help)"},
        BadCase{"TwoFiles",
                {"graph", "a", "b"},
                "tandrel-routes graph: one route file only; \"b\" is one too many (see "
                "tandrel-routes graph --help)"},
        BadCase{
            "UnknownOption",
            {"check", "loops.dmxChannelTandrel", "--fast"},
            "tandrel-routes check: unknown option \"--fast\" (see tandrel-routes check --help)"},
        BadCase{"ChannelsNotANumber",
                {"check", "loops.dmxChannelTandrel", "--channels", "many"},
                "tandrel-routes check: --channels wants a whole number from 1 to 32767, not "
                "\"many\" (see "
                "tandrel-routes check --help)"},
        BadCase{"ChannelsTooMany",
                {"check", "loops.dmxChannelTandrel", "--channels=40000"},
                "tandrel-routes check: --channels wants a whole number from 1 to 32767, not "
                "\"40000\" (see "
                "tandrel-routes check --help)"},
        BadCase{"ChannelsMissing",
                {"check", "loops.dmxChannelTandrel", "--channels"},
                "tandrel-routes check: --channels wants a number after it (see tandrel-routes "
                "check --help)"},
        BadCase{"NoChanges",
                {"simulate", "loops.dmxChannelTandrel"},
                "tandrel-routes simulate: which channel changes? (CH=VAL, such as 5=200, is "
                "missing) (see "
                "tandrel-routes simulate --help)"},
        BadCase{
            "NoChange",
            {"simulate", "loops.dmxChannelTandrel", "5:200"},
            "tandrel-routes simulate: \"5:200\" is no channel change CH=VAL (such as 5=200) (see "
            "tandrel-routes simulate --help)"},
        BadCase{"ChangeOutsideChannels",
                {"simulate", "loops.dmxChannelTandrel", "513=1"},
                "tandrel-routes simulate: channel 513 in \"513=1\" is outside the host's channels "
                "1..512 (see "
                "tandrel-routes simulate --help)"},
        BadCase{
            "ChangeOutsideLevels",
            {"simulate", "loops.dmxChannelTandrel", "5=256"},
            "tandrel-routes simulate: value 256 in \"5=256\" is outside the DMX levels 0..255 (see "
            "tandrel-routes simulate --help)"},
        BadCase{"MissingFile",
                {"check", "no-such.dmxChannelTandrel"},
                "tandrel-routes: the routes were not loaded from no-such.dmxChannelTandrel: there "
                "is no such file"},
        BadCase{
            "Folder",
            {"graph", "."},
            "tandrel-routes: the routes were not loaded from .: it is a folder, not a route file"},
        BadCase{"UnreadableForSimulate",
                {"simulate", "no-such.dmxChannelTandrel", "1=1"},
                "tandrel-routes: the routes were not loaded from no-such.dmxChannelTandrel: there "
                "is no such file"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Files that do not read: the reader's line and reason, in the form of
// "Load"'s message, as one printable line.
struct BadFile {
  std::string name;
  std::string bytes;
  std::string
      error;  // after "tandrel-routes: the routes were not loaded"; its start when it ends in "*"
};

std::ostream& operator<<(std::ostream& os, const BadFile& c) { return os << c.name; }

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, NameTheLineAndTheReasonForEveryCommand) {
  const BadFile& c = GetParam();
  const ScratchFile file(c.name, c.bytes);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", file.path()},
        std::vector<std::string>{"simulate", file.path(), "1=1"},
        std::vector<std::string>{"graph", file.path()}}) {
    const Outcome outcome = RunTool(args);
    EXPECT_EQ(outcome.code, kExitFailed) << args.front();
    EXPECT_EQ(outcome.out, "") << args.front();
    std::string expected = c.error;
    const size_t at = expected.find("FILE");
    if (at != std::string::npos) {
      expected.replace(at, 4, file.path());
    }
    expected = "tandrel-routes: the routes were not loaded" + expected;
    if (expected.ends_with("*")) {
      expected.pop_back();
      EXPECT_EQ(outcome.err.substr(0, expected.size()), expected) << args.front();
      EXPECT_TRUE(IsOneLine(outcome.err)) << outcome.err;
    } else {
      EXPECT_EQ(outcome.err, expected + "\n") << args.front();
    }
  }
}

std::string MillionCommas() { return std::string(1000000, ','); }

std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) {
    bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(
        BadFile{"Empty", "", ": line 1 of FILE: the file is empty"},
        BadFile{"Short", "2\r\n1,100,2,x,0,False\r\n",
                ": line 3 of FILE: the file ends after 1 of the 3 routes the first line announces"},
        BadFile{"Binary", Binary(),
                // Control bytes escaped, the rest read as ISO 8859-1 and written as UTF-8.
                ": line 1 of FILE: the first line "
                "\"\\x07\\x8a\\x0d\\x90\\x13\\x96\\x19\\x9c\\x1f\xc2\xa2%\xc2\xa8+*"},
        BadFile{"CommasOnTheFirstLine", MillionCommas(),
                ": line 1 of FILE: the first line \",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,...\" "
                "is not the highest "
                "route index, a whole number from 0 to 32766"},
        BadFile{"CommasOnARouteLine", "0\r\n" + MillionCommas() + "\r\n",
                ": line 2 of FILE: the source channel \"\" is not a whole number from -2147483648 "
                "to 2147483647"},
        BadFile{"ManyMegabytes", std::string(17 << 20, '7'),
                " from FILE: the file is larger than 16 MiB, far more than any route file holds"},
        BadFile{"ManyMegabytesOfRubbish", "32766\r\n" + std::string(8 << 20, '\x01'),
                ": line 2 of FILE: the route line has 1 field where a route has 6 (or 4 without "
                "offset and invert)"},
        // A UTF-8 file's text quoted as it reads, not byte by byte as ISO 8859-1
        // ("B\xc3\x83\xc2\xbchne" for "B\xc3\xbchne").
        BadFile{"Utf8NameQuoted",
                "\xef\xbb\xbf"
                "0\r\n1,100,2,x,0,False,name=B\xc3\xbchne\x01\r\n",
                ": line 2 of FILE: the name \"B\xc3\xbchne\\x01\" is longer than 64 characters or "
                "holds a control character"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Help and version

TEST(RoutesToolTest, PrintsTheVersion) {
  const Outcome outcome = RunTool({"--version"});
  EXPECT_EQ(outcome.out, "tandrel-routes 2.09\n");
  EXPECT_EQ(outcome.code, kExitClean);
}

TEST(RoutesToolTest, HelpsWithEveryCommand) {
  for (const std::string command : {"check", "simulate", "graph", "export"}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{command, "--help"},
                                                 std::vector<std::string>{command, "x", "-h"}}) {
      const Outcome outcome = RunTool(args);
      EXPECT_EQ(outcome.code, kExitClean) << command;
      EXPECT_EQ(outcome.out.find("usage: tandrel-routes " + command + " FILE"), 0u) << outcome.out;
      EXPECT_EQ(outcome.err, "");
    }
  }
  const Outcome outcome = RunTool({"--help"});
  EXPECT_EQ(outcome.out.find("usage: tandrel-routes check FILE"), 0u);
  EXPECT_EQ(outcome.code, kExitClean);
}

}  // namespace
}  // namespace tandrel::routes
