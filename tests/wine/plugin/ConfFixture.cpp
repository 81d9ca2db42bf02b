// Driving the configuration window and the route editor.
#include "ConfFixture.h"

#include <commctrl.h>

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

HWND ConfTest::Conf() { return host::FindProcessWindow(L"Configuration"); }
HWND ConfTest::Editor() { return host::FindProcessWindow(L"AddChannel"); }
HWND ConfTest::Liste() { return host::FindChildByClass(Conf(), L"ListBox", 0); }
HWND ConfTest::ConfButton(const wchar_t* text) { return host::FindChildByText(Conf(), text); }
// The picture buttons come right after "OK" and "Help".
HWND ConfTest::PlusButton() { return host::FindChildByClass(Conf(), L"Button", 2); }
HWND ConfTest::MinusButton() { return host::FindChildByClass(Conf(), L"Button", 3); }

HWND ConfTest::EditorButton() {
  HWND add = host::FindChildByText(Editor(), L"Add");
  return add ? add : host::FindChildByText(Editor(), L"Modify");
}

void ConfTest::FillEditor(const RouteInput& route) {
  HWND editor = Editor();
  ASSERT_NE(nullptr, editor);
  HWND source = host::FindChildByClass(editor, L"ComboBox", 0);
  HWND target = host::FindChildByClass(editor, L"ComboBox", 1);
  ASSERT_NE(CB_ERR, SendMessageW(source, CB_SETCURSEL, route.source - 1, 0));
  ASSERT_NE(CB_ERR, SendMessageW(target, CB_SETCURSEL, route.target - 1, 0));
  SendMessageW(host::FindChildByClass(editor, TRACKBAR_CLASSW, 0), TBM_SETPOS, TRUE, route.scale);
  SendMessageW(host::FindChildByClass(editor, TRACKBAR_CLASSW, 1), TBM_SETPOS, TRUE, route.offset);
  ASSERT_TRUE(host::SetChecked(host::FindChildByClass(editor, L"Button", 2), route.invert));
}

RouteInput ConfTest::EditorValues() {
  HWND editor = Editor();
  RouteInput values{};
  values.source = static_cast<int>(SendMessageW(host::FindChildByClass(editor, L"ComboBox", 0),
                                                CB_GETCURSEL, 0, 0)) + 1;
  values.target = static_cast<int>(SendMessageW(host::FindChildByClass(editor, L"ComboBox", 1),
                                                CB_GETCURSEL, 0, 0)) + 1;
  values.scale = static_cast<int>(
      SendMessageW(host::FindChildByClass(editor, TRACKBAR_CLASSW, 0), TBM_GETPOS, 0, 0));
  values.offset = static_cast<int>(
      SendMessageW(host::FindChildByClass(editor, TRACKBAR_CLASSW, 1), TBM_GETPOS, 0, 0));
  values.invert = host::CheckState(host::FindChildByClass(editor, L"Button", 2)) == BST_CHECKED;
  return values;
}

void ConfTest::ClickEditorButton() { ASSERT_TRUE(host::ClickButton(EditorButton())); }

void ConfTest::AddRoute(const RouteInput& route) {
  ASSERT_TRUE(host::ClickButton(PlusButton()));
  FillEditor(route);
  ClickEditorButton();
}

std::vector<std::wstring> ConfTest::ListLines() {
  std::vector<std::wstring> lines;
  HWND list = Liste();
  for (int i = 0; i < host::ListLineCount(list); ++i) lines.push_back(host::ListLineText(list, i));
  return lines;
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
