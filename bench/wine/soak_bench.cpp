// A long soak through the real COM path: a 512-route file loaded through the
// configuration window's "Load", mirroring switched on, then a million
// channel reports through the plug-in's MessageHandle in bursts, the host's
// message loop running between bursts (the lamp's timer fires), the
// configuration window, the route editor and the help window opened and
// closed as a user would every 10,000 reports, and the routes saved through
// "Save" and loaded again every 100,000. Prints the process's GDI objects,
// USER objects, handles and private bytes at the start, every 100,000
// reports and at the end, the growth from the first 100,000 to the last row,
// a verdict (flat / GROWS / CANNOT TELL) and reports per second. The common
// file dialog keeps objects of its own (Wine 8's keeps a registry key open
// for each dialog answered): before the plug-in loads, the bench answers a
// few bare dialogs, measures what each one adds, and the verdict is on the
// growth less that share of the dialogs opened in between. At the end every
// channel must hold what plain nesting of the routes gives (the bench's own
// model); a wrong value, a window that does not open or close, a message
// box, a load that does not fill the list or a lamp timer that never fires
// between bursts fails the run (exit code 1). So does a figure that cannot
// be read: its column says "n/a", the verdict "CANNOT TELL" (or GROWS, if
// another figure grows), since a soak blind to one kind proves nothing
// about it.
//
//   soak_bench.exe [--reports N] [--burst N] [--window-every N] [--file-every N]
//                  [--idle-ms N] [--plant handle|brush|window|bytes]
//
// --idle-ms lets the host loop idle that long between bursts, as a host
// waits for its next input (by default it only takes what is queued).
// --reports alone scales the intervals down for a short try: the routes are
// saved and loaded (and a row printed) every tenth of the run, at most every
// 100,000 reports, and the windows cycled every tenth of that, at most every
// 10,000 and at least a burst apart (a cycle takes tens of milliseconds).
// Growth is a figure, not a failure: a run that grows still exits 0.
// --plant leaks one object of that kind (or 64 KiB) on purpose with every
// window cycle, to see the verdict say GROWS.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/wine/ProcessCounters.h"
#include "bench/wine/SoakRoutes.h"
#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "host/standin/StandInHost.h"
#include "host/standin/Text.h"
#include "mirror/Limits.h"
#include "tests/support/DialogDeadline.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"
#include "text/Message.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"
#include "win32/WideText.h"

