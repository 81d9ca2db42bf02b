// The commands: arguments checked, the file loaded, the work done by
// RouteCheck, RouteSimulation and RouteDrawing, the results written.
#include "tools/routes/RoutesTool.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteTable.h"
#include "text/Message.h"
#include "text/WholeNumber.h"
#include "tools/routes/RouteCheck.h"
#include "tools/routes/RouteCsv.h"
#include "tools/routes/RouteDrawing.h"
#include "tools/routes/RouteFileInput.h"
#include "tools/routes/RouteSimulation.h"
#include "tools/routes/RouteText.h"

// TANDREL_VERSION_TEXT comes from the build (the project's version, "2.09").

namespace tandrel::routes {
namespace {

using text::WholeNumber;

constexpr char kProgram[] = "tandrel-routes";
constexpr int32_t kDefaultChannels = 512;

constexpr char kUsage[] =
    "usage: tandrel-routes check FILE [--channels N]\n"
    "       tandrel-routes simulate FILE CH=VAL... [--channels N]\n"
    "       tandrel-routes graph FILE\n"
    "       tandrel-routes export FILE [-o CSVFILE]\n"
    "       tandrel-routes import CSVFILE -o FILE\n"
    "       tandrel-routes COMMAND --help | --help | --version\n"
    "\n"
    "Checks, simulates and draws a tandrel route file (*.dmxChannelTandrel) before the\n"
    "show, with the plug-in's own file reader and mirror engine.\n"
    "\n"
    "  check     list loops, contested targets, channels outside 1..N, routes the\n"
    "            route editor cannot show, repeated and stale labels, and chains\n"
    "  simulate  report channel changes to the plug-in's engine and show every call\n"
    "            it makes to the host, then every channel that changed\n"
    "  graph     print the routing as a Graphviz dot graph (dot -Tsvg draws it)\n"
    "  export    write the routes as CSV for a spreadsheet\n"
    "  import    write a route file from such a CSV file\n"
    "\n"
    "Exit codes: 0 done (check: no findings), 1 check found something,\n"
    "2 bad command line or a file that does not read. Errors go to standard error.\n";

constexpr char kCheckHelp[] =
    "usage: tandrel-routes check FILE [--channels N]\n"
    "\n"
    "Reads FILE exactly as the plug-in's \"Load\" does and lists what would surprise\n"
    "at the show, one finding a line, each with the file's line numbers:\n"
    "  loop       routes that lead back to their own source (line 3, 7: loop 5 -> 9 -> 5);\n"
    "             the plug-in follows a loop once around and stops\n"
    "  target     two or more routes to one target; the later one wins at run time\n"
    "  channel    a source or target outside the host's channels 1..N\n"
    "  scale, offset  outside the route editor's sliders (0..200 %, -128..128):\n"
    "             the editor will not open the route\n"
    "  label      a label repeated on several routes, or one that differs from what\n"
    "             the route editor would write for the route\n"
    "  chain      for information: a target that is also a source, and how long\n"
    "             the chain is (does not count as a finding)\n"
    "The last line sums up.\n"
    "\n"
    "  --channels N  the host's channel count, 1..32767 (default 512)\n"
    "\n"
    "Exit codes: 0 no findings, 1 findings, 2 the file does not read (one line on\n"
    "standard error: file, line and reason, as \"Load\" says it) or a bad command line.\n";

constexpr char kSimulateHelp[] =
    "usage: tandrel-routes simulate FILE CH=VAL... [--channels N]\n"
    "\n"
    "Reads FILE as \"Load\" does and, with mirroring on, reports each change CH=VAL\n"
    "(channel 1..N, value 0..255), in order, to the plug-in's own mirror engine. The\n"
    "host is simulated in memory: like the real one, it stores every SetChannel and\n"
    "reports the change back to the engine from within the call. Prints each report\n"
    "with the host calls it caused, nested reports indented, and at the end every\n"
    "channel whose value changed (all start at 0) with its final value. A value\n"
    "sent through a route's curve or limits shows how it came about:\n"
    "  SetChannel(9, 70)  [rule 128 -> curve square 64 -> limits 70..200: 70]\n"
    "A report that makes more than 100000 host calls is ended by the host.\n"
    "\n"
    "  --channels N  the host's channel count, 1..32767 (default 512); the host\n"
    "                ignores SetChannel for channels outside 1..N\n"
    "\n"
    "Exit codes: 0 done, 2 the file does not read or a bad command line.\n";

constexpr char kExportHelp[] =
    "usage: tandrel-routes export FILE [-o CSVFILE]\n"
    "\n"
    "Reads FILE as \"Load\" does and writes its routes as CSV (UTF-8, comma separated)\n"
    "to CSVFILE, or to standard output without -o: the header row\n"
    "  source,target,scale,offset,invert,label,low,high,curve,name\n"
    "then one route per row, in file order. import turns it back into the same file.\n"
    "\n"
    "Exit codes: 0 done, 2 the file does not read, CSVFILE cannot be written, or a bad\n"
    "command line.\n";

constexpr char kImportHelp[] =
    "usage: tandrel-routes import CSVFILE -o FILE\n"
    "\n"
    "Reads CSVFILE as spreadsheets save it (comma or semicolon separated, quoted or\n"
    "not, CR LF or LF line ends, UTF-8 with or without byte order mark) and writes\n"
    "its routes to the route file FILE. The first row names the columns, in any\n"
    "order: source, target, scale, offset, invert and label are needed; low, high,\n"
    "curve and name may be left out or empty (0, 255, linear, no name). Each row is\n"
    "read as \"Load\" reads a route line; empty rows are skipped.\n"
    "\n"
    "Exit codes: 0 done, 2 a row is refused (one line on standard error naming the\n"
    "row and why; FILE is not written), CSVFILE does not read, FILE cannot be\n"
    "written, or a bad command line.\n";

constexpr char kGraphHelp[] =
    "usage: tandrel-routes graph FILE\n"
    "\n"
    "Reads FILE as \"Load\" does and prints the routing as a Graphviz dot graph:\n"
    "channels as nodes, routes as edges labelled with their file line, scale, offset\n"
    "and INV. Routes and channels in loops are red; a channel that is the target of\n"
    "two or more routes is a double orange circle. To draw it:\n"
    "  tandrel-routes graph FILE | dot -Tsvg -o routes.svg\n"
    "(dot comes with Debian's graphviz package.)\n"
    "\n"
    "Exit codes: 0 done, 2 the file does not read or a bad command line.\n";

// The arguments after the command's name.
struct Arguments {
  bool help = false;
  std::vector<std::string> positional;
  std::optional<std::string> output;  // -o FILE
  int32_t channels = kDefaultChannels;
};

class UsageError {
 public:
  explicit UsageError(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

int32_t ParseChannels(std::string_view text) {
  const std::optional<int32_t> channels = WholeNumber<int32_t>(text);
  if (!channels || *channels < kFirstChannel || *channels > kMaxChannels) {
    const text::Message range{text::TextId::WholeNumberRange,
                              {{u"low", kFirstChannel}, {u"high", kMaxChannels}}};
    throw UsageError("--channels wants " + EnglishText(range) + ", not \"" + PrintableName(text) +
                     "\"");
  }
  return *channels;
}

Arguments Parse(const std::vector<std::string>& args) {
  Arguments parsed;
  bool options = true;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options || arg.empty() || arg[0] != '-' || arg == "-") {
      parsed.positional.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--channels") {
      if (i + 1 == args.size()) {
        throw UsageError("--channels wants a number after it");
      }
      parsed.channels = ParseChannels(args[++i]);
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) {
        throw UsageError(arg + " wants a file name after it");
      }
      parsed.output = args[++i];
    } else if (arg.starts_with("--output=")) {
      parsed.output = arg.substr(std::string_view("--output=").size());
    } else if (arg.starts_with("--channels=")) {
      parsed.channels =
          ParseChannels(std::string_view(arg).substr(std::string_view("--channels=").size()));
    } else {
      throw UsageError("unknown option \"" + PrintableName(arg) + "\"");
    }
  }
  return parsed;
}

void ExpectFiles(const Arguments& arguments, size_t extra, bool output = false) {
  if (arguments.output && !output) {
    throw UsageError("-o is for export and import only");
  }
  if (arguments.positional.empty()) {
    throw UsageError("which route file? (FILE is missing)");
  }
  if (extra == 0 && arguments.positional.size() > 1) {
    throw UsageError("one route file only; \"" + PrintableName(arguments.positional[1]) +
                     "\" is one too many");
  }
}

ChannelChange ParseChange(const std::string& text, int32_t channels) {
  const size_t equals = text.find('=');
  const std::string_view all(text);
  const std::optional<int32_t> channel =
      equals == std::string::npos ? std::nullopt : WholeNumber<int32_t>(all.substr(0, equals));
  const std::optional<int32_t> value =
      equals == std::string::npos ? std::nullopt : WholeNumber<int32_t>(all.substr(equals + 1));
  if (!channel || !value) {
    throw UsageError("\"" + PrintableName(text) + "\" is no channel change CH=VAL (such as 5=200)");
  }
  if (*channel < kFirstChannel || *channel > channels) {
    throw UsageError("channel " + std::to_string(*channel) + " in \"" + PrintableName(text) +
                     "\" is outside the host's channels 1.." + std::to_string(channels));
  }
  if (*value < kDmxMin || *value > kDmxMax) {
    throw UsageError("value " + std::to_string(*value) + " in \"" + PrintableName(text) +
                     "\" is outside the DMX levels 0..255");
  }
  return ChannelChange{*channel, *value};
}

std::string Count(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Says on err why the file did not read, if it did not.
bool ReportedUnreadable(const LoadedRoutes& loaded, std::ostream& err) {
  if (loaded.error.empty()) return false;
  err << kProgram << ": " << loaded.error << '\n';
  return true;
}

int RunCheck(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  ExpectFiles(arguments, 0);
  const std::string& path = arguments.positional.front();
  const LoadedRoutes loaded = LoadRoutes(path);
  if (ReportedUnreadable(loaded, err)) return kExitFailed;
  const CheckResult result = CheckRoutes(loaded.routes, arguments.channels);
  std::string text;
  for (const Finding& finding : result.findings) {
    text.append(finding.Line()).push_back('\n');
  }
  text.append(PrintableName(path) + ": " + Count(loaded.routes.size(), "route", "routes") + ", " +
              (result.problems == 0
                   ? std::string("no findings")
                   : Count(static_cast<size_t>(result.problems), "finding", "findings")));
  if (result.notes > 0) {
    text.append(" (" + Count(static_cast<size_t>(result.notes), "note", "notes") +
                " for information)");
  }
  text.push_back('\n');
  out << text;
  return result.problems == 0 ? kExitClean : kExitFindings;
}

int RunSimulate(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  ExpectFiles(arguments, 1);
  if (arguments.positional.size() < 2) {
    throw UsageError("which channel changes? (CH=VAL, such as 5=200, is missing)");
  }
  std::vector<ChannelChange> changes;
  for (size_t i = 1; i < arguments.positional.size(); ++i) {
    changes.push_back(ParseChange(arguments.positional[i], arguments.channels));
  }
  const std::string& path = arguments.positional.front();
  LoadedRoutes loaded = LoadRoutes(path);
  if (ReportedUnreadable(loaded, err)) return kExitFailed;
  const size_t count = loaded.routes.size();
  const RouteTable table(std::move(loaded.routes));
  out << Count(count, "route", "routes") << " from " << PrintableName(path) << ", host of "
      << arguments.channels << " channels, mirroring on\n"
      << Simulate(table, arguments.channels, changes);
  return kExitClean;
}

int RunGraph(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  ExpectFiles(arguments, 0);
  const std::string& path = arguments.positional.front();
  const LoadedRoutes loaded = LoadRoutes(path);
  if (ReportedUnreadable(loaded, err)) return kExitFailed;
  out << DrawRoutes(loaded.routes, std::filesystem::path(path).filename().string());
  return kExitClean;
}

int RunExport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  ExpectFiles(arguments, 0, true);
  const std::string& path = arguments.positional.front();
  const LoadedRoutes loaded = LoadRoutes(path);
  if (ReportedUnreadable(loaded, err)) return kExitFailed;
  const std::string csv = WriteRoutesCsv(loaded.routes);
  if (!arguments.output) {
    out << csv;
    return kExitClean;
  }
  if (std::string why; !ReplaceFileWith(*arguments.output, csv, why)) {
    err << kProgram << ": the CSV was not written to " << PrintableName(*arguments.output) << ": "
        << why << '\n';
    return kExitFailed;
  }
  return kExitClean;
}

int RunImport(const Arguments& arguments, std::ostream&, std::ostream& err) {
  ExpectFiles(arguments, 0, true);
  if (!arguments.output) {
    throw UsageError("which route file to write? (-o FILE is missing)");
  }
  const std::string& path = arguments.positional.front();
  std::string text;
  if (std::string why; !ReadFileBytes(path, text, why)) {
    err << kProgram << ": the routes were not imported from " << PrintableName(path) << ": " << why
        << '\n';
    return kExitFailed;
  }
  const CsvImport imported = ReadRoutesCsv(text);
  if (!imported.error.empty()) {
    err << kProgram << ": the routes were not imported: " << PrintableName(path) << ", "
        << PrintableName(imported.error) << "; " << PrintableName(*arguments.output)
        << " was not written\n";
    return kExitFailed;
  }
  const std::string bytes = config::WriteRouteFile(imported.routes, config::Latin1Codec());
  if (std::string why; !ReplaceFileWith(*arguments.output, bytes, why)) {
    err << kProgram << ": the route file was not written to " << PrintableName(*arguments.output)
        << ": " << why << '\n';
    return kExitFailed;
  }
  return kExitClean;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kProgram << ": which command? (see tandrel-routes --help)\n";
    return kExitFailed;
  }
  const std::string& command = args.front();
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kExitClean;
  }
  if (command == "--version") {
    out << kProgram << ' ' << VersionText() << '\n';
    return kExitClean;
  }
  struct Entry {
    const char* name;
    const char* help;
    int (*run)(const Arguments&, std::ostream&, std::ostream&);
  };
  static constexpr Entry kCommands[] = {
      {"check", kCheckHelp, RunCheck},    {"simulate", kSimulateHelp, RunSimulate},
      {"graph", kGraphHelp, RunGraph},    {"export", kExportHelp, RunExport},
      {"import", kImportHelp, RunImport},
  };
  for (const Entry& entry : kCommands) {
    if (command != entry.name) {
      continue;
    }
    try {
      const Arguments arguments = Parse(args);
      if (arguments.help) {
        out << entry.help;
        return kExitClean;
      }
      return entry.run(arguments, out, err);
    } catch (const UsageError& error) {
      err << kProgram << ' ' << entry.name << ": " << error.text() << " (see tandrel-routes "
          << entry.name << " --help)\n";
      return kExitFailed;
    }
  }
  err << kProgram << ": unknown command \"" << PrintableName(command)
      << "\" (see tandrel-routes --help)\n";
  return kExitFailed;
}

}  // namespace

std::string VersionText() { return TANDREL_VERSION_TEXT; }

int RunRoutesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int code = kExitFailed;
  try {
    code = Run(args, out, err);
  } catch (const std::bad_alloc&) {
    err << kProgram << ": out of memory\n";
    return kExitFailed;
  } catch (const std::exception& error) {
    err << kProgram << ": " << PrintableName(error.what()) << '\n';
    return kExitFailed;
  }
  out.flush();
  if (!out) {
    err << kProgram << ": the results could not be written\n";
    return kExitFailed;
  }
  return code;
}

}  // namespace tandrel::routes
