// The texts the model expects the plug-in to show, worded by the plug-in's
// own table (text/Texts.h) in the language the plug-in speaks. The model
// decides by its own rules which text comes and what goes into it (numbers,
// paths, quoted file text); the table only words it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tests/wine/random/Model.h"
#include "text/Message.h"

namespace tandrel::random_ops {

using text::TextId;

// Text as the table's parts take it.
std::u16string Utf16(const std::wstring& text);

// The text of id as the windows show it (a caption, a button), null-terminated.
const wchar_t* ShownText(TextId id);

// The text of id, and a pattern with its parts filled in.
std::wstring Said(TextId id);
std::wstring Said(TextId id, std::initializer_list<text::Part> parts);
// The same as a message of its own, to go into another's part.
text::Message Reason(TextId id, std::initializer_list<text::Part> parts = {});

// A box whose {why} part is the system's own wording: the text around it.
ExpectedBox SaidAround(TextId id, std::initializer_list<text::Part> parts);

// "a whole number from low to high".
text::Message Range(int64_t low, int64_t high);

}  // namespace tandrel::random_ops
