// Runner: runs step sequences against a fresh plug-in each (drawn from a
// seed, or read from a replay), stops at the first difference, and shrinks a
// failing sequence to a short one that still fails: steps are dropped, a
// chunk at a time and then one by one, while the sequence still fails; each
// try runs in a fresh plug-in (a fresh process for a crash or a hang).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/random/Steps.h"

namespace tandrel::random_ops {

// A sequence to run: the host's channel count and the steps.
struct Sequence {
  std::string name;
  int32_t channels = 512;
  std::vector<Step> steps;
};

struct Outcome {
  bool failed = false;
  size_t step = 0;  // the failing step (0-based); steps.size() when it failed after the last
  std::vector<std::string> differences;
  size_t stepsRun = 0;
};

struct RunSettings {
  std::wstring folder;  // route files (Windows path, ending in a separator)
  bool plant = false;
};

// Heartbeat of the run for the watchdog: which sequence and step is running.
struct Progress {
  std::string sequence;
  int32_t channels = 0;
  std::atomic<size_t> step{0};
  const std::vector<Step>* steps = nullptr;
  std::atomic<uint64_t> beats{0};  // grows with every step
};
Progress& CurrentProgress();

// Steps done and the time they took, per kind, over the whole process.
struct KindStats {
  uint64_t done = 0;
  uint64_t skipped = 0;
  double seconds = 0;
};
std::vector<KindStats>& Stats();

// Draws and runs count steps from seed; the sequence run (up to the failing
// step) is returned in drawn.
Outcome RunSeed(uint64_t seed, size_t count, const RunSettings& settings, Sequence& drawn);
// Runs a given sequence.
Outcome RunSequence(const Sequence& sequence, const RunSettings& settings);

// Shrinks a failing sequence; fails(sequence) says whether a try still
// fails. At most maxTries tries.
Sequence Shrink(const Sequence& failing, const std::function<bool(const Sequence&)>& fails,
                size_t maxTries, size_t& tries);

// Replay files: "replay NAME", then "channels=N", then one step a line;
// '#' starts a comment line.
std::string FormatReplay(const Sequence& sequence);
bool ParseReplays(const std::string& text, std::vector<Sequence>& sequences, std::string& error);

}  // namespace tandrel::random_ops
