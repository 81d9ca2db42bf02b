// Reading back how a plug-in filled in one of the stand-in's module
// descriptions (the stand-in's own record interface, not the host contract).
#pragma once

#include <objbase.h>

#include <string>

namespace tandrel::host {

// The names of the properties set so far, in order, joined by ",";
// E_NOINTERFACE for a description the stand-in did not make.
HRESULT ReadSetOrder(IUnknown* description, std::wstring& order);

}  // namespace tandrel::host
