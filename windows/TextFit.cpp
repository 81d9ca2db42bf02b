// Every text of a window readable in its font (see TextFit.h).
#include "windows/TextFit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "layout/TextRoom.h"

namespace tandrel::ui {
namespace {

enum class Kind { None, Static, PushButton, CheckBox, GroupBox };

Kind KindOf(HWND control) {
  wchar_t className[16] = {};
  GetClassNameW(control, className, static_cast<int>(std::size(className)));
  const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  if (lstrcmpiW(className, L"Static") == 0) {
    switch (style & SS_TYPEMASK) {
      case SS_LEFT:
      case SS_CENTER:
      case SS_RIGHT:
      case SS_SIMPLE:
      case SS_LEFTNOWORDWRAP:
        return Kind::Static;
      default:
        return Kind::None;  // pictures, frames, owner-drawn
    }
  }
  if (lstrcmpiW(className, L"Button") != 0 || (style & (BS_ICON | BS_BITMAP))) return Kind::None;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return Kind::PushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return Kind::CheckBox;
    case BS_GROUPBOX:
      return Kind::GroupBox;
    default:
      return Kind::None;
  }
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(control))), L'\0');
  if (!text.empty()) {
    text.resize(static_cast<size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size() + 1))));
  }
  return text;
}

// The text's extent on one line in font, as the controls draw it (an
// ampersand marks the next letter's underline and takes no room itself,
// unless the static says SS_NOPREFIX).
SIZE SingleLineExtent(const std::wstring& text, HFONT font, bool prefixes) {
  SIZE size{};
  HDC screen = GetDC(nullptr);
  if (!screen) return size;
  HGDIOBJ old =
      SelectObject(screen, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT bounds{};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | (prefixes ? 0 : DT_NOPREFIX));
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  size.cx = bounds.right - bounds.left;
  size.cy = bounds.bottom - bounds.top;
  return size;
}

// A control's box in its parent's client area.
layout::Box BoxOf(HWND control, HWND parent) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The description of font (the default GUI font for none).
LOGFONTW FontOf(HFONT font) {
  LOGFONTW description{};
  GetObjectW(font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT),
             sizeof(description), &description);
  return description;
}

void FitOne(HWND window, HWND control, const std::vector<HWND>& controls,
            std::vector<win32::UniqueFont>& fonts) {
  SIZE needed = TextRoomNeeded(control);
  if (needed.cx <= 0 && needed.cy <= 0) return;
  RECT client{};
  GetClientRect(window, &client);
  std::vector<layout::Box> others;
  for (HWND other : controls) {
    if (other != control && (GetWindowLongW(other, GWL_STYLE) & WS_VISIBLE))
      others.push_back(BoxOf(other, window));
  }
  const layout::Box box = BoxOf(control, window);
  const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  const bool rightAligned = KindOf(control) == Kind::Static && (style & SS_TYPEMASK) == SS_RIGHT;
  const layout::Room room = layout::RoomForText(
      box, {needed.cx, needed.cy}, rightAligned ? layout::Anchor::Right : layout::Anchor::Left,
      {client.right, client.bottom}, others, GetSystemMetrics(SM_CXEDGE));
  if (room.box != box) {
    SetWindowPos(control, nullptr, room.box.left, room.box.top, room.box.width, room.box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (room.fits) return;
  // No room left: the largest smaller font whose text fits, measured again
  // at each step (glyphs do not shrink exactly in proportion).
  LOGFONTW description = FontOf(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  int height = std::abs(description.lfHeight);
  while (height > layout::kSmallestFontHeight &&
         (needed.cx > room.box.width || needed.cy > room.box.height)) {
    const int next = layout::FittingFontHeight(height, {needed.cx, needed.cy},
                                               {room.box.width, room.box.height});
    height = next < height ? next : height - 1;
    description.lfHeight = description.lfHeight < 0 ? -height : height;
    win32::UniqueFont smaller(CreateFontIndirectW(&description));
    if (!smaller) return;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(smaller.get()), TRUE);
    fonts.push_back(std::move(smaller));
    needed = TextRoomNeeded(control);
  }
}

}  // namespace

SIZE TextRoomNeeded(HWND control) {
  const Kind kind = KindOf(control);
  if (kind == Kind::None) return {};
  const std::wstring text = TextOf(control);
  if (text.empty()) return {};
  const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  const bool prefixes = kind != Kind::Static || !(style & SS_NOPREFIX);
  SIZE size = SingleLineExtent(
      text, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), prefixes);
  const int edgeX = GetSystemMetrics(SM_CXEDGE);
  const int edgeY = GetSystemMetrics(SM_CYEDGE);
  switch (kind) {
    case Kind::PushButton:
      // The button's raised edge and the focus rectangle inside it, each side.
      size.cx += 4 * edgeX;
      size.cy += 2 * edgeY;
      break;
    case Kind::CheckBox:
      // The box (drawn at the menu check mark's size) and the space before
      // the text.
      size.cx += GetSystemMetrics(SM_CXMENUCHECK) + 2 * edgeX;
      size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYMENUCHECK));
      break;
    case Kind::GroupBox:
      // The caption sits in the frame's top edge, indented from its corners.
      size.cx += 4 * edgeX;
      break;
    default:
      break;
  }
  return size;
}

void FitTexts(HWND window, std::vector<win32::UniqueFont>& fonts) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
  }
  for (HWND control : controls) FitOne(window, control, controls, fonts);
}

}  // namespace tandrel::ui
