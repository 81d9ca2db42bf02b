// Steps: the things a host and a person can do to the plug-in, as a table of
// step kinds (name, parameters, weight, when it can be done, how its
// parameters are drawn, how it is done). A step prints as one readable line,
// "report channel=5 value=200", and reads back from it, so a failing
// sequence can be replayed. A new kind of step is one more row of the table
// (StepKinds.cpp) and, where it needs one, one more action of the Driver.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandrel::random_ops {

class Driver;
class Model;
class Rng;

inline constexpr size_t kMaxStepParams = 5;

struct Step {
  int32_t kind = 0;  // index into StepKinds()
  std::array<int32_t, kMaxStepParams> params{};
};

struct StepKind {
  const char* name;
  std::array<const char*, kMaxStepParams> params;  // parameter names, null after the last
  int32_t weight;  // relative chance among the kinds that can be done
  // Whether the step can be done now (a person only clicks what is shown, a
  // line that is there); a step that cannot is skipped, in a run and in a
  // replay alike.
  bool (*possible)(const Model& model, const Step& step);
  void (*draw)(Rng& rng, const Model& model, Step& step);
  void (*perform)(Driver& driver, const Step& step);
};

const std::vector<StepKind>& StepKinds();

std::string FormatStep(const Step& step);
// Reads a line written by FormatStep; nothing for anything else.
std::optional<Step> ParseStep(const std::string& line);

// Draws the next step: a kind among those possible now, by weight.
Step DrawStep(Rng& rng, const Model& model);
// Sets the weight of the kind named name (a long run that is mostly
// reports, say); false when there is no such kind.
bool SetWeight(const std::string& name, int32_t weight);

}  // namespace tandrel::random_ops
