// The help window: layout at the screen's DPI, the help text, and the
// pictures decoded from the DLL's JPEG resources with WIC.
#include "windows/TandrelHelp.h"

#include <wincodec.h>

#include <algorithm>
#include <initializer_list>

#include "layout/HelpLayout.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"
#include "windows/ResourceIds.h"
#include "windows/ShownText.h"

namespace tandrel::ui {
namespace {

enum ControlId : int { kTextId = 401, kCloseId, kTitleId, kPictureId };
constexpr wchar_t kClassName[] = L"tandrel.TandrelHelp";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

constexpr int kTitleTenthsOfPoint = 138;  // "MS Sans Serif" 13.8 pt
constexpr int kTenthsOfPointPerInch = 720;

// The pictures' resources, in the order of layout::HelpPicture.
constexpr int kPictureResources[TandrelHelp::kPictureCount] = {
    TANDREL_HELP_PICTURE_ICON, TANDREL_HELP_PICTURE_TOOL, TANDREL_HELP_PICTURE_EDITOR,
    TANDREL_HELP_PICTURE_CONF};
static_assert(TandrelHelp::kPictureCount == layout::kHelpPictureCount);

constexpr int kBytesPerPixel = 4;

void Place(HWND control, const layout::Box& box) {
  SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives window a client area of width x height pixels.
void SetClientSize(HWND window, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  int outerWidth = frame.right - frame.left;
  int outerHeight = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the frame turned out other than computed, correct by the difference.
  RECT client;
  if (GetClientRect(window, &client) && (client.right != width || client.bottom != height)) {
    outerWidth += width - client.right;
    outerHeight += height - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The picture in resource id, decoded into a 32-bit top-down DIB section,
// or nullptr when it cannot be read, decoded, or is not of the size its
// box was laid out for.
win32::UniqueBitmap DecodePicture(HMODULE module, IWICImagingFactory* factory, int resourceId,
                                  layout::Extent picture) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
  if (!found) return {};
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return {};

  win32::ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.put()))) return {};
  // The stream only reads: the resource's pages stay read-only.
  if (FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size))) {
    return {};
  }
  win32::ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put()))) {
    return {};
  }
  win32::ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.put()))) return {};
  win32::ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.put()))) return {};
  // Premultiplied and opaque: drawn the same by BitBlt and by AlphaBlend.
  if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  UINT width = 0, height = 0;
  if (FAILED(converter->GetSize(&width, &height))) return {};
  if (width != static_cast<UINT>(picture.width) || height != static_cast<UINT>(picture.height)) {
    return {};
  }

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down, as WIC copies the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return {};
  const UINT stride = width * kBytesPerPixel;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
    return {};
  }
  return bitmap;
}

}  // namespace

TandrelHelp::TandrelHelp(const FormFrame& frame) : FormWindow(frame) {}

HRESULT TandrelHelp::Create() {
  return CreateForm(kClassName, ShownText(TextId::HelpCaption), layout::kHelpClientTwips.width,
                    layout::kHelpClientTwips.height, kStyle);
}

// The controls go with the window; the bitmaps and the font they show after.
TandrelHelp::~TandrelHelp() { Destroy(); }

HRESULT TandrelHelp::CreateControls() {
  const layout::HelpLayout placed = layout::LayOutHelp(ScreenDpi());
  const layout::Box& textTwips = layout::kHelpTextTwips;
  const layout::Box& closeTwips = layout::kHelpCloseTwips;
  const layout::Box& titleTwips = layout::kHelpTitleTwips;

  // Created in tab order; the title and the pictures, which take no focus,
  // come last. AddControl's twips are replaced by the pixel layout below.
  text_ = AddControl(L"EDIT", ShownText(TextId::HelpText),
                     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_READONLY | WS_VSCROLL |
                         WS_BORDER | WS_TABSTOP,
                     textTwips.left, textTwips.top, textTwips.width, textTwips.height, kTextId);
  HWND close =
      AddControl(L"BUTTON", ShownText(TextId::CloseButton), BS_PUSHBUTTON | WS_TABSTOP,
                 closeTwips.left, closeTwips.top, closeTwips.width, closeTwips.height, kCloseId);
  HWND title = AddControl(L"STATIC", ShownText(TextId::WindowTitle), SS_LEFT, titleTwips.left,
                          titleTwips.top, titleTwips.width, titleTwips.height, kTitleId);
  if (!text_ || !close || !title) return win32::LastErrorAsHResult();
  HWND pictureBoxes[kPictureCount] = {};
  for (size_t i = 0; i < kPictureCount; ++i) {
    pictureBoxes[i] =
        AddControl(L"STATIC", L"", SS_BITMAP, layout::kHelpPictures[i].left,
                   layout::kHelpPictures[i].top, 0, 0, kPictureId + static_cast<int>(i));
    if (!pictureBoxes[i]) return win32::LastErrorAsHResult();
  }

  titleFont_.reset(CreateFontW(-MulDiv(kTitleTenthsOfPoint, ScreenDpi(), kTenthsOfPointPerInch), 0,
                               0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
  if (titleFont_) {
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
  }

  // A picture that cannot be shown leaves its box empty; the window opens
  // all the same. WIC needs COM on this thread, which the host provides.
  win32::ComPtr<IWICImagingFactory> factory;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, factory.put_void()))) {
    for (size_t i = 0; i < kPictureCount; ++i) {
      pictures_[i] = DecodePicture(instance(), factory.get(), kPictureResources[i],
                                   layout::kHelpPictures[i].pixels);
      if (pictures_[i]) {
        SendMessageW(pictureBoxes[i], STM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(pictures_[i].get()));
      }
    }
  }

  // Placed after the pictures are set: a bitmap static sizes itself to its
  // bitmap, and an empty box keeps its picture's size too.
  Place(text_, placed.text);
  Place(close, placed.close);
  Place(title, placed.title);
  for (size_t i = 0; i < kPictureCount; ++i) Place(pictureBoxes[i], placed.pictures[i]);
  SetClientSize(hwnd(), placed.client.width, placed.client.height);
  FitTexts();
  SetDialogButtons({.escape = close});
  return S_OK;
}

bool TandrelHelp::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  if (message != WM_COMMAND || LOWORD(wParam) != kCloseId || HIWORD(wParam) != BN_CLICKED) {
    return false;
  }
  Hide();
  *result = 0;
  return true;
}

}  // namespace tandrel::ui
