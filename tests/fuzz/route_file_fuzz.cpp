// libFuzzer target of the route file reader. For any bytes: a read either
// fails with a line and a reason and no routes, or gives 1 to kMaxRoutes
// routes that write to a file which reads back as the same routes, and
// writing those again gives the same bytes. Each loaded route's test mode
// preview stays within DMX levels (with UBSan watching the arithmetic).
// Whatever reads is also checked, simulated (a few reports) and drawn as
// tandrel-routes does it, without a crash, a hang or a finding, call or edge
// that does not fit the routes; its routes' values through the table's
// prebuilt curves equal the plain chain's; and exported as CSV they import
// back as the same routes, but for labels left behind by their routes
// (empty, or the route editor's for other values), which come back as the
// route editor's, and a second export and import changes nothing. The same
// bytes are also imported as CSV: what imports writes to a route file that
// reads back as the same routes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteShape.h"
#include "mirror/RouteTable.h"
#include "mirror/TestMode.h"
#include "text/Message.h"
#include "tools/routes/RouteCheck.h"
#include "tools/routes/RouteCsv.h"
#include "tools/routes/RouteDrawing.h"
#include "tools/routes/RouteSimulation.h"

namespace {

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "route file fuzz: %s\n", what);
    std::abort();
  }
}

size_t LineCount(std::string_view bytes) {
  size_t lines = 0;
  for (char c : bytes) {
    lines += c == '\n' ? 1 : 0;
  }
  return lines + 1;  // a last line may lack its line end
}

// Host calls one simulated report may make here: enough for every route of a
// file fed by one channel, few enough that fanning-out routes stay quick.
constexpr int64_t kFuzzCallsPerReport = 4000;

// The edges of a dot graph as DrawRoutes writes them, one a line:
// `  "SOURCE" -> "TARGET" [label=...`, the channels as whole numbers. Counted by line, not by the
// text " -> " alone: a route's name may hold `" -> ` itself, which its escaped quote and the
// label's closing quote make look like an edge.
size_t EdgeLines(std::string_view dot) {
  auto number = [](std::string_view& rest) {  // a channel as the file gave it, sign and all
    size_t n = rest.starts_with('-') ? 1 : 0;
    const size_t first = n;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
    rest.remove_prefix(n);
    return n > first;
  };
  auto take = [](std::string_view& rest, std::string_view part) {
    if (!rest.starts_with(part)) return false;
    rest.remove_prefix(part.size());
    return true;
  };
  size_t edges = 0;
  while (!dot.empty()) {
    const size_t end = dot.find('\n');
    std::string_view line = dot.substr(0, end);
    dot.remove_prefix(end == std::string_view::npos ? dot.size() : end + 1);
    if (take(line, "  \"") && number(line) && take(line, "\" -> \"") && number(line) &&
        take(line, "\" [label=")) {
      ++edges;
    }
  }
  return edges;
}

