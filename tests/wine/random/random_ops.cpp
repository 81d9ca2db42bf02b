// random_ops: random sequences of host calls and user actions against the
// plug-in, through the real COM path and its real controls, compared with a
// model after every step (see Driver.h, Model.h, Steps.h).
//
//   random_ops.exe [--seed N] [--seeds K] [--steps N] [--plant]
//                  [--replay-dir DIR] [--shown-dir DIR] [--bits 32|64] [--stats]
//                  [--weight KIND=W]...
//   random_ops.exe --replay FILE [--plant]     every replay in FILE must pass
//   random_ops.exe --shrink FILE [--plant]     shrinks FILE's first replay,
//                                              each try in a process of its own
//
// Seeds K runs from N on, each with a fresh plug-in and --steps steps. A
// difference prints the seed and the step, shrinks the sequence (dropping
// steps while it still fails, each try in a fresh plug-in) and prints the
// shortest replay and the command that replays it; the replay is written to
// --replay-dir (a Windows path), --shown-dir is how the command names that
// folder. A crash or a hang (no step finished for --watchdog seconds, 60 by
// default) prints the seed and step, writes the replay up to there and ends
// the process with exit code 3; --shrink then shrinks it, each try in a
// child process. --weight sets the weight of a kind of step (a long run
// mostly of reports, say: --weight report=6000). --stats prints how often each kind of step was
// done and what it cost. After the plug-in of each seed is let go of, the process's GDI and USER
// objects must come back to what they were after a warm-up plug-in that opened every window:
// growth is a difference too. The last
// line is always
//   random-ops: N steps, M differences
// and the exit code 0 when M is 0, 1 when not, 2 for a bad command line.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/wine/ProcessCounters.h"
#include "host/standin/Text.h"
#include "tests/support/DialogDeadline.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/UserValue.h"
#include "tests/wine/random/Driver.h"
#include "tests/wine/random/Model.h"
#include "tests/wine/random/Runner.h"
#include "text/Texts.h"

namespace {

using namespace tandrel::random_ops;
using tandrel::bench::ProcessCounters;

constexpr int kExitDifferences = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCrashOrHang = 3;
constexpr DWORD kDefaultWatchdogSeconds = 60;
constexpr DWORD kWatchdogEndMs = 5000;
constexpr size_t kMaxShrinkTries = 600;
// After the warm-up plug-in is let go of, the seeds' ones may leave this much more
// behind (the system's own caches settle) before it counts as growth.
constexpr int64_t kGdiSlack = 32;
constexpr int64_t kUserSlack = 8;

struct Options {
  uint64_t seed = 1;
  uint64_t seeds = 1;
  size_t steps = 1000;
  bool plant = false;
  std::string replay, shrink;
  std::wstring replayDir;
  std::string shownDir;
  std::string bits = "64";
  bool child = false;
  bool stats = false;
  std::string language;  // "de" or "en": the plug-in's setting for the run
  DWORD watchdogSeconds = kDefaultWatchdogSeconds;
};

Options g_options;
std::wstring g_folder;

bool ParseNumber(const char* text, uint64_t& value) {
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') return false;
  value = parsed;
  return true;
}

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), length);
  out.resize(out.size() - 1);
  return out;
}

// The plug-in's language setting (HKEY_CURRENT_USER\Software\tandrel, value
// Language) for the run: --language sets it before the plug-in loads and puts
// back what was there when the run ends, also after a crash or a hang.
constexpr wchar_t kSettingsKey[] = L"Software\\tandrel";
constexpr wchar_t kLanguageValue[] = L"Language";
std::optional<tandrel::test_support::UserValue> g_languageSetting;

bool SetLanguageValue(const std::wstring& value) {
  g_languageSetting.emplace(kSettingsKey, kLanguageValue);
  return g_languageSetting->SetString(value);
}

// The configuration window's kept size and place: each seed empties them
// (Driver), and the run puts back what the user had, also after a crash or
// a hang.
std::vector<std::unique_ptr<tandrel::test_support::UserValue>> g_keptPlace;

void KeepUsersPlace() {
  for (const wchar_t* name : tandrel::random_ops::kKeptPlaceValues)
    g_keptPlace.push_back(std::make_unique<tandrel::test_support::UserValue>(kSettingsKey, name));
}

