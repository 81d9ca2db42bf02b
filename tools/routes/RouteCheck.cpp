// The route file checks: loops and chains from the channel graph, contested
// targets from its rows, repeated labels by hash table, channel ranges,
// scale, offset and labels against the route editor (WhyNotEditable,
// EditorChannelCount, MakeRoute).
#include "tools/routes/RouteCheck.h"

#include <functional>
#include <string_view>

#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteChecks.h"
#include "mirror/RouteLabel.h"
#include "tools/routes/ChannelGraph.h"
#include "tools/routes/RouteText.h"

namespace tandrel::routes {
namespace {

std::string ChannelList(const std::vector<int32_t>& channels, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < channels.size(); ++i) {
    if (i > 0) {
      text.append(separator);
    }
    text.append(std::to_string(channels[i]));
  }
  return text;
}

std::string Quoted(std::u16string_view label) { return "\"" + PrintableLabel(label) + "\""; }

class Checker {
 public:
  Checker(const std::vector<RouteEntry>& routes, int32_t maxChannels)
      : routes_(routes), maxChannels_(maxChannels), graph_(routes) {
    found_.reserve(routes.size());
  }

  // The findings kind by kind in FindingKind's order (for one route, channels
  // before scale and offset), which CheckRoutes' stable sort keeps per line.
  std::vector<Finding> Run() {
    CheckLoops();
    CheckTargets();
    CheckEditor();
    CheckLabels();
    CheckChains();
    return std::move(found_);
  }

 private:
  const RouteEntry& Route(int32_t index) const { return routes_[static_cast<size_t>(index)]; }

  void Add(FindingKind kind, std::vector<int32_t> routeIndices, std::string text) {
    for (int32_t& index : routeIndices) {
      index = config::FileLineOf(index);
    }
    found_.push_back(Finding{kind, std::move(routeIndices), std::move(text)});
  }

  void CheckLoops() {
    for (const ChannelGraph::Loop& loop : graph_.Loops()) {
      std::vector<int32_t> channels{Route(loop.cycle.front()).SourceChannel};
      for (int32_t route : loop.cycle) {
        channels.push_back(Route(route).TargetChannel);
      }
      std::string text = "loop " + ChannelList(channels, " -> ");
      if (!loop.others.empty()) {
        std::vector<int32_t> lines;
        for (int32_t route : loop.others) {
          lines.push_back(config::FileLineOf(route));
        }
        text += "; " + LineList(lines) + (lines.size() == 1 ? " loops" : " loop") +
                " through the same channels too";
      }
      Add(FindingKind::Loop, loop.cycle, std::move(text));
    }
  }

  void CheckTargets() {
    seenFor_.assign(static_cast<size_t>(graph_.NodeCount()), -1);
    for (int32_t node = 0; node < graph_.NodeCount(); ++node) {
      const std::span<const int32_t> into = graph_.RoutesInto(node);
      if (into.size() < 2) {
        continue;
      }
      // The sources in order of their first route, and whether one feeds twice.
      std::vector<int32_t> sources;
      bool sourceRepeats = false;
      for (int32_t route : into) {
        int32_t& mark = seenFor_[static_cast<size_t>(graph_.SourceNode(route))];
        if (mark != node) {
          mark = node;
          sources.push_back(Route(route).SourceChannel);
        } else {
          sourceRepeats = true;
        }
      }
      const int32_t last = into.back();
      std::string text = "channel " + std::to_string(graph_.ChannelOf(node)) +
                         " is the target of " + std::to_string(into.size()) + " routes";
      if (sources.size() == 1) {
        text += ", all from channel " + std::to_string(sources.front()) + "; the later one (line " +
                std::to_string(config::FileLineOf(last)) + ") wins at run time";
      } else {
        text += " from channels " + ChannelList(sources, ", ") +
                "; at run time the later one wins: the route whose source changed last";
        if (sourceRepeats) {
          text += " (of routes from one source, the later line)";
        }
      }
      Add(FindingKind::ContestedTarget, std::vector<int32_t>(into.begin(), into.end()),
          std::move(text));
    }
  }

  void CheckEditor() {
    const int32_t offered = EditorChannelCount(maxChannels_);
    for (int32_t index = 0; index < static_cast<int32_t>(routes_.size()); ++index) {
      const RouteEntry& route = Route(index);
      // The route editor's own verdict decides; the findings say what it is.
      if (WhyNotEditable(route, maxChannels_).empty()) {
        continue;
      }
      struct Channel {
        const char* name;
        int32_t value;
      };
      for (const Channel& channel :
           {Channel{"source", route.SourceChannel}, Channel{"target", route.TargetChannel}}) {
        if (channel.value < kFirstChannel || channel.value > offered) {
          Add(FindingKind::ChannelOutside, {index},
              std::string(channel.name) + " channel " + std::to_string(channel.value) +
                  " is outside the host's " +
                  (offered < kFirstChannel ? std::string("channels (none)")
                                           : "channels 1.." + std::to_string(offered)));
        }
      }
      for (const OutsideSlider& outside : OutsideSliders(route)) {
        Add(FindingKind::NotEditable, {index},
            EnglishText(OutsideSliderReason(outside)) + "; the editor will not open this route");
      }
    }
  }

