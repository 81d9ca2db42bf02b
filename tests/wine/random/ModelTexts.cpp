// The model's expected texts, worded by the plug-in's table.
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Stands for the system's wording while a box's text is split around it.
constexpr char16_t kOpenMiddle[] = u"\uFFFF";

}  // namespace

std::u16string Utf16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

const wchar_t* ShownText(TextId id) {
  return reinterpret_cast<const wchar_t*>(text::Text(id).data());
}

std::wstring Said(TextId id) { return Wide(std::u16string(text::Text(id))); }

std::wstring Said(TextId id, std::initializer_list<text::Part> parts) {
  return Wide(text::Format(id, parts));
}

text::Message Reason(TextId id, std::initializer_list<text::Part> parts) {
  return text::Message{id, parts};
}

ExpectedBox SaidAround(TextId id, std::initializer_list<text::Part> parts) {
  text::Message message{id, parts};
  message.parts.emplace_back(u"why", kOpenMiddle);
  const std::wstring whole = Wide(text::Render(message));
  const size_t middle = whole.find(static_cast<wchar_t>(kOpenMiddle[0]));
  return ExpectedBox(whole.substr(0, middle), whole.substr(middle + 1));
}

text::Message Range(int64_t low, int64_t high) {
  return text::Message{TextId::WholeNumberRange, {{u"low", low}, {u"high", high}}};
}

}  // namespace tandrel::random_ops
