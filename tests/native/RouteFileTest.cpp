// Tests of the route file: the exact bytes written (against a checked-in
// file), write/read round trips, what the reader tolerates, and every way a
// file can be bad, each failing at its line with nothing loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/ProjectRouteFile.h"
#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteLabel.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestTexts.h"

namespace tandrel::config {
namespace {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int16_t kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int16_t kInt16Max = std::numeric_limits<int16_t>::max();

std::string FixtureBytes(const std::string& name) {
  std::ifstream file(std::string(TANDREL_FIXTURE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

RouteEntry Route(std::u16string label, int32_t source, int32_t target, int16_t scale,
                 int16_t offset, bool invert) {
  return RouteEntry{std::move(label), source, target, scale, offset, invert};
}

RouteEntry MakeExtras(RouteEntry route, const RouteExtras& extras) {
  route.Extras = extras;
  return route;
}

// The two routes of the checked-in example, as the route editor makes them.
std::vector<RouteEntry> ExampleRoutes() {
  return {MakeRoute(1, 5, 100, 0, false), MakeRoute(2, 7, 50, -20, true)};
}

TEST(RouteFileTest, WritesTheExampleFileByteForByte) {
  const Latin1Codec codec;
  EXPECT_EQ(WriteRouteFile(ExampleRoutes(), codec), FixtureBytes("two_routes.dmxChannelTandrel"));
}

TEST(RouteFileTest, ReadsTheExampleFile) {
  const ReadResult result =
      ReadRouteFile(FixtureBytes("two_routes.dmxChannelTandrel"), Latin1Codec());
  EXPECT_FALSE(result.failure.has_value());
  EXPECT_EQ(result.routes, ExampleRoutes());
}

// Every route file checked in (the examples, the route tool's test files and
// these fixtures) is written back byte for byte from what is read from it,
// the switch a project keeps included.
TEST(RouteFileTest, WritesEveryCheckedInFileBackByteForByte) {
  const Latin1Codec codec;
  int files = 0;
  for (const char* folder : {TANDREL_FIXTURE_DIR, TANDREL_EXAMPLES_DIR, TANDREL_ROUTE_FILES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".dmxChannelTandrel") continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(file), {}};
      KeptRoutes kept;
      const std::optional<ReadFailure> failure = ReadProjectRouteFile(bytes, codec, kept);
      ASSERT_FALSE(failure.has_value()) << failure->reason;
      EXPECT_EQ(bytes, WriteProjectRouteFile(kept, codec));
    }
  }
  EXPECT_NE(0, files) << "no route file found";
}

// ---------------------------------------------------------------------------
// Round trips: whatever is written reads back as the same routes.

struct RoundTripCase {
  std::string name;
  std::vector<RouteEntry> routes;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

std::vector<RouteEntry> FullTable() {
  std::vector<RouteEntry> routes;
  for (int32_t index = 0; index < kMaxRoutes; ++index) {
    routes.push_back(MakeRoute(1 + index % 512, 1 + index / 512, index % 201, index % 257 - 128,
                               index % 2 == 1));
  }
  return routes;
}

class RouteFileRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RouteFileRoundTripTest, ReadsBackWhatItWrote) {
  const Latin1Codec codec;
  const std::vector<RouteEntry>& routes = GetParam().routes;
  const std::string bytes = WriteRouteFile(routes, codec);

  // Line 1 is the highest index, and every line ends with CR LF.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), std::to_string(routes.size() - 1));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  size_t lineFeeds = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n') {
      ++lineFeeds;
      EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "bare LF at byte " << at;
    }
  }
  EXPECT_EQ(lineFeeds, routes.size() + 1);

