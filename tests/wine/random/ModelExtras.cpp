// The model of a route's extras: its curve and limits worked out exactly in
// whole numbers, its short form in the list, the editor's boxes for them and
// the blocks "Add" enters, and text as route files hold it.
#include "tests/wine/random/ModelExtras.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "tests/wine/random/ModelTexts.h"
#include "text/Folding.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kTop = 255;  // the highest DMX value; curves map 0..255 onto 0..255
constexpr int32_t kMostChannels = 32767;
constexpr int32_t kMostRoutes = 32767;
constexpr size_t kLimitDigits = 3;  // what the low and high boxes take
constexpr size_t kCountDigits = 5;  // what the count box takes
constexpr size_t kNameUnits = 128;  // what the name box takes (64 pairs of surrogates)

// The curves' names as files and the curve box hold them, and their short
// forms in a list line (linear shows none), in the order of CurveShape.
const TextId kCurveNames[] = {TextId::CurveLinear, TextId::CurveSquare, TextId::CurveRoot,
                              TextId::CurveS};
const TextId kCurveShortNames[] = {TextId::CurveShortSquare, TextId::CurveShortRoot,
                                   TextId::CurveShortS};

// What refuses a route of a block: a target that is a source, or a target.
constexpr TextId kRecursion = TextId::Recursion;
constexpr TextId kTaken = TextId::TargetTaken;

std::wstring Number(int64_t n) { return std::to_wstring(n); }

// The whole number nearest num / den, a half going up (num >= 0, den > 0):
// counted up from 0 while num / den is at or past the next half step.
int32_t NearestHalfUp(int64_t num, int64_t den) {
  int32_t r = 0;
  while (r < kTop && 2 * num >= den * (2 * int64_t{r} + 1)) ++r;
  return r;
}

// The whole number nearest sqrt(n), a half going up: counted up while
// sqrt(n) >= r + 1/2, that is 4n >= (2r + 1)^2.
int32_t NearestRoot(int64_t n) {
  int32_t r = 0;
  while (r < kTop && 4 * n >= (2 * int64_t{r} + 1) * (2 * int64_t{r} + 1)) ++r;
  return r;
}

int32_t CurveValue(const ModelCurve& curve, int32_t v) {
  const int64_t x = v;
  switch (curve.shape) {
    case CurveShape::Linear:
      return v;
    case CurveShape::Square:  // 255 (v/255)^2 = v^2 / 255
      return NearestHalfUp(x * x, kTop);
    case CurveShape::Root:  // 255 sqrt(v/255) = sqrt(255 v)
      return NearestRoot(kTop * x);
    case CurveShape::S:  // 255 (3 (v/255)^2 - 2 (v/255)^3) = v^2 (3*255 - 2v) / 255^2
      return NearestHalfUp(x * x * (3 * kTop - 2 * x), int64_t{kTop} * kTop);
    case CurveShape::Points:
      for (size_t i = 1; i < curve.points.size(); ++i) {
        const auto [x0, y0] = curve.points[i - 1];
        const auto [x1, y1] = curve.points[i];
        if (v > x1) continue;
        // y0 + (y1 - y0)(v - x0)/(x1 - x0), as one fraction of whole numbers
        return NearestHalfUp(int64_t{y0} * (x1 - v) + int64_t{y1} * (v - x0), x1 - x0);
      }
      return v;
  }
  return v;
}

// A box's text without the spaces round it, as the editor reads its boxes.
std::wstring Trimmed(const std::wstring& text) {
  return std::wstring(text::Trimmed(std::wstring_view(text), text::kSpaces));
}

// A whole decimal number, an optional '-' and digits only, within 32 bits.
bool WholeNumber(const std::wstring& text, int64_t& value) {
  size_t at = !text.empty() && text[0] == L'-' ? 1 : 0;
  if (at == text.size()) return false;
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < L'0' || text[at] > L'9') return false;
    magnitude = std::min<int64_t>(magnitude * 10 + (text[at] - L'0'), int64_t{1} << 40);
  }
  value = text[0] == L'-' ? -magnitude : magnitude;
  return value >= INT32_MIN && value <= INT32_MAX;
}

// What a box of the editor reads as a number from low to high: blanks round
// it do not count.
bool BoxNumber(const std::wstring& text, int32_t low, int32_t high, int32_t& value) {
  int64_t number = 0;
  if (!WholeNumber(Trimmed(text), number) || number < low || number > high) return false;
  value = static_cast<int32_t>(number);
  return true;
}

// A level of a point: digits only, 0..255.
bool Level(const std::wstring& text, int32_t& level) {
  if (text.empty() || text.size() > 12) return false;
  int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  if (value > kTop) return false;
  level = static_cast<int32_t>(value);
  return true;
}

