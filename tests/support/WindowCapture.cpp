// Drawing a window tree into a bitmap and saving it.
#include "tests/support/WindowCapture.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>

#include "win32/ComPtr.h"
#include "win32/HResult.h"
#include "win32/UniqueHandle.h"

namespace tandrel::test_support {
namespace {

// A 32-bit top-down DIB selected into a memory DC.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    dc_.reset(CreateCompatibleDC(nullptr));
    if (bitmap_ && dc_) old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  // The bitmap is put back out of the DC before either goes.
  ~Canvas() {
    if (old_) SelectObject(dc_.get(), old_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ok() const { return old_ != nullptr; }
  HDC Dc() const { return dc_.get(); }
  // 0x00RRGGBB, after GdiFlush.
  uint32_t* Pixels() const { return static_cast<uint32_t*>(bits_); }

  void Fill(COLORREF colour) {
    const RECT all{0, 0, width_, height_};
    const win32::UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc_.get(), &all, brush.get());
  }

 private:
  int width_, height_;
  win32::UniqueBitmap bitmap_;
  win32::UniqueMemoryDc dc_;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Controls clip their painting to their client rectangle in device
// coordinates, so each window paints into a canvas of its own, with its
// origin at the canvas's, and the canvas is copied into place.

// The frame of a window whose WM_PRINT left the non-client area unpainted
// (Wine draws no frames for WM_PRINT): borders, edges and the caption.
void DrawOwnFrame(HWND window, HDC dc, const RECT& whole, const RECT& client) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = whole;
  if (style & (WS_THICKFRAME | WS_DLGFRAME) || (style & WS_CAPTION) == WS_CAPTION) {
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
  } else if (style & WS_BORDER) {
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_ADJUST);
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    RECT inner{client.left - 2, client.top - 2, client.right + 2, client.bottom + 2};
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    RECT caption{client.left, edge.top, client.right,
                 edge.top + GetSystemMetrics(SM_CYCAPTION) - 1};
    if (caption.bottom > client.top) caption.bottom = client.top;
    const bool active = GetForegroundWindow() == window || GetActiveWindow() == window;
    DrawCaption(
        window, dc, &caption,
        DC_TEXT | DC_GRADIENT | (active ? DC_ACTIVE : 0) | ((style & WS_SYSMENU) ? DC_ICON : 0));
  }
}

// Paints window's frame and client area into dc at origin and returns the
// client rectangle there. Children are left to the caller.
RECT DrawWindow(HWND window, HDC dc, POINT origin) {
  RECT windowRect, clientRect;
  GetWindowRect(window, &windowRect);
  GetClientRect(window, &clientRect);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const int width = windowRect.right - windowRect.left;
  const int height = windowRect.bottom - windowRect.top;
  const RECT clientInWindow{client.x - windowRect.left, client.y - windowRect.top,
                            client.x - windowRect.left + clientRect.right,
                            client.y - windowRect.top + clientRect.bottom};
  const bool hasFrame = clientInWindow.left > 0 || clientInWindow.top > 0 ||
                        clientInWindow.right < width || clientInWindow.bottom < height;

  if (hasFrame && width > 0 && height > 0) {
    Canvas frame(width, height);
    if (frame.Ok()) {
      constexpr COLORREF kUnpainted = RGB(1, 2, 3);
      frame.Fill(kUnpainted);
      SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(frame.Dc()), PRF_NONCLIENT);
      GdiFlush();
      bool painted = false;
      for (int y = 0; y < height && !painted; ++y) {
        for (int x = 0; x < width && !painted; ++x) {
          const POINT p{x, y};
          if (PtInRect(&clientInWindow, p)) continue;
          painted = (frame.Pixels()[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0x010203;
        }
      }
      const RECT whole{0, 0, width, height};
      if (!painted) DrawOwnFrame(window, frame.Dc(), whole, clientInWindow);
      BitBlt(dc, origin.x, origin.y, width, height, frame.Dc(), 0, 0, SRCCOPY);
    }
  }

  const RECT clientAt{origin.x + clientInWindow.left, origin.y + clientInWindow.top,
                      origin.x + clientInWindow.right, origin.y + clientInWindow.bottom};
  if (clientRect.right > 0 && clientRect.bottom > 0) {
    Canvas area(clientRect.right, clientRect.bottom);
    if (area.Ok()) {
      area.Fill(GetSysColor(COLOR_WINDOW));
      SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(area.Dc()), 0);
      SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(area.Dc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
      GdiFlush();
      BitBlt(dc, clientAt.left, clientAt.top, clientRect.right, clientRect.bottom, area.Dc(), 0, 0,
             SRCCOPY);
    }
  }
  return clientAt;
}

// Draws window at origin (its window rectangle's top-left in dc), then its
// visible children from the bottom of the Z order up, each clipped to its
// parent's client area. dc keeps viewport origin 0.
void DrawTree(HWND window, HDC dc, POINT origin) {
  const RECT clientAt = DrawWindow(window, dc, origin);
  const HWND top = GetWindow(window, GW_CHILD);
  if (!top) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clientAt.left, clientAt.top, clientAt.right, clientAt.bottom);
  for (HWND child = GetWindow(top, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT childRect;
    GetWindowRect(child, &childRect);
    POINT topLeft{childRect.left, childRect.top};
    ScreenToClient(window, &topLeft);
    DrawTree(child, dc, POINT{clientAt.left + topLeft.x, clientAt.top + topLeft.y});
  }
  RestoreDC(dc, saved);
}

HRESULT WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  win32::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return win32::LastErrorAsHResult();
  DWORD written = 0;
  const bool ok =
      WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  if (!ok) return win32::LastErrorAsHResult();
  return file.close() ? S_OK : win32::LastErrorAsHResult();
}

}  // namespace

