// libFuzzer target of the route file reader. For any bytes: a read either
// fails with a line and a reason and no routes, or gives 1 to kMaxRoutes
// routes that write to a file which reads back as the same routes, and
// writing those again gives the same bytes. Each loaded route's test mode
// preview stays within DMX levels (with UBSan watching the arithmetic).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Latin1Codec.h"
#include "Limits.h"
#include "RouteFile.h"
#include "TestMode.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandrel;
  using namespace tandrel::config;
  const Latin1Codec codec;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const ReadResult first = ReadRouteFile(bytes, codec);
  if (first.failure) {
    Check(first.routes.empty(), "a failed read returned routes");
    Check(first.failure->line >= 1, "a failure line below 1");
    Check(static_cast<size_t>(first.failure->line) <= LineCount(bytes) + 1, "a failure line past the file's end");
    Check(!first.failure->reason.empty(), "a failure without a reason");
    return 0;
  }
  Check(!first.routes.empty() && first.routes.size() <= static_cast<size_t>(kMaxRoutes),
        "a read gave a table no file can hold");

  const std::string written = WriteRouteFile(first.routes, codec);
  const ReadResult second = ReadRouteFile(written, codec);
  Check(!second.failure, "a written file does not read back");
  Check(second.routes == first.routes, "a written file reads back as other routes");
  Check(WriteRouteFile(second.routes, codec) == written, "writing the routes again gave other bytes");

  for (const RouteEntry& route : first.routes) {
    for (int32_t dmx : {kDmxMin, kDmxMax}) {
      const int32_t value = ComputeTestValue(route, dmx);
      Check(value >= kDmxMin && value <= kDmxMax, "a test mode value outside DMX levels");
    }
  }
  return 0;
}
