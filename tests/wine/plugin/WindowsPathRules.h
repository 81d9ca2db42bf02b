// WindowsPathRules: the path rule of Windows' file functions, which Wine does
// not enforce, put on one module under test. Without the "\\?\" prefix (and
// without the long-path opt-in, which the host does not give its plug-ins),
// Windows refuses a path of MAX_PATH characters or more with "The system
// cannot find the path specified"; Wine takes it. While an object of this
// class lives, the module's imported file functions (CreateFileW,
// GetFileAttributesW, GetFileAttributesExW, SetFileAttributesW, DeleteFileW,
// MoveFileExW, FindFirstFileW) refuse such a path the way Windows does, so a
// test under Wine shows what the module does on Windows with a project in a
// deep folder. Calls of every other module are left alone.
#pragma once

#include <windows.h>

namespace tandrel::testing {

class WindowsPathRules {
 public:
  // Rewrites module's import slots of the file functions; installed() says
  // whether any was found.
  explicit WindowsPathRules(HMODULE module);
  // Puts the slots back.
  ~WindowsPathRules();
  WindowsPathRules(const WindowsPathRules&) = delete;
  WindowsPathRules& operator=(const WindowsPathRules&) = delete;

  bool installed() const { return patched_ > 0; }
  // How many calls the rule refused since it was put on.
  static int Refused();

 private:
  HMODULE module_;
  int patched_ = 0;
};

}  // namespace tandrel::testing
