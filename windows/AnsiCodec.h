// Labels in route files are 8-bit text in the system's ANSI code page.
#pragma once

#include "config/LabelCodec.h"

namespace tandrel::ui {

class AnsiCodec final : public config::LabelCodec {
 public:
  std::u16string Decode(std::string_view bytes) const override;
  std::string Encode(std::u16string_view text) const override;
};

}  // namespace tandrel::ui