namespace {

namespace windows = tandrel::test_support::plugin_windows;
using tandrel::RouteEntry;
using tandrel::bench::ProcessCounters;

using tandrel::bench::kChannels;
using tandrel::bench::kRouteCount;

constexpr int64_t kDefaultReports = 1'000'000;
constexpr int64_t kDefaultBurst = 1'000;
constexpr int64_t kDefaultWindowEvery = 10'000;
constexpr int64_t kDefaultFileEvery = 100'000;
constexpr int64_t kIntervalsPerRun = 10;  // for the scaled-down intervals
constexpr int64_t kMaxCount = 1'000'000'000;

// Committed heap moves by 64 KiB steps between rows, up and down (+-128 KiB in
// runs here); less than a third of a byte per report over 900,000 reports.
constexpr uint64_t kPrivateBytesNoise = 256 * 1024;
// What --plant bytes leaks with each window cycle: beyond the noise within
// a few cycles.
constexpr SIZE_T kPlantedBytes = 64 * 1024;

enum class Plant { None, Handle, Brush, Window, Bytes };

// How long a window may take to appear or go (they do so within the click;
// this is room for a loaded machine).
constexpr DWORD kWindowTimeoutMs = 5'000;

// Bare file dialogs answered to measure what one adds; the first open and
// save dialogs (they load the shell and its icons) are not counted.
constexpr int kWarmUpDialogs = 2;
constexpr int kCalibrationDialogs = 6;

constexpr wchar_t kHelpCaption[] = L"Form1";
constexpr wchar_t kLoadedName[] = L"tandrel-soak.dmxChannelTandrel";
constexpr wchar_t kSavedName[] = L"tandrel-soak-saved.dmxChannelTandrel";

struct Options {
  int64_t reports = kDefaultReports;
  int64_t burst = kDefaultBurst;
  int64_t windowEvery = 0;  // 0: from --reports, see above
  int64_t fileEvery = 0;
  int64_t idleMs = 0;  // how long the host loop idles between bursts
  Plant plant = Plant::None;
};

bool ParsePlant(const char* text, Plant& plant) {
  const struct {
    const char* name;
    Plant plant;
  } kinds[] = {{"handle", Plant::Handle},
               {"brush", Plant::Brush},
               {"window", Plant::Window},
               {"bytes", Plant::Bytes}};
  for (const auto& kind : kinds) {
    if (!std::strcmp(text, kind.name)) {
      plant = kind.plant;
      return true;
    }
  }
  return false;
}

bool ParseCount(const char* text, int64_t& value) {
  const std::optional<int64_t> parsed = tandrel::text::WholeNumber<int64_t>(text);
  if (!parsed || *parsed < 1 || *parsed > kMaxCount) return false;
  value = *parsed;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--plant") && i + 1 < argc &&
        ParsePlant(argv[i + 1], options.plant)) {
      ++i;
      continue;
    }
    const struct {
      const char* name;
      int64_t* value;
    } counts[] = {{"--reports", &options.reports},
                  {"--burst", &options.burst},
                  {"--window-every", &options.windowEvery},
                  {"--file-every", &options.fileEvery},
                  {"--idle-ms", &options.idleMs}};
    int64_t* target = nullptr;
    for (const auto& count : counts) {
      if (!std::strcmp(argv[i], count.name)) target = count.value;
    }
    if (!target || i + 1 >= argc || !ParseCount(argv[i + 1], *target)) {
      std::fprintf(stderr,
                   "usage: soak_bench.exe [--reports N] [--burst N] [--window-every N] "
                   "[--file-every N] [--idle-ms N] [--plant handle|brush|window|bytes]   "
                   "(N from 1 to %lld)\n",
                   static_cast<long long>(kMaxCount));
      return false;
    }
    ++i;
  }
  if (!options.fileEvery) {
    options.fileEvery =
        std::clamp(options.reports / kIntervalsPerRun, int64_t{1}, kDefaultFileEvery);
  }
  if (!options.windowEvery) {
    options.windowEvery = std::min(std::max(options.fileEvery / kIntervalsPerRun, options.burst),
                                   kDefaultWindowEvery);
  }
  return true;
}

// --- The routes and what they must give ---------------------------------------

// --- Driving the host and the windows -----------------------------------------

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

bool Shown(HWND window) { return window && IsWindowVisible(window); }

class Soak {
 public:
  Soak(const Options& options, std::wstring folder)
      : options_(options),
        folder_(std::move(folder)),
        routes_(tandrel::bench::SoakRoutes()),
        model_(routes_) {
    host_.Log().SetRecording(false);
    host_.Services().SetMaxChannels(kChannels);
  }

  bool Run();

 private:
  bool Fail(const std::string& what) {
    std::fprintf(stderr, "soak: %s\n", what.c_str());
    return false;
  }
  bool Start();
  bool MeasureDialogCost(const std::wstring& path);
  bool LoadFile(const std::wstring& path);
  bool OpenConfiguration();
  bool PressOkAndCheckMirroring();
  bool CycleWindows();
  void PlantLeak();
  bool SaveAndLoad();
  bool SendReports(int64_t first, int64_t count);
  void RunHostLoop();
  bool CheckValues();
  bool CheckNoBoxes();
  void PrintRow(int64_t done, double rate);
  void PrintSummary(double totalSeconds);

  Options options_;
  std::wstring folder_;
  std::vector<RouteEntry> routes_;
  tandrel::bench::RouteModel model_;
  tandrel::host::StandInHost host_;
  tandrel::test_support::MessageBoxWatcher boxes_;
  tandrel::test_support::FileDialogWatcher dialogs_;
  HWND tool_ = nullptr;
  int64_t lampTicks_ = 0;  // the lamp's timer messages dispatched to the tool window
  struct Row {
    int64_t reports;
    ProcessCounters::Snapshot counts;
    size_t dialogs;  // file dialogs answered so far
  };
  std::vector<Row> rows_;
  // What one bare file dialog adds, per figure (GDI, USER, handles, bytes).
  double dialogCost_[4] = {};
  // The figures that some row could not read, named ("GDI"), or empty.
  std::string unreadable_;
};

