// The one PluginState of the loaded library, created on first use.
#include "PluginState.h"

namespace tandrel {

PluginState& State() {
  static PluginState state;
  return state;
}

}  // namespace tandrel