std::wstring PointsProblem(const std::vector<std::pair<int32_t, int32_t>>& points) {
  if (points.size() < 2 || points.size() > static_cast<size_t>(kMostCurvePoints)) {
    return Said(TextId::PointCountWrong,
                {{u"least", 2}, {u"most", kMostCurvePoints}, {u"count", points.size()}});
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].first <= points[i - 1].first) {
      return Said(TextId::PointsOutOfOrder,
                  {{u"input", points[i].first}, {u"previous", points[i - 1].first}});
    }
  }
  if (points.front().first != 0) return Said(TextId::FirstPointInput, {{u"low", 0}});
  if (points.back().first != kTop) return Said(TextId::LastPointInput, {{u"high", kTop}});
  return {};
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// --- shared with the route files ------------------------------------------------

std::u16string CurveNameList() {
  std::u16string list;
  for (const TextId name : kCurveNames) {
    if (!list.empty()) list += u", ";
    list += text::Text(name);
  }
  return list;
}

bool ReadCurve(const std::wstring& text, ModelCurve& curve, std::wstring& reason) {
  for (int32_t k = 0; k < kCurveChoices; ++k) {
    if (text::EqualsIgnoringCase(Utf16(text), text::Text(kCurveNames[k]))) {
      curve = ModelCurve{static_cast<CurveShape>(k), {}};
      return true;
    }
  }
  const std::u16string quoted = Utf16(text);
  if (text.find(L':') == std::wstring::npos) {
    reason = Said(TextId::CurveNotKnown, {{u"curve", quoted}, {u"names", CurveNameList()}});
    return false;
  }
  ModelCurve read{CurveShape::Points, {}};
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L';', start);
    const std::wstring point =
        text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (read.points.size() == static_cast<size_t>(kMostCurvePoints)) {
      reason = Said(TextId::CurveTooManyPoints, {{u"curve", quoted}, {u"most", kMostCurvePoints}});
      return false;
    }
    const size_t colon = point.find(L':');
    int32_t in = 0, out = 0;
    if (colon == std::wstring::npos || !Level(point.substr(0, colon), in) ||
        !Level(point.substr(colon + 1), out)) {
      reason = Said(TextId::CurvePointNotLevels,
                    {{u"point", Utf16(point)}, {u"low", 0}, {u"high", kTop}});
      return false;
    }
    read.points.emplace_back(in, out);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  if (const std::wstring problem = PointsProblem(read.points); !problem.empty()) {
    reason = Said(TextId::CurveBadPoints, {{u"curve", quoted}, {u"why", Utf16(problem)}});
    return false;
  }
  curve = std::move(read);
  return true;
}

bool NameIsGood(const std::wstring& name) {
  int32_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    if (c == L',' || c < 0x20 || (c >= 0x7F && c <= 0x9F) || IsLowSurrogate(c)) return false;
    if (IsHighSurrogate(c)) {
      if (i + 1 >= name.size() || !IsLowSurrogate(name[i + 1])) return false;
      ++i;
    }
    ++characters;
  }
  return characters <= kMostNameCharacters;
}

bool AnsiHolds(const std::wstring& text) {
  if (text.empty()) return true;
  BOOL lost = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, nullptr, &lost);
  return length > 0 && !lost;
}

