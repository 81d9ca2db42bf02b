// The counts a Wine bench takes from its command line ("report_bench.exe 15
// 20000"), read as every program here reads a number.
#pragma once

#include <optional>

#include "text/WholeNumber.h"

namespace tandrel::bench {

// argv[index] as a count of at least 1, fallback when it is not given;
// nothing when it is given but no such count.
inline std::optional<int> CountArgument(int argc, char** argv, int index, int fallback) {
  if (index >= argc) return fallback;
  const std::optional<int> count = text::WholeNumber<int>(argv[index]);
  if (!count || *count < 1) return std::nullopt;
  return count;
}

}  // namespace tandrel::bench
