// RouteTable: the list of mirror routes and its source-channel index, which the
// engine consults on every reported change.
#include "mirror/RouteTable.h"

#include <algorithm>
#include <utility>

#include "mirror/Limits.h"
#include "mirror/MirrorRule.h"

namespace tandrel {
namespace {

constexpr int32_t kNoShape = -1;

bool Watches(const RouteEntry& route) { return route.SourceChannel >= kFirstChannel; }

// The constructor's and Assign's rules: never empty, never longer than kMaxRoutes.
std::vector<RouteEntry> Normalised(std::vector<RouteEntry> routes) {
  if (routes.empty()) {
    routes.emplace_back();
  } else if (routes.size() > static_cast<size_t>(kMaxRoutes)) {
    routes.resize(static_cast<size_t>(kMaxRoutes));
  }
  return routes;
}

}  // namespace

RouteTable::RouteTable() : RouteTable(std::vector<RouteEntry>{}) {}

RouteTable::RouteTable(std::vector<RouteEntry> routes) : routes_(Normalised(std::move(routes))) {
  RebuildIndex();
  RebuildShapes();
}

RouteTable& RouteTable::operator=(const RouteTable& other) {
  if (this != &other) {
    routes_ = other.routes_;
    bySource_ = other.bySource_;
    sourceRanges_ = other.sourceRanges_;
    shapeOf_ = other.shapeOf_;
    shapes_ = other.shapes_;
    shapeIndex_ = other.shapeIndex_;
  }
  ++version_;
  return *this;
}

RouteTable& RouteTable::operator=(RouteTable&& other) {
  if (this != &other) {
    routes_ = std::move(other.routes_);
    bySource_ = std::move(other.bySource_);
    sourceRanges_ = std::move(other.sourceRanges_);
    shapeOf_ = std::move(other.shapeOf_);
    shapes_ = std::move(other.shapes_);
    shapeIndex_ = std::move(other.shapeIndex_);
  }
  ++version_;
  return *this;
}

bool RouteTable::Append(RouteEntry route) {
  if (size() >= kMaxRoutes) {
    return false;
  }
  const int32_t index = size();
  const int32_t source = route.SourceChannel;
  shapeOf_.push_back(ShapeIndexFor(route));
  routes_.push_back(std::move(route));
  ++version_;
  if (source < kFirstChannel) {
    return true;
  }

  // The new route has the highest index, so it goes at the end of its source's
  // run; every run of a higher source moves up by one place.
  int32_t position;
  if (auto found = sourceRanges_.find(source); found != sourceRanges_.end()) {
    position = found->second.end;
  } else {
    auto after = std::lower_bound(
        bySource_.begin(), bySource_.end(), source, [this](int32_t routeIndex, int32_t channel) {
          return routes_[static_cast<size_t>(routeIndex)].SourceChannel < channel;
        });
    position = static_cast<int32_t>(after - bySource_.begin());
  }
  bySource_.insert(bySource_.begin() + position, index);
  for (auto& [channel, range] : sourceRanges_) {
    if (channel > source) {
      ++range.begin;
      ++range.end;
    }
  }
  Range& own = sourceRanges_.try_emplace(source, Range{position, position}).first->second;
  ++own.end;
  return true;
}

bool RouteTable::Replace(int32_t index, RouteEntry route) {
  if (index < 0 || index >= size()) {
    return false;
  }
  RouteEntry& slot = routes_[static_cast<size_t>(index)];
  const bool sourceChanged = slot.SourceChannel != route.SourceChannel;
  const bool shapeChanged = slot.Extras.Curve != route.Extras.Curve ||
                            slot.Extras.Low != route.Extras.Low ||
                            slot.Extras.High != route.Extras.High;
  slot = std::move(route);
  ++version_;
  if (sourceChanged) {
    RebuildIndex();
  }
  if (shapeChanged) {
    // Rebuilt whole, so a table that no route uses any more goes.
    RebuildShapes();
  }
  return true;
}

void RouteTable::Assign(std::vector<RouteEntry> routes) {
  routes_ = Normalised(std::move(routes));
  ++version_;
  RebuildIndex();
  RebuildShapes();
}

int32_t RouteTable::MirroredValue(int32_t index, int32_t input) const {
  const int32_t value = ComputeMirrorValue(routes_[static_cast<size_t>(index)], input);
  const int32_t shape = shapeOf_[static_cast<size_t>(index)];
  return shape == kNoShape
             ? value
             : shapes_[static_cast<size_t>(shape)][static_cast<size_t>(value - kDmxMin)];
}

int32_t RouteTable::ShapeIndexFor(const RouteEntry& route) {
  if (!HasShape(route)) return kNoShape;
  ShapeKey key{route.Extras.Curve, route.Extras.Low, route.Extras.High};
  if (auto found = shapeIndex_.find(key); found != shapeIndex_.end()) return found->second;
  shapes_.push_back(BuildShapeTable(route));
  const auto index = static_cast<int32_t>(shapes_.size() - 1);
  shapeIndex_.emplace(std::move(key), index);
  return index;
}

void RouteTable::RebuildShapes() {
  shapes_.clear();
  shapeIndex_.clear();
  shapeOf_.clear();
  shapeOf_.reserve(routes_.size());
  for (const RouteEntry& route : routes_) {
    shapeOf_.push_back(ShapeIndexFor(route));
  }
}

std::span<const int32_t> RouteTable::RoutesFrom(int32_t channel) const {
  auto found = sourceRanges_.find(channel);
  if (found == sourceRanges_.end()) {
    return {};
  }
  const Range& range = found->second;
  return std::span<const int32_t>(bySource_).subspan(static_cast<size_t>(range.begin),
                                                     static_cast<size_t>(range.end - range.begin));
}

void RouteTable::RebuildIndex() {
  bySource_.clear();
  sourceRanges_.clear();
  for (int32_t index = 0; index < size(); ++index) {
    if (Watches(routes_[static_cast<size_t>(index)])) {
      bySource_.push_back(index);
    }
  }
  // Indices go in ascending, so a stable sort by source leaves each source's
  // routes in table order.
  std::stable_sort(bySource_.begin(), bySource_.end(), [this](int32_t left, int32_t right) {
    return routes_[static_cast<size_t>(left)].SourceChannel <
           routes_[static_cast<size_t>(right)].SourceChannel;
  });

  // One run per source: bySource_[begin, end) all watch the same channel.
  auto sourceAt = [this](size_t position) {
    return routes_[static_cast<size_t>(bySource_[position])].SourceChannel;
  };
  const size_t count = bySource_.size();
  for (size_t begin = 0; begin < count;) {
    const int32_t source = sourceAt(begin);
    size_t end = begin + 1;
    while (end < count && sourceAt(end) == source) {
      ++end;
    }
    sourceRanges_.emplace(source, Range{static_cast<int32_t>(begin), static_cast<int32_t>(end)});
    begin = end;
  }
}

}  // namespace tandrel
