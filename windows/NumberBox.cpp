// The number box beside a slider (see NumberBox.h).
#include "windows/NumberBox.h"

#include <commctrl.h>

#include "win32/HResult.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"

namespace tandrel::ui {
namespace {

// The system's edit control, which the number box's class wraps.
WNDPROC editProc = nullptr;

// Messages by which the user (or a program acting for the user) changes an
// edit control's text; WM_SETTEXT, the window's own way to show a value, is
// not one of them.
bool ChangesText(UINT message) {
  switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:  // Delete, Shift+Insert, Ctrl+V
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_CONTEXTMENU:  // its Paste, Cut, Delete and Undo
      return true;
    default:
      return false;
  }
}

// The range a box takes, set by NumberBox::Attach; none before.
const SliderRange* RangeOf(HWND box) {
  return reinterpret_cast<const SliderRange*>(GetWindowLongPtrW(box, GWLP_USERDATA));
}

// The edit control's own processing; a change that leaves text the box does
// not take is undone at once (text and selection as they were), with the
// system's beep, before anything is painted.
LRESULT CALLBACK NumberBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const SliderRange* range = RangeOf(box);
  if (!range || !ChangesText(message)) {
    return CallWindowProcW(editProc, box, message, wParam, lParam);
  }
  try {
    const std::u16string before = win32::WindowText(box);
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const LRESULT result = CallWindowProcW(editProc, box, message, wParam, lParam);
    const std::u16string after = win32::WindowText(box);
    if (after != before && !BoxTakes(after, *range)) {
      SetWindowTextW(box, win32::Wide(before));
      SendMessageW(box, EM_SETSEL, start, end);
      MessageBeep(MB_OK);
    }
    return result;
  } catch (...) {
    return 0;  // no exception unwinds into the host's message loop
  }
}

}  // namespace

HRESULT RegisterNumberBoxClass(HINSTANCE instance) {
  WNDCLASSEXW edit{};
  edit.cbSize = sizeof(edit);
  if (!GetClassInfoExW(nullptr, L"EDIT", &edit)) return win32::LastErrorAsHResult();
  editProc = edit.lpfnWndProc;
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kNumberBoxClass, &existing)) return S_OK;
  edit.lpfnWndProc = NumberBoxProc;
  edit.hInstance = instance;
  edit.lpszClassName = kNumberBoxClass;
  edit.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  return RegisterClassExW(&edit) ? S_OK : win32::LastErrorAsHResult();
}

void NumberBox::Attach(HWND box, HWND slider) {
  box_ = box;
  slider_ = slider;
  SetWindowLongPtrW(box_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&range_));
  ShowText(SliderBoxText(SliderValue()));
}

int32_t NumberBox::SliderValue() const {
  return SliderPosition(static_cast<int32_t>(SendMessageW(slider_, TBM_GETPOS, 0, 0)), range_,
                        direction_);
}

void NumberBox::ShowText(const std::u16string& text) {
  showing_ = true;
  SetWindowTextW(box_, win32::Wide(text));
  showing_ = false;
  typed_ = false;
}

bool NumberBox::Typed() {
  if (showing_) return false;
  typed_ = true;
  const std::optional<int32_t> value = SliderValueWhileTyping(win32::WindowText(box_), range_);
  if (!value || *value == SliderValue()) return false;
  SendMessageW(slider_, TBM_SETPOS, TRUE, SliderPosition(*value, range_, direction_));
  return true;
}

bool NumberBox::Settle() {
  const int32_t before = SliderValue();
  if (!typed_) {
    // Nothing typed: the box shows the slider's value, also after a slider
    // was set without telling its window.
    FollowSlider();
    return false;
  }
  const int32_t value = SettledValue(win32::WindowText(box_), range_, before);
  if (value != before) {
    SendMessageW(slider_, TBM_SETPOS, TRUE, SliderPosition(value, range_, direction_));
  }
  const std::u16string text = SliderBoxText(value);
  if (win32::WindowText(box_) != text) ShowText(text);
  typed_ = false;
  return value != before;
}

void NumberBox::FollowSlider() {
  if (const std::optional<std::u16string> text =
          BoxTextAfterSlider(win32::WindowText(box_), SliderValue())) {
    ShowText(*text);
  }
}

int32_t NumberBox::Value() {
  Settle();
  return SliderValue();
}

void NumberBox::Show(int32_t value) {
  SendMessageW(slider_, TBM_SETPOS, TRUE, SliderPosition(value, range_, direction_));
  ShowText(SliderBoxText(value));
}

}  // namespace tandrel::ui
