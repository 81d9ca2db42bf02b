// Route files for random runs, and what loading each should give.
#include "tests/wine/random/RouteFiles.h"

#include <algorithm>
#include <cstdint>

#include "tests/wine/random/ModelTexts.h"
#include "tests/wine/random/Rng.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kPool = 12;  // most routes use the first channels, so they meet
constexpr int32_t kShortestChain = 10, kLongestChain = 40;

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

int32_t PoolChannel(Rng& rng, int32_t channels) {
  return rng.Between(1, std::max(1, std::min(kPool, channels)));
}

// A channel a file may hold: mostly the host's first ones, sometimes none
// or one the host does not have.
int32_t AnyChannel(Rng& rng, int32_t channels) {
  switch (rng.Below(8)) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return channels + 1;
    case 3:
      return rng.Between(1, std::max(1, channels));
    default:
      return PoolChannel(rng, channels);
  }
}

ModelRoute EditorRoute(Rng& rng, int32_t source, int32_t target) {
  ModelRoute route;
  route.source = source;
  route.target = target;
  const int32_t scales[] = {0, 50, 100, 100, 150, 200};
  route.scale = rng.Percent(50) ? scales[rng.Below(6)] : rng.Between(0, 200);
  route.offset = rng.Percent(50) ? 0 : rng.Between(-128, 128);
  route.invert = rng.Percent(25);
  route.label =
      Model::EditorLabel(route.source, route.target, route.scale, route.offset, route.invert);
  return route;
}

std::string Line(const ModelRoute& route, const std::string& invertWord, bool shortLine) {
  std::string line = std::to_string(route.source) + "," + std::to_string(route.scale) + "," +
                     std::to_string(route.target) + "," + Narrow(route.label);
  if (!shortLine) line += "," + std::to_string(route.offset) + "," + invertWord;
  return line;
}

std::string Plain(const std::vector<ModelRoute>& routes) {
  std::string out = std::to_string(routes.size() - 1) + "\r\n";
  for (const ModelRoute& route : routes)
    out += Line(route, route.invert ? "True" : "False", false) + "\r\n";
  return out;
}

RouteFileCase EditorRoutes(Rng& rng, int32_t channels) {
  RouteFileCase file;
  const int32_t count = rng.Between(1, 8);
  for (int32_t i = 0; i < count; ++i) {
    file.routes.push_back(EditorRoute(rng, PoolChannel(rng, channels), PoolChannel(rng, channels)));
  }
  file.bytes = Plain(file.routes);
  return file;
}

RouteFileCase Chain(Rng& rng, int32_t channels) {
  RouteFileCase file;
  const int32_t length =
      std::max(1, std::min(rng.Between(kShortestChain, kLongestChain), channels - 1));
  const int32_t start = rng.Between(1, std::max(1, channels - length));
  for (int32_t i = 0; i < length; ++i) {
    ModelRoute route = EditorRoute(rng, start + i, start + i + 1);
    if (rng.Percent(70)) {  // mostly passing the value on
      route.scale = 100;
      route.offset = rng.Percent(50) ? 0 : rng.Between(-3, 3);
      route.invert = false;
      route.label = Model::EditorLabel(route.source, route.target, 100, route.offset, false);
    }
    file.routes.push_back(route);
  }
  file.bytes = Plain(file.routes);
  return file;
}

