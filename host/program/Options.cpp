// Parsing the stand-in host program's command line.
#include "host/program/Options.h"

#include <optional>
#include <string_view>

#include "host/standin/Text.h"
#include "text/WholeNumber.h"

namespace tandrel::host {
namespace {

bool ParseLong(std::wstring_view digits, long& value) {
  const std::optional<long> number = text::WholeNumber<long>(digits);
  if (number) value = *number;
  return number.has_value();
}

bool ParseReport(const std::wstring& text, ChannelReport& report) {
  const size_t equals = text.find(L'=');
  if (equals == std::wstring::npos) return false;
  const std::wstring_view all(text);
  return ParseLong(all.substr(0, equals), report.channel) &&
         ParseLong(all.substr(equals + 1), report.value);
}

}  // namespace

const char* UsageText() {
  return "usage: standin-host [options]\n"
         "  --progid ID          plug-in to load (default tandrel.clsDMXCPlugIn)\n"
         "  --max-channels N     ChannelMAXCHANNELS the host reports (default 512)\n"
         "  --project-name NAME  Project.name (default demo)\n"
         "  --project-base PATH  Project.BaseFilename (default C:\\Shows\\ + name)\n"
         "  --route S:T[:SCALE[:OFFSET[:inv]]]\n"
         "                       enter a route in the plug-in's configuration window\n"
         "                       as a user would, then switch mirroring on (repeatable)\n"
         "  --load FILE          load a route file through the configuration window's\n"
         "                       \"Load\" (its open dialog answered with FILE)\n"
         "  --show-help          press the configuration window's \"Help\"\n"
         "  --report CH=VAL      report a channel change after start-up (repeatable)\n"
         "  --open-project FILE  open a project (*.show) after start-up: the plug-in\n"
         "                       loads its project data (LoadProjectData)\n"
         "  --keep-with-project  tick the configuration window's \"Keep with project\"\n"
         "                       (with --route, --load: after them)\n"
         "  --save-project FILE  save the project as FILE after the reports\n"
         "                       (SaveProjectData)\n"
         "  --new-project        then start a new project (ClearProjectData)\n"
         "                       Before opening or starting a project the host asks\n"
         "                       whether to save the plug-in's changes\n"
         "                       (AskToSaveProjectData); here it saves them when the\n"
         "                       project has a file\n"
         "  --pictures DIR       save a picture of each window shown (BMP and PNG)\n"
         "  --headless           no desk and no message loop: pump briefly, then stop\n"
         "  --desk               open the desk even with --headless (for its picture)\n"
         "  --trace              print every host/plug-in call as it happens\n";
}

bool ParseOptions(int argc, wchar_t** argv, Options& options, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    const std::wstring arg = argv[i];
    auto next = [&](std::wstring& value) {
      if (i + 1 >= argc) {
        error = Utf8(arg) + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    std::wstring value;
    if (arg == L"--help" || arg == L"-h" || arg == L"/?") {
      options.help = true;
    } else if (arg == L"--trace") {
      options.trace = true;
    } else if (arg == L"--headless") {
      options.headless = true;
    } else if (arg == L"--desk") {
      options.desk = true;
    } else if (arg == L"--progid") {
      if (!next(options.progId)) return false;
    } else if (arg == L"--max-channels") {
      if (!next(value)) return false;
      if (!ParseLong(value, options.maxChannels) || options.maxChannels < 1) {
        error = "--max-channels wants a positive number, not \"" + Utf8(value) + "\"";
        return false;
      }
    } else if (arg == L"--pictures") {
      if (!next(options.picturesFolder)) return false;
    } else if (arg == L"--report") {
      if (!next(value)) return false;
      ChannelReport report{};
      if (!ParseReport(value, report)) {
        error = "--report wants CHANNEL=VALUE, not \"" + Utf8(value) + "\"";
        return false;
      }
      options.reports.push_back(report);
    } else if (arg == L"--route") {
      if (!next(value)) return false;
      test_support::RouteInput route;
      if (!test_support::ParseRouteInput(value, route)) {
        error = "--route wants SOURCE:TARGET[:SCALE[:OFFSET[:inv]]], not \"" + Utf8(value) + "\"";
        return false;
      }
      options.routes.push_back(route);
    } else if (arg == L"--load") {
      if (!next(options.routeFile)) return false;
    } else if (arg == L"--open-project") {
      if (!next(options.openProject)) return false;
    } else if (arg == L"--keep-with-project") {
      options.keepWithProject = true;
    } else if (arg == L"--save-project") {
      if (!next(options.saveProject)) return false;
    } else if (arg == L"--new-project") {
      options.newProject = true;
    } else if (arg == L"--show-help") {
      options.showHelp = true;
    } else if (arg == L"--project-name") {
      if (!next(options.projectName)) return false;
    } else if (arg == L"--project-base") {
      if (!next(options.projectBase)) return false;
    } else {
      error = "unknown option \"" + Utf8(arg) + "\"";
      return false;
    }
  }
  if (options.projectBase.empty())
    options.projectBase = HostState::kShowsFolder + options.projectName;
  return true;
}

}  // namespace tandrel::host