bool Soak::Start() {
  if (!boxes_.Watching() || !dialogs_.Watching()) return Fail("cannot watch for dialogs");
  bool accepted = false, enabled = false;
  if (FAILED(host_.LoadPlugin(L"tandrel.clsDMXCPlugIn")) || FAILED(host_.Init(&accepted)) ||
      !accepted) {
    return Fail("cannot load tandrel.clsDMXCPlugIn (registered?)");
  }
  if (FAILED(host_.Enable(&enabled)) || FAILED(host_.ShowTool()) ||
      FAILED(host_.ToolWindow(tool_)) || !IsWindow(tool_)) {
    return Fail("the tool window does not show");
  }
  tandrel::test_support::PumpMessages(0);
  return true;
}

// The same dialog the plug-in opens (open and save alternately, the same
// flags), answered the same way, without the plug-in.
bool Soak::MeasureDialogCost(const std::wstring& path) {
  ProcessCounters::Snapshot before;
  for (int i = 0; i < kWarmUpDialogs + kCalibrationDialogs; ++i) {
    if (i == kWarmUpDialogs) before = ProcessCounters::Take();
    dialogs_.Answer(path);
    if (!tandrel::test_support::FileDialogWatcher::OpenLikeThePlugin(i % 2 != 0)) {
      return Fail("a bare file dialog was not answered");
    }
  }
  const ProcessCounters::Snapshot after = ProcessCounters::Take();
  const ProcessCounters::Figure from[] = {before.gdiObjects, before.userObjects, before.handles,
                                          before.privateBytes};
  const ProcessCounters::Figure to[] = {after.gdiObjects, after.userObjects, after.handles,
                                        after.privateBytes};
  // A figure that cannot be read gets no share (its verdict is "cannot tell").
  for (int i = 0; i < 4; ++i) {
    if (!from[i] || !to[i]) continue;
    dialogCost_[i] =
        (static_cast<double>(*to[i]) - static_cast<double>(*from[i])) / kCalibrationDialogs;
  }
  return true;
}

bool Soak::OpenConfiguration() {
  bool answer = false;
  if (FAILED(host_.Configure(&answer))) return Fail("Configure failed");
  if (!tandrel::test_support::PumpUntil([] { return Shown(windows::Configuration()); },
                                        kWindowTimeoutMs)) {
    return Fail("no configuration window after Configure");
  }
  return true;
}

// "OK" closes the configuration window; mirroring must still be on.
bool Soak::PressOkAndCheckMirroring() {
  if (!tandrel::test_support::ClickButton(windows::ConfButton(L"OK")))
    return Fail("cannot press OK");
  if (Shown(windows::Configuration())) return Fail("the configuration window stays after OK");
  if (tandrel::test_support::CheckState(windows::ToolSwitch(tool_)) != BST_CHECKED) {
    return Fail("mirroring went off after OK");
  }
  return true;
}

bool Soak::LoadFile(const std::wstring& path) {
  dialogs_.Answer(path);
  if (!tandrel::test_support::ClickButton(windows::ConfButton(L"Load")))
    return Fail("cannot press Load");
  const int lines = tandrel::test_support::ListLineCount(windows::Liste());
  if (lines != kRouteCount) {
    return Fail("Load filled " + std::to_string(lines) + " lines, not " +
                std::to_string(kRouteCount));
  }
  return true;
}

