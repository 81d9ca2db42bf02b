// A growing window's controls following its edges (see AnchoredControls.h).
#include "windows/AnchoredControls.h"

#include "layout/Anchoring.h"

namespace tandrel::ui {

void AnchoredControls::Add(HWND control, unsigned edges) {
  if (control) controls_.push_back({control, edges, {}});
}

void AnchoredControls::Capture(HWND window, layout::Extent laidOut) {
  laidOut_ = laidOut;
  for (Anchored& anchored : controls_) {
    RECT rect{};
    GetWindowRect(anchored.control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    anchored.laidOut = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }
}

void AnchoredControls::Follow(HWND window) const {
  RECT client{};
  if (controls_.empty() || !GetClientRect(window, &client)) return;
  // Whatever the window showed is painted anew, the controls with it: the
  // system copies a moved control's old pixels and repaints only the part
  // of the window a resize uncovers, which left a slider's labels cut and
  // drawn twice, and a stale strip over "Keep with project".
  struct RepaintAll {
    HWND window;
    ~RepaintAll() {
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  } repaint{window};
  const layout::Extent size{client.right, client.bottom};
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOCOPYBITS;
  HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (const Anchored& anchored : controls_) {
    if (!moves) break;
    const layout::Box box = layout::Anchored(anchored.laidOut, anchored.edges, laidOut_, size);
    moves = DeferWindowPos(moves, anchored.control, nullptr, box.left, box.top, box.width,
                           box.height, kFlags);
  }
  if (moves && EndDeferWindowPos(moves)) return;
  // A pass that could not be made moves them one by one: the layout comes
  // right all the same, with more repaints.
  for (const Anchored& anchored : controls_) {
    const layout::Box box = layout::Anchored(anchored.laidOut, anchored.edges, laidOut_, size);
    SetWindowPos(anchored.control, nullptr, box.left, box.top, box.width, box.height, kFlags);
  }
}

SIZE AnchoredControls::SmallestWindow(HWND window) const {
  RECT frame{0, 0, laidOut_.width, laidOut_.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace tandrel::ui