  const ReadResult result = ReadRouteFile(bytes, codec);
  ASSERT_FALSE(result.failure.has_value())
      << "line " << result.failure->line << ": " << result.failure->reason;
  EXPECT_EQ(result.routes, routes);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RouteFileRoundTripTest,
    ::testing::Values(
        RoundTripCase{"OneRoute", {MakeRoute(3, 7, 100, 0, false)}},
        RoundTripCase{"NegativeOffsetsInverted",
                      {MakeRoute(3, 7, 100, -5, true), MakeRoute(12, 40, 200, -128, true),
                       MakeRoute(12, 41, 0, -1, false)}},
        RoundTripCase{"EmptyLabel",
                      {Route(u"", 1, 2, 100, 0, false), Route(u"", 1, 2, 100, 0, false)}},
        RoundTripCase{"ExtremeValues",
                      {Route(u"low", kInt32Min, kInt32Min, kInt16Min, kInt16Min, true),
                       Route(u"high", kInt32Max, kInt32Max, kInt16Max, kInt16Max, false),
                       Route(u"zero", 0, 0, 0, 0, false)}},
        // Nothing limits a table to what the route editor would accept.
        RoundTripCase{
            "OutsideTheEditorsRanges",
            {Route(u"same", 0, 9, 300, 500, false), Route(u"same", 4, 9, -50, -500, true)}},
        // Label bytes other than comma and LF are stored as they are, CR too.
        RoundTripCase{"Latin1AndControlLabels",
                      {Route(u"Bühne \u00ff \u00a0", 1, 2, 100, 0, false),
                       Route(std::u16string(u"nul\0 cr\r tab\t", 13), 3, 4, 100, 0, true),
                       Route(u"ends in CR\r", 5, 6, 100, 0, false)}},
        RoundTripCase{"FullTable", FullTable()},
        RoundTripCase{
            "Extras",
            {MakeRoute(1, 5, 100, 0, false, {{CurveKind::Square, {}}, 10, 200, u"Front wash L"}),
             MakeRoute(2, 6, 50, -3, true,
                       {{CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 0, 255, u""}),
             MakeRoute(3, 7, 100, 0, false),
             MakeRoute(4, 8, 100, 0, false, {{CurveKind::Root, {}}, 0, 254, u"=x= [y]; \"q\""}),
             MakeRoute(4, 9, 100, 0, false, {{CurveKind::S, {}}, 255, 255, u"B\u00fchne"})}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(RouteFileWriteTest, WritesExtrasAfterTheSixthFieldAndPlainRoutesAsBefore) {
  const Latin1Codec codec;
  const std::vector<RouteEntry> routes{
      MakeRoute(1, 5, 100, 0, false),
      MakeRoute(3, 9, 100, 0, false, {{CurveKind::Square, {}}, 10, 200, u"Wash"}),
      MakeRoute(4, 10, 100, 0, true,
                {{CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 0, 255, u""}),
      MakeRoute(4, 11, 100, 0, false, {{}, 0, 255, u"a,b"})};
  EXPECT_EQ(WriteRouteFile(routes, codec),
            "3\r\n"
            "1,100,5,1 --> (Ch5 * 100%) + 0,0,False\r\n"
            "3,100,9,3 --> (Ch9 * 100%) + 0 [10..200 sq] "
            "Wash,0,False,low=10,high=200,curve=square,name=Wash\r\n"
            "4,100,10,4 --> (Ch10 * 100%) + 0 INV [pts],0,True,curve=0:0;128:40;255:255\r\n"
            // A comma cannot stand in a name (the editor and reader refuse one); written as '?'.
            "4,100,11,4 --> (Ch11 * 100%) + 0 a?b,0,False,name=a?b\r\n");
}

TEST(RouteFileExtraFieldTest, ACallersKeysAreReadAndWrittenWithTheRoutes) {
  const Latin1Codec codec;
  std::vector<std::string> active(2);
  const ExtraField activeField{
      "active",
      [&active](size_t index, std::string_view value, text::Message& reason) {
        if (value != "0" && value != "1") {
          reason = {text::TextId::ActiveNotValid, {{u"value", text::FileText{std::string(value)}}}};
          return false;
        }
        active.at(index) = value;
        return true;
      },
      [&active](size_t index) -> std::optional<std::string> {
        if (active.at(index).empty()) return std::nullopt;
        return active.at(index);
      }};
  const std::string bytes = "1\r\n1,100,5,a,0,False,active=1,low=3\r\n1,100,6,b,0,False\r\n";
  const ReadResult read = ReadRouteFile(bytes, codec, std::span(&activeField, 1));
  ASSERT_FALSE(read.failure.has_value()) << read.failure->reason;
  EXPECT_EQ(active, (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(read.routes[0].Extras.Low, 3);
  // Its refusals, and its key repeated, fail the file like the reader's own.
  const ReadResult bad =
      ReadRouteFile("0\r\n1,100,5,a,0,False,active=2\r\n", codec, std::span(&activeField, 1));
  ASSERT_TRUE(bad.failure.has_value());
  EXPECT_EQ(text::EnglishBytes(bad.failure->reason),
            "the field active=2 is not active=1 or active=0");
  const ReadResult twice = ReadRouteFile("0\r\n1,100,5,a,0,False,active=1,ACTIVE=1\r\n", codec,
                                         std::span(&activeField, 1));
  ASSERT_TRUE(twice.failure.has_value());
  EXPECT_EQ(text::EnglishBytes(twice.failure->reason), "the key \"ACTIVE\" appears twice");
  // Without it, the key is unknown.
  EXPECT_TRUE(ReadRouteFile(bytes, codec).failure.has_value());
  // Written after the route's own extras, as it was read.
  EXPECT_EQ(WriteRouteFile(read.routes, codec, std::span(&activeField, 1)),
            "1\r\n1,100,5,a,0,False,low=3,active=1\r\n1,100,6,b,0,False\r\n");
}

// ---------------------------------------------------------------------------
// What the writer does with what the format cannot hold.

TEST(RouteFileWriteTest, WritesNothingForATableNoFileCanHold) {
  const Latin1Codec codec;
  EXPECT_EQ(WriteRouteFile({}, codec), "");
  std::vector<RouteEntry> tooMany(static_cast<size_t>(kMaxRoutes) + 1,
                                  MakeRoute(1, 2, 100, 0, false));
  EXPECT_EQ(WriteRouteFile(tooMany, codec), "");
}

TEST(RouteFileWriteTest, WritesSeparatorsInLabelsAsQuestionMarks) {
  const Latin1Codec codec;
  const std::vector<RouteEntry> routes{Route(u"a,b\nc \u00e9", 1, 2, 100, 0, false)};
  const std::string bytes = WriteRouteFile(routes, codec);
  EXPECT_EQ(bytes, "0\r\n1,100,2,a?b?c \xe9,0,False\r\n");
  const ReadResult result = ReadRouteFile(bytes, codec);
  ASSERT_FALSE(result.failure.has_value());
  EXPECT_EQ(result.routes.at(0).Label, u"a?b?c \u00e9");
}

// Text the code page cannot hold is not lost: the file is written as UTF-8
// after a byte order mark, and reads back as it was.
TEST(RouteFileWriteTest, WritesUtf8WhenTheCodePageCannotHoldTheText) {
  const Latin1Codec codec;
  for (const std::vector<RouteEntry>& routes :
       {std::vector<RouteEntry>{Route(u"x", 1, 2, 100, 0, false),
                                Route(u"c \u20ac", 1, 3, 100, 0, false)},
        std::vector<RouteEntry>{
            MakeRoute(1, 2, 100, 0, false),
            MakeRoute(1, 3, 100, 0, false, {{}, 0, 255, u"\u0141\u00f3d\u017a"})}}) {
    const std::string bytes = WriteRouteFile(routes, codec);
    EXPECT_TRUE(
        bytes.starts_with("\xef\xbb\xbf"
                          "1\r\n"))
        << bytes;
    const ReadResult result = ReadRouteFile(bytes, codec);
    ASSERT_FALSE(result.failure.has_value()) << result.failure->reason;
    EXPECT_EQ(result.routes, routes);
  }
  EXPECT_EQ(WriteRouteFile({Route(u"c \u20ac", 1, 2, 100, 0, false)}, codec),
            "\xef\xbb\xbf"
            "0\r\n1,100,2,c \xe2\x82\xac,0,False\r\n");
}

// ---------------------------------------------------------------------------
// What the reader tolerates.

struct TolerantCase {
  std::string name;
  std::string bytes;
  std::vector<RouteEntry> expected;
};

void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.name; }

class RouteFileToleranceTest : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(RouteFileToleranceTest, Reads) {
  const ReadResult result = ReadRouteFile(GetParam().bytes, Latin1Codec());
  ASSERT_FALSE(result.failure.has_value())
      << "line " << result.failure->line << ": " << result.failure->reason;
  EXPECT_EQ(result.routes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RouteFileToleranceTest,
    ::testing::Values(
        TolerantCase{"FourFieldsMeanNoOffsetNotInverted",
                     "0\r\n3,50,7,old route\r\n",
                     {Route(u"old route", 3, 7, 50, 0, false)}},
        TolerantCase{
            "EmptySeventhField", "0\r\n3,50,7,x,-2,True,\r\n", {Route(u"x", 3, 7, 50, -2, true)}},
        // Files with more fields than six loaded from their first six before
        // routes had extras; such fields are still passed over.
        TolerantCase{
            "FieldsWithoutKeyIgnored", "0\r\n3,50,7,x,-2,True,anything,more text,low=4\r\n", {[] {
              RouteEntry route = Route(u"x", 3, 7, 50, -2, true);
              route.Extras.Low = 4;
              return route;
            }()}},
        TolerantCase{"LinesAfterTheLastRouteIgnored",
                     "0\r\n1,100,2,a,0,False\r\nnot a route\r\n\r\n1,2\r\n",
                     {Route(u"a", 1, 2, 100, 0, false)}},
        TolerantCase{
            "InvertWordsInAnyCase",
            "3\r\n1,1,1,a,0,true\r\n1,1,1,b,0,TRUE\r\n1,1,1,c,0,fAlSe\r\n1,1,1,d,0,FALSE\r\n",
            {Route(u"a", 1, 1, 1, 0, true), Route(u"b", 1, 1, 1, 0, true),
             Route(u"c", 1, 1, 1, 0, false), Route(u"d", 1, 1, 1, 0, false)}},
        TolerantCase{"InvertNumbers",
                     "4\r\n1,1,1,a,0,0\r\n1,1,1,b,0,1\r\n1,1,1,c,0,-1\r\n1,1,1,d,0,2147483647\r\n1,"
                     "1,1,e,0,000\r\n",
                     {Route(u"a", 1, 1, 1, 0, false), Route(u"b", 1, 1, 1, 0, true),
                      Route(u"c", 1, 1, 1, 0, true), Route(u"d", 1, 1, 1, 0, true),
                      Route(u"e", 1, 1, 1, 0, false)}},
        TolerantCase{"LineFeedsAlone",
                     "1\n1,100,5,a,0,False\n2,50,7,b,-20,True\n",
                     {Route(u"a", 1, 5, 100, 0, false), Route(u"b", 2, 7, 50, -20, true)}},
        TolerantCase{"MixedLineEndsAndNoneAtTheEnd",
                     "1\n1,100,5,a,0,False\r\n2,50,7,b,-20,True",
                     {Route(u"a", 1, 5, 100, 0, false), Route(u"b", 2, 7, 50, -20, true)}},
        // Only one CR belongs to the line end; another is the label's.
        TolerantCase{"SecondCarriageReturnKept",
                     "0\r\n1,100,5,a\r\r\n",
                     {Route(u"a\r", 1, 5, 100, 0, false)}},
        TolerantCase{"ValuesAsTheyStand",
                     "3\r\n0,300,9,same,500,False\r\n4,-50,9,same,-500,True\r\n-3,32767,-"
                     "2147483648,,-32768,0\r\n"
                     "2147483647,-32768,0,\xe9\xff,32767,1\r\n",
                     {Route(u"same", 0, 9, 300, 500, false), Route(u"same", 4, 9, -50, -500, true),
                      Route(u"", -3, kInt32Min, kInt16Max, kInt16Min, false),
                      Route(u"\u00e9\u00ff", kInt32Max, 0, kInt16Min, kInt16Max, true)}},
        // Extras in any order and letter case; an empty field there is skipped.
        TolerantCase{"ExtrasInAnyOrder",
                     "0\r\n3,50,7,x,-2,True,Name=Front wash L,CURVE=Square,high=200,,low=10,\r\n",
                     {MakeExtras(Route(u"x", 3, 7, 50, -2, true),
                                 {{CurveKind::Square, {}}, 10, 200, u"Front wash L"})}},
        TolerantCase{"DefaultsWritten",
                     "0\r\n3,50,7,x,-2,True,low=0,high=255,curve=linear,name=\r\n",
                     {Route(u"x", 3, 7, 50, -2, true)}},
        TolerantCase{"NameWithEqualsSign",
                     "0\r\n3,50,7,x,-2,True,name=a=b\r\n",
                     {MakeExtras(Route(u"x", 3, 7, 50, -2, true), {{}, 0, 255, u"a=b"})}},
        // Files saved where Windows speaks another language.
        TolerantCase{
            "InvertWordsOfOtherLanguages",
            "11\r\n1,1,1,de,0,Wahr\r\n1,1,1,de,0,FALSCH\r\n1,1,1,fr,0,vrai\r\n1,1,1,fr,0,Faux\r\n"
            "1,1,1,es,0,Verdadero\r\n1,1,1,es,0,Falso\r\n1,1,1,it,0,VERO\r\n1,1,1,it,0,falso\r\n"
            "1,1,1,nl,0,Waar\r\n1,1,1,nl,0,Onwaar\r\n1,1,1,pt,0,Verdadeiro\r\n1,1,1,pt,0,fAlSo\r\n",
            {Route(u"de", 1, 1, 1, 0, true), Route(u"de", 1, 1, 1, 0, false),
             Route(u"fr", 1, 1, 1, 0, true), Route(u"fr", 1, 1, 1, 0, false),
             Route(u"es", 1, 1, 1, 0, true), Route(u"es", 1, 1, 1, 0, false),
             Route(u"it", 1, 1, 1, 0, true), Route(u"it", 1, 1, 1, 0, false),
             Route(u"nl", 1, 1, 1, 0, true), Route(u"nl", 1, 1, 1, 0, false),
             Route(u"pt", 1, 1, 1, 0, true), Route(u"pt", 1, 1, 1, 0, false)}},
        // A text editor's UTF-8 with byte order mark: labels and names as UTF-8.
        TolerantCase{
            "Utf8WithByteOrderMark",
            "\xef\xbb\xbf"
            "1\r\n1,100,5,B\xc3\xbchne,0,False\r\n2,100,6,\xe2\x82\xac,0,Wahr,name="
            "S\xc3\xa4ule\r\n",
            {Route(u"B\u00fchne", 1, 5, 100, 0, false),
             MakeExtras(Route(u"\u20ac", 2, 6, 100, 0, true), {{}, 0, 255, u"S\u00e4ule"})}},
        TolerantCase{"LeadingZeros",
                     "00\r\n007,0100,05,a,-020,False\r\n",
                     {Route(u"a", 7, 5, 100, -20, false)}}),
    [](const ::testing::TestParamInfo<TolerantCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Bad files: the line at fault, the reason the user sees, nothing loaded.

struct BadCase {
  std::string name;
  std::string bytes;
  int line;
  std::string reason;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class RouteFileBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RouteFileBadTest, FailsAtItsLine) {
  const BadCase& c = GetParam();
  const ReadResult result = ReadRouteFile(c.bytes, Latin1Codec());
  ASSERT_TRUE(result.failure.has_value()) << "read " << result.routes.size() << " routes";
  EXPECT_EQ(result.failure->line, c.line);
  EXPECT_EQ(text::EnglishBytes(result.failure->reason), c.reason);
  EXPECT_TRUE(result.routes.empty());
}

const std::string kGood = "1,100,5,a,0,False\r\n";
const std::string kIndexRange = "is not the highest route index, a whole number from 0 to 32766";
const std::string kFieldCount = "where a route has 6 (or 4 without offset and invert)";
const std::string kInt16Range = "is not a whole number from -32768 to 32767";
const std::string kInt32Range = "is not a whole number from -2147483648 to 2147483647";

INSTANTIATE_TEST_SUITE_P(
    Files, RouteFileBadTest,
    ::testing::Values(
        BadCase{"EmptyFile", "", 1, "the file is empty"},
        BadCase{"FirstLineBlank", "\r\n" + kGood, 1, "the first line \"\" " + kIndexRange},
        BadCase{"FirstLineNoNumber", "one\r\n" + kGood, 1, "the first line \"one\" " + kIndexRange},
        BadCase{"FirstLineWithBlank", "0 \r\n" + kGood, 1, "the first line \"0 \" " + kIndexRange},
        BadCase{"FirstLineWithPlus", "+0\r\n" + kGood, 1, "the first line \"+0\" " + kIndexRange},
        BadCase{"FirstLineFraction", "0.0\r\n" + kGood, 1, "the first line \"0.0\" " + kIndexRange},
        BadCase{"TwoByteOrderMarks",
                "\xef\xbb\xbf\xef\xbb\xbf"
                "0\r\n" +
                    kGood,
                1,
                "the first line \"\xef\xbb\xbf"
                "0\" " +
                    kIndexRange},
        // After the sixth field: key=value fields, each known key once.
        BadCase{"UnknownKey", "0\r\n3,50,7,x,-2,True,low=1,colour=red\r\n", 2,
                "the field \"colour=red\" has the unknown key \"colour\" (known: low, high, curve, "
                "name)"},
        BadCase{"RepeatedKey", "0\r\n3,50,7,x,-2,True,low=1,high=9,LOW=2\r\n", 2,
                "the key \"LOW\" appears twice"},
        BadCase{"LowAbove255", "0\r\n3,50,7,x,-2,True,low=256\r\n", 2,
                "the low limit \"256\" is not a whole number from 0 to 255"},
        BadCase{"HighNoNumber", "0\r\n3,50,7,x,-2,True,high=max\r\n", 2,
                "the high limit \"max\" is not a whole number from 0 to 255"},
        BadCase{"HighEmpty", "0\r\n3,50,7,x,-2,True,high=\r\n", 2,
                "the high limit \"\" is not a whole number from 0 to 255"},
        BadCase{"LowAboveHigh", "0\r\n3,50,7,x,-2,True,high=100,low=200\r\n", 2,
                "the low limit 200 is above the high limit 100"},
        BadCase{"LowAboveDefaultHigh", "0\r\n3,50,7,x,-2,True,high=0,low=1\r\n", 2,
                "the low limit 1 is above the high limit 0"},
        BadCase{"UnknownCurve", "0\r\n3,50,7,x,-2,True,curve=log\r\n", 2,
                "the curve \"log\" is not linear, square, root, s or a point table like "
                "0:0;128:40;255:255"},
        BadCase{"PointsOutOfOrder", "0\r\n3,50,7,x,-2,True,curve=0:0;200:1;100:2;255:255\r\n", 2,
                "the curve \"0:0;200:1;100:2;255:255\": the points are out of order: input 100 "
                "follows 200 (inputs "
                "must rise)"},
        BadCase{"NameTooLong", "0\r\n3,50,7,x,-2,True,name=" + std::string(65, 'n') + "\r\n", 2,
                "the name \"" + std::string(40, 'n') +
                    "...\" is longer than 64 characters or holds a control character"},
        BadCase{"NameWithControl", "0\r\n3,50,7,x,-2,True,name=a\tb\r\n", 2,
                "the name \"a\tb\" is longer than 64 characters or holds a control character"},
        BadCase{"ExtrasOnAFourFieldLineAreALabel", "0\r\n3,50,7,x,low=1\r\n", 2,
                "the route line has 5 fields " + kFieldCount},
        BadCase{"ExtrasRefusedOnALaterRoute",
                "2\r\n" + kGood + "1,100,6,b,0,False,curve=square\r\n" +
                    "1,100,7,c,0,False,curve=square,curve=root\r\n",
                4, "the key \"curve\" appears twice"},
        // -1 would announce an empty table, which no file holds.
        BadCase{"HighestIndexBelowZero", "-1\r\n", 1, "the first line \"-1\" " + kIndexRange},
        BadCase{"HighestIndexAboveLimit", "32767\r\n" + kGood, 1,
                "the first line \"32767\" " + kIndexRange},
        BadCase{"HighestIndexBeyond32Bits", "4294967296\r\n" + kGood, 1,
                "the first line \"4294967296\" " + kIndexRange},
        BadCase{"OnlyTheFirstLine", "0\r\n", 2,
                "the file ends after 0 of the 1 routes the first line announces"},
        BadCase{"EndsBeforeTheLastRoute", "2\r\n" + kGood + kGood, 4,
                "the file ends after 2 of the 3 routes the first line announces"},
        BadCase{"EmptyRouteLine", "1\r\n\r\n" + kGood, 2, "the route line is empty"},
        BadCase{"EmptyLastRouteLine", "1\r\n" + kGood + "\r\n", 3, "the route line is empty"},
        BadCase{"OneField", "0\r\nroute\r\n", 2, "the route line has 1 field " + kFieldCount},
        BadCase{"ThreeFields", "0\r\n1,100,5\r\n", 2, "the route line has 3 fields " + kFieldCount},
        BadCase{"FiveFields", "0\r\n1,100,5,a,0\r\n", 2,
                "the route line has 5 fields " + kFieldCount},
        BadCase{"SourceNoNumber", "0\r\nx,100,5,a,0,False\r\n", 2,
                "the source channel \"x\" " + kInt32Range},
        BadCase{"SourceEmpty", "0\r\n,100,5,a,0,False\r\n", 2,
                "the source channel \"\" " + kInt32Range},
        BadCase{"SourceBeyond32Bits", "0\r\n2147483648,100,5,a,0,False\r\n", 2,
                "the source channel \"2147483648\" " + kInt32Range},
        BadCase{"SourceWithBlank", "0\r\n1 ,100,5,a,0,False\r\n", 2,
                "the source channel \"1 \" " + kInt32Range},
        BadCase{"ScaleNoNumber", "0\r\n1,abc,5,a,0,False\r\n", 2,
                "the scale \"abc\" " + kInt16Range},
        BadCase{"ScaleAbove16Bits", "0\r\n1,32768,5,a,0,False\r\n", 2,
                "the scale \"32768\" " + kInt16Range},
        BadCase{"ScaleBelow16Bits", "0\r\n1,-32769,5,a,0,False\r\n", 2,
                "the scale \"-32769\" " + kInt16Range},
        BadCase{"ScaleFraction", "0\r\n1,1.5,5,a,0,False\r\n", 2,
                "the scale \"1.5\" " + kInt16Range},
        BadCase{"TargetNoNumber", "0\r\n1,100,Ch5,a,0,False\r\n", 2,
                "the target channel \"Ch5\" " + kInt32Range},
        BadCase{"TargetBelow32Bits", "0\r\n1,100,-2147483649,a,0,False\r\n", 2,
                "the target channel \"-2147483649\" " + kInt32Range},
        BadCase{"OffsetAbove16Bits", "0\r\n1,100,5,a,40000,False\r\n", 2,
                "the offset \"40000\" " + kInt16Range},
        BadCase{"OffsetEmpty", "0\r\n1,100,5,a,,False\r\n", 2, "the offset \"\" " + kInt16Range},
        BadCase{"InvertOtherWord", "0\r\n1,100,5,a,0,Yes\r\n", 2,
                "the invert field \"Yes\" is not True, False or a whole number from -2147483648 to "
                "2147483647"},
        BadCase{"InvertEmpty", "0\r\n1,100,5,a,0,\r\n", 2,
                "the invert field \"\" is not True, False or a whole number from -2147483648 to "
                "2147483647"},
        BadCase{"InvertWordWithBlank", "0\r\n1,100,5,a,0, True\r\n", 2,
                "the invert field \" True\" is not True, False or a whole number from -2147483648 "
                "to 2147483647"},
        BadCase{"InvertBeyond32Bits", "0\r\n1,100,5,a,0,2147483648\r\n", 2,
                "the invert field \"2147483648\" is not True, False or a whole number from "
                "-2147483648 to "
                "2147483647"},
        // A comma in a label shifts the fields after it.
        BadCase{"CommaInLabel", "0\r\n1,100,5,a,b,0,False\r\n", 2,
                "the offset \"b\" " + kInt16Range},
        // Good routes before the bad one are not loaded either.
        BadCase{"BadThirdRoute", "2\r\n" + kGood + kGood + "1,100,5,a,0,Maybe\r\n", 4,
                "the invert field \"Maybe\" is not True, False or a whole number from -2147483648 "
                "to 2147483647"},
        BadCase{"LineFeedsAloneCountLines", "2\n" + std::string("1,1,1,a\n1,1,1,b\n1,1\n"), 4,
                "the route line has 2 fields " + kFieldCount},
        // Quoted text is cut short, so a binary file gives a short reason.
        BadCase{"LongFieldQuotedShort", "0\r\n1," + std::string(100, '9') + ",5,a,0,False\r\n", 2,
                "the scale \"" + std::string(40, '9') + "...\" " + kInt16Range}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The file's text that a reason quotes reads as the file's labels read: a
// UTF-8 file's as UTF-8, not as the code page.
struct FailureTextCase {
  std::string name;
  std::string bytes;
  std::u16string text;
};

void PrintTo(const FailureTextCase& c, std::ostream* os) { *os << c.name; }

class RouteFileFailureTextTest : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(RouteFileFailureTextTest, QuotesTheFilesTextAsItReads) {
  const FailureTextCase& c = GetParam();
  const Latin1Codec codec;
  const ReadResult result = ReadRouteFile(c.bytes, codec);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(text::Render(result.failure->reason, text::Language::English), c.text);
}

const std::u16string kNotACurve =
    u"\" is not linear, square, root, s or a point table like 0:0;128:40;255:255";
const std::u16string kNameRule = u"...\" is longer than 64 characters or holds a control character";

INSTANTIATE_TEST_SUITE_P(
    Files, RouteFileFailureTextTest,
    ::testing::Values(FailureTextCase{"CodePage", "0\r\n1,100,5,a,0,False,curve=\xe9\r\n",
                                      u"the curve \"\u00e9" + kNotACurve},
                      FailureTextCase{"Utf8",
                                      "\xef\xbb\xbf"
                                      "0\r\n1,100,5,a,0,False,curve=\xc3\xa9\r\n",
                                      u"the curve \"\u00e9" + kNotACurve},
                      // 40 bytes quoted: 20 two-byte characters.
                      FailureTextCase{"Utf8CutShort",
                                      "\xef\xbb\xbf"
                                      "0\r\n1,100,5,a,0,False,name=" +
                                          [] {
                                            std::string name;
                                            for (int i = 0; i < 65; ++i) name += "\xc3\xa9";
                                            return name;
                                          }() +
                                          "\r\n",
                                      u"the name \"" + std::u16string(20, u'\u00e9') + kNameRule}),
    [](const ::testing::TestParamInfo<FailureTextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::config
