// Utf8Console on Windows: output code page UTF-8 (65001) while the program
// runs, the console's own one again afterwards.
#include <windows.h>

#include "tools/routes/Utf8Console.h"

namespace tandrel::routes {

Utf8Console::Utf8Console() : previousPage_(GetConsoleOutputCP()) {
  // 0: no console (output redirected from a program without one); nothing to switch.
  if (previousPage_ != 0) {
    SetConsoleOutputCP(CP_UTF8);
  }
}

Utf8Console::~Utf8Console() {
  if (previousPage_ != 0) {
    SetConsoleOutputCP(previousPage_);
  }
}

}  // namespace tandrel::routes
