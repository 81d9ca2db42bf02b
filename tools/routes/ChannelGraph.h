// ChannelGraph: the routes of a table as a graph of channels (one node per
// distinct channel, one edge per route from its source to its target), with
// its loops and chains found in time linear in the number of routes: an
// iterative strongly-connected-component search (no recursion a long chain
// could overflow), breadth-first searches within each component, and a
// longest-path pass over the loop-free rest.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::routes {

class ChannelGraph {
 public:
  // Routes of channels knotted into loops: every route of a knot lies on a
  // closed cycle of routes. Route numbers are 0-based table indices.
  struct Loop {
    std::vector<int32_t> cycle;   // one cycle, in order, starting with the knot's first route
    std::vector<int32_t> others;  // the knot's other routes, ascending
  };
  // A longest chain of loop-free routes from a channel that no loop-free
  // route feeds, two routes or more: each route's target is the next one's
  // source. Walk it with NextInChain (chains can share their tails, so they
  // are not stored one by one).
  struct Chain {
    int32_t first = 0;   // its first route
    int32_t length = 0;  // how many routes
  };

  explicit ChannelGraph(const std::vector<RouteEntry>& routes);

  int32_t NodeCount() const { return static_cast<int32_t>(channels_.size()); }
  int32_t ChannelOf(int32_t node) const { return channels_[static_cast<size_t>(node)]; }
  int32_t SourceNode(int32_t route) const { return sourceNode_[static_cast<size_t>(route)]; }
  int32_t TargetNode(int32_t route) const { return targetNode_[static_cast<size_t>(route)]; }
  // Routes leaving / entering a node, in table order.
  std::span<const int32_t> RoutesFrom(int32_t node) const;
  std::span<const int32_t> RoutesInto(int32_t node) const;

  // Knots in the order of their first route.
  const std::vector<Loop>& Loops() const { return loops_; }
  // Whether a route lies on some closed cycle of routes.
  bool InLoop(int32_t route) const;
  // Whether a node's channel lies on some closed cycle of routes.
  bool NodeInLoop(int32_t node) const { return nodeInLoop_[static_cast<size_t>(node)] != 0; }
  // Chains in the order of their first route.
  const std::vector<Chain>& Chains() const { return chains_; }
  // The route after route in its chain, or -1 at the chain's end.
  int32_t NextInChain(int32_t route) const {
    return chainNext_[static_cast<size_t>(TargetNode(route))];
  }

 private:
  void Index(const std::vector<RouteEntry>& routes);
  void FindComponents();
  void FindLoops();
  void FindChains();

  std::vector<int32_t> channels_;    // node -> channel
  std::vector<int32_t> sourceNode_;  // route -> node
  std::vector<int32_t> targetNode_;  // route -> node
  std::vector<int32_t> outBegin_;    // node -> start in outRoutes_ (NodeCount() + 1 entries)
  std::vector<int32_t> outRoutes_;
  std::vector<int32_t> inBegin_;
  std::vector<int32_t> inRoutes_;
  std::vector<int32_t> component_;  // node -> component number
  std::vector<char> nodeInLoop_;
  std::vector<Loop> loops_;
  std::vector<Chain> chains_;
  std::vector<int32_t> chainNext_;  // node -> first route of the longest loop-free way on, or -1
};

}  // namespace tandrel::routes
