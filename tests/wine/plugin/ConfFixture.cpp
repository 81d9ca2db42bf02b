// Set-up and message capture of the configuration window tests.
#include "ConfFixture.h"

#include "WindowTools.h"

namespace tandrel::testing {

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

void ConfTest::ClickEditorButton() { ASSERT_TRUE(host::ClickButton(EditorButton())); }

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
