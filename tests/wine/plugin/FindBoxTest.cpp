// The configuration window's find box, typed into as a user types through
// the host's plain message loop: Ctrl+F opens it with the focus in its text
// field, Enter selects every line found and shows the first, F3 walks on to
// the next (round again, the selection kept), Esc closes it and gives the
// list the focus, and a find that finds nothing says so in the box.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Selected = std::vector<int>;

constexpr wchar_t kFindCaption[] = L"Find";
constexpr UINT kKeyF = 'F';
constexpr UINT kKeyA = 'A';
// Routes of a patch of this many (sources 1 to 250, targets 251 to 500 of
// the host's 512 channels), found far below the list's first screen.
constexpr int kPatchRoutes = 250;

class FindBoxTest : public ConfTest {
 protected:
  static HWND FindBox() {
    return test_support::FindProcessWindow(kFindCaption, test_support::Visibility::Visible);
  }
  static HWND FindField() { return test_support::FindChildByClass(FindBox(), L"Edit", 0); }
  // The line under the field that says what was found (the second label).
  static std::wstring Said() {
    return test_support::WindowText(test_support::FindChildByClass(FindBox(), L"Static", 1));
  }
  static void FocusOn(HWND control) {
    SetForegroundWindow(GetAncestor(control, GA_ROOT));
    SetFocus(control);
    ASSERT_EQ(control, GetFocus());
  }
  // Ctrl+F on the list, the text typed into the field (replacing what it
  // held), then Enter.
  void Find(const std::wstring& text) {
    FocusOn(Liste());
    Key(kKeyF, false, /*ctrl=*/true);
    ASSERT_NE(nullptr, FindBox());
    ASSERT_EQ(FindField(), GetFocus());
    ASSERT_TRUE(test_support::TypeCharacters(text));
    Key(VK_RETURN);
  }
  static int Caret() { return static_cast<int>(SendMessageW(Liste(), LB_GETCARETINDEX, 0, 0)); }
  // Whether line is wholly in the list's view.
  static bool InView(int line) {
    RECT client{}, item{};
    GetClientRect(Liste(), &client);
    SendMessageW(Liste(), LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&item));
    return item.top >= client.top && item.bottom <= client.bottom;
  }
  // kPatchRoutes routes n -> n + kPatchRoutes, one block from the editor.
  void Patch() {
    OpenConfiguration();
    AddRoute({.source = 1, .target = kPatchRoutes + 1, .count = std::to_wstring(kPatchRoutes)});
    ASSERT_EQ(static_cast<size_t>(kPatchRoutes), ListLines().size());
  }
  // Five routes: 1 -> 2, 12 -> 3, 5 -> 13 "Front Wash", 7 -> 8 "Bühne
  // links", 12 -> 9 (a channel is never both source and target).
  void Rig() {
    OpenConfiguration();
    AddRoute({1, 2});
    AddRoute({12, 3});
    AddRoute({.source = 5, .target = 13, .name = L"Front Wash"});
    AddRoute({.source = 7, .target = 8, .name = L"B\u00fchne links"});
    AddRoute({12, 9});
    ASSERT_EQ(5u, ListLines().size());
  }
};

