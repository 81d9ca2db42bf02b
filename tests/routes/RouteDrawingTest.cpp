// Tests of the dot graph: parsed back by a small reader of the dot language
// (statements of IDs, quoted strings, attribute lists), it must hold one node
// per channel and one edge per route with its line, scale, offset and INV,
// loops and contested targets marked; and where Graphviz's dot is installed,
// dot must draw it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "mirror/RouteLabel.h"
#include "tools/routes/RouteDrawing.h"

namespace tandrel::routes {
namespace {

using Attributes = std::map<std::string, std::string>;

struct Edge {
  std::string from;
  std::string to;
  Attributes attributes;
};

struct DotGraph {
  std::string kind;
  std::map<std::string, Attributes> nodes;  // every node statement
  std::vector<Edge> edges;
  Attributes graph;  // name=value statements
};

// Tokens of the dot language as the drawing uses it: IDs, quoted strings
// (with \" and \\), "->", and single punctuation characters.
class DotReader {
 public:
  explicit DotReader(std::string text) : text_(std::move(text)) {}

  DotGraph Read() {
    DotGraph graph;
    graph.kind = Next();
    const std::string name = Next();
    Expect("{", Next());
    for (std::string token = Next(); token != "}"; token = Next()) {
      if (token.empty()) {
        ADD_FAILURE() << "the graph does not end";
        return graph;
      }
      const std::string id = token;
      std::string after = Next();
      if (after == "=") {
        graph.graph[id] = Next();
        Expect(";", Next());
      } else if (after == "->") {
        Edge edge{id, Next(), {}};
        after = Next();
        if (after == "[") {
          edge.attributes = ReadAttributes();
          after = Next();
        }
        Expect(";", after);
        graph.edges.push_back(edge);
      } else {
        Attributes attributes;
        if (after == "[") {
          attributes = ReadAttributes();
          after = Next();
        }
        Expect(";", after);
        if (id != "node" && id != "edge") {
          EXPECT_FALSE(graph.nodes.contains(id)) << "node " << id << " twice";
          graph.nodes[id] = attributes;
        }
      }
    }
    EXPECT_EQ(Next(), "") << "text after the graph";
    (void)name;
    return graph;
  }

 private:
  Attributes ReadAttributes() {
    Attributes attributes;
    for (std::string token = Next(); token != "]"; token = Next()) {
      if (token == ",") {
        continue;
      }
      Expect("=", Next());
      attributes[token] = Next();
      if (token.empty()) {
        break;
      }
    }
    return attributes;
  }

  void Expect(const std::string& expected, const std::string& token) {
    EXPECT_EQ(token, expected) << "at byte " << at_;
  }

  std::string Next() {
    for (;;) {
      while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
        ++at_;
      }
      if (text_.compare(at_, 2, "//") == 0) {
        at_ = text_.find('\n', at_);
        if (at_ == std::string::npos) {
          at_ = text_.size();
        }
        continue;
      }
      break;
    }
    if (at_ >= text_.size()) {
      return "";
    }
    const char c = text_[at_];
    if (c == '"') {
      std::string value;
      for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
        if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
          ++at_;
        }
        value.push_back(text_[at_]);
      }
      ++at_;
      return value;
    }
    if (text_.compare(at_, 2, "->") == 0) {
      at_ += 2;
      return "->";
    }
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-') {
      const size_t start = at_;
      while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                    text_[at_] == '_' || text_[at_] == '.')) {
        ++at_;
      }
      return text_.substr(start, at_ - start);
    }
    ++at_;
    return std::string(1, c);
  }

  std::string text_;
  size_t at_ = 0;
};

std::vector<RouteEntry> LoopAndContested() {
  return {MakeRoute(1, 2, 100, 0, false), MakeRoute(2, 3, 50, -20, true),
          MakeRoute(3, 1, 100, 5, false), MakeRoute(7, 9, 200, 0, false),
          MakeRoute(8, 9, 0, 128, true),  MakeRoute(-4, 9, 100, 0, false)};
}

