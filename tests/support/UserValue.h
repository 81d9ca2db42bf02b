// UserValue: one value of the current user's registry changed for as long as
// the object lives, then put back as it was (or removed, where there was
// none). For the settings a process reads when it starts or a library when it
// loads: the screen's DPI, the plug-in's language.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tandrel::test_support {

class UserValue {
 public:
  // keyPath under HKEY_CURRENT_USER (made if missing), the value's name.
  UserValue(const wchar_t* keyPath, const wchar_t* name);
  ~UserValue();
  UserValue(const UserValue&) = delete;
  UserValue& operator=(const UserValue&) = delete;

  // Whether the key could be opened; nothing is changed or put back if not.
  bool opened() const { return key_ != nullptr; }
  bool SetString(const std::wstring& value);
  bool SetNumber(DWORD value);
  void Remove();

 private:
  HKEY key_ = nullptr;
  std::wstring name_;
  bool hadValue_ = false;
  DWORD oldType_ = 0;
  std::vector<BYTE> old_;
};

}  // namespace tandrel::test_support
