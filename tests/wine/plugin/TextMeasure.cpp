// Texts measured in the fonts the controls use (see TextMeasure.h).
#include "tests/wine/plugin/TextMeasure.h"

#include <algorithm>

namespace tandrel::testing {
namespace {

// Runs measure(dc) on a screen DC with control's font selected.
template <class Measure>
auto WithFont(HWND control, Measure&& measure) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(screen, font ? font : GetStockObject(SYSTEM_FONT));
  auto result = measure(screen);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return result;
}

}  // namespace

SIZE TextExtent(HWND control, const std::wstring& text) {
  return WithFont(control, [&](HDC dc) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  });
}

int WrappedHeight(HWND control, const std::wstring& text, int width) {
  return WithFont(control, [&](HDC dc) {
    RECT bounds{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return static_cast<int>(bounds.bottom - bounds.top);
  });
}

int WidestLine(HWND list) {
  int widest = 0;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    widest = std::max(widest, static_cast<int>(TextExtent(list, line).cx));
  }
  return widest;
}

int HorizontalExtent(HWND list) {
  return static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
}

}  // namespace tandrel::testing
