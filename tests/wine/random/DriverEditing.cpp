// The driver's steps of editing several lines: the selection made with the
// mouse and the keys, removal and modification of the selected lines, undo
// and redo by their keys in the configuration window and the route editor.
#include "tests/wine/random/Driver.h"

#include <commctrl.h>

#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"

namespace tandrel::random_ops {
namespace {

constexpr DWORD kFocusQuietMs = 20;  // for the focus change's messages to settle

}  // namespace

bool Driver::FocusIn(HWND window, HWND control) {
  if (!window || !control || !IsWindowVisible(window) || !IsWindowEnabled(control)) return false;
  BroughtUp(window);
  if (!Settle(window)) return false;
  SetFocus(control);
  test_support::PumpMessages(kFocusQuietMs);
  return GetFocus() == control;
}

bool Driver::KeyInto(HWND window, HWND control, UINT virtualKey, bool shift, bool ctrl) {
  return FocusIn(window, control) && test_support::PressKey(virtualKey, shift, ctrl);
}

void Driver::ShiftClick(int32_t line) {
  test_support::ClickListLineWith(w_.liste, line, MK_SHIFT);
  model_.ShiftClick(line);
}

void Driver::CtrlClick(int32_t line) {
  test_support::ClickListLineWith(w_.liste, line, MK_CONTROL);
  model_.CtrlClick(line);
}

void Driver::ShiftArrow(bool down) {
  if (KeyInto(w_.conf, w_.liste, down ? VK_DOWN : VK_UP, /*shift=*/true, /*ctrl=*/false))
    model_.ShiftArrow(down);
}

void Driver::SelectAll() {
  if (KeyInto(w_.conf, w_.liste, 'A', /*shift=*/false, /*ctrl=*/true)) model_.SelectAll();
}

void Driver::PressDelete() {
  if (KeyInto(w_.conf, w_.liste, VK_DELETE, /*shift=*/false, /*ctrl=*/false)) model_.PressMinus();
}

void Driver::PressEnterOnList() {
  if (!KeyInto(w_.conf, w_.liste, VK_RETURN, /*shift=*/false, /*ctrl=*/false)) return;
  model_.ModifySelected();
  FindWindows();
  if (model_.editorVisible) BroughtUp(w_.editor);
}

// In the route editor the keys go to the invert box: in a text box that can
// undo its own typing, Ctrl+Z undoes the typing, not the routes.
void Driver::Undo(int32_t window) {
  const bool inEditor = window == kEditorWindow;
  if (KeyInto(inEditor ? w_.editor : w_.conf, inEditor ? w_.invert : w_.liste, 'Z',
              /*shift=*/false, /*ctrl=*/true)) {
    model_.Undo();
  }
}

void Driver::Redo(int32_t window, int32_t key) {
  const bool inEditor = window == kEditorWindow;
  const bool shiftZ = key == 1;
  if (KeyInto(inEditor ? w_.editor : w_.conf, inEditor ? w_.invert : w_.liste, shiftZ ? 'Z' : 'Y',
              /*shift=*/shiftZ, /*ctrl=*/true)) {
    model_.Redo();
  }
}

void Driver::SetShared(int32_t scale, int32_t offset, bool invert) {
  SendMessageW(w_.scale, TBM_SETPOS, TRUE, scale);
  SendMessageW(w_.offset, TBM_SETPOS, TRUE, offset);
  test_support::SetChecked(w_.invert, invert);
  EditorValues values = model_.editor;
  values.scale = scale;
  values.offset = offset;
  values.invert = invert;
  model_.SetEditor(values);
}

void Driver::ChangeMany(int32_t from, int32_t to, int32_t field, int32_t value) {
  SelectLine(from);
  ShiftClick(to);
  PressEnterOnList();
  // Enter may have opened nothing (a refusal), or one route's editor.
  if (!model_.editorVisible || model_.editorMany.empty()) return;
  const EditorValues& shown = model_.editor;
  switch (field) {
    case kManyScale:
      SetShared(value, shown.offset, shown.invert);
      break;
    case kManyOffset:
      SetShared(shown.scale, value, shown.invert);
      break;
    case kManyInvert:
      SetShared(shown.scale, shown.offset, !shown.invert);
      break;
    default:  // the boxes in the order of EditorBox
      TypeInEditor(field - kManyLow + kLowBox, value);
      break;
  }
  PressEditorButton();
}

}  // namespace tandrel::random_ops