std::string AnsiBytes(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(std::max(length, 0)), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring FromAnsi(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<size_t>(std::max(length, 0)), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

std::string Utf8Bytes(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// --- the model ----------------------------------------------------------------------

std::wstring Model::CurveText(const ModelCurve& curve) {
  if (curve.shape != CurveShape::Points) {
    return Said(kCurveNames[static_cast<int32_t>(curve.shape)]);
  }
  std::wstring text;
  for (const auto& [in, out] : curve.points)
    text += (text.empty() ? L"" : L";") + Number(in) + L":" + Number(out);
  return text;
}

std::wstring Model::ExtrasText(const ModelRoute& route) {
  const bool limited = route.low != 0 || route.high != kTop;
  const std::wstring curve =
      route.curve.shape == CurveShape::Points ? Said(TextId::CurveShortPoints)
      : route.curve.shape == CurveShape::Linear
          ? std::wstring()
          : Said(kCurveShortNames[static_cast<int32_t>(route.curve.shape) - 1]);
  std::wstring text;
  if (limited || !curve.empty()) {
    text = L" [";
    if (limited) text += Number(route.low) + L".." + Number(route.high);
    if (limited && !curve.empty()) text += L" ";
    text += curve + L"]";
  }
  if (!route.name.empty()) text += L" " + route.name;
  return text;
}

int32_t Model::Shape(const ModelRoute& route, int32_t value) {
  const int32_t curved = CurveValue(route.curve, value);
  return std::max(route.low, std::min(route.high, curved));
}

EditorValues Model::EditorFor(const ModelRoute& route) {
  EditorValues values;
  values.sourceItem = route.source - 1;
  values.targetItem = route.target - 1;
  values.scale = route.scale;
  values.offset = route.offset;
  values.invert = route.invert;
  values.low = Number(route.low);
  values.high = Number(route.high);
  values.curve = CurveText(route.curve);
  values.name = route.name;
  values.count = L"1";
  return values;
}

// Typing replaces the selected text; the number boxes take digits only, and
// every box stops taking characters once it holds as many as it takes.
void Model::TypeInEditor(int32_t box, const std::wstring& typed) {
  std::wstring* const texts[kEditorBoxes] = {&editor.low, &editor.high, &editor.curve, &editor.name,
                                             &editor.count};
  const size_t most[kEditorBoxes] = {kLimitDigits, kLimitDigits, std::wstring::npos, kNameUnits,
                                     kCountDigits};
  const bool digitsOnly = box == kLowBox || box == kHighBox || box == kCountBox;
  std::wstring text;
  for (wchar_t c : typed) {
    if (digitsOnly && (c < L'0' || c > L'9')) continue;
    if (text.size() < most[box]) text += c;
  }
  *texts[box] = text;
}

void Model::PickCurve(int32_t item) { editor.curve = Said(kCurveNames[item]); }

bool Model::ReadEditorExtras(const EditorValues& editor, ModelRoute& route, int32_t& count,
                             std::wstring& message) const {
  int32_t low = 0, high = 0;
  if (!BoxNumber(editor.low, 0, kTop, low) || !BoxNumber(editor.high, 0, kTop, high) ||
      low > high) {
    message = Said(TextId::LimitsRefused, {{u"low", 0}, {u"high", kTop}});
    return false;
  }
  route.low = low;
  route.high = high;
  if (std::any_of(editor.curve.begin(), editor.curve.end(), [](wchar_t c) { return c >= 0x80; })) {
    message = Said(TextId::CurveRefused,
                   {{u"reason", Reason(TextId::CurveNotAscii, {{u"names", CurveNameList()}})}});
    return false;
  }
  if (std::wstring reason; !ReadCurve(Trimmed(editor.curve), route.curve, reason)) {
    message = Said(TextId::CurveRefused, {{u"reason", Utf16(reason)}});
    return false;
  }
  if (!NameIsGood(editor.name)) {
    message = Said(TextId::NameRefused, {{u"most", kMostNameCharacters}});
    return false;
  }
  route.name = editor.name;
  const int32_t most = std::max(1, std::clamp(maxChannels, 0, kMostChannels));
  if (!BoxNumber(editor.count, 1, most, count)) {
    message = Said(TextId::CountRefused, {{u"range", Range(1, most)}});
    return false;
  }
  return true;
}

bool Model::PlanBlock(const ModelRoute& first, int32_t count, std::vector<ModelRoute>& block,
                      std::wstring& message) const {
  const int32_t channels = std::clamp(maxChannels, 0, kMostChannels);
  if (editIndex >= 0) {
    message = Said(TextId::ModifyCount);
    return false;
  }
  if (first.source + count - 1 > channels || first.target + count - 1 > channels) {
    message = Said(TextId::BlockPastLastChannel, {{u"count", count},
                                                  {u"source", first.source},
                                                  {u"target", first.target},
                                                  {u"last", channels}});
    return false;
  }
  if (static_cast<int64_t>(lines.size()) + count > kMostRoutes) {
    message = Said(TextId::ListFull);
    return false;
  }
  block.clear();
  for (int32_t k = 0; k < count; ++k) {
    ModelRoute route = first;
    route.source += k;
    route.target += k;
    route.label = EditorLabel(route.source, route.target, route.scale, route.offset, route.invert) +
                  ExtrasText(route);
    // The first thing that refuses this route refuses the block.
    const TextId* why = route.target == route.source ? &kRecursion : nullptr;
    for (const std::vector<ModelRoute>* others :
         {&table, const_cast<const std::vector<ModelRoute>*>(&block)}) {
      for (const ModelRoute& other : *others) {
        if (why) break;
        if (other.source == route.target)
          why = &kRecursion;
        else if (other.target == route.target)
          why = &kTaken;
      }
    }
    if (why) {
      message = Said(TextId::BlockRouteRefused, {{u"target", route.target},
                                                 {u"position", k + 1},
                                                 {u"count", count},
                                                 {u"why", text::Text(*why)}});
      return false;
    }
    block.push_back(std::move(route));
  }
  return true;
}

}  // namespace tandrel::random_ops
