// Printable text: UTF-8 from ISO 8859-1, control characters escaped.
#include "tools/routes/RouteText.h"

#include "config/Utf8Codec.h"

namespace tandrel::routes {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7f;
constexpr char32_t kLastC1Control = 0x9f;
constexpr char32_t kLastLatin1 = 0xff;

bool IsControl(char32_t c) { return c < kFirstPrintable || (c >= kDelete && c <= kLastC1Control); }

void AppendEscaped(std::string& out, unsigned value) {
  out.append("\\x");
  out.push_back(kHexDigits[(value >> 4) & 0xf]);
  out.push_back(kHexDigits[value & 0xf]);
}

// One character of U+0000..U+00FF as printable UTF-8.
void AppendLatin1(std::string& out, char32_t c) {
  if (IsControl(c)) {
    AppendEscaped(out, static_cast<unsigned>(c));
  } else if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else {
    out.push_back(static_cast<char>(0xc0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

}  // namespace

std::string PrintableLabel(std::u16string_view label) {
  std::string out;
  out.reserve(label.size());
  // Characters beyond Latin-1 come from UTF-8 files: written as UTF-8.
  const config::Utf8Codec utf8;
  for (size_t i = 0; i < label.size(); ++i) {
    const char16_t c = label[i];
    if (c <= kLastLatin1) {
      AppendLatin1(out, c);
      continue;
    }
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < label.size() &&
                      label[i + 1] >= 0xDC00 && label[i + 1] <= 0xDFFF;
    out.append(utf8.Encode(label.substr(i, pair ? 2 : 1)));
    if (pair) ++i;
  }
  return out;
}

std::string PrintableName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char byte : name) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < kFirstPrintable || c == kDelete) {
      AppendEscaped(out, c);
    } else {
      out.push_back(byte);
    }
  }
  return out;
}

std::string EnglishText(const text::Message& reason) {
  return PrintableLabel(text::Render(reason, text::Language::English));
}

std::string LineList(std::span<const int32_t> lines) {
  std::string out = "line ";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      out.append(", ");
    }
    out.append(std::to_string(lines[i]));
  }
  return out;
}

}  // namespace tandrel::routes
