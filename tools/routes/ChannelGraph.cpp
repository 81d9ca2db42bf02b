// The channel graph: nodes by hash map, edges in compressed rows, components
// by Tarjan's algorithm run on an explicit stack, one cycle per knot by
// breadth-first search, chains by longest paths in topological order.
#include "tools/routes/ChannelGraph.h"

#include <algorithm>
#include <unordered_map>

namespace tandrel::routes {
namespace {

constexpr int32_t kNone = -1;

// Compressed rows: for each node the routes whose key node it is, in table order.
void BuildRows(const std::vector<int32_t>& keyNode, int32_t nodeCount, std::vector<int32_t>& begin,
               std::vector<int32_t>& rows) {
  begin.assign(static_cast<size_t>(nodeCount) + 1, 0);
  for (int32_t node : keyNode) {
    ++begin[static_cast<size_t>(node) + 1];
  }
  for (size_t i = 1; i < begin.size(); ++i) {
    begin[i] += begin[i - 1];
  }
  rows.assign(keyNode.size(), 0);
  std::vector<int32_t> next(begin.begin(), begin.end() - 1);
  for (size_t route = 0; route < keyNode.size(); ++route) {
    rows[static_cast<size_t>(next[static_cast<size_t>(keyNode[route])]++)] =
        static_cast<int32_t>(route);
  }
}

}  // namespace

ChannelGraph::ChannelGraph(const std::vector<RouteEntry>& routes) {
  Index(routes);
  FindComponents();
  FindLoops();
  FindChains();
}

void ChannelGraph::Index(const std::vector<RouteEntry>& routes) {
  std::unordered_map<int32_t, int32_t> nodeOf;
  nodeOf.reserve(routes.size() * 2);
  auto node = [&](int32_t channel) {
    const auto [found, added] = nodeOf.try_emplace(channel, static_cast<int32_t>(channels_.size()));
    if (added) {
      channels_.push_back(channel);
    }
    return found->second;
  };
  sourceNode_.reserve(routes.size());
  targetNode_.reserve(routes.size());
  for (const RouteEntry& route : routes) {
    sourceNode_.push_back(node(route.SourceChannel));
    targetNode_.push_back(node(route.TargetChannel));
  }
  BuildRows(sourceNode_, NodeCount(), outBegin_, outRoutes_);
  BuildRows(targetNode_, NodeCount(), inBegin_, inRoutes_);
}

std::span<const int32_t> ChannelGraph::RoutesFrom(int32_t node) const {
  const auto n = static_cast<size_t>(node);
  return std::span<const int32_t>(outRoutes_)
      .subspan(static_cast<size_t>(outBegin_[n]),
               static_cast<size_t>(outBegin_[n + 1] - outBegin_[n]));
}

std::span<const int32_t> ChannelGraph::RoutesInto(int32_t node) const {
  const auto n = static_cast<size_t>(node);
  return std::span<const int32_t>(inRoutes_).subspan(
      static_cast<size_t>(inBegin_[n]), static_cast<size_t>(inBegin_[n + 1] - inBegin_[n]));
}

bool ChannelGraph::InLoop(int32_t route) const {
  return component_[static_cast<size_t>(SourceNode(route))] ==
         component_[static_cast<size_t>(TargetNode(route))];
}

// Tarjan's strongly connected components with the recursion unrolled onto
// frames of (node, next outgoing route).
void ChannelGraph::FindComponents() {
  const auto count = static_cast<size_t>(NodeCount());
  std::vector<int32_t> order(count, kNone);
  std::vector<int32_t> low(count, 0);
  std::vector<char> onStack(count, 0);
  std::vector<int32_t> stack;
  struct Frame {
    int32_t node;
    int32_t next;  // position in RoutesFrom(node)
  };
  std::vector<Frame> frames;
  component_.assign(count, kNone);
  int32_t visited = 0;
  int32_t components = 0;
  auto enter = [&](int32_t node) {
    order[static_cast<size_t>(node)] = low[static_cast<size_t>(node)] = visited++;
    stack.push_back(node);
    onStack[static_cast<size_t>(node)] = 1;
    frames.push_back(Frame{node, 0});
  };
  for (int32_t start = 0; start < NodeCount(); ++start) {
    if (order[static_cast<size_t>(start)] != kNone) {
      continue;
    }
    enter(start);
    while (!frames.empty()) {
      const int32_t node = frames.back().node;
      const auto v = static_cast<size_t>(node);
      const std::span<const int32_t> out = RoutesFrom(node);
      if (static_cast<size_t>(frames.back().next) < out.size()) {
        const int32_t target = TargetNode(out[static_cast<size_t>(frames.back().next++)]);
        const auto w = static_cast<size_t>(target);
        if (order[w] == kNone) {
          enter(target);
        } else if (onStack[w]) {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) {
        const auto parent = static_cast<size_t>(frames.back().node);
        low[parent] = std::min(low[parent], low[v]);
      }
      if (low[v] == order[v]) {
        int32_t member = kNone;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[static_cast<size_t>(member)] = 0;
          component_[static_cast<size_t>(member)] = components;
        } while (member != node);
        ++components;
      }
    }
  }
}

// A knot is a component with a route inside it (two channels or more, or one
// channel that feeds itself). Its cycle: the knot's first route u -> v, then
// the shortest way back from v to u by routes inside the knot.
void ChannelGraph::FindLoops() {
  const auto routeCount = static_cast<int32_t>(sourceNode_.size());
  nodeInLoop_.assign(static_cast<size_t>(NodeCount()), 0);
  std::vector<int32_t> loopOfComponent(static_cast<size_t>(NodeCount()), kNone);
  for (int32_t route = 0; route < routeCount; ++route) {
    if (!InLoop(route)) {
      continue;
    }
    nodeInLoop_[static_cast<size_t>(SourceNode(route))] = 1;
    int32_t& loop =
        loopOfComponent[static_cast<size_t>(component_[static_cast<size_t>(SourceNode(route))])];
    if (loop == kNone) {
      loop = static_cast<int32_t>(loops_.size());
      loops_.push_back(Loop{{route}, {}});
    } else {
      loops_[static_cast<size_t>(loop)].others.push_back(route);
    }
  }
  // Breadth-first search from each first route's target back to its source;
  // each node is reached at most once, by its own knot's search.
  std::vector<int32_t> reachedBy(static_cast<size_t>(NodeCount()), kNone);
  std::vector<int32_t> queue;
  std::vector<char> onCycle(static_cast<size_t>(routeCount), 0);
  for (Loop& loop : loops_) {
    const int32_t first = loop.cycle.front();
    const int32_t home = SourceNode(first);
    const int32_t start = TargetNode(first);
    if (start == home) {
      continue;  // a channel feeding itself
    }
    const int32_t knot = component_[static_cast<size_t>(home)];
    queue.assign(1, start);
    reachedBy[static_cast<size_t>(start)] = first;
    for (size_t head = 0; head < queue.size() && reachedBy[static_cast<size_t>(home)] == kNone;
         ++head) {
      for (int32_t route : RoutesFrom(queue[head])) {
        const int32_t next = TargetNode(route);
        if (component_[static_cast<size_t>(next)] == knot &&
            reachedBy[static_cast<size_t>(next)] == kNone) {
          reachedBy[static_cast<size_t>(next)] = route;
          queue.push_back(next);
        }
      }
    }
    std::vector<int32_t> back;
    for (int32_t node = home; node != start;) {
      const int32_t route = reachedBy[static_cast<size_t>(node)];
      back.push_back(route);
      node = SourceNode(route);
    }
    loop.cycle.insert(loop.cycle.end(), back.rbegin(), back.rend());
    // The cycle's routes are not "others".
    for (int32_t route : back) {
      onCycle[static_cast<size_t>(route)] = 1;
    }
    std::erase_if(loop.others,
                  [&](int32_t route) { return onCycle[static_cast<size_t>(route)] != 0; });
  }
}

// Loop-free routes form a directed acyclic graph. Longest path (in routes)
// from every node in reverse topological order; a chain starts at a node with
// loop-free routes out and none in.
void ChannelGraph::FindChains() {
  const auto count = static_cast<size_t>(NodeCount());
  std::vector<int32_t> inDegree(count, 0);
  const auto routeCount = static_cast<int32_t>(sourceNode_.size());
  for (int32_t route = 0; route < routeCount; ++route) {
    if (!InLoop(route)) {
      ++inDegree[static_cast<size_t>(TargetNode(route))];
    }
  }
  std::vector<int32_t> topological;
  topological.reserve(count);
  std::vector<int32_t> remaining = inDegree;
  for (int32_t node = 0; node < NodeCount(); ++node) {
    if (remaining[static_cast<size_t>(node)] == 0) {
      topological.push_back(node);
    }
  }
  for (size_t head = 0; head < topological.size(); ++head) {
    for (int32_t route : RoutesFrom(topological[head])) {
      if (!InLoop(route) && --remaining[static_cast<size_t>(TargetNode(route))] == 0) {
        topological.push_back(TargetNode(route));
      }
    }
  }
  std::vector<int32_t> length(count, 0);
  std::vector<int32_t>& next = chainNext_;
  next.assign(count, kNone);
  for (auto node = topological.rbegin(); node != topological.rend(); ++node) {
    const auto v = static_cast<size_t>(*node);
    for (int32_t route : RoutesFrom(*node)) {
      const int32_t through = 1 + length[static_cast<size_t>(TargetNode(route))];
      if (!InLoop(route) && through > length[v]) {
        length[v] = through;
        next[v] = route;
      }
    }
  }
  // Listed by first route, counted out rather than sorted.
  std::vector<int32_t> chainFrom(static_cast<size_t>(routeCount), 0);
  for (int32_t node = 0; node < NodeCount(); ++node) {
    const auto v = static_cast<size_t>(node);
    if (inDegree[v] == 0 && length[v] >= 2) {
      chainFrom[static_cast<size_t>(next[v])] = length[v];
    }
  }
  for (int32_t route = 0; route < routeCount; ++route) {
    if (chainFrom[static_cast<size_t>(route)] != 0) {
      chains_.push_back(Chain{route, chainFrom[static_cast<size_t>(route)]});
    }
  }
}

}  // namespace tandrel::routes
