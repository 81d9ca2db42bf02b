// Whether and what the project keeps.
#include "mirror/ProjectKeeping.h"

#include <utility>

namespace tandrel {

void ProjectKeeping::Stored(KeptRoutes stored) {
  on_ = true;
  stored_ = std::move(stored);
}

void ProjectKeeping::Dropped() {
  on_ = false;
  stored_ = {};
}

}  // namespace tandrel