void RestoreLanguageValue() {
  g_languageSetting.reset();
  g_keptPlace.clear();
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    uint64_t number = 0;
    if (arg == "--plant") {
      o.plant = true;
    } else if (arg == "--weight" && hasValue && std::strchr(argv[i + 1], '=')) {
      const std::string pair = argv[++i];
      const size_t equals = pair.find('=');
      if (!SetWeight(pair.substr(0, equals), std::atoi(pair.c_str() + equals + 1))) {
        std::fprintf(stderr, "random_ops: no step kind %s\n", pair.substr(0, equals).c_str());
        return false;
      }
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--child") {
      o.child = true;
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], number)) {
      o.seed = number;
      ++i;
    } else if (arg == "--seeds" && hasValue && ParseNumber(argv[i + 1], number) && number > 0) {
      o.seeds = number;
      ++i;
    } else if (arg == "--steps" && hasValue && ParseNumber(argv[i + 1], number) && number > 0) {
      o.steps = number;
      ++i;
    } else if (arg == "--watchdog" && hasValue && ParseNumber(argv[i + 1], number) && number > 0) {
      o.watchdogSeconds = static_cast<DWORD>(number);
      ++i;
    } else if (arg == "--replay" && hasValue) {
      o.replay = argv[++i];
    } else if (arg == "--shrink" && hasValue) {
      o.shrink = argv[++i];
    } else if (arg == "--replay-dir" && hasValue) {
      o.replayDir = Wide(argv[++i]);
    } else if (arg == "--shown-dir" && hasValue) {
      o.shownDir = argv[++i];
    } else if (arg == "--bits" && hasValue) {
      o.bits = argv[++i];
    } else if (arg == "--language" && hasValue &&
               (std::strcmp(argv[i + 1], "de") == 0 || std::strcmp(argv[i + 1], "en") == 0)) {
      o.language = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: random_ops.exe [--seed N] [--seeds K] [--steps N] [--plant] [--watchdog S]\n"
          "                      [--replay-dir DIR] [--shown-dir DIR] [--bits 32|64]\n"
          "                      [--language de|en]\n"
          "       random_ops.exe --replay FILE [--plant]\n"
          "       random_ops.exe --shrink FILE [--plant]\n");
      return false;
    }
  }
  if (!o.replayDir.empty() && o.replayDir.back() != L'\\' && o.replayDir.back() != L'/')
    o.replayDir += L'\\';
  return true;
}

