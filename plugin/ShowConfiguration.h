// ShowConfiguration: shows the configuration window, modeless and without an
// owner, creating its single instance first.
#pragma once

#include <objbase.h>

namespace tandrel::plugin {

HRESULT ShowConfiguration();

}  // namespace tandrel::plugin
