// Message: a text of the table with its parts filled in, kept apart from the
// language it is shown in until it is shown. The parts are named, so a
// pattern of any language places them where its word order wants:
//   Format(TextId::FileEndsEarly, {{u"read", 2}, {u"count", 3}})
// gives "the file ends after 2 of the 3 routes the first line announces".
// A part's value is a number, text, text as a file holds it (FileText), or a
// Message of its own (a reason inside a refusal), shown in the same language.
//
// In a pattern, "{name}" with a name of ASCII letters stands for the part of
// that name; a value is put in as it is, never read as a pattern itself. A
// name no part has stays as it stands, and so does every other brace.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel::text {

// Text as a route file holds it (the bytes of its code page, or UTF-8): put
// into a message as it is read, it becomes text with DecodeFileText; until
// then each byte stands for the character of that number (ASCII as itself).
struct FileText {
  std::string bytes;
  bool operator==(const FileText&) const = default;
};

struct Message;

// A whole number as a part's value; characters and bools are no numbers.
template <typename T>
concept WholeNumberType =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

struct Part {
  Part(std::u16string_view partName, std::u16string_view text)
      : name(partName), value(std::u16string(text)) {}
  Part(std::u16string_view partName, const char16_t* text)
      : Part(partName, std::u16string_view(text)) {}
  Part(std::u16string_view partName, std::u16string text)
      : name(partName), value(std::move(text)) {}
  template <WholeNumberType Number>
  Part(std::u16string_view partName, Number number) : name(partName), value(DecimalText(number)) {}
  Part(std::u16string_view partName, FileText text) : name(partName), value(std::move(text)) {}
  Part(std::u16string_view partName, Message message);

  std::u16string_view name;  // a literal: the name lives as long as the program
  std::variant<std::u16string, FileText, std::shared_ptr<const Message>> value;
};

struct Message {
  TextId id = TextId::kCount;  // none until set
  std::vector<Part> parts;
};

// The message's text in language, its parts filled in.
std::u16string Render(const Message& message, Language language);
// The same for a pattern given as text (Render's work on the table's pattern).
std::u16string FillIn(std::u16string_view pattern, const std::vector<Part>& parts,
                      Language language);
// The same in the plug-in's language.
std::u16string Render(const Message& message);

// Render(Message{id, parts}), in the plug-in's language or in language.
std::u16string Format(TextId id, std::initializer_list<Part> parts);
std::u16string Format(TextId id, Language language, std::initializer_list<Part> parts);

// Every FileText of message, and of the messages in its parts, made text with
// decode (a route file's codec).
using FileTextDecoder = std::function<std::u16string(std::string_view bytes)>;
void DecodeFileText(Message& message, const FileTextDecoder& decode);

// The part names a pattern uses, in order of first use, each once.
std::vector<std::u16string_view> PartNames(std::u16string_view pattern);
// Whether message, and every message in its parts, has a part for each name
// its pattern uses in language (else the name would show in braces).
bool FillsEveryPart(const Message& message, Language language);

}  // namespace tandrel::text