bool Soak::CycleWindows() {
  using tandrel::test_support::ClickButton;
  using tandrel::test_support::FindChildByText;
  if (!OpenConfiguration()) return false;
  if (!ClickButton(windows::PlusButton()) || !Shown(windows::Editor())) {
    return Fail("the route editor does not open");
  }
  if (!ClickButton(FindChildByText(windows::Editor(), L"Close")) || Shown(windows::Editor())) {
    return Fail("the route editor does not close");
  }
  if (!ClickButton(windows::ConfButton(L"Help"))) return Fail("cannot press Help");
  HWND help = tandrel::test_support::FindProcessWindow(kHelpCaption,
                                                       tandrel::test_support::Visibility::Visible);
  if (!help) return Fail("the help window does not open");
  if (!ClickButton(FindChildByText(help, L"Close")) || Shown(help)) {
    return Fail("the help window does not close");
  }
  if (!PressOkAndCheckMirroring() || !CheckNoBoxes()) return false;
  PlantLeak();
  return true;
}

// Leaks on purpose what --plant asks for; never freed.
void Soak::PlantLeak() {
  switch (options_.plant) {
    case Plant::None:
      break;
    case Plant::Handle:
      CreateEventW(nullptr, TRUE, FALSE, nullptr);
      break;
    case Plant::Brush:
      CreateSolidBrush(RGB(0, 0, 0));
      break;
    case Plant::Window:
      CreateWindowExW(0, L"STATIC", L"planted", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                      GetModuleHandleW(nullptr), nullptr);
      break;
    case Plant::Bytes:
      VirtualAlloc(nullptr, kPlantedBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
      break;
  }
}

bool Soak::SaveAndLoad() {
  const std::wstring saved = folder_ + kSavedName;
  const bool there = GetFileAttributesW(saved.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!OpenConfiguration()) return false;
  dialogs_.Answer(saved);
  if (!tandrel::test_support::ClickButton(windows::ConfButton(L"Save")))
    return Fail("cannot press Save");
  if (GetFileAttributesW(saved.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return Fail("Save wrote no file");
  }
  // Saving over the file saved before asks first (the watcher answers with
  // its first button, "Yes"); a saved file is confirmed with one box, and
  // nothing else may come up.
  using tandrel::text::TextId;
  std::vector<std::wstring> expected;
  if (there) {
    expected.emplace_back(tandrel::win32::Wide(tandrel::text::Format(
        TextId::ReplaceFileQuestion, {{u"path", tandrel::win32::Utf16(saved)}})));
  }
  expected.emplace_back(tandrel::win32::Wide(tandrel::text::Text(TextId::SettingsSaved)));
  const auto& shown = boxes_.Boxes();
  bool same = shown.size() == expected.size();
  for (size_t i = 0; same && i < shown.size(); ++i) same = shown[i].text == expected[i];
  if (!same) {
    return CheckNoBoxes() && Fail("Save did not ask and say \"Settings saved\" as expected");
  }
  boxes_.Clear();
  return LoadFile(saved) && PressOkAndCheckMirroring() && CheckNoBoxes();
}

bool Soak::SendReports(int64_t first, int64_t count) {
  for (int64_t i = first; i < first + count; ++i) {
    // Channels across the table (7 is prime to 512), values changing.
    const auto channel = static_cast<long>(1 + (i * 7) % kChannels);
    const auto value = static_cast<long>((i * 37 + i / kChannels) % (tandrel::kDmxMax + 1));
    long result = 0;
    if (FAILED(host_.Report(channel, value, &result))) {
      return Fail("report " + std::to_string(i) + " failed");
    }
    model_.Report(channel, value);
  }
  return true;
}

// The host's message loop between bursts: whatever is queued, the lamp's
// timer among it once its period has passed.
void Soak::RunHostLoop() {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(options_.idleMs);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER && message.hwnd == tool_) ++lampTicks_;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= until) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
  }
}

bool Soak::CheckValues() {
  int wrong = 0;
  for (int32_t channel = 1; channel <= kChannels; ++channel) {
    const long got = host_.ChannelValue(channel);
    if (got != model_.Value(channel) && ++wrong <= 10) {
      std::fprintf(stderr, "soak: channel %d holds %ld, should hold %d\n", channel, got,
                   model_.Value(channel));
    }
  }
  if (wrong) return Fail(std::to_string(wrong) + " channels hold a wrong value");
  return true;
}

