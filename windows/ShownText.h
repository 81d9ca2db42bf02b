// The table's texts (text/Texts.h) as the windows take them: in the
// plug-in's language, null-terminated wide text.
#pragma once

#include "text/Texts.h"
#include "win32/WideText.h"

namespace tandrel::ui {

using text::TextId;

// The text of id; it lives as long as the library (the table holds literals).
inline const wchar_t* ShownText(TextId id) { return win32::Wide(text::Text(id).data()); }

}  // namespace tandrel::ui
