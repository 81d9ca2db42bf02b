// The help window: layout at the screen's DPI, the help text, and the
// pictures decoded from the DLL's JPEG resources with WIC.
#include "TandrelHelp.h"

#include <wincodec.h>

#include <algorithm>
#include <initializer_list>

#include "ComPtr.h"
#include "HResult.h"
#include "HelpText.h"
#include "PluginForms.h"
#include "ResourceIds.h"

namespace tandrel::ui {
namespace {

enum ControlId : int { kTextId = 401, kCloseId, kTitleId, kPictureId };
constexpr wchar_t kClassName[] = L"tandrel.TandrelHelp";
constexpr wchar_t kCaption[] = L"Form1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The window's places and sizes, in twips. Its picture boxes are each
// picture's size at 12 twips to a pixel, too small at 15 twips to a pixel
// (96 DPI) or more; so the pictures take their own pixel size and the places
// are pushed apart (and the client area grown) wherever that needs it.
constexpr int kClientWidth = 7296;
constexpr int kClientHeight = 8736;
constexpr int kMargin = 120;   // from the client area's edges
constexpr int kSpacing = 108;  // between the text box and its neighbours

constexpr int kTitleLeft = 960, kTitleTop = 240, kTitleWidth = 4092, kTitleHeight = 372;
constexpr int kCloseLeft = 5400, kCloseTop = 120, kCloseWidth = 1692, kCloseHeight = 612;
constexpr int kTextLeft = 120, kTextTop = 960, kTextWidth = 3372, kTextHeight = 3972;
constexpr int kTitleTenthsOfPoint = 138;  // "MS Sans Serif" 13.8 pt
constexpr int kTenthsOfPointPerInch = 720;

// A picture: its resource, its size in pixels and its place in twips.
struct PictureLayout {
  int resourceId;
  int width, height;  // pixels
  int left, top;      // twips
};
// In the order of pictures_.
constexpr PictureLayout kIcon{TANDREL_HELP_PICTURE_ICON, 55, 55, 120, 120};            // Image1
constexpr PictureLayout kTool{TANDREL_HELP_PICTURE_TOOL, 148, 140, 3480, 6960};        // Image2
constexpr PictureLayout kEditor{TANDREL_HELP_PICTURE_EDITOR, 266, 297, 120, 5040};     // Image3
constexpr PictureLayout kConf{TANDREL_HELP_PICTURE_CONF, 295, 495, 3600, 960};         // Image4
constexpr PictureLayout kPictures[TandrelHelp::kPictureCount] = {kIcon, kTool, kEditor, kConf};
constexpr size_t kIconIndex = 0, kToolIndex = 1, kEditorIndex = 2, kConfIndex = 3;

constexpr int kBytesPerPixel = 4;


// A rectangle in client pixels.
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
};

struct Layout {
  Box title, close, text;
  Box pictures[TandrelHelp::kPictureCount];
  int clientWidth = 0, clientHeight = 0;
};

// Places everything at the screen's DPI. Two columns under a top row: the
// text box over the route editor's picture on the left, the configuration
// window's picture over the tool window's on the right; the icon, the title
// and "Close" (at the top right) above them.
Layout ComputeLayout() {
  const int gap = Twips(kSpacing);
  const int margin = Twips(kMargin);
  Layout l;
  Box& icon = l.pictures[kIconIndex];
  Box& tool = l.pictures[kToolIndex];
  Box& editor = l.pictures[kEditorIndex];
  Box& conf = l.pictures[kConfIndex];

  icon = {Twips(kIcon.left), Twips(kIcon.top), kIcon.width, kIcon.height};
  l.title = {std::max(Twips(kTitleLeft), icon.Right() + gap), Twips(kTitleTop), Twips(kTitleWidth),
             Twips(kTitleHeight)};
  l.close = {0, Twips(kCloseTop), Twips(kCloseWidth), Twips(kCloseHeight)};

  const int columnsTop = std::max(
      {Twips(kTextTop), icon.Bottom() + gap, l.title.Bottom() + gap, l.close.Bottom() + gap});
  l.text = {Twips(kTextLeft), columnsTop, Twips(kTextWidth), Twips(kTextHeight)};
  editor = {Twips(kEditor.left), std::max(Twips(kEditor.top), l.text.Bottom() + gap), kEditor.width,
            kEditor.height};

  const int rightColumn = std::max(Twips(kConf.left), std::max(l.text.Right(), editor.Right()) + gap);
  conf = {rightColumn, columnsTop, kConf.width, kConf.height};
  tool = {std::max(Twips(kTool.left), rightColumn), std::max(Twips(kTool.top), conf.Bottom() + gap),
          kTool.width, kTool.height};

  const int right = std::max({conf.Right(), tool.Right(), l.title.Right() + gap + l.close.width});
  l.close.left = std::max(Twips(kCloseLeft), right - l.close.width);

  l.clientWidth = std::max(Twips(kClientWidth), std::max(right, l.close.Right()) + margin);
  l.clientHeight = std::max(Twips(kClientHeight), std::max(editor.Bottom(), tool.Bottom()) + margin);
  return l;
}

void Place(HWND control, const Box& box) {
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
win32::UniqueBitmap DecodePicture(HMODULE module, IWICImagingFactory* factory,
                                  const PictureLayout& picture) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(picture.resourceId), RT_RCDATA);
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

TandrelHelp::TandrelHelp(PluginForms& forms)
    : FormWindow(forms.frame()) {}

HRESULT TandrelHelp::Create() {
  return CreateForm(kClassName, kCaption, kClientWidth, kClientHeight, kStyle);
}

// The controls go with the window; the bitmaps and the font they show after.
TandrelHelp::~TandrelHelp() { Destroy(); }

HRESULT TandrelHelp::CreateControls() {
  const Layout layout = ComputeLayout();

  // Created in tab order; the title and the pictures, which take no focus,
  // come last. AddControl's twips are replaced by the pixel layout below.
  text_ = AddControl(L"EDIT", kHelpText,
                     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER |
                         WS_TABSTOP,
                     kTextLeft, kTextTop, kTextWidth, kTextHeight, kTextId);
  HWND close = AddControl(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, kCloseLeft, kCloseTop,
                          kCloseWidth, kCloseHeight, kCloseId);
  HWND title = AddControl(L"STATIC", L"Tandrel DMX Channels", SS_LEFT, kTitleLeft, kTitleTop,
                          kTitleWidth, kTitleHeight, kTitleId);
  if (!text_ || !close || !title) return win32::LastErrorAsHResult();
  HWND pictureBoxes[kPictureCount] = {};
  for (size_t i = 0; i < kPictureCount; ++i) {
    pictureBoxes[i] = AddControl(L"STATIC", L"", SS_BITMAP, kPictures[i].left, kPictures[i].top,
                                 0, 0, kPictureId + static_cast<int>(i));
    if (!pictureBoxes[i]) return win32::LastErrorAsHResult();
  }

  titleFont_.reset(CreateFontW(-MulDiv(kTitleTenthsOfPoint, ScreenDpi(), kTenthsOfPointPerInch), 0, 0,
                           0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           L"MS Sans Serif"));
  if (titleFont_) {
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
  }

  // A picture that cannot be shown leaves its box empty; the window opens
  // all the same. WIC needs COM on this thread, which the host provides.
  win32::ComPtr<IWICImagingFactory> factory;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, factory.put_void()))) {
    for (size_t i = 0; i < kPictureCount; ++i) {
      pictures_[i] = DecodePicture(instance(), factory.get(), kPictures[i]);
      if (pictures_[i]) {
        SendMessageW(pictureBoxes[i], STM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(pictures_[i].get()));
      }
    }
  }

  // Placed after the pictures are set: a bitmap static sizes itself to its
  // bitmap, and an empty box keeps its picture's size too.
  Place(text_, layout.text);
  Place(close, layout.close);
  Place(title, layout.title);
  for (size_t i = 0; i < kPictureCount; ++i) Place(pictureBoxes[i], layout.pictures[i]);
  SetClientSize(hwnd(), layout.clientWidth, layout.clientHeight);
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