TEST(RouteDrawingTest, ParsesBackAsTheRoutes) {
  const std::vector<RouteEntry> routes = LoopAndContested();
  const DotGraph graph = DotReader(DrawRoutes(routes, "show \"A\\B\".dmxChannelTandrel")).Read();
  EXPECT_EQ(graph.kind, "digraph");
  EXPECT_EQ(graph.graph.at("label"), "show \"A\\B\".dmxChannelTandrel");
  EXPECT_EQ(graph.nodes.size(), 7u);
  ASSERT_EQ(graph.edges.size(), routes.size());
  for (size_t i = 0; i < routes.size(); ++i) {
    const Edge& edge = graph.edges[i];
    EXPECT_EQ(edge.from, std::to_string(routes[i].SourceChannel));
    EXPECT_EQ(edge.to, std::to_string(routes[i].TargetChannel));
    EXPECT_TRUE(graph.nodes.contains(edge.from) && graph.nodes.contains(edge.to));
  }
  EXPECT_EQ(graph.edges[0].attributes.at("label"), "line 2: 100% +0");
  EXPECT_EQ(graph.edges[1].attributes.at("label"), "line 3: 50% -20 INV");
  EXPECT_EQ(graph.edges[4].attributes.at("label"), "line 6: 0% +128 INV");
  // The loop 1 -> 2 -> 3 -> 1 in red, the rest not.
  for (size_t i = 0; i < routes.size(); ++i) {
    EXPECT_EQ(graph.edges[i].attributes.contains("color") &&
                  graph.edges[i].attributes.at("color") == "red",
              i < 3)
        << "route " << i;
  }
  EXPECT_EQ(graph.nodes.at("1").at("color"), "red");
  // Channel 9, the target of three routes, a double orange circle.
  EXPECT_EQ(graph.nodes.at("9").at("shape"), "doublecircle");
  EXPECT_EQ(graph.nodes.at("9").at("color"), "orange");
  EXPECT_TRUE(graph.nodes.at("7").empty());
  EXPECT_TRUE(graph.nodes.contains("-4"));
}

// Limits, curve and name as the list line's short form shows them.
TEST(RouteDrawingTest, EdgesShowLimitsCurveAndName) {
  const std::vector<RouteEntry> routes{
      MakeRoute(3, 9, 100, 0, false, {{CurveKind::Square, {}}, 10, 200, u"Front wash L"}),
      MakeRoute(
          4, 10, 50, -3, true,
          {{CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 0, 255, u"\"Q\" B\u00fchne"}),
      MakeRoute(5, 11, 100, 0, false, {{}, 0, 100, u""}),
      MakeRoute(6, 12, 100, 0, false, {{}, 0, 255, u"Hazer"})};
  const DotGraph graph = DotReader(DrawRoutes(routes, "extras")).Read();
  ASSERT_EQ(graph.edges.size(), routes.size());
  EXPECT_EQ(graph.edges[0].attributes.at("label"), "line 2: 100% +0 [10..200 sq] Front wash L");
  EXPECT_EQ(graph.edges[1].attributes.at("label"), "line 3: 50% -3 INV [pts] \"Q\" B\xc3\xbchne");
  EXPECT_EQ(graph.edges[2].attributes.at("label"), "line 4: 100% +0 [0..100]");
  EXPECT_EQ(graph.edges[3].attributes.at("label"), "line 5: 100% +0 Hazer");
}

TEST(RouteDrawingTest, DotDrawsItWhereGraphvizIsInstalled) {
  if (std::system("dot -V >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Graphviz's dot is not installed (Debian: apt-get install graphviz)";
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path input = folder / "tandrel-routes-drawing.dot";
  const std::filesystem::path output = folder / "tandrel-routes-drawing.svg";
  std::ofstream(input, std::ios::binary)
      << DrawRoutes(LoopAndContested(), "loop \"and\" contested");
  const std::string command = "dot -Tsvg -o '" + output.string() + "' '" + input.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream svg(output);
  const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("line 3: 50% &#45;20 INV"), std::string::npos) << text.substr(0, 2000);
  std::filesystem::remove(input);
  std::filesystem::remove(output);
}

}  // namespace
}  // namespace tandrel::routes
