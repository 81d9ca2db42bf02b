// The help window, opened with the configuration window's "Help" button: one
// window however often it is asked for, its text in sections (read-only), its
// pictures shown pixel for pixel where nothing clips or covers them, and that
// closing it only hides it, keeping where the text was scrolled to.
#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "text/HelpText.h"
#include "win32/ComPtr.h"
#include "win32/WideText.h"

namespace tandrel::testing {
namespace {

using win32::ComPtr;

constexpr wchar_t kHelpCaption[] = L"Form1";
constexpr wchar_t kSectionBreak[] = L"\r\n\r\n\r\n";  // two empty lines
constexpr wchar_t kHeadingBreak[] = L"\r\n\r\n";      // one empty line
constexpr wchar_t kLineEnd[] = L"\r\n";
constexpr int kBytesPerPixel = 4;
// The same decoder draws the window's pictures and the test's: the colours
// agree exactly, this is only slack for a display that rounds them.
constexpr int kColourSlack = 2;

struct PictureSize {
  int width, height;
};
// The four pictures: the icon, the tool window, the route editor, the
// configuration window (Image1 to Image4).
constexpr PictureSize kIconSize{55, 55};
constexpr PictureSize kToolSize{170, 157};
constexpr PictureSize kEditorSize{514, 283};
constexpr PictureSize kConfSize{290, 468};

// A JPEG resource of the plug-in, decoded: 0x00RRGGBB, top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  if (IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
  }
  return TRUE;
}

// Every RCDATA resource of tandrel.dll that is a JPEG, decoded with WIC.
std::vector<Picture> PluginJpegs() {
  std::vector<Picture> pictures;
  HMODULE module = PluginModule();
  std::vector<ULONG_PTR> names;
  EnumResourceNamesW(module, RT_RCDATA, &CollectName, reinterpret_cast<LONG_PTR>(&names));
  win32::ComPtr<IWICImagingFactory> factory;
  EXPECT_EQ(S_OK, CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, factory.put_void()));
  if (!factory) return pictures;
  for (ULONG_PTR name : names) {
    HRSRC found = FindResourceW(module, reinterpret_cast<LPCWSTR>(name), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) continue;
    win32::ComPtr<IWICStream> stream;
    win32::ComPtr<IWICBitmapDecoder> decoder;
    GUID container{};
    win32::ComPtr<IWICBitmapFrameDecode> frame;
    win32::ComPtr<IWICFormatConverter> converter;
    Picture picture;
    UINT width = 0, height = 0;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes),
                                            SizeofResource(module, found))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetContainerFormat(&container)) || container != GUID_ContainerFormatJpeg ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
      continue;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<size_t>(width) * height);
    const UINT stride = width * kBytesPerPixel;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(picture.pixels.data())))) {
      continue;
    }
    for (uint32_t& p : picture.pixels) p &= 0x00FFFFFF;  // BGRA in memory: 0xAARRGGBB
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

