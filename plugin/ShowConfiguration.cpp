// Shows the configuration window, creating its single instance first.
#include "ShowConfiguration.h"

#include "HResult.h"
#include "TandrelConf.h"

namespace tandrel::plugin {

HRESULT ShowConfiguration() {
  ui::TandrelConf* conf = nullptr;
  TANDREL_RETURN_IF_FAILED(ui::TandrelConf::Instance(conf));
  conf->Show();
  return S_OK;
}

}  // namespace tandrel::plugin
