// Route files whose routes carry extras (limits, curves, names), good and
// bad, and what loading each should give.
#include <algorithm>
#include <iterator>

#include "tests/wine/random/ModelExtras.h"
#include "tests/wine/random/ModelTexts.h"
#include "tests/wine/random/Rng.h"
#include "tests/wine/random/RouteFiles.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kPool = 12;  // most routes use the first channels, so they meet
constexpr int32_t kTop = 255;
constexpr int32_t kMostRoutes = 8;
constexpr size_t kMostQuotedBytes = 40;  // a reason cuts file text quoted in it after this

const char* const kTrueWords[] = {"True", "Wahr", "Vrai",      "Verdadero",
                                  "Vero", "Waar", "Verdadeiro"};
const char* const kFalseWords[] = {"False", "Falsch", "Faux", "Falso", "Onwaar"};
const char* const kCurveWords[] = {"linear", "square", "root", "s"};
// The keys the plug-in's reader knows, as a refusal of an unknown one lists them.
constexpr char16_t kKnownKeys[] = u"low, high, curve, name, active";

// A word with each letter in either case.
std::string AnyCase(Rng& rng, std::string word) {
  for (char& c : word) {
    if (c >= 'a' && c <= 'z' && rng.Percent(30))
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z' && rng.Percent(30))
      c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

std::string InvertWord(Rng& rng, bool invert) {
  const std::string word =
      invert ? kTrueWords[rng.Below(static_cast<int32_t>(std::size(kTrueWords)))]
             : kFalseWords[rng.Below(static_cast<int32_t>(std::size(kFalseWords)))];
  return AnyCase(rng, word);
}

// A limit as a file may write it: now and then with zeros in front.
std::string LimitText(Rng& rng, int32_t value) {
  return (rng.Percent(10) ? "00" : "") + std::to_string(value);
}

// A good curve, and its text in a file.
std::string CurveField(Rng& rng, ModelCurve& curve) {
  if (rng.Percent(60)) {
    const int32_t k = rng.Below(kCurveChoices);
    curve = ModelCurve{static_cast<CurveShape>(k), {}};
    return AnyCase(rng, kCurveWords[k]);
  }
  curve = ModelCurve{CurveShape::Points, {}};
  const int32_t count = rng.Between(2, kMostCurvePoints);
  std::vector<int32_t> inputs{0, kTop};
  for (int32_t i = 2; i < count; ++i) inputs.push_back(rng.Between(1, kTop - 1));
  std::sort(inputs.begin(), inputs.end());
  inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  std::string text;
  for (int32_t in : inputs) {
    const int32_t out = rng.Between(0, kTop);
    curve.points.emplace_back(in, out);
    text += (text.empty() ? "" : ";") + std::to_string(in) + ":" + std::to_string(out);
  }
  return text;
}

// Text for a label or a name: in other scripts only where the file is UTF-8.
std::wstring FreeText(Rng& rng, bool utf8, int32_t longest) {
  static const wchar_t* const pieces[] = {
      L"Front",  L" ",      L"wash",         L"7",      L"=",         L";", L":", L"\u00FC",
      L"\u00E9", L"\u00DF", L"\u0421\u0446", L"\u821E", L"\U0001F3AD"};
  const int32_t usable = utf8 ? static_cast<int32_t>(std::size(pieces)) : 10;
  const int32_t length = rng.Between(1, longest);
  std::wstring text;
  while (static_cast<int32_t>(text.size()) < length) text += pieces[rng.Below(usable)];
  // No longer than longest, and no pair of surrogates cut in two.
  text.resize(static_cast<size_t>(length));
  if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
  return text;
}

// How text comes back from a file: UTF-8 as it is, else through the ANSI
// code page (a character it lacks comes back as whatever stands for it).
std::string FileText(const std::wstring& text, bool utf8) {
  return utf8 ? Utf8Bytes(text) : AnsiBytes(text);
}
std::wstring ReadBack(const std::wstring& text, bool utf8) {
  return utf8 ? text : FromAnsi(AnsiBytes(text));
}

// One good route line with extras; route gets what it should load as.
std::string GoodLine(Rng& rng, int32_t channels, bool utf8, size_t index, ModelRoute& route) {
  const int32_t pool = std::max(1, std::min(kPool, channels));
  route = ModelRoute{};
  route.source = rng.Between(1, pool);
  route.target = rng.Between(1, pool);
  route.scale = rng.Percent(50) ? 100 : rng.Between(0, 200);
  route.offset = rng.Percent(50) ? 0 : rng.Between(-128, 128);
  route.invert = rng.Percent(25);
  std::vector<std::string> fields;
  if (rng.Percent(40)) {
    route.low = rng.Percent(15) ? 0 : rng.Between(0, 128);
    fields.push_back(AnyCase(rng, "low") + "=" + LimitText(rng, route.low));
  }
  if (rng.Percent(40)) {
    route.high = rng.Percent(15) ? kTop : rng.Between(route.low, kTop);
    fields.push_back(AnyCase(rng, "high") + "=" + LimitText(rng, route.high));
  }
  if (rng.Percent(50)) fields.push_back(AnyCase(rng, "curve") + "=" + CurveField(rng, route.curve));
  if (rng.Percent(40)) {
    const std::wstring name = rng.Percent(15) ? L"" : FreeText(rng, utf8, kMostNameCharacters);
    route.name = ReadBack(name, utf8);
    fields.push_back(AnyCase(rng, "name") + "=" + FileText(name, utf8));
  }
  // The project's switch field (only its first route's turns it on) and an
  // empty field change nothing here.
  if (rng.Percent(10)) fields.push_back(index == 0 && rng.Percent(50) ? "active=1" : "active=0");
  if (rng.Percent(10)) fields.emplace_back();
  for (size_t i = fields.size(); i > 1; --i)
    std::swap(fields[i - 1], fields[static_cast<size_t>(rng.Below(static_cast<int32_t>(i)))]);
  std::wstring label;
  switch (rng.Below(4)) {
    case 0:
      label = FreeText(rng, utf8, 30);
      break;
    case 1:
      break;
    default:
      label =
          Model::EditorLabel(route.source, route.target, route.scale, route.offset, route.invert) +
          Model::ExtrasText(route);
  }
  route.label = ReadBack(label, utf8);
  std::string line = std::to_string(route.source) + "," + std::to_string(route.scale) + "," +
                     std::to_string(route.target) + "," + FileText(label, utf8) + "," +
                     std::to_string(route.offset) + "," + InvertWord(rng, route.invert);
  for (const std::string& field : fields) line += "," + field;
  return line;
}

// File text as a reason quotes it (ASCII here).
std::u16string Quoted(const std::string& text) {
  const std::string cut =
      text.size() > kMostQuotedBytes ? text.substr(0, kMostQuotedBytes) + "..." : text;
  return std::u16string(cut.begin(), cut.end());
}

// A route line whose extras are refused, and why (the file's own text quoted
// in it read as the file's text is read).
std::string BadLine(Rng& rng, bool utf8, std::wstring& wideReason) {
  std::wstring reason;
  std::string line = std::to_string(rng.Between(1, kPool)) + ",100," +
                     std::to_string(rng.Between(1, kPool)) + ",bad extras,0," +
                     InvertWord(rng, rng.Percent(50));
  // A good field first, of a key the fault does not use.
  const std::string before = rng.Percent(50) ? ",name=before" : "";
  const std::string beforeCurve = rng.Percent(50) ? ",curve=root" : "";
  switch (rng.Below(10)) {
    case 0: {
      const char* keys[] = {"colour", "lo", "names", "curves", "Low2", "labelx"};
      const std::string key = keys[rng.Below(6)];
      line += before + "," + key + "=x";
      reason = Said(TextId::UnknownKey,
                    {{u"field", Quoted(key + "=x")}, {u"key", Quoted(key)}, {u"keys", kKnownKeys}});
      break;
    }
    case 1: {
      const char* pairs[][2] = {{"low=5", "low=6"},
                                {"high=200", "high=10"},
                                {"curve=s", "curve=square"},
                                {"name=a", "name=b"}};
      const auto& pair = pairs[rng.Below(4)];
      const std::string second = AnyCase(rng, pair[1]);
      line += std::string(",") + pair[0] + "," + second;
      reason = Said(TextId::KeyTwice, {{u"key", Quoted(second.substr(0, second.find('=')))}});
      break;
    }
    case 2: {
      const char* values[] = {"256", "-1", "abc", "", "1.5", "+5", " 5", "99999999999"};
      const std::string key = rng.Percent(50) ? "low" : "high";
      const std::string value = values[rng.Below(8)];
      line += before + "," + AnyCase(rng, key) + "=" + value;
      reason = Said(TextId::LimitNotNumber,
                    {{u"key", Quoted(key)}, {u"text", Quoted(value)}, {u"range", Range(0, kTop)}});
      break;
    }
    case 3: {
      const char* values[] = {"cubic",
                              "",
                              "0:0;128:40;100:50;255:255",
                              "5:0;255:255",
                              "0:0;200:255",
                              "0:0",
                              "0:0;128:300;255:255",
                              "0:0;;255:255",
                              "Square ",
                              "0:0;255:255;"};
      std::string value = values[rng.Below(10)];
      if (rng.Percent(10)) {  // more points than a table holds
        value.clear();
        for (int32_t i = 0; i <= kMostCurvePoints; ++i)
          value += (i ? ";" : "") + std::to_string(i == kMostCurvePoints ? kTop : i * 7) + ":0";
      }
      line += before + "," + AnyCase(rng, "curve") + "=" + value;
      ModelCurve curve;
      ReadCurve(std::wstring(value.begin(), value.end()), curve, reason);
      break;
    }
    case 4: {
      const std::string value = rng.Percent(50) ? std::string(65, 'N') : "tab\there";
      line += beforeCurve + "," + AnyCase(rng, "name") + "=" + value;
      reason =
          Said(TextId::NameNotValid, {{u"text", Quoted(value)}, {u"most", kMostNameCharacters}});
      break;
    }
    case 5: {
      const int32_t low = rng.Between(1, kTop);
      const int32_t high = rng.Between(0, low - 1);
      const std::string l = AnyCase(rng, "low") + "=" + std::to_string(low);
      const std::string h = AnyCase(rng, "high") + "=" + std::to_string(high);
      line += before + "," + (rng.Percent(50) ? l + "," + h : h + "," + l);
      reason = Said(TextId::LowAboveHigh, {{u"low", low}, {u"high", high}});
      break;
    }
    case 6: {  // a field that is no key=value is passed over, the next one read
      const char* fields[] = {"abc", "low", "square", "name Wash"};
      line += before + "," + fields[rng.Below(4)] + ",lo=1";
      reason =
          Said(TextId::UnknownKey, {{u"field", u"lo=1"}, {u"key", u"lo"}, {u"keys", kKnownKeys}});
      break;
    }
    case 7: {
      const char* values[] = {"2", "yes", "", "01"};
      const std::string value = values[rng.Below(4)];
      line += before + ",active=" + value;
      reason =
          Said(TextId::ActiveNotValid, {{u"value", std::u16string(value.begin(), value.end())}});
      break;
    }
    case 8: {  // text beyond ASCII quoted: a name too long, a curve of no name
      const bool name = rng.Percent(50);
      const std::wstring value = name ? std::wstring(65, L'\u00E9') : L"\u00E9";
      line += (name ? beforeCurve + ",name=" : before + ",curve=") + FileText(value, utf8);
      // 40 bytes of the name: 20 characters in UTF-8, 40 in the code page.
      const std::u16string quoted = Utf16(name ? value.substr(0, utf8 ? 20 : 40) + L"..." : value);
      wideReason =
          name ? Said(TextId::NameNotValid, {{u"text", quoted}, {u"most", kMostNameCharacters}})
               : Said(TextId::CurveNotKnown, {{u"curve", quoted}, {u"names", CurveNameList()}});
      return line;
    }
    default: {
      const char* words[] = {"Wahrr", "Fals", "vrais", "yes", "Onwaarr"};
      const std::string word = words[rng.Below(5)];
      line = "3,100,4,bad invert,0," + word + before;
      reason = Said(TextId::InvertNotWord,
                    {{u"text", Quoted(word)}, {u"range", Range(INT32_MIN, INT32_MAX)}});
      break;
    }
  }
  wideReason = reason;
  return line;
}

std::string LineEnd(Rng& rng) { return rng.Percent(15) ? "\n" : "\r\n"; }

}  // namespace

RouteFileCase ExtrasRouteFile(Rng& rng, int32_t channels) {
  RouteFileCase file;
  const bool utf8 = rng.Percent(35);
  const int32_t count = rng.Between(1, kMostRoutes);
  file.bytes = std::string(utf8 ? kByteOrderMark : "") + std::to_string(count - 1) + "\r\n";
  for (int32_t i = 0; i < count; ++i) {
    ModelRoute route;
    std::string line = GoodLine(rng, channels, utf8, static_cast<size_t>(i), route);
    if (rng.Percent(10)) line += ",more";  // no key=value: passed over
    file.bytes += line + LineEnd(rng);
    file.routes.push_back(std::move(route));
  }
  return file;
}

RouteFileCase BadExtrasRouteFile(Rng& rng, int32_t channels) {
  RouteFileCase file;
  file.good = false;
  const bool utf8 = rng.Percent(30);
  const int32_t count = rng.Between(1, 4);
  const int32_t bad = rng.Below(count);
  file.bytes = std::string(utf8 ? kByteOrderMark : "") + std::to_string(count - 1) + "\r\n";
  for (int32_t i = 0; i < count; ++i) {
    ModelRoute route;
    file.bytes += (i == bad ? BadLine(rng, utf8, file.reason)
                            : GoodLine(rng, channels, utf8, static_cast<size_t>(i), route)) +
                  LineEnd(rng);
  }
  file.failedLine = bad + 2;
  return file;
}

}  // namespace tandrel::random_ops