bool CloseColours(COLORREF a, uint32_t rgb) {
  const int red = static_cast<int>((rgb >> 16) & 0xFF), green = static_cast<int>((rgb >> 8) & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  return std::abs(GetRValue(a) - red) <= kColourSlack &&
         std::abs(GetGValue(a) - green) <= kColourSlack &&
         std::abs(GetBValue(a) - blue) <= kColourSlack;
}

RECT RectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

bool IsPictureBox(HWND control) {
  return _wcsicmp(test_support::WindowClass(control).c_str(), L"Static") == 0 &&
         (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

// The picture box whose client area has this size, or nullptr.
HWND PictureBoxOfSize(HWND help, PictureSize size) {
  for (HWND child : Children(help)) {
    RECT client;
    if (IsPictureBox(child) && GetClientRect(child, &client) && client.right == size.width &&
        client.bottom == size.height) {
      return child;
    }
  }
  return nullptr;
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::wstring::npos;
       start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

class HelpWindowTest : public ConfTest {
 protected:
  // Opens the configuration window and presses its "Help".
  HWND OpenHelp() {
    if (!Conf()) OpenConfiguration();
    EXPECT_TRUE(test_support::ClickButton(ConfButton(L"Help")));
    return test_support::FindProcessWindow(kHelpCaption);
  }
  static HWND TextBox(HWND help) { return test_support::FindChildByClass(help, L"Edit"); }
  static HWND CloseButton(HWND help) { return test_support::FindChildByText(help, L"Close"); }
};

TEST_F(HelpWindowTest, HelpTwiceShowsOneUnownedWindowAndTouchesNoPluginState) {
  OpenConfiguration();
  ClearLog();
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  EXPECT_EQ(help, OpenHelp());
  int helpWindows = 0;
  for (HWND window : test_support::ProcessWindows())
    helpWindows += test_support::WindowText(window) == kHelpCaption;
  EXPECT_EQ(1, helpWindows);
  EXPECT_TRUE(IsWindowVisible(help));
  EXPECT_EQ(nullptr, GetWindow(help, GW_OWNER));
  EXPECT_EQ(WS_OVERLAPPEDWINDOW,
            static_cast<DWORD>(GetWindowLongW(help, GWL_STYLE)) & WS_OVERLAPPEDWINDOW);
  EXPECT_NE(0u, GetClassLongPtrW(help, GCLP_HICON)) << "the plug-in's icon";
  EXPECT_TRUE(IsWindowVisible(Conf())) << "help opens beside the configuration window";
  ASSERT_TRUE(test_support::ClickButton(CloseButton(help)));
  EXPECT_TRUE(PluginCalls().empty()) << "the help window asks nothing of the host";
  EXPECT_TRUE(TakeMessages().empty());
}

// A help text's sections, each its heading and its body, checked for the
// form every help text keeps: CR LF line ends, each section its heading, one
// empty line and a body without empty lines, two empty lines between
// sections.
struct Section {
  std::wstring heading, body;
};
std::vector<Section> SectionsOf(const std::wstring& all) {
  std::vector<Section> result;
  for (size_t at = all.find(L'\n'); at != std::wstring::npos; at = all.find(L'\n', at + 1)) {
    EXPECT_TRUE(at > 0 && all[at - 1] == L'\r') << "every line ends in CR LF, at " << at;
  }
  for (size_t at = all.find(L'\r'); at != std::wstring::npos; at = all.find(L'\r', at + 1)) {
    EXPECT_TRUE(at + 1 < all.size() && all[at + 1] == L'\n') << "no CR alone, at " << at;
  }
  EXPECT_EQ(std::wstring::npos, all.find(L"\r\n\r\n\r\n\r\n")) << "never three empty lines";
  for (const std::wstring& section : Split(all, kSectionBreak)) {
    const size_t heading = section.find(kHeadingBreak);
    EXPECT_NE(std::wstring::npos, heading) << section.substr(0, 40);
    if (heading == std::wstring::npos) continue;
    Section parts{section.substr(0, heading), section.substr(heading + wcslen(kHeadingBreak))};
    SCOPED_TRACE(parts.heading);
    EXPECT_EQ(std::wstring::npos, parts.heading.find(kLineEnd)) << "a heading is one line";
    EXPECT_FALSE(parts.body.empty());
    EXPECT_EQ(std::wstring::npos, parts.body.find(kHeadingBreak)) << "no empty line inside";
    if (!parts.body.empty()) {
      EXPECT_NE(L'\r', parts.body.front());
      EXPECT_NE(L'\n', parts.body.back());
    }
    result.push_back(std::move(parts));
  }
  return result;
}

TEST_F(HelpWindowTest, TextHasItsSectionsEachHeadingEmptyLineText) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  HWND text = TextBox(help);
  ASSERT_NE(nullptr, text);
  const LONG style = GetWindowLongW(text, GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & ES_READONLY) << "the help cannot be typed over";

  const std::vector<Section> sections = SectionsOf(test_support::WindowText(text));
  // The three sections the help always had, then what the plug-in does since.
  const wchar_t* headings[] = {L"Description",
                               L"Configuration",
                               L"Running",
                               L"Route extras",
                               L"Blocks of routes",
                               L"Test mode",
                               L"Keeping the routes with the project",
                               L"Route files",
                               L"tandrel-routes and CSV",
                               L"Language"};
  ASSERT_EQ(std::size(headings), sections.size());
  for (size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(headings[i], sections[i].heading);

  const std::wstring& description = sections[0].body;
  for (const wchar_t* statement :
       {L"copies the output value of chosen DMX channels onto other DMX channels",
        L"0 to 200 percent", L"above 255", L"-128 to 128", L"inverted",
        L"more than one other channel", L"two source channels cannot be sent to one target",
        L"cannot be made a target", L"recurse", L"brings the host down"}) {
    EXPECT_NE(std::wstring::npos, description.find(statement)) << statement;
  }
  // Scale, then offset, then invert, told in that order.
  const size_t scaled = description.find(L"scaled");
  const size_t offset = description.find(L"offset", scaled);
  const size_t inverted = description.find(L"inverted", offset);
  EXPECT_TRUE(scaled != std::wstring::npos && offset != std::wstring::npos &&
              inverted != std::wstring::npos);

  for (const wchar_t* statement : {L"must be configured before it can be used", L"loaded", L"saved",
                                   L"add button", L"delete button", L"double-click"}) {
    EXPECT_NE(std::wstring::npos, sections[1].body.find(statement)) << statement;
  }
  for (const wchar_t* statement : {L"tool window", L"switched on and off", L"\"activity\" lamp",
                                   L"flashes whenever the plug-in copies DMX channels"}) {
    EXPECT_NE(std::wstring::npos, sections[2].body.find(statement)) << statement;
  }
  // Where the language is set, as the plug-in reads it.
  for (const wchar_t* statement : {L"HKEY_CURRENT_USER\\Software\\tandrel", L"Language"}) {
    EXPECT_NE(std::wstring::npos, sections.back().body.find(statement)) << statement;
  }
}

// The German help keeps the same form and has a section for each of the
// English ones.
TEST(HelpTextTest, GermanHelpHasTheEnglishSectionsInTheSameForm) {
  const std::vector<Section> english = SectionsOf(win32::Wide(text::kHelpEnglish));
  const std::vector<Section> german = SectionsOf(win32::Wide(text::kHelpGerman));
  EXPECT_EQ(english.size(), german.size());
  EXPECT_EQ(L"Beschreibung", german.front().heading);
  EXPECT_NE(std::wstring::npos, german.back().body.find(L"HKEY_CURRENT_USER\\Software\\tandrel"));
}

TEST_F(HelpWindowTest, PicturesAreUnscaledUnclippedAndUncoveredInTheirPlaces) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  HWND icon = PictureBoxOfSize(help, kIconSize);
  HWND tool = PictureBoxOfSize(help, kToolSize);
  HWND editor = PictureBoxOfSize(help, kEditorSize);
  HWND conf = PictureBoxOfSize(help, kConfSize);
  HWND text = TextBox(help);
  HWND close = CloseButton(help);
  HWND title = test_support::FindChildByText(help, L"Tandrel DMX Channels");
  for (HWND control : {icon, tool, editor, conf, text, close, title}) ASSERT_NE(nullptr, control);
  int pictureBoxes = 0;
  for (HWND child : Children(help)) pictureBoxes += IsPictureBox(child);
  EXPECT_EQ(4, pictureBoxes);

  // Each box shows a bitmap of its own size, which it therefore draws 1:1.
  for (HWND box : {icon, tool, editor, conf}) {
    const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(box, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(nullptr, bitmap);
    BITMAP info{};
    ASSERT_NE(0, GetObjectW(bitmap, sizeof(info), &info));
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.right, info.bmWidth);
    EXPECT_EQ(client.bottom, std::abs(info.bmHeight));
  }

  // Inside the client area, and no two controls overlap.
  RECT area;
  GetClientRect(help, &area);
  const std::vector<HWND> children = Children(help);
  for (size_t i = 0; i < children.size(); ++i) {
    const RECT r = RectInParent(children[i]);
    SCOPED_TRACE(i);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom);
    for (size_t j = i + 1; j < children.size(); ++j) {
      const RECT other = RectInParent(children[j]);
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &r, &other)) << "controls " << i << " and " << j;
    }
  }

  // The arrangement: icon, title and "Close" along the top; the text box
  // over the editor's picture on the left; the configuration window's
  // picture over the tool window's on the right.
  const RECT iconAt = RectInParent(icon), titleAt = RectInParent(title),
             closeAt = RectInParent(close), textAt = RectInParent(text),
             editorAt = RectInParent(editor), confAt = RectInParent(conf),
             toolAt = RectInParent(tool);
  EXPECT_LE(iconAt.right, titleAt.left);
  EXPECT_LE(titleAt.right, closeAt.left);
  for (const RECT& top : {iconAt, titleAt, closeAt}) EXPECT_LE(top.bottom, textAt.top);
  EXPECT_GE(closeAt.left, confAt.left) << "Close sits at the top right";
  EXPECT_EQ(iconAt.left, textAt.left);
  EXPECT_EQ(textAt.left, editorAt.left);
  EXPECT_LE(textAt.bottom, editorAt.top);
  EXPECT_LE(std::max(textAt.right, editorAt.right), confAt.left);
  EXPECT_LT(confAt.top, textAt.bottom) << "beside the text box";
  EXPECT_LE(confAt.bottom, toolAt.top);
  EXPECT_LE(editorAt.right, toolAt.left);
}

