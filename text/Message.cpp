// Filling in a pattern's named parts.
#include "text/Message.h"

#include <algorithm>

namespace tandrel::text {
namespace {

constexpr char16_t kOpen = u'{';
constexpr char16_t kClose = u'}';

bool IsNameLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The part name of a "{name}" at pattern[at] (which is '{'), or empty.
std::u16string_view NameAt(std::u16string_view pattern, size_t at) {
  size_t end = at + 1;
  while (end < pattern.size() && IsNameLetter(pattern[end])) ++end;
  if (end == at + 1 || end >= pattern.size() || pattern[end] != kClose) return {};
  return pattern.substr(at + 1, end - at - 1);
}

void AppendValue(std::u16string& out, const Part& part, Language language) {
  if (const auto* text = std::get_if<std::u16string>(&part.value)) {
    out.append(*text);
  } else if (const auto* file = std::get_if<FileText>(&part.value)) {
    for (const char byte : file->bytes) out.push_back(static_cast<unsigned char>(byte));
  } else if (const auto& inner = std::get<std::shared_ptr<const Message>>(part.value)) {
    out.append(Render(*inner, language));
  }
}

}  // namespace

Part::Part(std::u16string_view partName, Message message)
    : name(partName), value(std::make_shared<const Message>(std::move(message))) {}

std::u16string Render(const Message& message, Language language) {
  if (message.id == TextId::kCount) return {};
  return FillIn(Text(message.id, language), message.parts, language);
}

std::u16string FillIn(std::u16string_view pattern, const std::vector<Part>& parts,
                      Language language) {
  std::u16string out;
  out.reserve(pattern.size());
  for (size_t at = 0; at < pattern.size();) {
    const size_t open = pattern.find(kOpen, at);
    out.append(pattern.substr(at, open - at));
    if (open == std::u16string_view::npos) break;
    const std::u16string_view name = NameAt(pattern, open);
    const auto part =
        std::find_if(parts.begin(), parts.end(), [name](const Part& p) { return p.name == name; });
    if (name.empty() || part == parts.end()) {
      out.push_back(kOpen);
      at = open + 1;
      continue;
    }
    AppendValue(out, *part, language);
    at = open + name.size() + 2;
  }
  return out;
}

std::u16string Render(const Message& message) { return Render(message, LanguageInUse()); }

std::u16string Format(TextId id, std::initializer_list<Part> parts) {
  return Render(Message{id, parts});
}

std::u16string Format(TextId id, Language language, std::initializer_list<Part> parts) {
  return Render(Message{id, parts}, language);
}

void DecodeFileText(Message& message, const FileTextDecoder& decode) {
  for (Part& part : message.parts) {
    if (const auto* file = std::get_if<FileText>(&part.value)) {
      part.value = decode(file->bytes);
    } else if (const auto* inner = std::get_if<std::shared_ptr<const Message>>(&part.value);
               inner && *inner) {
      Message decoded = **inner;
      DecodeFileText(decoded, decode);
      part.value = std::make_shared<const Message>(std::move(decoded));
    }
  }
}

std::vector<std::u16string_view> PartNames(std::u16string_view pattern) {
  std::vector<std::u16string_view> names;
  for (size_t open = pattern.find(kOpen); open != std::u16string_view::npos;
       open = pattern.find(kOpen, open + 1)) {
    const std::u16string_view name = NameAt(pattern, open);
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

bool FillsEveryPart(const Message& message, Language language) {
  if (message.id == TextId::kCount) return false;
  for (const std::u16string_view name : PartNames(Text(message.id, language))) {
    const auto part = std::find_if(message.parts.begin(), message.parts.end(),
                                   [name](const Part& p) { return p.name == name; });
    if (part == message.parts.end()) return false;
  }
  for (const Part& part : message.parts) {
    const auto* inner = std::get_if<std::shared_ptr<const Message>>(&part.value);
    if (inner && *inner && !FillsEveryPart(**inner, language)) return false;
  }
  return true;
}

}  // namespace tandrel::text
