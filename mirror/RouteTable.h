// RouteTable: the plug-in's table of mirror routes, indexed from 0, never empty,
// with an index from source channel to that source's routes in table order.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "mirror/RouteEntry.h"
#include "mirror/RouteShape.h"

namespace tandrel {

class RouteTable {
 public:
  // A new table holds one empty route (channels 0, which match no report).
  RouteTable();
  // Takes the given routes; an empty vector yields the one empty route and a
  // vector longer than kMaxRoutes is cut to kMaxRoutes.
  explicit RouteTable(std::vector<RouteEntry> routes);

  RouteTable(const RouteTable&) = default;
  RouteTable(RouteTable&&) = default;
  // Assigning a whole table is a change like any other: the version grows by
  // one, never taking over the other table's count, which could equal the one a
  // caller is holding.
  RouteTable& operator=(const RouteTable& other);
  RouteTable& operator=(RouteTable&& other);

  int32_t size() const { return static_cast<int32_t>(routes_.size()); }
  const RouteEntry& operator[](int32_t index) const { return routes_[static_cast<size_t>(index)]; }
  const std::vector<RouteEntry>& entries() const { return routes_; }

  // Adds a route at the end. Returns false (and changes nothing) when the
  // table already holds kMaxRoutes routes.
  bool Append(RouteEntry route);
  // Overwrites the route at index. Returns false when index names no route.
  bool Replace(int32_t index, RouteEntry route);
  // Replaces the whole table, with the constructor's rules.
  void Assign(std::vector<RouteEntry> routes);

  // Indices of the routes whose source is channel, in table order. The span is
  // valid until the next change of the table; looking up allocates nothing.
  std::span<const int32_t> RoutesFrom(int32_t channel) const;

  // What route index sends its target for input: ComputeMirrorValue, then
  // the route's curve and limits through the table built for it when the
  // route came into the table (ComputeRouteValue, one look-up more).
  int32_t MirroredValue(int32_t index, int32_t input) const;

  // Grows by one with every change, so a caller holding a span can tell that
  // the table changed under it.
  uint64_t version() const { return version_; }

 private:
  void RebuildIndex();
  void RebuildShapes();
  // The index in shapes_ of route's shape, built if no route has it yet;
  // kNoShape for a route without one.
  int32_t ShapeIndexFor(const RouteEntry& route);

  struct Range {
    int32_t begin;
    int32_t end;
  };

  std::vector<RouteEntry> routes_;
  std::vector<int32_t> bySource_;                    // route indices ordered by (source, index)
  std::unordered_map<int32_t, Range> sourceRanges_;  // source -> its run in bySource_
  uint64_t version_ = 0;
  // Per route, the index of its shape in shapes_, or kNoShape. Routes with
  // the same curve and limits share one table (a block of routes entered
  // together shares it), so a table of curved routes stays small.
  std::vector<int32_t> shapeOf_;
  std::vector<ShapeTable> shapes_;
  struct ShapeKey {
    RouteCurve curve;
    uint8_t low;
    uint8_t high;
    auto operator<=>(const ShapeKey&) const = default;
  };
  std::map<ShapeKey, int32_t> shapeIndex_;  // each shape's place in shapes_
};

}  // namespace tandrel