TEST_F(HelpWindowTest, CaptureShowsEachJpegPixelForPixelInItsBox) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  const std::vector<Picture> jpegs = PluginJpegs();
  ASSERT_EQ(4u, jpegs.size());
  test_support::WindowCapture capture;
  ASSERT_EQ(S_OK, capture.Take(help));
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  for (const Picture& jpeg : jpegs) {
    SCOPED_TRACE(std::to_string(jpeg.width) + "x" + std::to_string(jpeg.height));
    HWND box = PictureBoxOfSize(help, {jpeg.width, jpeg.height});
    ASSERT_NE(nullptr, box) << "a box of the picture's size";
    RECT windowRect;
    GetWindowRect(help, &windowRect);
    POINT client{0, 0};
    ClientToScreen(box, &client);
    const int left = client.x - windowRect.left, top = client.y - windowRect.top;
    int differing = 0, notBackground = 0;
    for (int y = 0; y < jpeg.height; ++y) {
      for (int x = 0; x < jpeg.width; ++x) {
        const COLORREF shown = capture.Pixel(left + x, top + y);
        differing += !CloseColours(shown, jpeg.pixels[static_cast<size_t>(y) * jpeg.width + x]);
        notBackground += shown != background;
      }
    }
    EXPECT_EQ(0, differing) << "pixels unlike the picture's";
    EXPECT_GT(notBackground, jpeg.width * jpeg.height / 2) << "most of the box is picture";
  }
}

