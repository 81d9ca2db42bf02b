// The driver's hands on the route editor's boxes for a route's extras:
// typing into them as a person does (the box's text selected, then one
// character after the other, so that each box takes what it takes) and
// choosing a curve from the list.
#include <windows.h>

#include "tests/support/WindowTools.h"
#include "tests/wine/random/Driver.h"
#include "tests/wine/random/EditorTexts.h"

namespace tandrel::random_ops {
namespace {

constexpr LPARAM kOneKeystroke = 1;

std::wstring Text(HWND window) {
  return window ? test_support::WindowText(window) : std::wstring(L"(no such box)");
}

}  // namespace

// Found with the editor's other controls (FindWindows).
HWND Driver::EditorBox(int32_t box) {
  if (!w_.editor) return nullptr;
  return box >= 0 && box < kEditorBoxes ? w_.extras[static_cast<size_t>(box)] : nullptr;
}

void Driver::ReadEditorTexts(EditorValues& values) {
  values.low = Text(EditorBox(kLowBox));
  values.high = Text(EditorBox(kHighBox));
  EditorBox(kCurveBox);
  values.curve = Text(w_.curveCombo);
  values.name = Text(EditorBox(kNameBox));
  values.count = Text(EditorBox(kCountBox));
}

void Driver::TypeInEditor(int32_t box, int32_t text) {
  const std::wstring typed = EditorBoxText(box, text);
  HWND field = EditorBox(box);
  if (!field) {
    Note("the route editor has no box " + std::to_string(box) + " for a route's extras");
    return;
  }
  SendMessageW(field, EM_SETSEL, 0, -1);
  if (typed.empty()) SendMessageW(field, WM_CHAR, VK_BACK, kOneKeystroke);
  for (wchar_t c : typed) SendMessageW(field, WM_CHAR, c, kOneKeystroke);
  model_.TypeInEditor(box, typed);
}

void Driver::PickCurve(int32_t item) {
  SendMessageW(w_.curveCombo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  model_.PickCurve(item);
}

}  // namespace tandrel::random_ops
