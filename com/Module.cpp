// The loaded DLL's instance handle and lock count.
#include "Module.h"

#include <atomic>

namespace tandrel::com {
namespace {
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

HRESULT ModulePath(wchar_t* buffer, DWORD size) {
  const DWORD length = GetModuleFileNameW(g_instance, buffer, size);
  if (length == 0) return HRESULT_FROM_WIN32(GetLastError());
  if (length >= size) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  return S_OK;
}

}  // namespace tandrel::com