TEST_F(HelpWindowTest, CloseHidesAndHelpBringsBackTheWindowAsItWasLeft) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  HWND text = TextBox(help);
  ASSERT_NE(nullptr, text);
  // The user scrolls down a little.
  constexpr int kLinesDown = 4;
  for (int i = 0; i < kLinesDown; ++i) SendMessageW(text, WM_VSCROLL, SB_LINEDOWN, 0);
  const LRESULT firstLine = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_EQ(kLinesDown, firstLine);
  const std::wstring shown = test_support::WindowText(text);
  EXPECT_EQ(win32::Wide(text::kHelpEnglish), shown);

  ASSERT_TRUE(test_support::ClickButton(CloseButton(help)));
  EXPECT_FALSE(IsWindowVisible(help));
  EXPECT_TRUE(IsWindow(help));
  EXPECT_EQ(help, OpenHelp());
  EXPECT_TRUE(IsWindowVisible(help));
  EXPECT_EQ(shown, test_support::WindowText(text));
  EXPECT_EQ(firstLine, SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));

  // The title bar's close does the same.
  SendMessageW(help, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindowVisible(help));
  EXPECT_EQ(help, OpenHelp());
  EXPECT_EQ(shown, test_support::WindowText(text));
  EXPECT_EQ(firstLine, SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST_F(HelpWindowTest, TabGoesFromTheTextBoxToCloseAndBack) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  HWND text = TextBox(help);
  HWND close = CloseButton(help);
  std::vector<HWND> stops;
  for (HWND child : Children(help)) {
    if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
  }
  EXPECT_EQ((std::vector<HWND>{text, close}), stops) << "only these take the focus, in this order";
  EXPECT_EQ(close, GetNextDlgTabItem(help, text, FALSE));
  EXPECT_EQ(text, GetNextDlgTabItem(help, close, FALSE));
  EXPECT_EQ(close, GetNextDlgTabItem(help, text, TRUE));
}

}  // namespace
}  // namespace tandrel::testing
