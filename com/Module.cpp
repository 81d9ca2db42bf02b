// The loaded DLL's instance handle, lock count, path and type library.
#include "com/Module.h"

#include <oleauto.h>

#include <algorithm>
#include <atomic>

#include "win32/HResult.h"

namespace tandrel::com {
namespace {
// The longest path Windows knows, in characters with the terminating null.
constexpr size_t kLongestPath = 32768;
HINSTANCE g_instance = nullptr;
std::atomic<long> g_locks{0};
std::atomic<void (*)()> g_lastUnlock{nullptr};
}  // namespace

HINSTANCE ModuleInstance() { return g_instance; }
void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

void LockModule() { ++g_locks; }
void UnlockModule() {
  if (--g_locks == 0) {
    if (void (*handler)() = g_lastUnlock.load()) handler();
  }
}
void SetLastUnlockHandler(void (*handler)()) { g_lastUnlock = handler; }
bool ModuleInUse() { return g_locks.load() != 0; }

HRESULT ModulePath(std::wstring& path) {
  return win32::Guard([&]() -> HRESULT {
    // GetModuleFileNameW cuts a path that does not fit and says so only by
    // filling the buffer: grow it until the path fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
      const DWORD size = static_cast<DWORD>(buffer.size());
      const DWORD length = GetModuleFileNameW(g_instance, buffer.data(), size);
      if (length == 0) return win32::LastErrorAsHResult();
      if (length < size) {
        buffer.resize(length);
        path = std::move(buffer);
        return S_OK;
      }
      if (size >= kLongestPath) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
      buffer.resize(std::min<size_t>(buffer.size() * 2, kLongestPath));
    }
  });
}

HRESULT LoadOwnTypeLibrary(ITypeLib** library) {
  TANDREL_RETURN_IF_NULL(library, E_POINTER);
  *library = nullptr;
  std::wstring path;
  TANDREL_RETURN_IF_FAILED(ModulePath(path));
  return LoadTypeLibEx(path.c_str(), REGKIND_NONE, library);
}

}  // namespace tandrel::com
