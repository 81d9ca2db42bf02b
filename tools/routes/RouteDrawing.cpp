// Writing the dot graph: one node statement per channel, one edge statement
// per route in table order, marks from the channel graph.
#include "tools/routes/RouteDrawing.h"

#include "config/RouteFile.h"
#include "mirror/RouteLabel.h"
#include "tools/routes/ChannelGraph.h"
#include "tools/routes/RouteText.h"

namespace tandrel::routes {
namespace {

constexpr char kLoopColor[] = "red";
constexpr char kContestedColor[] = "orange";

std::string SignedText(int32_t value) { return (value < 0 ? "" : "+") + std::to_string(value); }

}  // namespace

std::string DotString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

std::string DrawRoutes(const std::vector<RouteEntry>& routes, std::string_view title) {
  const ChannelGraph graph(routes);
  std::string out;
  out.append(
      "// tandrel-routes graph: channels as nodes, routes as edges (file line: scale, offset, "
      "INV, [limits curve] name).\n");
  out.append(
      "// Red: routes and channels in loops. Double orange circle: a target of two or more "
      "routes.\n");
  out.append("digraph routes {\n");
  out.append("  label=").append(DotString(title)).append(";\n");
  out.append("  labelloc=t;\n  rankdir=LR;\n");
  out.append("  node [shape=circle];\n  edge [fontsize=10];\n");
  for (int32_t node = 0; node < graph.NodeCount(); ++node) {
    const bool loop = graph.NodeInLoop(node);
    const bool contested = graph.RoutesInto(node).size() > 1;
    out.append("  ").append(DotString(std::to_string(graph.ChannelOf(node))));
    if (loop || contested) {
      out.append(" [");
      if (contested) {
        out.append("shape=doublecircle, ");
      }
      out.append("color=").append(loop ? kLoopColor : kContestedColor).append(", penwidth=2]");
    }
    out.append(";\n");
  }
  for (int32_t index = 0; index < static_cast<int32_t>(routes.size()); ++index) {
    const RouteEntry& route = routes[static_cast<size_t>(index)];
    const std::string label = "line " + std::to_string(config::FileLineOf(index)) + ": " +
                              std::to_string(route.ScalePercent) + "% " + SignedText(route.Offset) +
                              (route.Invert ? " INV" : "") +
                              PrintableLabel(FormatExtrasText(route));
    out.append("  ")
        .append(DotString(std::to_string(route.SourceChannel)))
        .append(" -> ")
        .append(DotString(std::to_string(route.TargetChannel)))
        .append(" [label=")
        .append(DotString(label));
    if (graph.InLoop(index)) {
      out.append(", color=")
          .append(kLoopColor)
          .append(", fontcolor=")
          .append(kLoopColor)
          .append(", penwidth=2");
    }
    out.append("];\n");
  }
  out.append("}\n");
  return out;
}

}  // namespace tandrel::routes
