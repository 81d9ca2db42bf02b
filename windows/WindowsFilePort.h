// WindowsFilePort: the FilePort on Windows' file functions, the only place
// that touches files for the plug-in. Paths of any length work: one too long
// for the plain functions (MAX_PATH, with room for the name of the temporary
// file a write makes beside it) is made absolute and given the "\\?\" prefix
// here and nowhere else. Failures carry the system's reason in its words.
#pragma once

#include "config/FilePort.h"

namespace tandrel::ui {

class WindowsFilePort final : public config::FilePort {
 public:
  config::FileResult ReadWhole(std::u16string_view path, std::string& bytes) override;
  config::FileResult WriteAtomically(std::u16string_view path, std::string_view bytes) override;
  config::FileResult Remove(std::u16string_view path) override;
  config::FileResult Look(std::u16string_view path, config::FileState& state) override;
};

}  // namespace tandrel::ui