bool Soak::CheckNoBoxes() {
  if (boxes_.Boxes().empty()) return true;
  for (const auto& box : boxes_.Boxes()) {
    std::fprintf(stderr, "soak: message box \"%s\": %s\n", tandrel::host::Utf8(box.caption).c_str(),
                 tandrel::host::Utf8(box.text).c_str());
  }
  return Fail("a message box came up");
}

void Soak::PrintRow(int64_t done, double rate) {
  rows_.push_back({done, ProcessCounters::Take(), dialogs_.Dialogs().size()});
  char rateText[32] = "";
  if (rate > 0) std::snprintf(rateText, sizeof(rateText), "%12.0f", rate);
  std::printf("%10lld %s %12s\n", static_cast<long long>(done),
              ProcessCounters::Row(rows_.back().counts).c_str(), rateText);
  std::fflush(stdout);
}

void Soak::PrintSummary(double totalSeconds) {
  // Warm-up ends with the first save and load: growth counts from there.
  const auto warm = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const Row& row) { return row.reports >= options_.fileEvery; });
  const Row& from = warm != rows_.end() && warm + 1 != rows_.end() ? *warm : rows_.front();
  const Row& to = rows_.back();
  const std::string span = std::to_string(from.reports) + " -> " + std::to_string(to.reports);
  std::printf("%-26s %s\n", ("growth " + span + ":").c_str(),
              ProcessCounters::Growth(from.counts, to.counts).c_str());
  // What the file dialogs opened in between add by themselves, and room for
  // the heap's ups and downs.
  const auto dialogs = static_cast<double>(to.dialogs - from.dialogs);
  const auto share = [&](int figure) {
    return static_cast<uint64_t>(std::max(0.0, dialogs * dialogCost_[figure]) + 0.5);
  };
  ProcessCounters::Snapshot expected = from.counts;
  const auto add = [](ProcessCounters::Figure& figure, uint64_t amount) {
    if (figure) *figure += amount;
  };
  add(expected.gdiObjects, share(0));
  add(expected.userObjects, share(1));
  add(expected.handles, share(2));
  add(expected.privateBytes, share(3) + kPrivateBytesNoise);
  std::printf("%-26s %s\n",
              ("dialogs (" + std::to_string(to.dialogs - from.dialogs) + "), heap noise:").c_str(),
              ProcessCounters::Growth(from.counts, expected).c_str());
  std::printf("%-26s %s\n",
              "growth beyond those:", ProcessCounters::Growth(expected, to.counts).c_str());
  using Figure = ProcessCounters::Figure;
  const auto grows = [](const Figure& figure, const Figure& limit) {
    return figure && limit && *figure > *limit;
  };
  const bool growing = grows(to.counts.gdiObjects, expected.gdiObjects) ||
                       grows(to.counts.userObjects, expected.userObjects) ||
                       grows(to.counts.handles, expected.handles) ||
                       grows(to.counts.privateBytes, expected.privateBytes);
  // A figure missing from any row cannot be called flat.
  ProcessCounters::Snapshot seen = to.counts;
  for (const Row& row : rows_) {
    if (!row.counts.gdiObjects) seen.gdiObjects.reset();
    if (!row.counts.userObjects) seen.userObjects.reset();
    if (!row.counts.handles) seen.handles.reset();
    if (!row.counts.privateBytes) seen.privateBytes.reset();
  }
  unreadable_ = ProcessCounters::Unreadable(seen);
  const std::string verdict = growing               ? "GROWS"
                              : unreadable_.empty() ? "flat"
                                                    : "CANNOT TELL (" + unreadable_ + " not read)";
  std::printf(
      "verdict: %s (GDI, USER, handles and private bytes from %lld to %lld reports, "
      "beyond the file dialogs' own share and %llu KiB of heap noise)\n",
      verdict.c_str(), static_cast<long long>(from.reports), static_cast<long long>(to.reports),
      static_cast<unsigned long long>(kPrivateBytesNoise / 1024));
  if (growing && !unreadable_.empty()) {
    std::printf("(and %s could not be read: no verdict on it)\n", unreadable_.c_str());
  }
  std::printf("%lld reports in %.1f s: %.0f reports per second, windows and files included\n",
              static_cast<long long>(options_.reports), totalSeconds,
              static_cast<double>(options_.reports) / totalSeconds);
}

