// Opens the configuration window. Until that window exists there is nothing
// to show, and Configure still answers true.
#include "ShowConfiguration.h"

namespace tandrel::plugin {

HRESULT ShowConfiguration() { return S_OK; }

}  // namespace tandrel::plugin
