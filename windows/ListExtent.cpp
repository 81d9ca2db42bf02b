// A list box that scrolls sideways as far as its widest line (see ListExtent.h).
#include "windows/ListExtent.h"

#include <string>

namespace tandrel::ui {
namespace {

// Beyond the text: the list draws a line's text a little in from the item's
// left edge (one or two pixels), and a line whose last letter touches the
// edge reads as cut. Two edges' width covers both.
int TextMargin() { return 2 * GetSystemMetrics(SM_CXEDGE); }

}  // namespace

void ListExtent::Attach(HWND list) {
  list_ = list;
  measuring_.reset(CreateCompatibleDC(nullptr));
  if (measuring_) {
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0))) {
      SelectObject(measuring_.get(), font);  // the font outlives the list
    }
    // GDI measures a line as the sum of its characters' advance widths, as
    // GetCharWidth32 gives them; reading them once saves a call into the
    // font engine for each of up to 32,767 lines.
    charWidthsRead_ =
        GetCharWidth32W(measuring_.get(), kFirstTabled, kLastTabled, charWidths_.data()) != FALSE;
  }
  widths_.Clear();
  extent_ = 0;
  Apply();
}

int ListExtent::Measure(std::wstring_view text) const {
  if (charWidthsRead_) {
    int width = 0;
    bool tabled = true;
    for (wchar_t c : text) {
      if (c < kFirstTabled || c > kLastTabled) {
        tabled = false;
        break;
      }
      width += charWidths_[static_cast<size_t>(c - kFirstTabled)];
    }
    if (tabled) return width;
  }
  SIZE size{};
  if (!measuring_ ||
      !GetTextExtentPoint32W(measuring_.get(), text.data(), static_cast<int>(text.size()), &size)) {
    return 0;
  }
  return size.cx;
}

void ListExtent::Added(std::wstring_view text) {
  widths_.Add(Measure(text));
  Apply();
}

void ListExtent::Removing(int index) {
  const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return;  // no such line
  std::wstring text(static_cast<size_t>(length), L'\0');
  if (length > 0) {
    SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
  }
  widths_.Remove(Measure(text));
  Apply();
}

void ListExtent::Cleared() {
  widths_.Clear();
  Apply();
}

void ListExtent::EndBatch() {
  batch_ = false;
  Apply();
}

void ListExtent::Apply() {
  if (batch_) return;
  const int extent = widths_.Widest() > 0 ? widths_.Widest() + TextMargin() : 0;
  if (!list_ || extent == extent_) return;
  extent_ = extent;
  SendMessageW(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

}  // namespace tandrel::ui