bool Soak::Run() {
  const std::wstring loaded = folder_ + kLoadedName;
  std::ofstream(std::filesystem::path(loaded), std::ios::binary)
      << tandrel::config::WriteRouteFile(routes_, tandrel::config::Latin1Codec());
  tandrel::test_support::SetStep("soak: the file dialogs measured alone, the start");
  if (!MeasureDialogCost(loaded) || !Start()) return false;
  if (!OpenConfiguration() || !LoadFile(loaded)) return false;
  if (!tandrel::test_support::ClickButton(windows::ConfButton(L"OK")))
    return Fail("cannot press OK");
  HWND box = windows::ToolSwitch(tool_);
  if (!IsWindowEnabled(box) || !tandrel::test_support::SetChecked(box, true)) {
    return Fail("cannot switch mirroring on");
  }
  if (!CheckNoBoxes()) return false;

  ProcessCounters::Sources sources;
  ProcessCounters::Take(&sources);
  std::printf(
      "soak: %lld reports of a %d-route file, bursts of %lld; windows every %lld, "
      "save and load every %lld\n",
      static_cast<long long>(options_.reports), kRouteCount, static_cast<long long>(options_.burst),
      static_cast<long long>(options_.windowEvery), static_cast<long long>(options_.fileEvery));
  std::printf("(GDI: %s; USER: %s; handles: %s; private: %s)\n", sources.gdi.c_str(),
              sources.user.c_str(), sources.handles.c_str(), sources.privateBytes.c_str());
  std::printf(
      "(one file dialog alone, answered, adds: GDI %.1f, USER %.1f, handles %.1f, "
      "private %.1f KiB; mean of %d)\n",
      dialogCost_[0], dialogCost_[1], dialogCost_[2], dialogCost_[3] / 1024.0, kCalibrationDialogs);
  std::printf("%10s %s %12s\n", "reports", ProcessCounters::Header().c_str(), "reports/s");
  PrintRow(0, 0);

  const LARGE_INTEGER start = Now();
  LARGE_INTEGER rowStart = start;
  int64_t rowFirst = 0;
  for (int64_t done = 0; done < options_.reports;) {
    const int64_t count = std::min({options_.burst, options_.reports - done,
                                    options_.windowEvery - done % options_.windowEvery,
                                    options_.fileEvery - done % options_.fileEvery});
    if (!SendReports(done, count)) return false;
    done += count;
    RunHostLoop();
    if (done % options_.windowEvery == 0 && !CycleWindows()) return false;
    if (done % options_.fileEvery == 0) {
      tandrel::test_support::SetStep("soak: save and load after " + std::to_string(done) +
                                     " reports");
      if (!SaveAndLoad()) return false;
    }
    if (done % options_.fileEvery == 0 || done == options_.reports) {
      const LARGE_INTEGER now = Now();
      PrintRow(done, static_cast<double>(done - rowFirst) / Seconds(rowStart, now));
      rowStart = now;
      rowFirst = done;
    }
  }
  const double total = Seconds(start, Now());
  PrintSummary(total);
  std::printf("the lamp's timer fired %lld times between bursts\n",
              static_cast<long long>(lampTicks_));
  if (lampTicks_ == 0) return Fail("the lamp's timer never fired");
  if (!CheckValues()) return false;
  std::printf("mirrored values: all %d channels as the routes give\n", kChannels);
  if (!unreadable_.empty()) return Fail("cannot read " + unreadable_ + ": the soak is blind there");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  bool ok = false;
  {
    // A file dialog nobody answers ends the soak, naming it.
    const tandrel::test_support::DialogDeadline deadline;
    Soak soak(options, temp);
    ok = soak.Run();
  }
  DeleteFileW((std::wstring(temp) + kLoadedName).c_str());
  DeleteFileW((std::wstring(temp) + kSavedName).c_str());
  CoUninitialize();
  if (!ok) std::fprintf(stderr, "soak: FAILED\n");
  return ok ? 0 : 1;
}
