// Set-up and message capture of the configuration window tests.
#include "tests/wine/plugin/ConfFixture.h"

#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/TextMeasure.h"

namespace tandrel::testing {
namespace {

// What the extent may exceed the widest line by: the margin a line's text
// gets, never the width of a line that is gone.
constexpr int kExtentSlack = 16;

}  // namespace

void ConfTest::SetUp() {
  PluginTest::SetUp();
  ASSERT_TRUE(boxes_.Watching());
}

HWND ConfTest::OpenConfiguration() {
  bool answer = false;
  EXPECT_EQ(S_OK, host_.Configure(&answer));
  EXPECT_TRUE(answer);
  return Conf();
}

void ConfTest::ClickEditorButton() { ASSERT_TRUE(test_support::ClickButton(EditorButton())); }

void ConfTest::ExpectListExtentFollowsWidestLine() {
  const int widest = WidestLine(Liste());
  const int extent = HorizontalExtent(Liste());
  EXPECT_GE(extent, widest);
  EXPECT_LE(extent, widest + kExtentSlack) << "wider than the widest line (" << widest << ")";
}

std::vector<std::wstring> ConfTest::TakeMessages() {
  std::vector<std::wstring> texts;
  for (const auto& box : boxes_.Boxes()) {
    EXPECT_EQ(L"tandrel", box.caption);
    texts.push_back(box.text);
  }
  boxes_.Clear();
  return texts;
}

}  // namespace tandrel::testing