size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// tandrel-routes check, simulate and graph on routes that read.
void CheckSimulateAndDraw(const std::vector<tandrel::RouteEntry>& routes) {
  using namespace tandrel;
  const auto lastLine = static_cast<int32_t>(routes.size()) + 1;
  const routes::CheckResult checked = routes::CheckRoutes(routes, kMaxChannels);
  Check(static_cast<size_t>(checked.problems + checked.notes) == checked.findings.size(),
        "findings miscounted");
  int32_t previous = 0;
  for (const routes::Finding& finding : checked.findings) {
    Check(!finding.lines.empty(), "a finding without a line");
    Check(finding.lines.front() >= previous, "findings out of line order");
    previous = finding.lines.front();
    for (int32_t line : finding.lines) {
      Check(line >= 2 && line <= lastLine, "a finding names a line that holds no route");
    }
    Check(finding.Line().find('\n') == std::string::npos, "a finding of more than one line");
  }

  const RouteTable table(routes);
  routes::SimulationLimits limits;
  limits.callsPerReport = kFuzzCallsPerReport;
  const std::vector<routes::ChannelChange> changes{{routes.front().SourceChannel, kDmxMax},
                                                   {routes.back().SourceChannel, kDmxMin},
                                                   {1, kDmxMax / 2}};
  const std::string simulated = routes::Simulate(table, kMaxChannels, changes, limits);
  Check(
      Count(simulated, "\nreport ") + (simulated.starts_with("report ") ? 1 : 0) >= changes.size(),
      "a simulation lost a report");

  const std::string dot = routes::DrawRoutes(routes, "fuzz");
  Check(dot.ends_with("}\n"), "a graph that does not end");
  Check(EdgeLines(dot) == routes.size(), "a graph without one edge per route");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandrel;
  using namespace tandrel::config;
  const Latin1Codec codec;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a CSV file to import.
  if (const routes::CsvImport imported = routes::ReadRoutesCsv(bytes); imported.error.empty()) {
    Check(!imported.routes.empty() && imported.routes.size() <= static_cast<size_t>(kMaxRoutes),
          "an import gave a table no file can hold");
    const ReadResult back = ReadRouteFile(WriteRouteFile(imported.routes, codec), codec);
    Check(!back.failure && back.routes == imported.routes,
          "imported routes do not read back from their file");
  } else {
    Check(imported.routes.empty() && imported.error.starts_with("row "),
          "a refused import without its row");
  }

  const ReadResult first = ReadRouteFile(bytes, codec);
  if (first.failure) {
    Check(first.routes.empty(), "a failed read returned routes");
    Check(first.failure->line >= 1, "a failure line below 1");
    Check(static_cast<size_t>(first.failure->line) <= LineCount(bytes) + 1,
          "a failure line past the file's end");
    Check(!text::Render(first.failure->reason).empty(), "a failure without a reason");
    Check(text::FillsEveryPart(first.failure->reason, text::LanguageInUse()),
          "a reason with a part left out");
    return 0;
  }
  Check(!first.routes.empty() && first.routes.size() <= static_cast<size_t>(kMaxRoutes),
        "a read gave a table no file can hold");

  const std::string written = WriteRouteFile(first.routes, codec);
  const ReadResult second = ReadRouteFile(written, codec);
  Check(!second.failure, "a written file does not read back");
  Check(second.routes == first.routes, "a written file reads back as other routes");
  Check(WriteRouteFile(second.routes, codec) == written,
        "writing the routes again gave other bytes");

  const RouteTable shapes(first.routes);
  for (int32_t index = 0; index < shapes.size(); ++index) {
    const RouteEntry& route = shapes[index];
    for (int32_t dmx : {kDmxMin, kDmxMax / 2, kDmxMax}) {
      const int32_t value = ComputeTestValue(route, dmx);
      Check(value >= kDmxMin && value <= kDmxMax, "a test mode value outside DMX levels");
      const int32_t shaped = shapes.MirroredValue(index, dmx);
      Check(shaped == ComputeRouteValue(route, dmx),
            "a prebuilt curve differs from the plain chain");
      Check(shaped >= route.Extras.Low && shaped <= route.Extras.High,
            "a value outside the route's limits");
    }
  }
  const routes::CsvImport csv = routes::ReadRoutesCsv(routes::WriteRoutesCsv(first.routes));
  Check(csv.error.empty(), "exported CSV does not import");
  Check(csv.routes.size() == first.routes.size(), "exported CSV imports as more or fewer routes");
  for (size_t index = 0; index < first.routes.size(); ++index) {
    // A label that is empty or of the route editor's form comes back as the
    // route editor's label for the route; any other as it was.
    RouteEntry expected = first.routes[index];
    if (expected.Label.empty() || IsRouteEditorLabel(expected.Label)) {
      expected.Label = EditorLabel(expected);
    }
    Check(csv.routes[index] == expected, "exported CSV imports as other routes");
  }
  Check(routes::ReadRoutesCsv(routes::WriteRoutesCsv(csv.routes)).routes == csv.routes,
        "imported routes change when exported and imported again");
  CheckSimulateAndDraw(first.routes);
  return 0;
}
