// Utf8Console: while one lives, the console shows the program's UTF-8 output
// as UTF-8. The build picks the implementation: on Windows it switches the
// console's output code page and restores it; elsewhere terminals already
// take UTF-8 and it does nothing.
#pragma once

namespace tandrel::routes {

class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned int previousPage_ = 0;  // the code page to restore; 0 for none
};

}  // namespace tandrel::routes