HRESULT WindowCapture::Take(HWND window) {
  if (!IsWindow(window)) return E_INVALIDARG;
  return win32::Guard([&]() -> HRESULT {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return win32::LastErrorAsHResult();
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return E_INVALIDARG;

    Canvas canvas(width, height);
    if (!canvas.Ok()) return E_OUTOFMEMORY;
    canvas.Fill(RGB(255, 255, 255));
    DrawTree(window, canvas.Dc(), POINT{0, 0});
    GdiFlush();
    std::vector<uint32_t> pixels(canvas.Pixels(),
                                 canvas.Pixels() + static_cast<size_t>(width) * height);
    for (uint32_t& p : pixels) p &= 0x00FFFFFF;
    pixels_.swap(pixels);
    window_ = window;
    windowRect_ = rect;
    width_ = width;
    height_ = height;
    return S_OK;
  });
}

HRESULT WindowCapture::TakeTogether(const std::vector<HWND>& windows) {
  // The background around the windows: the system's desktop grey.
  constexpr uint32_t kBackground = 0x00C0C0C0;
  std::vector<WindowCapture> parts(windows.size());
  RECT all{};
  for (size_t i = 0; i < windows.size(); ++i) {
    if (const HRESULT hr = parts[i].Take(windows[i]); FAILED(hr)) return hr;
    UnionRect(&all, &all, &parts[i].windowRect_);
  }
  if (parts.empty()) return E_INVALIDARG;
  const int width = all.right - all.left, height = all.bottom - all.top;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kBackground);
  for (const WindowCapture& part : parts) {
    const int left = part.windowRect_.left - all.left, top = part.windowRect_.top - all.top;
    for (int y = 0; y < part.height_; ++y) {
      std::copy_n(part.pixels_.begin() + static_cast<ptrdiff_t>(y) * part.width_, part.width_,
                  pixels.begin() + static_cast<ptrdiff_t>(top + y) * width + left);
    }
  }
  pixels_.swap(pixels);
  window_ = windows.front();
  windowRect_ = all;
  width_ = width;
  height_ = height;
  return S_OK;
}

COLORREF WindowCapture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF WindowCapture::ClientPixel(HWND descendant, POINT point) const {
  if (!IsWindow(descendant)) return CLR_INVALID;
  ClientToScreen(descendant, &point);
  return Pixel(point.x - windowRect_.left, point.y - windowRect_.top);
}

COLORREF WindowCapture::CentrePixel(HWND descendant) const {
  RECT client;
  if (!GetClientRect(descendant, &client)) return CLR_INVALID;
  return ClientPixel(descendant, POINT{client.right / 2, client.bottom / 2});
}

std::vector<uint8_t> WindowCapture::Rows24(int& stride) const {
  stride = (width_ * 3 + 3) & ~3;
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * height_, 0);
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
      row[x * 3 + 0] = static_cast<uint8_t>(p & 0xFF);
      row[x * 3 + 1] = static_cast<uint8_t>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<uint8_t>((p >> 16) & 0xFF);
    }
  }
  return rows;
}

HRESULT WindowCapture::SaveBmp(const std::wstring& path) const {
  if (Empty()) return E_UNEXPECTED;
  return win32::Guard([&]() -> HRESULT {
    int stride = 0;
    const std::vector<uint8_t> rows = Rows24(stride);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const size_t headerSize = sizeof file + sizeof info;
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = static_cast<DWORD>(headerSize);
    file.bfSize = static_cast<DWORD>(headerSize + rows.size());
    info.biSize = sizeof info;
    info.biWidth = width_;
    info.biHeight = height_;  // positive: rows stored bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rows.size());
    std::vector<uint8_t> bytes(headerSize + rows.size());
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < height_; ++y) {
      std::memcpy(bytes.data() + headerSize + static_cast<size_t>(y) * stride,
                  rows.data() + static_cast<size_t>(height_ - 1 - y) * stride,
                  static_cast<size_t>(stride));
    }
    return WriteWholeFile(path, bytes);
  });
}

HRESULT WindowCapture::SavePng(const std::wstring& path) const {
  if (Empty()) return E_UNEXPECTED;
  return win32::Guard([&]() -> HRESULT {
    int stride = 0;
    std::vector<uint8_t> rows = Rows24(stride);
    win32::ComPtr<IWICImagingFactory> factory;
    TANDREL_RETURN_IF_FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr,
                                              CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                              factory.put_void()));
    win32::ComPtr<IWICStream> stream;
    TANDREL_RETURN_IF_FAILED(factory->CreateStream(stream.put()));
    TANDREL_RETURN_IF_FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
    win32::ComPtr<IWICBitmapEncoder> encoder;
    TANDREL_RETURN_IF_FAILED(
        factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()));
    TANDREL_RETURN_IF_FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
    win32::ComPtr<IWICBitmapFrameEncode> frame;
    win32::ComPtr<IPropertyBag2> options;
    TANDREL_RETURN_IF_FAILED(encoder->CreateNewFrame(frame.put(), options.put()));
    TANDREL_RETURN_IF_FAILED(frame->Initialize(options.get()));
    TANDREL_RETURN_IF_FAILED(frame->SetSize(static_cast<UINT>(width_), static_cast<UINT>(height_)));
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    TANDREL_RETURN_IF_FAILED(frame->SetPixelFormat(&format));
    if (format != GUID_WICPixelFormat24bppBGR) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    TANDREL_RETURN_IF_FAILED(frame->WritePixels(static_cast<UINT>(height_),
                                                static_cast<UINT>(stride),
                                                static_cast<UINT>(rows.size()), rows.data()));
    TANDREL_RETURN_IF_FAILED(frame->Commit());
    return encoder->Commit();
  });
}

}  // namespace tandrel::test_support
