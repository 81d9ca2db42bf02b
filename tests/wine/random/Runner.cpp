// Running, drawing and shrinking step sequences.
#include "tests/wine/random/Runner.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include <windows.h>

#include "tests/wine/random/Driver.h"
#include "tests/wine/random/Rng.h"

namespace tandrel::random_ops {
namespace {

const int32_t kChannelCounts[] = {16, 32, 512};

// One step: skipped when it cannot be done now, else done and compared.
bool RunStep(Driver& driver, const Step& step, Outcome& outcome, size_t index) {
  const StepKind& kind = StepKinds()[static_cast<size_t>(step.kind)];
  Progress& progress = CurrentProgress();
  progress.step = index;
  ++progress.beats;
  ++outcome.stepsRun;
  KindStats& stats = Stats()[static_cast<size_t>(step.kind)];
  if (!kind.possible(driver.model(), step)) {
    ++stats.skipped;
    return true;
  }
  LARGE_INTEGER start, end, frequency;
  QueryPerformanceCounter(&start);
  driver.BeginStep();
  kind.perform(driver, step);
  outcome.differences = driver.Differences();
  QueryPerformanceCounter(&end);
  QueryPerformanceFrequency(&frequency);
  ++stats.done;
  stats.seconds +=
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  if (outcome.differences.empty()) return true;
  outcome.failed = true;
  outcome.step = index;
  return false;
}

// The plug-in let go of: its windows go with it.
void Finish(std::unique_ptr<Driver>& driver, Outcome& outcome, size_t index) {
  driver.reset();
  if (outcome.failed) return;
  outcome.differences = Driver::LeftBehind();
  if (!outcome.differences.empty()) {
    outcome.failed = true;
    outcome.step = index;
  }
}

std::unique_ptr<Driver> Start(const Sequence& sequence, const RunSettings& settings,
                              Outcome& outcome) {
  auto driver = std::make_unique<Driver>(settings.folder, sequence.channels, settings.plant);
  if (!driver->Started()) {
    outcome.failed = true;
    outcome.step = 0;
    outcome.differences = driver->Differences();
  }
  return driver;
}

void SetProgress(const Sequence& sequence) {
  Progress& progress = CurrentProgress();
  progress.steps = nullptr;
  progress.sequence = sequence.name;
  progress.channels = sequence.channels;
  progress.step = 0;
  progress.steps = &sequence.steps;
}

}  // namespace

std::vector<KindStats>& Stats() {
  static std::vector<KindStats> stats(StepKinds().size());
  return stats;
}

Progress& CurrentProgress() {
  static Progress progress;
  return progress;
}

Outcome RunSeed(uint64_t seed, size_t count, const RunSettings& settings, Sequence& drawn) {
  Rng rng(seed);
  drawn = Sequence{"seed " + std::to_string(seed), kChannelCounts[rng.Below(3)], {}};
  drawn.steps.reserve(count);
  SetProgress(drawn);
  Outcome outcome;
  auto driver = Start(drawn, settings, outcome);
  if (outcome.failed) return outcome;
  for (size_t i = 0; i < count; ++i) {
    drawn.steps.push_back(DrawStep(rng, driver->model()));
    if (!RunStep(*driver, drawn.steps.back(), outcome, i)) break;
  }
  Finish(driver, outcome, drawn.steps.size());
  return outcome;
}

Outcome RunSequence(const Sequence& sequence, const RunSettings& settings) {
  SetProgress(sequence);
  Outcome outcome;
  auto driver = Start(sequence, settings, outcome);
  if (outcome.failed) return outcome;
  for (size_t i = 0; i < sequence.steps.size(); ++i) {
    if (!RunStep(*driver, sequence.steps[i], outcome, i)) break;
  }
  Finish(driver, outcome, sequence.steps.size());
  return outcome;
}

Sequence Shrink(const Sequence& failing, const std::function<bool(const Sequence&)>& fails,
                size_t maxTries, size_t& tries) {
  Sequence best = failing;
  tries = 0;
  // First the steps before the failing one, from the latest back: the
  // shortest tail that still fails, in halving steps.
  for (size_t keep = 1; keep < best.steps.size() && tries < maxTries; keep *= 2) {
    Sequence tail = best;
    tail.steps.erase(tail.steps.begin(), tail.steps.end() - static_cast<std::ptrdiff_t>(keep));
    ++tries;
    if (fails(tail)) {
      best = std::move(tail);
      break;
    }
  }
  size_t chunk = std::max<size_t>(1, best.steps.size() / 2);
  while (tries < maxTries) {
    bool dropped = false;
    for (size_t at = 0; at < best.steps.size() && tries < maxTries;) {
      Sequence candidate = best;
      const auto from = candidate.steps.begin() + static_cast<std::ptrdiff_t>(at);
      candidate.steps.erase(
          from, from + static_cast<std::ptrdiff_t>(std::min(chunk, best.steps.size() - at)));
      ++tries;
      if (fails(candidate)) {
        best = std::move(candidate);
        dropped = true;
      } else {
        at += chunk;
      }
    }
    if (chunk == 1 && !dropped) break;
    if (!dropped) chunk = std::max<size_t>(1, chunk / 2);
    chunk = std::min(chunk, std::max<size_t>(1, best.steps.size() / 2));
  }
  return best;
}

std::string FormatReplay(const Sequence& sequence) {
  std::string out =
      "replay " + sequence.name + "\nchannels=" + std::to_string(sequence.channels) + "\n";
  for (const Step& step : sequence.steps) out += FormatStep(step) + "\n";
  return out;
}

bool ParseReplays(const std::string& text, std::vector<Sequence>& sequences, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    if (line.rfind("replay ", 0) == 0) {
      sequences.push_back(Sequence{line.substr(7), 512, {}});
      continue;
    }
    if (sequences.empty()) {
      error = "line " + std::to_string(number) + ": a replay starts with \"replay NAME\"";
      return false;
    }
    if (line.rfind("channels=", 0) == 0) {
      sequences.back().channels = std::atoi(line.c_str() + 9);
      if (sequences.back().channels < 1) {
        error = "line " + std::to_string(number) + ": no channel count";
        return false;
      }
      continue;
    }
    const std::optional<Step> step = ParseStep(line);
    if (!step) {
      error = "line " + std::to_string(number) + ": not a step: " + line;
      return false;
    }
    sequences.back().steps.push_back(*step);
  }
  return true;
}

}  // namespace tandrel::random_ops