void Say(const std::string& text) {
  std::fputs(("random-ops: " + text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string ReplayName(const std::string& sequence) {
  std::string name = "replay-";
  for (char c : sequence) name += (c == ' ' ? '-' : c);
  return name + ".txt";
}

// Writes the replay and returns the command that runs it.
std::string WriteReplay(const Sequence& sequence, const char* mode) {
  const std::string name = ReplayName(sequence.name);
  std::ofstream(std::filesystem::path(g_options.replayDir + Wide(name)), std::ios::binary)
      << FormatReplay(sequence);
  return "scripts/random-ops.sh --bits " + g_options.bits + " " + mode + " " + g_options.shownDir +
         name + (g_options.plant ? " --plant" : "") +
         (g_options.language.empty() ? "" : " --language " + g_options.language);
}

void PrintSteps(const Sequence& sequence) {
  for (size_t i = 0; i < sequence.steps.size(); ++i) {
    std::printf("  %3u. %s\n", static_cast<unsigned>(i + 1), FormatStep(sequence.steps[i]).c_str());
  }
  std::fflush(stdout);
}

void PrintDifferences(const Outcome& outcome) {
  for (const std::string& line : outcome.differences) std::printf("    %s\n", line.c_str());
  std::fflush(stdout);
}

std::string StepName(const Sequence& sequence, size_t step) {
  if (step >= sequence.steps.size()) return "after the last step";
  return "step " + std::to_string(step + 1) + " (" + FormatStep(sequence.steps[step]) + ")";
}

Sequence Prefix(const Sequence& sequence, size_t step) {
  Sequence prefix = sequence;
  if (step + 1 < prefix.steps.size()) prefix.steps.resize(step + 1);
  return prefix;
}

// --- crashes and hangs -----------------------------------------------------------

// Writes what ran up to the current step and ends the process.
[[noreturn]] void Abandon(const std::string& what) {
  const Progress& progress = CurrentProgress();
  // A hang with a dialog open names the dialog (read without a message, so a
  // blocked dialog cannot block this).
  std::string open;
  for (const std::wstring& caption : tandrel::test_support::OpenDialogCaptions()) {
    open +=
        (open.empty() ? "; open and unanswered: \"" : ", \"") + tandrel::host::Utf8(caption) + "\"";
  }
  Say(progress.sequence + ", step " + std::to_string(progress.step + 1) + ": " + what + open);
  if (progress.steps && !g_options.child) {
    Sequence sequence{progress.sequence, progress.channels, *progress.steps};
    sequence = Prefix(sequence, progress.step);
    Say("the steps up to there are in " + g_options.shownDir + ReplayName(sequence.name) +
        "; shrink them with: " + WriteReplay(sequence, "--shrink"));
    Say(std::to_string(progress.step + 1) + " steps, 1 differences");
  }
  std::fflush(stdout);
  RestoreLanguageValue();
  TerminateProcess(GetCurrentProcess(), kExitCrashOrHang);
  std::abort();
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  char code[32];
  std::snprintf(code, sizeof(code), "0x%08lX",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode));
  Abandon(std::string("the process crashed (exception ") + code + ")");
}

// Set when the run is over: the watchdog then ends.
std::atomic<bool> g_runOver{false};

// Before the first step the process loads the system's dialogs and the
// plug-in, which under an emulator takes minutes: it gets this many times
// the watchdog's time.
constexpr DWORD kFirstStepAllowance = 10;

DWORD WINAPI Watchdog(void*) {
  uint64_t last = CurrentProgress().beats;
  DWORD quiet = 0;
  while (!g_runOver) {
    Sleep(1000);
    const uint64_t now = CurrentProgress().beats;
    quiet = now == last ? quiet + 1 : 0;
    last = now;
    const DWORD limit = g_options.watchdogSeconds *
                        (now == 0 && !CurrentProgress().steps ? kFirstStepAllowance : 1);
    if (quiet >= limit) {
      Abandon("no step finished for " + std::to_string(limit) + " s: a hang");
    }
  }
  return 0;
}

// --- shrinking -----------------------------------------------------------------

bool FailsHere(const Sequence& candidate, const RunSettings& settings) {
  return RunSequence(candidate, settings).failed;
}

// Runs candidate in a child process (for crashes and hangs).
bool FailsInChild(const Sequence& candidate) {
  const std::wstring file = g_folder + L"shrink-try.txt";
  std::ofstream(std::filesystem::path(file), std::ios::binary) << FormatReplay(candidate);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command =
      L"\"" + std::wstring(self) + L"\" --child --replay \"" + file + L"\"" +
      (g_options.plant ? L" --plant" : L"") + L" --watchdog " +
      std::to_wstring(g_options.watchdogSeconds) +
      (g_options.language.empty() ? L"" : L" --language " + Wide(g_options.language));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  DWORD exitCode = 0;
  if (WaitForSingleObject(process.hProcess, (g_options.watchdogSeconds + 30) * 1000) !=
      WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, kExitCrashOrHang);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode != 0;
}

// rerunHere: run the shortest replay once more in this process, to print
// its differences (not for a crash or a hang, which would end it).
void ShrinkAndPrint(const Sequence& failing, const std::function<bool(const Sequence&)>& fails,
                    const RunSettings& settings, bool rerunHere) {
  Say("shrinking " + std::to_string(failing.steps.size()) +
      " steps (dropping steps while it still fails)");
  size_t tries = 0;
  const Sequence shortest = Shrink(failing, fails, kMaxShrinkTries, tries);
  Say("shortest replay after " + std::to_string(tries) +
      " tries: " + std::to_string(shortest.steps.size()) + " steps");
  PrintSteps(shortest);
  if (rerunHere) {
    const Outcome again = RunSequence(shortest, settings);
    if (again.failed) {
      Say("it fails at " + StepName(shortest, again.step) + " with:");
      PrintDifferences(again);
    }
  }
  Say("replay it with: " + WriteReplay(shortest, "--replay"));
}

// --- the runs ------------------------------------------------------------------

struct Totals {
  uint64_t steps = 0;
  uint64_t differences = 0;
};

void CheckGrowth(const ProcessCounters::Snapshot& first, const ProcessCounters::Snapshot& now,
                 const std::string& after, Totals& totals) {
  // A figure that cannot be read counts as grown: it cannot show that it did not.
  const auto grew = [](const ProcessCounters::Figure& from, const ProcessCounters::Figure& to,
                       int64_t slack) {
    return !from || !to || static_cast<int64_t>(*to) - static_cast<int64_t>(*from) > slack;
  };
  if (grew(first.gdiObjects, now.gdiObjects, kGdiSlack) ||
      grew(first.userObjects, now.userObjects, kUserSlack)) {
    Say(after + ": the process's objects grow: " + ProcessCounters::Header() + " " +
        ProcessCounters::Growth(first, now) + " since the warm-up plug-in was let go of");
    ++totals.differences;
  }
}

// How often each kind of step was done (and skipped, not being possible at
// the time) and what it cost.
void PrintStats() {
  if (!g_options.stats) return;
  std::printf("%-22s %10s %10s %12s\n", "step", "done", "skipped", "ms per step");
  for (size_t i = 0; i < StepKinds().size(); ++i) {
    const KindStats& s = Stats()[i];
    std::printf("%-22s %10llu %10llu %12.3f\n", StepKinds()[i].name,
                static_cast<unsigned long long>(s.done), static_cast<unsigned long long>(s.skipped),
                s.done ? 1000.0 * s.seconds / static_cast<double>(s.done) : 0.0);
  }
  for (const auto& [what, count] : tandrel::random_ops::Model::Outcomes())
    std::printf("%-44s %10llu\n", what.c_str(), static_cast<unsigned long long>(count));
  std::fflush(stdout);
}

// The system's first file dialog and message box load what they keep for
// the process's life (the shell's icons, fonts); one of each before the
// first plug-in, so that they do not count as growth of the plug-in's.
void WarmUp() {
  tandrel::test_support::MessageBoxWatcher boxes;
  tandrel::test_support::FileDialogWatcher dialogs;
  MessageBoxW(nullptr, L"warm-up", L"random-ops", MB_OK);
  for (const bool save : {false, true}) {
    dialogs.Cancel();
    tandrel::test_support::FileDialogWatcher::OpenLikeThePlugin(save);
  }
}

// A plug-in that opens every window and control once, so that what the
// system keeps of them for the process's life (window classes, fonts, the
// common controls) is there before the objects are first counted.
constexpr const char* kWarmUpSteps[] = {"configure",
                                        "plus",
                                        "editor-set source=0 target=1 scale=100 offset=0 invert=0",
                                        "editor-button",
                                        "select line=0",
                                        "double-click line=0",
                                        "editor-close",
                                        "test-box",
                                        "test-slider position=10",
                                        "test-box",
                                        "help",
                                        "help-close",
                                        "switch",
                                        "report channel=1 value=10",
                                        "message-loop ms=200",
                                        "key key=0",
                                        "load file=5 seed=0",
                                        "save where=2",
                                        "ok"};

bool WarmUpPlugin(const RunSettings& settings) {
  Sequence warmUp{"warm-up", 16, {}};
  for (const char* line : kWarmUpSteps) {
    const std::optional<Step> step = ParseStep(line);
    if (step) warmUp.steps.push_back(*step);
  }
  const Outcome outcome = RunSequence(warmUp, settings);
  if (!outcome.failed && warmUp.steps.size() == std::size(kWarmUpSteps)) return true;
  Say("the warm-up plug-in differs from the model:");
  PrintDifferences(outcome);
  return false;
}

int RunSeeds(const RunSettings& settings) {
  WarmUp();
  Totals totals;
  if (!WarmUpPlugin(settings)) ++totals.differences;
  const ProcessCounters::Snapshot first = ProcessCounters::Take();
  for (uint64_t i = 0; i < g_options.seeds; ++i) {
    const uint64_t seed = g_options.seed + i;
    Sequence drawn;
    const ULONGLONG started = GetTickCount64();
    const Outcome outcome = RunSeed(seed, g_options.steps, settings, drawn);
    const double seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
    totals.steps += outcome.stepsRun;
    if (outcome.failed) {
      ++totals.differences;
      Say("seed " + std::to_string(seed) + ", " + StepName(drawn, outcome.step) +
          ": the plug-in differs from the model:");
      PrintDifferences(outcome);
      ShrinkAndPrint(
          Prefix(drawn, outcome.step), [&](const Sequence& c) { return FailsHere(c, settings); },
          settings, true);
    } else if (g_options.seeds > 1 || g_options.steps >= 10000) {
      char rate[64];
      std::snprintf(rate, sizeof(rate), "%.0f steps/s",
                    seconds > 0 ? outcome.stepsRun / seconds : 0.0);
      Say("seed " + std::to_string(seed) + ": " + std::to_string(outcome.stepsRun) +
          " steps, no difference, " + rate);
    }
    CheckGrowth(first, ProcessCounters::Take(), "after seed " + std::to_string(seed), totals);
  }
  PrintStats();
  Say(std::to_string(totals.steps) + " steps, " + std::to_string(totals.differences) +
      " differences");
  return totals.differences ? kExitDifferences : 0;
}

bool ReadReplays(const std::string& path, std::vector<Sequence>& sequences, bool mayBeEmpty) {
  std::ifstream in(std::filesystem::path(Wide(path)), std::ios::binary);
  if (!in) {
    Say("cannot read " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!ParseReplays(text.str(), sequences, error) || (sequences.empty() && !mayBeEmpty)) {
    Say(path + ": " + (error.empty() ? "no replay in it" : error));
    return false;
  }
  return true;
}

int RunReplays(const RunSettings& settings) {
  std::vector<Sequence> sequences;
  if (!ReadReplays(g_options.replay, sequences, true)) return kExitUsage;
  Totals totals;
  for (const Sequence& sequence : sequences) {
    const Outcome outcome = RunSequence(sequence, settings);
    totals.steps += outcome.stepsRun;
    if (!outcome.failed) continue;
    ++totals.differences;
    if (!g_options.child) {
      Say("replay " + sequence.name + ", " + StepName(sequence, outcome.step) +
          ": the plug-in differs from the model:");
      PrintDifferences(outcome);
    }
  }
  if (!g_options.child) {
    Say(std::to_string(totals.steps) + " steps, " + std::to_string(totals.differences) +
        " differences");
  }
  return totals.differences ? kExitDifferences : 0;
}

int ShrinkInChildren(const RunSettings& settings) {
  std::vector<Sequence> sequences;
  if (!ReadReplays(g_options.shrink, sequences, false)) return kExitUsage;
  if (!FailsInChild(sequences.front())) {
    Say("replay " + sequences.front().name + " does not fail; nothing to shrink");
    Say(std::to_string(sequences.front().steps.size()) + " steps, 0 differences");
    return 0;
  }
  ShrinkAndPrint(sequences.front(), &FailsInChild, settings, false);
  Say(std::to_string(sequences.front().steps.size()) + " steps, 1 differences");
  return kExitDifferences;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ParseOptions(argc, argv, g_options)) return kExitUsage;
  KeepUsersPlace();
  // The model words what it expects in the language the plug-in speaks.
  // --language: the setting the plug-in reads when it loads, checked to give
  // the language asked.
  if (!g_options.language.empty()) {
    const bool german = g_options.language == "de";
    if (!SetLanguageValue(Wide(g_options.language)) ||
        tandrel::test_support::plugin_windows::PluginLanguageNow() !=
            (german ? tandrel::text::Language::German : tandrel::text::Language::English)) {
      std::fprintf(stderr, "random-ops: cannot set the plug-in's language to %s\n",
                   g_options.language.c_str());
      RestoreLanguageValue();
      return kExitUsage;
    }
  }
  tandrel::text::UseLanguage(tandrel::test_support::plugin_windows::PluginLanguageNow());
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return kExitDifferences;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  g_folder =
      std::wstring(temp) + L"tandrel-random-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  if (g_options.replayDir.empty()) g_options.replayDir = g_folder;
  CreateDirectoryW(g_folder.c_str(), nullptr);
  SetUnhandledExceptionFilter(&OnCrash);
  // Shrinking a crash or a hang waits on child processes, each with a
  // watchdog of its own.
  HANDLE watchdog = nullptr;
  if (g_options.shrink.empty()) watchdog = CreateThread(nullptr, 0, &Watchdog, nullptr, 0, nullptr);
  RunSettings settings{g_folder, g_options.plant};
  int exitCode;
  if (!g_options.shrink.empty()) {
    exitCode = ShrinkInChildren(settings);
  } else if (!g_options.replay.empty()) {
    exitCode = RunReplays(settings);
  } else {
    exitCode = RunSeeds(settings);
  }
  CoUninitialize();
  RestoreLanguageValue();
  std::fflush(stdout);
  // The watchdog ends within its second; the process then ends with no
  // thread of its own left to stop (an emulator has been seen to kill a
  // process whose exit had to stop a sleeping thread).
  g_runOver = true;
  if (watchdog) {
    WaitForSingleObject(watchdog, kWatchdogEndMs);
    CloseHandle(watchdog);
  }
  ExitProcess(static_cast<UINT>(exitCode));
}
