// A registry value changed for a while (see UserValue.h).
#include "tests/support/UserValue.h"

namespace tandrel::test_support {

UserValue::UserValue(const wchar_t* keyPath, const wchar_t* name) : name_(name) {
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      nullptr, &key_, nullptr) != ERROR_SUCCESS) {
    key_ = nullptr;
    return;
  }
  DWORD size = 0;
  if (RegQueryValueExW(key_, name_.c_str(), nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
    old_.resize(size);
    hadValue_ = RegQueryValueExW(key_, name_.c_str(), nullptr, &oldType_, old_.data(), &size) ==
                ERROR_SUCCESS;
    old_.resize(size);
  }
}

UserValue::~UserValue() {
  if (!key_) return;
  if (hadValue_) {
    RegSetValueExW(key_, name_.c_str(), 0, oldType_, old_.data(), static_cast<DWORD>(old_.size()));
  } else {
    RegDeleteValueW(key_, name_.c_str());
  }
  RegCloseKey(key_);
}

bool UserValue::SetString(const std::wstring& value) {
  return key_ && RegSetValueExW(
                     key_, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool UserValue::SetNumber(DWORD value) {
  return key_ &&
         RegSetValueExW(key_, name_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof(value)) == ERROR_SUCCESS;
}

void UserValue::Remove() {
  if (key_) RegDeleteValueW(key_, name_.c_str());
}

}  // namespace tandrel::test_support