  void CheckLabels() {
    const auto count = static_cast<int32_t>(routes_.size());
    // Routes with the same label, linked in table order from the first one.
    const std::vector<int32_t> first = FirstWithSameLabel();
    std::vector<int32_t> next(routes_.size(), -1);
    std::vector<int32_t> last(routes_.size(), -1);
    std::vector<int32_t> size(routes_.size(), 0);
    for (int32_t index = 0; index < count; ++index) {
      const auto head = static_cast<size_t>(first[static_cast<size_t>(index)]);
      if (last[head] >= 0) {
        next[static_cast<size_t>(last[head])] = index;
      }
      last[head] = index;
      ++size[head];
    }
    for (int32_t index = 0; index < count; ++index) {
      const int32_t repeats = size[static_cast<size_t>(index)];
      if (repeats < 2) {
        continue;
      }
      std::vector<int32_t> group;
      group.reserve(static_cast<size_t>(repeats));
      for (int32_t member = index; member >= 0; member = next[static_cast<size_t>(member)]) {
        group.push_back(member);
      }
      const std::u16string& label = Route(index).Label;
      Add(FindingKind::RepeatedLabel, std::move(group),
          (label.empty() ? std::string("the empty label") : "the label " + Quoted(label)) +
              " is repeated on " + std::to_string(repeats) + " routes");
    }
    for (int32_t index = 0; index < count; ++index) {
      const RouteEntry& route = Route(index);
      const std::u16string expected = EditorLabel(route);
      if (route.Label != expected) {
        Add(FindingKind::LabelMismatch, {index},
            (route.Label.empty()
                 ? std::string("the label is empty")
                 : "the label " + Quoted(route.Label) + " does not say what the route does") +
                "; the route editor would write " + Quoted(expected));
      }
    }
  }

  // For each route the first route with the same label: an open-addressing
  // hash table of route indices, at most half full.
  std::vector<int32_t> FirstWithSameLabel() const {
    size_t capacity = 2;
    while (capacity < routes_.size() * 2) {
      capacity *= 2;
    }
    std::vector<int32_t> slots(capacity, -1);
    std::vector<int32_t> first(routes_.size());
    const std::hash<std::u16string_view> hash;
    for (int32_t index = 0; index < static_cast<int32_t>(routes_.size()); ++index) {
      const std::u16string& label = Route(index).Label;
      for (size_t slot = hash(label) & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
        if (slots[slot] < 0) {
          slots[slot] = index;
          first[static_cast<size_t>(index)] = index;
          break;
        }
        if (Route(slots[slot]).Label == label) {
          first[static_cast<size_t>(index)] = slots[slot];
          break;
        }
      }
    }
    return first;
  }

  void CheckChains() {
    for (const ChannelGraph::Chain& chain : graph_.Chains()) {
      const bool cut = chain.length > kShownChainRoutes + 1;
      std::vector<int32_t> shown;
      std::vector<int32_t> channels{Route(chain.first).SourceChannel};
      int32_t last = chain.first;
      for (int32_t route = chain.first; route >= 0; route = graph_.NextInChain(route)) {
        last = route;
        if (!cut || static_cast<int32_t>(shown.size()) < kShownChainRoutes) {
          shown.push_back(route);
          channels.push_back(Route(route).TargetChannel);
        }
      }
      std::string text = "chain " + ChannelList(channels, " -> ");
      if (cut) {
        text += " -> ... -> " + std::to_string(Route(last).TargetChannel);
        shown.push_back(last);
      }
      text += ", " + std::to_string(chain.length) + " routes (for information)";
      Add(FindingKind::Chain, std::move(shown), std::move(text));
      found_.back().cut = cut;
    }
  }

  const std::vector<RouteEntry>& routes_;
  int32_t maxChannels_;
  ChannelGraph graph_;
  std::vector<Finding> found_;
  std::vector<int32_t> seenFor_;  // node -> the target whose sources last counted it
};

}  // namespace

std::string Finding::Line() const {
  std::string line = LineList(lines);
  if (cut) {
    line.insert(line.rfind(", "), ", ...");
  }
  return line + ": " + text;
}

CheckResult CheckRoutes(const std::vector<RouteEntry>& routes, int32_t maxChannels) {
  // The checker finds them kind by kind, in FindingKind's order; a stable
  // counting sort by first line, linear, puts them in line order.
  std::vector<Finding> found = Checker(routes, maxChannels).Run();
  std::vector<int32_t> start(routes.size() + 3, 0);
  for (const Finding& finding : found) {
    ++start[static_cast<size_t>(finding.lines.front()) + 1];
  }
  for (size_t i = 1; i < start.size(); ++i) {
    start[i] += start[i - 1];
  }
  std::vector<int32_t> order(found.size());
  for (size_t i = 0; i < found.size(); ++i) {
    order[static_cast<size_t>(start[static_cast<size_t>(found[i].lines.front())]++)] =
        static_cast<int32_t>(i);
  }
  CheckResult result;
  result.findings.reserve(found.size());
  for (int32_t i : order) {
    Finding& finding = found[static_cast<size_t>(i)];
    (finding.informational() ? result.notes : result.problems) += 1;
    result.findings.push_back(std::move(finding));
  }
  return result;
}

}  // namespace tandrel::routes
