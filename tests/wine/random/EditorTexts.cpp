// Texts typed into the route editor's extras boxes.
#include "tests/wine/random/EditorTexts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/wine/random/Model.h"
#include "tests/wine/random/Rng.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kTextSeeds = 1000000;
constexpr int32_t kTop = 255;
constexpr int32_t kMostBlock = 40;    // a random count
constexpr int32_t kLongestName = 70;  // a random name, past what the editor takes

std::wstring Repeated(const std::wstring& piece, int32_t times) {
  std::wstring out;
  for (int32_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A point table of count points with inputs 0, step, 2 step, ... and 255 last.
std::wstring EvenPoints(int32_t count, int32_t step) {
  std::wstring text;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t in = i + 1 == count ? kTop : i * step;
    text += (i ? L";" : L"") + std::to_wstring(in) + L":" + std::to_wstring((i * 37) % 256);
  }
  return text;
}

const std::vector<std::wstring>& Listed(int32_t box) {
  static const std::vector<std::wstring> lists[kEditorBoxes] = {
      // low
      {L"0", L"10", L"30", L"64", L"100", L"128", L"200", L"255", L"", L"256", L"999", L"007",
       L"5"},
      // high
      {L"255", L"200", L"100", L"250", L"128", L"64", L"10", L"0", L"", L"300", L"0255", L"254"},
      // curve, typed
      {L"linear",
       L"Square",
       L" root ",
       L"S",
       L"0:0;255:255",
       L"0:255;255:0",
       L"0:0;64:20;192:230;255:255",
       L"0:0;128:255;255:0",
       L"cubic",
       L"",
       L"0:0",
       L"0:0;128:40;100:50;255:255",
       L"10:0;255:255",
       L"0:0;128:40",
       L"0:0;128:300;255:255",
       L"0:0;;255:255",
       L"0:0;128:40:1;255:255",
       L"0:0;255:255;",
       L"\u015D",
       EvenPoints(32, 8),
       EvenPoints(33, 7),
       L"LINEAR",
       L"0:0;1:255;255:255",
       L"0:0;254:0;255:255",
       L"0:0;128:127;255:255",
       L"0:0;128:128;128:200;255:255"},
      // name
      {L"", L"Front wash L", L"B\u00FChne links", L"\u0421\u0446\u0435\u043D\u0430",
       L"\u821E\u53F0 \u5DE6", L"\U0001F3AD Spot", L"a,b", Repeated(L"N", 64), Repeated(L"N", 65),
       Repeated(L"\u00E9", 63) + L"\U0001F3AD", Repeated(L"x", 127) + L"\U0001F3AD",
       Repeated(L"L", 200), L" spaced ", L"x=y;z:1", L"\u20ACuro", L"\u00D1and\u00FA",
       L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"},
      // count
      {L"1", L"2", L"3", L"5", L"12", L"", L"0", L"99999", L"00003", L"100", L"40", L"4"},
  };
  return lists[box];
}

// A random name: words in several scripts, now and then past the longest.
std::wstring RandomName(Rng& rng) {
  static const wchar_t* const pieces[] = {L"Spot",
                                          L"wash",
                                          L" ",
                                          L"L",
                                          L"R",
                                          L"7",
                                          L"-",
                                          L"\u00FC",
                                          L"\u00DF",
                                          L"\u00E9",
                                          L"\u0421\u0446",
                                          L"\u821E",
                                          L"\U0001F3AD",
                                          L"\u20AC",
                                          L"(",
                                          L")",
                                          L"=",
                                          L";",
                                          L":"};
  const bool ascii = rng.Percent(50);
  const int32_t length = rng.Between(1, kLongestName);
  std::wstring name;
  while (static_cast<int32_t>(name.size()) < length) {
    name += pieces[rng.Below(ascii ? 7 : static_cast<int32_t>(std::size(pieces)))];
  }
  return name;
}

// A random point table: mostly good, sometimes with an input out of place.
std::wstring RandomPoints(Rng& rng) {
  const int32_t count = rng.Between(2, 32);
  std::vector<int32_t> inputs{0};
  for (int32_t i = 1; i + 1 < count; ++i) inputs.push_back(rng.Between(1, kTop - 1));
  inputs.push_back(kTop);
  std::sort(inputs.begin() + 1, inputs.end() - 1);
  inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  if (rng.Percent(15) && inputs.size() > 2) std::swap(inputs[1], inputs[inputs.size() - 2]);
  if (rng.Percent(10)) inputs.front() = rng.Between(1, 9);
  std::wstring text;
  for (size_t i = 0; i < inputs.size(); ++i) {
    text += (i ? L";" : L"") + std::to_wstring(inputs[i]) + L":" +
            std::to_wstring(rng.Percent(5) ? 256 : rng.Between(0, kTop));
  }
  return text;
}

}  // namespace

std::wstring EditorBoxText(int32_t box, int32_t text) {
  if (box < 0 || box >= kEditorBoxes || text < 0) return {};
  const std::vector<std::wstring>& listed = Listed(box);
  if (text < kRandomTextFrom) return listed[static_cast<size_t>(text) % listed.size()];
  Rng rng(static_cast<uint64_t>(text));
  switch (box) {
    case kLowBox:
    case kHighBox:
      return std::to_wstring(rng.Percent(90) ? rng.Between(0, kTop) : rng.Between(256, 999));
    case kCurveBox:
      return RandomPoints(rng);
    case kNameBox:
      return RandomName(rng);
    default:
      return std::to_wstring(rng.Between(1, kMostBlock));
  }
}

int32_t DrawBoxText(Rng& rng, int32_t box, int32_t defaultChance) {
  if (rng.Percent(defaultChance)) return 0;
  if (rng.Percent(65)) return rng.Below(static_cast<int32_t>(Listed(box).size()));
  return kRandomTextFrom + rng.Below(kTextSeeds);
}

}  // namespace tandrel::random_ops
