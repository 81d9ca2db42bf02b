// Prints what a plug-in put into its module description, property by
// property in the order the host reads them, then the order in which the
// plug-in set them.
#pragma once

#include <cstdio>

#include "DMXCTypeLib.h"

namespace tandrel::host {

// Prints every property of info to out. A property that cannot be read is
// printed as failed and its HRESULT returned (the first such), after the rest.
HRESULT PrintModuleDescription(IModuleDescription* info, std::FILE* out);

}  // namespace tandrel::host