TEST_F(FindBoxTest, CtrlFOpensTheBoxWithTheFocusInItsFieldFromAnyControl) {
  OpenConfiguration();
  AddRoute({1, 2});
  const struct {
    const char* name;
    HWND control;
  } places[] = {{"the list", Liste()},
                {"OK", ConfButton(L"OK")},
                {"the test slider", test_support::FindChildByClass(Conf(), L"msctls_trackbar32")}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    ASSERT_NE(nullptr, place.control);
    FocusOn(place.control);
    Key(kKeyF, false, /*ctrl=*/true);
    ASSERT_NE(nullptr, FindBox()) << "no find box";
    EXPECT_EQ(FindField(), GetFocus());
    EXPECT_EQ(FindBox(), GetForegroundWindow());
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, FindBox());
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FindBoxTest, EnterSelectsWhatTheTextFinds) {
  Rig();
  const struct {
    const char* name;
    std::wstring text;
    Selected found;
    std::wstring said;
  } cases[] = {
      {"a channel as source", L"12", {1, 4}, L"2 routes match."},
      {"a channel as target", L"13", {2}, L"1 route matches."},
      {"a channel with blanks around it", L" 7 ", {3}, L"1 route matches."},
      {"a name in another case", L"wASH", {2}, L"1 route matches."},
      {"a German name in capitals", L"B\u00dcHNE", {3}, L"1 route matches."},
      {"a part of the lines' labels", L"(ch1", {2}, L"1 route matches."},
      {"text in every label", L"-->", {0, 1, 2, 3, 4}, L"5 routes match."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Find(c.text);
    EXPECT_EQ(c.found, SelectedLines());
    EXPECT_EQ(c.found.front(), Caret());
    EXPECT_EQ(c.said, Said());
    EXPECT_EQ(FindField(), GetFocus()) << "the focus stays in the box for F3";
    Key(VK_ESCAPE);
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FindBoxTest, NothingFoundIsSaidInTheBoxAndSelectsNothingNew) {
  Rig();
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  for (const std::wstring text : {L"99", L"Hazer", L"  "}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    Find(text);
    EXPECT_EQ(Selected{1}, SelectedLines());
    EXPECT_EQ(text == L"  " ? L"Type a channel or a text." : L"No route matches.", Said());
    ASSERT_NE(nullptr, FindBox()) << "the box stays open";
    Key(VK_ESCAPE);
  }
  EXPECT_TRUE(TakeMessages().empty()) << "no message box";
}

TEST_F(FindBoxTest, EnterShowsTheFirstMatchFarDownAndF3CyclesRoundIt) {
  Patch();
  // "Ch490" to "Ch499": the routes 240 to 249, lines 239 to 248.
  constexpr int kFirst = 239;
  Find(L"ch49");
  Selected expected;
  for (int line = kFirst; line < kFirst + 10; ++line) expected.push_back(line);
  ASSERT_EQ(expected, SelectedLines());
  EXPECT_EQ(kFirst, Caret());
  EXPECT_TRUE(InView(kFirst)) << "the first match is scrolled into view";
  EXPECT_EQ(L"10 routes match.", Said());

  // F3 in the box: the focus walks on, the selection stays, round again.
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    Key(VK_F3);
    const int line = kFirst + step % 10;
    EXPECT_EQ(line, Caret());
    EXPECT_TRUE(InView(line));
    EXPECT_EQ(L"Match " + std::to_wstring(step % 10 + 1) + L" of 10.", Said());
    EXPECT_EQ(expected, SelectedLines());
  }
  // F3 in the configuration window does the same; the focus stays there.
  FocusOn(Liste());
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  Key(VK_F3);
  EXPECT_EQ(kFirst, Caret());
  EXPECT_TRUE(InView(kFirst));
  EXPECT_EQ(Liste(), GetFocus());
  EXPECT_EQ(Selected{0}, SelectedLines()) << "F3 moves the focus, not the selection";
  // And what Delete removes is what is selected: the find's lines.
  Find(L"ch49");
  FocusOn(Liste());
  Key(VK_DELETE);
  EXPECT_EQ(static_cast<size_t>(kPatchRoutes - 10), ListLines().size());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FindBoxTest, EscClosesTheBoxAndCtrlFBringsItBackWithItsTextSelected) {
  Rig();
  Find(L"wash");
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, FindBox());
  EXPECT_EQ(Liste(), GetFocus()) << "the focus goes back to the list";
  EXPECT_EQ(Conf(), GetForegroundWindow());
  EXPECT_EQ(Selected{2}, SelectedLines()) << "what was found stays selected";

  // Back with its text, all selected: typing replaces it.
  Key(kKeyF, false, /*ctrl=*/true);
  ASSERT_NE(nullptr, FindBox());
  EXPECT_EQ(L"wash", test_support::WindowText(FindField()));
  DWORD from = 0, to = 0;
  SendMessageW(FindField(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(0u, from);
  EXPECT_EQ(4u, to);
  // Ctrl+F again while it is open: still there, the text selected again.
  SendMessageW(FindField(), EM_SETSEL, 2, 2);
  Key(kKeyF, false, /*ctrl=*/true);
  SendMessageW(FindField(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(0u, from);
  EXPECT_EQ(4u, to);
  // "Close" does what Esc does; Tab goes round field, "Find" and "Close".
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(L"Close", test_support::WindowText(GetFocus()));
  Key(VK_RETURN);
  EXPECT_EQ(nullptr, FindBox());
  EXPECT_EQ(Liste(), GetFocus());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FindBoxTest, TheBoxOpensBesideTheWindowAndGoesWithIt) {
  Rig();
  Find(L"12");
  HWND box = FindBox();
  ASSERT_NE(nullptr, box);
  RECT conf{}, find{}, overlap{};
  GetWindowRect(Conf(), &conf);
  GetWindowRect(box, &find);
  EXPECT_FALSE(IntersectRect(&overlap, &conf, &find)) << "it covers the list";
  EXPECT_EQ(Conf(), GetWindow(box, GW_OWNER));
  // "OK" hides the configuration window, and the box with it.
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  EXPECT_FALSE(IsWindowVisible(box));
  OpenConfiguration();
  EXPECT_FALSE(IsWindowVisible(box)) << "it comes back when asked, not by itself";
  // F3 with the box closed finds the next with the text it holds.
  FocusOn(Liste());
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  Key(VK_F3);
  EXPECT_EQ(1, Caret()) << "\"12\" finds the routes 12 -> 3 and 12 -> 9";
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_TRUE(TakeMessages().empty());
}

// F3 before anything was typed opens the box, as in any program's find.
TEST_F(FindBoxTest, F3BeforeAnyFindOpensTheBox) {
  Rig();
  FocusOn(Liste());
  Key(VK_F3);
  ASSERT_NE(nullptr, FindBox());
  EXPECT_EQ(FindField(), GetFocus());
}

// A message box of the configuration window is up (test mode's "no item
// selected", the test slider moved with its arrow key): the find box, which
// that box does not disable, still finds; Esc closes it and leaves the focus
// to the message box; nothing breaks, and the window works on after.
TEST_F(FindBoxTest, WhileAMessageBoxOfTheWindowIsUpTheBoxStillFinds) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  Find(L"1");
  test_support::ClearListSelection(Liste());
  ASSERT_TRUE(test_support::SetChecked(ConfButton(text::TextId::TestBox), true));
  Selected whileUp;
  bool closed = false;
  boxes_.WhileNextBoxIsOpen([&] {
    SetForegroundWindow(FindBox());
    SetFocus(FindField());
    SendMessageW(FindField(), EM_SETSEL, 0, -1);
    test_support::TypeCharacters(L"3");
    test_support::PressKey(VK_RETURN);
    whileUp = SelectedLines();
    test_support::PressKey(VK_ESCAPE);
    closed = FindBox() == nullptr;
  });
  FocusOn(test_support::FindChildByClass(Conf(), L"msctls_trackbar32"));
  Key(VK_UP);  // the slider moves: test mode without a line says so
  EXPECT_EQ(1u, TakeMessages().size());
  EXPECT_EQ(Selected{1}, whileUp);
  EXPECT_TRUE(closed);
  EXPECT_EQ(Selected{1}, SelectedLines());
  // And on: Delete removes what was found, Ctrl+F finds again.
  ASSERT_TRUE(test_support::SetChecked(ConfButton(text::TextId::TestBox), false));
  FocusOn(Liste());
  Key(VK_DELETE);
  EXPECT_EQ((std::vector<std::wstring>{L"1 --> (Ch2 * 100%) + 0"}), ListLines());
  Find(L"2");
  EXPECT_EQ(Selected{0}, SelectedLines());
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace tandrel::testing
