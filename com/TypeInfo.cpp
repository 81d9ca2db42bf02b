// Finds and caches the type info of the dual interfaces a DLL implements.
#include "com/TypeInfo.h"

#include <mutex>
#include <vector>

#include "com/Module.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::com {
namespace {

struct CachedInfo {
  IID iid;
  ITypeInfo* info;
};

std::mutex g_mutex;
std::vector<CachedInfo> g_cache;
RegisteredLibrary g_fallback{nullptr, 0, 0};

HRESULT LoadFromOwnLibrary(REFIID iid, ITypeInfo** info) {
  win32::ComPtr<ITypeLib> library;
  TANDREL_RETURN_IF_FAILED(LoadOwnTypeLibrary(library.put()));
  return library->GetTypeInfoOfGuid(iid, info);
}

HRESULT LoadFromRegisteredLibrary(REFIID iid, ITypeInfo** info) {
  if (!g_fallback.libid) return TYPE_E_ELEMENTNOTFOUND;
  win32::ComPtr<ITypeLib> library;
  TANDREL_RETURN_IF_FAILED(
      LoadRegTypeLib(*g_fallback.libid, g_fallback.major, g_fallback.minor, 0, library.put()));
  return library->GetTypeInfoOfGuid(iid, info);
}

}  // namespace

void SetFallbackTypeLibrary(RegisteredLibrary library) {
  std::lock_guard lock(g_mutex);
  g_fallback = library;
}

HRESULT FindTypeInfo(REFIID iid, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return win32::Guard([&]() -> HRESULT {
    std::lock_guard lock(g_mutex);
    for (const CachedInfo& cached : g_cache) {
      if (cached.iid == iid) {
        *info = cached.info;
        return S_OK;
      }
    }
    win32::ComPtr<ITypeInfo> found;
    HRESULT hr = LoadFromOwnLibrary(iid, found.put());
    if (FAILED(hr)) hr = LoadFromRegisteredLibrary(iid, found.put());
    TANDREL_RETURN_IF_FAILED(hr);
    g_cache.push_back({iid, found.get()});
    *info = found.Detach();  // the cache's reference, kept for the process
    return S_OK;
  });
}

}  // namespace tandrel::com
