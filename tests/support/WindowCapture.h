// WindowCapture: a picture of a window with its visible child controls,
// drawn by the windows themselves (WM_PRINT for the frame, WM_PRINTCLIENT
// for each client area, children over their parent), so it works for hidden
// windows and without a real screen. Where WM_PRINT paints no frame (Wine),
// a plain one is drawn: edges and the caption. A window that paints only in
// WM_PAINT and ignores WM_PRINTCLIENT shows its background. Saved as 24-bit
// BMP, or PNG through WIC; pixels can be read back to check a colour.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tandrel::test_support {

class WindowCapture {
 public:
  // Draws window (its whole window rectangle) into this capture.
  HRESULT Take(HWND window);
  // Draws windows as they lie on the screen, each as Take draws it, a later
  // one over an earlier (a window with its find box or its open menu), on a
  // plain background where none lies; the capture covers them all.
  HRESULT TakeTogether(const std::vector<HWND>& windows);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  // The colour at x, y, counted from the window rectangle's top-left corner.
  COLORREF Pixel(int x, int y) const;
  // The colour at a point of a descendant's client area (e.g. its centre).
  COLORREF ClientPixel(HWND descendant, POINT point) const;
  // The colour at the centre of a descendant's client area.
  COLORREF CentrePixel(HWND descendant) const;

  HRESULT SaveBmp(const std::wstring& path) const;
  // Needs COM initialised on the thread (WIC).
  HRESULT SavePng(const std::wstring& path) const;

 private:
  // 24-bit BGR rows, top-down, each padded to 4 bytes.
  std::vector<uint8_t> Rows24(int& stride) const;

  HWND window_ = nullptr;
  RECT windowRect_{};
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;  // 0x00RRGGBB, top-down
};

}  // namespace tandrel::test_support