RouteFileCase OnlyInFiles(Rng& rng, int32_t channels) {
  RouteFileCase file;
  const int32_t count = rng.Between(2, 10);
  const char* trueWords[] = {"True", "true", "TRUE", "1", "-5"};
  const char* falseWords[] = {"False", "false", "FALSE", "0"};
  std::string body;
  for (int32_t i = 0; i < count; ++i) {
    ModelRoute route = EditorRoute(rng, AnyChannel(rng, channels), AnyChannel(rng, channels));
    if (rng.Percent(20)) route.scale = rng.Percent(50) ? -50 : (rng.Percent(50) ? 300 : 32767);
    if (rng.Percent(20)) route.offset = rng.Percent(50) ? -200 : 300;
    if (i > 0 && rng.Percent(20)) {  // a loop back to the first route's source
      route.source = file.routes.back().target;
      route.target = file.routes.front().source;
    }
    switch (rng.Below(6)) {
      case 0:
        route.label = i > 0 ? file.routes[static_cast<size_t>(rng.Below(i))].label : L"";
        break;
      case 1:
        route.label = L"";
        break;
      case 2:
        route.label = L"label " + std::to_wstring(rng.Below(3));
        break;
      default:
        route.label =
            Model::EditorLabel(route.source, route.target, route.scale, route.offset, route.invert);
    }
    const bool shortLine = rng.Percent(15);
    if (shortLine) {
      route.offset = 0;
      route.invert = false;
    }
    const std::string word = route.invert ? trueWords[rng.Below(5)] : falseWords[rng.Below(4)];
    std::string line = Line(route, word, shortLine);
    if (!shortLine && rng.Percent(10)) line += ",more";  // fields after the sixth
    body += line + (rng.Percent(20) ? "\n" : "\r\n");
    file.routes.push_back(route);
  }
  file.bytes = std::to_string(count - 1) + "\r\n" + body;
  if (rng.Percent(20)) file.bytes += "9,9,9,after the last route,0,False\r\n";
  return file;
}

RouteFileCase Bad(Rng& rng, int32_t channels) {
  RouteFileCase file;
  file.good = false;
  const std::string good = Line(
      EditorRoute(rng, PoolChannel(rng, channels), PoolChannel(rng, channels)), "False", false);
  const text::Message range16 = Range(INT16_MIN, INT16_MAX);
  const text::Message range32 = Range(INT32_MIN, INT32_MAX);
  switch (rng.Below(8)) {
    case 0:
      file.bytes = "";
      file.failedLine = 1;
      file.reason = Said(TextId::FileEmpty);
      break;
    case 1:
      file.bytes = "abc\r\n" + good + "\r\n";
      file.failedLine = 1;
      file.reason =
          Said(TextId::FirstLineNotIndex, {{u"text", u"abc"}, {u"range", Range(0, 32766)}});
      break;
    case 2:
      file.bytes = "2\r\n" + good + "\r\n" + good + "\r\n";
      file.failedLine = 4;
      file.reason = Said(TextId::FileEndsEarly, {{u"read", 2}, {u"count", 3}});
      break;
    case 3:
      file.bytes = "1\r\n" + good + "\r\n1,100,2,five fields,0\r\n";
      file.failedLine = 3;
      file.reason = Said(TextId::RouteLineFields, {{u"count", 5}, {u"full", 6}, {u"short", 4}});
      break;
    case 4:
      file.bytes = "1\r\n\r\n" + good + "\r\n";
      file.failedLine = 2;
      file.reason = Said(TextId::RouteLineEmpty);
      break;
    case 5:
      file.bytes = "0\r\n1,x,2,scale,0,False\r\n";
      file.failedLine = 2;
      file.reason = Said(TextId::ScaleNotNumber, {{u"text", u"x"}, {u"range", range16}});
      break;
    case 6:
      file.bytes = "1\r\n" + good + "\r\n1,100,2,invert,0,maybe\r\n";
      file.failedLine = 3;
      file.reason = Said(TextId::InvertNotWord, {{u"text", u"maybe"}, {u"range", range32}});
      break;
    default:
      file.bytes = "0\r\n99999999999,100,2,big,0,False\r\n";
      file.failedLine = 2;
      file.reason =
          Said(TextId::SourceChannelNotNumber, {{u"text", u"99999999999"}, {u"range", range32}});
      break;
  }
  return file;
}

}  // namespace

RouteFileCase MakeRouteFile(int32_t shape, uint32_t seed, int32_t channels) {
  Rng rng(seed);
  switch (shape) {
    case 0:
      return EditorRoutes(rng, channels);
    case 1:
      return Chain(rng, channels);
    case 2:
      return OnlyInFiles(rng, channels);
    case kExtrasFileShape:
      return ExtrasRouteFile(rng, channels);
    case kBadExtrasFileShape:
      return BadExtrasRouteFile(rng, channels);
    default:
      return Bad(rng, channels);
  }
}

}  // namespace tandrel::random_ops
