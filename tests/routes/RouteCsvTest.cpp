// Tests of the CSV export and import: the rows written, CSV as spreadsheets
// save it, every refusal naming its row, labels that follow numbers changed
// in a sheet, and export then import through the command line giving back
// the route file byte for byte (no file written on a refusal).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "mirror/RouteLabel.h"
#include "tools/routes/RouteCheck.h"
#include "tools/routes/RouteCsv.h"
#include "tools/routes/RoutesTool.h"

namespace tandrel::routes {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "source,target,scale,offset,invert,label,low,high,curve,name\r\n";

std::vector<RouteEntry> SomeRoutes() {
  return {MakeRoute(1, 5, 100, 0, false), RouteEntry{u" CR\r at both ends \r", 2, 6, 100, 0, false},
          MakeRoute(3, 9, 100, -5, true, {{CurveKind::Square, {}}, 10, 200, u"Front wash L"}),
          MakeRoute(
              4, 10, 50, 0, false,
              {{CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 0, 255, u"\"Q\" B\u00fchne"})};
}

TEST(RouteCsvTest, WritesTheHeaderAndOneRowPerRoute) {
  EXPECT_EQ(WriteRoutesCsv(SomeRoutes()),
            kHeader +
                "1,5,100,0,False,1 --> (Ch5 * 100%) + 0,0,255,linear,\r\n"
                "2,6,100,0,False,\" CR\r at both ends \r\",0,255,linear,\r\n"
                "3,9,100,-5,True,3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Front wash "
                "L,10,200,square,Front wash L\r\n"
                "4,10,50,0,False,\"4 --> (Ch10 * 50%) + 0 [pts] \"\"Q\"\" "
                "B\xc3\xbchne\",0,255,\"0:0;128:40;255:255\","
                "\"\"\"Q\"\" B\xc3\xbchne\"\r\n");
}

TEST(RouteCsvTest, ReadsBackWhatItWrote) {
  const CsvImport read = ReadRoutesCsv(WriteRoutesCsv(SomeRoutes()));
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.routes, SomeRoutes());
}

struct SheetCase {
  std::string name;
  std::string text;
};
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SpreadsheetCsv : public ::testing::TestWithParam<SheetCase> {};

// Every one of these is the same two routes as a spreadsheet may save them.
TEST_P(SpreadsheetCsv, Imports) {
  const CsvImport read = ReadRoutesCsv(GetParam().text);
  ASSERT_EQ(read.error, "");
  const std::vector<RouteEntry> expected{
      MakeRoute(1, 5, 100, 0, false),
      MakeRoute(3, 9, 100, -5, true, {{CurveKind::Square, {}}, 10, 200, u"Wash; left"})};
  EXPECT_EQ(read.routes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SpreadsheetCsv,
    ::testing::Values(
        SheetCase{"SemicolonsLineFeedsBom",
                  "\xef\xbb\xbfsource;target;scale;offset;invert;label;low;high;curve;name\n"
                  "1;5;100;0;False;1 --> (Ch5 * 100%) + 0;0;255;linear;\n"
                  "3;9;100;-5;TRUE;\"3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Wash; "
                  "left\";10;200;square;\"Wash; left\"\n"},
        SheetCase{
            "AllQuotedCrLfTrailingEmptyLine",
            "\"source\",\"target\",\"scale\",\"offset\",\"invert\",\"label\",\"low\",\"high\","
            "\"curve\",\"name\"\r\n"
            "\"1\",\"5\",\"100\",\"0\",\"False\",\"1 --> (Ch5 * 100%) + 0\",\"\",\"\",\"\",\"\"\r\n"
            "\"3\",\"9\",\"100\",\"-5\",\"True\",\"3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Wash; "
            "left\","
            "\"10\",\"200\",\"square\",\"Wash; left\"\r\n\r\n"},
        // Columns in another order and case, the optional ones left out
        // where not needed, empty rows and padding cells of a spreadsheet.
        SheetCase{"OtherOrderEmptyRowsPadding",
                  "Label,Source,Target,Scale,Offset,Invert,Curve,Name,Low,High,,\n"
                  "1 --> (Ch5 * 100%) + 0,1,5,100,0,0,,,,,,\n"
                  ",,,,,,,,,,,\n"
                  "3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Wash; left,3,9,100,-5,Wahr,SQUARE,Wash; "
                  "left,10,200,,\n"
                  ",,,,,,,,,,,\n"},
        SheetCase{"LastRowWithoutLineEnd",
                  "source,target,scale,offset,invert,label,low,high,curve,name\n"
                  "1,5,100,0,False,1 --> (Ch5 * 100%) + 0\n"
                  "3,9, 100 ,-5,True,3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Wash; "
                  "left,10,200,square,Wash; left"}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// What a spreadsheet does to the label column: left empty in a new row, left
// behind when the numbers change, or a label of the user's.
TEST(RouteCsvTest, LabelsFollowTheRowsNumbers) {
  const struct {
    const char* name;
    std::string row;
    std::u16string label;
  } cases[] = {
      {"an empty label cell", "1,5,100,0,False,,10,200,square,Wash",
       u"1 --> (Ch5 * 100%) + 0 [10..200 sq] Wash"},
      {"the scale changed in the sheet", "1,5,50,0,False,1 --> (Ch5 * 100%) + 0,,,,",
       u"1 --> (Ch5 * 50%) + 0"},
      {"the target and invert changed", "1,6,100,0,True,1 --> (Ch5 * 100%) + 0,,,,",
       u"1 --> (Ch6 * 100%) + 0 INV"},
      {"the name changed", "3,9,100,0,False,3 --> (Ch9 * 100%) + 0 Old,,,,New",
       u"3 --> (Ch9 * 100%) + 0 New"},
      {"the limits changed", "3,9,100,0,False,3 --> (Ch9 * 100%) + 0 [10..200],20,200,,",
       u"3 --> (Ch9 * 100%) + 0 [20..200]"},
      {"the route editor's label of the row", "3,9,100,-5,True,3 --> (Ch9 * 100%) - 5 INV,,,,",
       u"3 --> (Ch9 * 100%) - 5 INV"},
      {"a label of the user's", "3,9,50,0,False,Front wash,,,,", u"Front wash"},
      {"a label of the user's with blanks", "3,9,50,0,False,\" a \",,,,", u" a "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvImport read = ReadRoutesCsv(kHeader + c.row + "\r\n");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.routes.size(), 1u);
    EXPECT_EQ(read.routes.front().Label, c.label);
  }
}

struct RefusedCase {
  std::string name;
  std::string text;
  std::string error;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCsv : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCsv, NamesTheRow) {
  const CsvImport read = ReadRoutesCsv(GetParam().text);
  EXPECT_EQ(read.error, GetParam().error);
  EXPECT_TRUE(read.routes.empty());
}

const std::string kGoodRow = "1,5,100,0,False,a,,,,\n";

INSTANTIATE_TEST_SUITE_P(
    Sheets, RefusedCsv,
    ::testing::Values(
        RefusedCase{"Empty", "", "row 1: the file is empty; the first row names the columns"},
        RefusedCase{"OnlyTheHeader", kHeader,
                    "row 2: the file holds no routes after the header row"},
        RefusedCase{"UnknownColumn", "source,target,scale,offset,invert,label,colour\n" + kGoodRow,
                    "row 1: the column \"colour\" is none of source, target, scale, offset, "
                    "invert, label, low, "
                    "high, curve, name"},
        RefusedCase{"ColumnTwice", "source,target,scale,offset,invert,label,Scale\n" + kGoodRow,
                    "row 1: the column \"scale\" is named twice"},
        RefusedCase{"ColumnMissing", "source,target,scale,offset,label\n1,5,100,0,a\n",
                    "row 1: the column \"invert\" is missing"},
        RefusedCase{"BadScale", kHeader + kGoodRow + "1,6,1.5,0,False,b,,,,\n",
                    "row 3: the scale \"1.5\" is not a whole number from -32768 to 32767"},
        RefusedCase{"BadInvert", kHeader + "1,6,100,0,Ja,b,,,,\n",
                    "row 2: the invert field \"Ja\" is not True, False or a whole number from "
                    "-2147483648 to "
                    "2147483647"},
        RefusedCase{"LowAboveHigh", kHeader + "1,6,100,0,False,b,200,100,,\n",
                    "row 2: the low limit 200 is above the high limit 100"},
        RefusedCase{"LimitOutOfRange", kHeader + "1,6,100,0,False,b,,300,,\n",
                    "row 2: the high limit \"300\" is not a whole number from 0 to 255"},
        RefusedCase{"PointsOutOfOrder",
                    kHeader + "1,6,100,0,False,b,,,\"0:0;200:5;100:9;255:255\",\n",
                    "row 2: the curve \"0:0;200:5;100:9;255:255\": the points are out of order: "
                    "input 100 follows "
                    "200 (inputs must rise)"},
        RefusedCase{"CommaInLabel", kHeader + "1,6,100,0,False,\"a,b\",,,,\n",
                    "row 2: the label \"a,b\" holds a comma or a line end, which a route file "
                    "cannot store"},
        RefusedCase{"LineEndInName", kHeader + "1,6,100,0,False,b,,,,\"x\ny\"\n",
                    "row 2: the name \"x\ny\" holds a comma or a line end, which a route file "
                    "cannot store"},
        RefusedCase{"DecimalCommaInSemicolonSheet",
                    "source;target;scale;offset;invert;label\n1;6;1,5;0;False;b\n",
                    "row 2: the scale \"1,5\" holds a comma or a line end, which a route file "
                    "cannot store"},
        RefusedCase{"QuoteNeverClosed", kHeader + "1,6,100,0,False,\"b,,,,\n",
                    "row 2: a quote is opened and never closed"},
        RefusedCase{"TextAfterQuote", kHeader + "1,6,100,0,False,\"b\"c,,,,\n",
                    "row 2: text after a closing quote"},
        // A quoted line end keeps its row: the next row is the spreadsheet's row 3.
        RefusedCase{"RowsCountRecords",
                    kHeader + "1,5,100,0,False,a,,,,\"\"\n1,6,x,0,False,b,,,,\n",
                    "row 3: the scale \"x\" is not a whole number from -32768 to 32767"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Through the command line.

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Outcome {
  int code;
  std::string out;
  std::string err;
};
Outcome RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunRoutesTool(args, out, err);
  return {code, out.str(), err.str()};
}

class CsvCommands : public ::testing::Test {
 protected:
  // A folder of this test's own: ctest runs each case as a process of its
  // own, many at once, and cases started in the same moment shared the
  // folder named after gtest's time-based seed (one removed it under the
  // other).
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tandrel-csv-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  fs::path folder_;
};

TEST_F(CsvCommands, ExportThenImportGivesTheSameRouteFileByteForByte) {
  const std::string original = config::WriteRouteFile(SomeRoutes(), config::Latin1Codec());
  Write("show.dmxChannelTandrel", original);
  const Outcome toStdout = RunCommand({"export", Path("show.dmxChannelTandrel")});
  EXPECT_EQ(toStdout.code, kExitClean);
  EXPECT_EQ(toStdout.out, WriteRoutesCsv(SomeRoutes()));
  ASSERT_EQ(RunCommand({"export", Path("show.dmxChannelTandrel"), "-o", Path("show.csv")}).code,
            kExitClean);
  EXPECT_EQ(FileText(Path("show.csv")), toStdout.out);
  const Outcome imported =
      RunCommand({"import", Path("show.csv"), "-o", Path("back.dmxChannelTandrel")});
  EXPECT_EQ(imported.code, kExitClean) << imported.err;
  EXPECT_EQ(imported.out + imported.err, "");
  EXPECT_EQ(FileText(Path("back.dmxChannelTandrel")), original);
}

// Exported, numbers changed and rows added without labels in a sheet,
// imported: the check finds no empty, repeated or stale label.
TEST_F(CsvCommands, ASheetsChangesLeaveNoLabelBehind) {
  const std::vector<RouteEntry> show{
      MakeRoute(1, 5, 100, 0, false), MakeRoute(2, 6, 100, 0, false),
      MakeRoute(3, 9, 100, -5, true, {{CurveKind::Square, {}}, 10, 200, u"Front wash L"})};
  Write("show.dmxChannelTandrel", config::WriteRouteFile(show, config::Latin1Codec()));
  const Outcome exported = RunCommand({"export", Path("show.dmxChannelTandrel")});
  ASSERT_EQ(exported.code, kExitClean);
  // As the sheet saves it: row 2's scale, row 3's target and high limit
  // changed, two rows added below with the label cell empty.
  std::string sheet = exported.out;
  const auto replace = [&sheet](const std::string& from, const std::string& to) {
    const size_t at = sheet.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    sheet.replace(at, from.size(), to);
  };
  replace("1,5,100,0,False,", "1,5,50,0,False,");
  replace("3,9,100,-5,True,", "3,10,100,-5,True,");
  replace(",10,200,square,", ",10,180,square,");
  sheet += "7,8,100,0,False,,,,,\r\n4,11,100,0,False,,,,,\r\n";
  Write("sheet.csv", sheet);
  const Outcome imported =
      RunCommand({"import", Path("sheet.csv"), "-o", Path("back.dmxChannelTandrel")});
  ASSERT_EQ(imported.code, kExitClean) << imported.err;

  const Outcome checked = RunCommand({"check", Path("back.dmxChannelTandrel")});
  EXPECT_EQ(checked.out.find("label"), std::string::npos) << checked.out;
  const config::ReadResult back =
      config::ReadRouteFile(FileText(Path("back.dmxChannelTandrel")), config::Latin1Codec());
  ASSERT_FALSE(back.failure);
  for (const Finding& finding : CheckRoutes(back.routes, 512).findings) {
    EXPECT_NE(finding.kind, FindingKind::RepeatedLabel) << finding.Line();
    EXPECT_NE(finding.kind, FindingKind::LabelMismatch) << finding.Line();
  }
  EXPECT_EQ(back.routes.at(0).Label, u"1 --> (Ch5 * 50%) + 0");
  EXPECT_EQ(back.routes.at(2).Label, u"3 --> (Ch10 * 100%) - 5 INV [10..180 sq] Front wash L");
  EXPECT_EQ(back.routes.at(4).Label, u"4 --> (Ch11 * 100%) + 0");
}

// The example files and a file of the user's own labels go through export
// and import unchanged, byte for byte; a file whose labels already
// disagreed with their routes comes back with the route editor's labels for
// those, the user's label kept.
TEST_F(CsvCommands, FilesComeBackByteForByteButForLabelsThatDisagreed) {
  const fs::path examples = TANDREL_EXAMPLES;
  std::vector<RouteEntry> own{MakeRoute(1, 2, 100, 0, false), MakeRoute(3, 4, 100, 0, false)};
  own[1].Label = u"B\u00fchne links";
  Write("own.dmxChannelTandrel", config::WriteRouteFile(own, config::Latin1Codec()));
  for (const fs::path& file :
       {examples / "stage.dmxChannelTandrel", examples / "curves.dmxChannelTandrel",
        folder_ / "own.dmxChannelTandrel"}) {
    SCOPED_TRACE(file.string());
    ASSERT_EQ(RunCommand({"export", file.string(), "-o", Path("out.csv")}).code, kExitClean);
    ASSERT_EQ(RunCommand({"import", Path("out.csv"), "-o", Path("back.dmxChannelTandrel")}).code,
              kExitClean);
    EXPECT_EQ(FileText(Path("back.dmxChannelTandrel")), FileText(file));
  }
  const fs::path labels = fs::path(TANDREL_ROUTES_FILES) / "labels.dmxChannelTandrel";
  ASSERT_EQ(RunCommand({"export", labels.string(), "-o", Path("out.csv")}).code, kExitClean);
  ASSERT_EQ(RunCommand({"import", Path("out.csv"), "-o", Path("back.dmxChannelTandrel")}).code,
            kExitClean);
  EXPECT_EQ(FileText(Path("back.dmxChannelTandrel")),
            "3\r\n"
            "1,100,2,1 --> (Ch2 * 100%) + 0,0,False\r\n"
            "3,100,4,3 --> (Ch4 * 100%) + 0,0,False\r\n"
            "5,100,6,5 --> (Ch6 * 100%) + 0,0,False\r\n"
            "7,100,8,B\xfchne links,0,False\r\n");
}

TEST_F(CsvCommands, ARefusedRowWritesNoFileAndExitsWith2) {
  Write("bad.csv", kHeader + kGoodRow + "1,6,100,0,False,b,9,8,,\n");
  Write("kept.dmxChannelTandrel", "0\r\n1,100,2,x,0,False\r\n");
  for (const std::string& target :
       {std::string("new.dmxChannelTandrel"), std::string("kept.dmxChannelTandrel")}) {
    const Outcome outcome = RunCommand({"import", Path("bad.csv"), "-o", Path(target)});
    EXPECT_EQ(outcome.code, kExitFailed);
    EXPECT_EQ(outcome.err, "tandrel-routes: the routes were not imported: " + Path("bad.csv") +
                               ", row 3: the low limit 9 is above the high limit 8; " +
                               Path(target) + " was not written\n");
  }
  EXPECT_FALSE(fs::exists(Path("new.dmxChannelTandrel")));
  EXPECT_EQ(FileText(Path("kept.dmxChannelTandrel")), "0\r\n1,100,2,x,0,False\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(CsvCommands, CommandLineRefusals) {
  Write("a.csv", kHeader + kGoodRow);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"import", Path("a.csv")},
       "tandrel-routes import: which route file to write? (-o FILE is missing) (see tandrel-routes "
       "import --help)\n"},
      {{"import", Path("none.csv"), "-o", Path("x")},
       "tandrel-routes: the routes were not imported from " + Path("none.csv") +
           ": there is no such file\n"},
      {{"check", Path("a.csv"), "-o", Path("x")},
       "tandrel-routes check: -o is for export and import only (see tandrel-routes check "
       "--help)\n"},
      {{"export", Path("a.csv"), "-o"},
       "tandrel-routes export: -o wants a file name after it (see tandrel-routes export --help)\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunCommand(c.args);
    EXPECT_EQ(outcome.code, kExitFailed);
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_FALSE(fs::exists(Path("x")));
}

}  // namespace
}  // namespace tandrel::routes
