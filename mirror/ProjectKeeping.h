// ProjectKeeping: whether the routes are kept with the host's project (the
// configuration window's "Keep with project") and what the project's route
// file held when it was last loaded or saved, so the host can be told
// whether there is anything to save. Part of the shared state; off until the
// user turns it on or a project with a route file is opened.
#pragma once

#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel {

// What the project keeps: the routes and whether mirroring is on.
struct KeptRoutes {
  std::vector<RouteEntry> routes;
  bool mirroringOn = false;
  bool operator==(const KeptRoutes&) const = default;
};

class ProjectKeeping {
 public:
  bool on() const { return on_; }

  // The project's route file now holds exactly this (it was loaded, saved,
  // or written when the user turned keeping on); keeping is on.
  void Stored(KeptRoutes stored);
  // Keeping is off: the user turned it off, or the project opened has no
  // route file.
  void Dropped();
  // AskToSaveProjectData: keeping is on and now differs from what the file
  // holds. Compared whole, so a change undone is no change.
  bool ChangedFrom(const KeptRoutes& now) const { return on_ && now != stored_; }

 private:
  bool on_ = false;
  KeptRoutes stored_;
};

}  // namespace tandrel
