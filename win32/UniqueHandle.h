// UniqueHandle: one owner for a Win32 handle (registry key, file, font, icon,
// brush, bitmap, memory DC, module reference) that frees it exactly once, when
// the owner is reset or destroyed. Moves, never copies.
//
//   UniqueHandle<HKEY, CloseRegistryKey> key;
//   RegOpenKeyExW(root, path, 0, KEY_READ, key.put());
#pragma once

#include <windows.h>

#include <utility>

namespace tandrel::win32 {

// Traits: static Invalid() (the value that owns nothing) and Free(handle).
template <class Handle, class Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }

  Handle get() const { return handle_; }
  bool valid() const { return handle_ != Traits::Invalid(); }
  explicit operator bool() const { return valid(); }

  // Frees what is held and takes handle (which may be the invalid value).
  void reset(Handle handle = Traits::Invalid()) {
    const Handle old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Free(old);
  }
  // Hands the handle to the caller, who then frees it.
  Handle release() { return std::exchange(handle_, Traits::Invalid()); }
  // For out-parameters: frees what is held and returns the slot to fill.
  Handle* put() {
    reset();
    return &handle_;
  }
  // Frees now and reports whether that worked (closing a written file can fail).
  bool close() {
    const Handle old = release();
    return old == Traits::Invalid() || Traits::Free(old);
  }

 private:
  Handle handle_ = Traits::Invalid();
};

// What "nothing" is and how each kind is freed.
struct RegistryKeyTraits {
  static HKEY Invalid() { return nullptr; }
  static bool Free(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};
struct FileTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Free(HANDLE file) { return CloseHandle(file) != FALSE; }
};
template <class GdiObject>
struct GdiObjectTraits {
  static GdiObject Invalid() { return nullptr; }
  static bool Free(GdiObject object) { return DeleteObject(object) != FALSE; }
};
struct MemoryDcTraits {
  static HDC Invalid() { return nullptr; }
  static bool Free(HDC dc) { return DeleteDC(dc) != FALSE; }
};
struct IconTraits {
  static HICON Invalid() { return nullptr; }
  static bool Free(HICON icon) { return DestroyIcon(icon) != FALSE; }
};
struct ModuleTraits {
  static HMODULE Invalid() { return nullptr; }
  static bool Free(HMODULE module) { return FreeLibrary(module) != FALSE; }
};

using UniqueRegistryKey = UniqueHandle<HKEY, RegistryKeyTraits>;
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;  // from CreateCompatibleDC
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;

}  // namespace tandrel::win32
