// Early-return helpers for HRESULTs and the guard that keeps C++ exceptions
// from crossing a COM call.
#pragma once

#include <objbase.h>

#include <exception>
#include <new>

#define TANDREL_RETURN_IF_FAILED(expr)           \
  do {                                           \
    const HRESULT tandrel_hr_ = (expr);          \
    if (FAILED(tandrel_hr_)) return tandrel_hr_; \
  } while (0)

#define TANDREL_RETURN_IF_NULL(ptr, hr) \
  do {                                  \
    if (!(ptr)) return (hr);            \
  } while (0)

namespace tandrel::win32 {

// Runs body (returning HRESULT) and turns any exception into a failure code.
// Every COM entry point of the plug-in goes through this.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// HRESULT for the calling thread's last Win32 error, never S_OK.
inline HRESULT LastErrorAsHResult() {
  const DWORD error = GetLastError();
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace tandrel::win32
