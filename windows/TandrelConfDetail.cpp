// The route editor: layout, channel lists, and the add / modify / close buttons.
#include "windows/TandrelConfDetail.h"

#include <commctrl.h>

#include <string>

#include "mirror/Limits.h"
#include "mirror/RouteChecks.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteLabel.h"
#include "text/Message.h"
#include "win32/HResult.h"
#include "win32/WindowText.h"
#include "windows/DialogKeys.h"
#include "windows/NumberBox.h"
#include "windows/ShownText.h"
#include "windows/UserMessage.h"

namespace tandrel::ui {
namespace {

enum ControlId : int {
  kSourceId = 301,
  kTargetId,
  kScaleId,
  kAddWId,
  kCancelId,
  kOffsetId,
  kInvertId,
  kLabelId,
  kLowId,
  kHighId,
  kCurveId,
  kNameId,
  kCountId,
  kScaleBoxId,
  kOffsetBoxId
};
constexpr wchar_t kClassName[] = L"tandrel.TandrelConfDetail";
constexpr int kBoxHeight = 288;  // twips
// Digits a limit and the count take: the highest limit's, and those of the
// largest block, one route per channel.
constexpr int kLimitDigits = text::DecimalDigits(kHighestLimit);
constexpr int kCountDigits = text::DecimalDigits(kMaxChannels);
constexpr int kClientHeight = 3084;
// The sliders and their labels, which quote the ranges ("Scale 0-200%"). The
// German labels run longer than the sliders' left edge leaves them room for
// at every DPI, so in German the sliders start further right and end where
// they always end.
constexpr int kSliderLeft = 1560;
constexpr int kSliderWidth = 1332;
constexpr int kGermanSliderShift = 240;
constexpr int kSliderHeight = 252;
constexpr int kScaleTop = 1200;
constexpr int kOffsetTop = 1680;
// Right of each slider its number box, wide enough for "-128" and "200" at
// every DPI, centred on the slider's height.
constexpr int kNumberBoxLeft = kSliderLeft + kSliderWidth + 60;
constexpr int kNumberBoxWidth = 600;
constexpr int kNumberBoxRaise = (kBoxHeight - kSliderHeight) / 2;
// The route's extras sit in a second column right of the original controls
// and the number boxes.
constexpr int kColumnGap = 228;
constexpr int kExtrasLabelLeft = kNumberBoxLeft + kNumberBoxWidth + kColumnGap;
constexpr int kExtrasLabelWidth = 972;
constexpr int kExtrasLeft = kExtrasLabelLeft + kExtrasLabelWidth + 108;
constexpr int kExtrasWidth = 1800;
constexpr int kNumberWidth = 732;
constexpr int kRightMargin = 180;
constexpr int kClientWidth = kExtrasLeft + kExtrasWidth + kRightMargin;
constexpr int kDropDownHeight = 2400;  // the open list of a channel box, twips
constexpr int kScaleTick = 20;
constexpr int kOffsetTick = 32;
constexpr int kSliderPage = 5;
constexpr int kDefaultScale = kPercentBase;  // the value passes unchanged
// Bytes a channel list reserves per item for its text.
constexpr LPARAM kChannelTextBytes = 12;

void SetSlider(HWND slider, int low, int high, int position, int tick) {
  SendMessageW(slider, TBM_SETRANGEMIN, FALSE, low);
  SendMessageW(slider, TBM_SETRANGEMAX, FALSE, high);
  SendMessageW(slider, TBM_SETLINESIZE, 0, 1);
  SendMessageW(slider, TBM_SETPAGESIZE, 0, kSliderPage);
  SendMessageW(slider, TBM_SETTICFREQ, tick, 0);
  SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

void FillChannels(HWND list, int32_t count) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, CB_INITSTORAGE, static_cast<WPARAM>(count),
               static_cast<LPARAM>(count) * kChannelTextBytes);
  for (int32_t channel = kFirstChannel; channel < kFirstChannel + count; ++channel) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(DecimalText(channel))));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  if (count > 0) SendMessageW(list, CB_SETCURSEL, 0, 0);
}

}  // namespace

TandrelConfDetail::TandrelConfDetail(const FormFrame& frame, PluginState& state,
                                     RouteListPort& lists)
    : FormWindow(frame), state_(state), lists_(lists) {}

TandrelConfDetail::~TandrelConfDetail() { Destroy(); }

HRESULT TandrelConfDetail::Create() {
  return CreateForm(kClassName, ShownText(TextId::EditorCaption), kClientWidth, kClientHeight,
                    kFixedFormStyle);
}

HRESULT TandrelConfDetail::CreateControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  TANDREL_RETURN_IF_FAILED(RegisterNumberBoxClass(instance()));
  // Created in tab order; the labels, which take no focus, come last.
  source_ = AddControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1680, 240,
                       1092, kDropDownHeight, kSourceId);
  target_ = AddControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1680, 720,
                       1092, kDropDownHeight, kTargetId);
  const int sliderShift = text::LanguageInUse() == text::Language::German ? kGermanSliderShift : 0;
  scale_ = AddControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP,
                      kSliderLeft + sliderShift, kScaleTop, kSliderWidth - sliderShift,
                      kSliderHeight, kScaleId);
  // Each slider's number box follows it in tab order.
  HWND scaleBox =
      AddControl(kNumberBoxClass, L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kNumberBoxLeft,
                 kScaleTop - kNumberBoxRaise, kNumberBoxWidth, kBoxHeight, kScaleBoxId);
  addW_ = AddControl(L"BUTTON", ShownText(TextId::AddButton), BS_PUSHBUTTON | WS_TABSTOP, 1680,
                     2520, 972, 372, kAddWId);
  HWND cancel = AddControl(L"BUTTON", ShownText(TextId::CloseButton), BS_PUSHBUTTON | WS_TABSTOP,
                           480, 2520, 972, 372, kCancelId);
  offset_ = AddControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP,
                       kSliderLeft + sliderShift, kOffsetTop, kSliderWidth - sliderShift,
                       kSliderHeight, kOffsetId);
  HWND offsetBox =
      AddControl(kNumberBoxClass, L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kNumberBoxLeft,
                 kOffsetTop - kNumberBoxRaise, kNumberBoxWidth, kBoxHeight, kOffsetBoxId);
  invert_ = AddControl(L"BUTTON", L"", BS_AUTOCHECKBOX | BS_RIGHTBUTTON | WS_TABSTOP, 1680, 2040,
                       252, 252, kInvertId);
  // The extras follow in tab order, showing what a new route has.
  const EditorControls defaults;
  low_ =
      AddControl(L"EDIT", Wide(defaults.low), WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP,
                 kExtrasLeft, 240, kNumberWidth, kBoxHeight, kLowId);
  high_ =
      AddControl(L"EDIT", Wide(defaults.high), WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP,
                 kExtrasLeft, 720, kNumberWidth, kBoxHeight, kHighId);
  curve_ = AddControl(L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                      kExtrasLeft, 1200, kExtrasWidth, kDropDownHeight, kCurveId);
  name_ = AddControl(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kExtrasLeft, 1680,
                     kExtrasWidth, kBoxHeight, kNameId);
  count_ =
      AddControl(L"EDIT", Wide(defaults.count), WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP,
                 kExtrasLeft, 2040, kNumberWidth, kBoxHeight, kCountId);
  // The sliders' labels quote their ranges.
  const std::u16string scale =
      text::Format(TextId::ScaleLabel, {{u"low", kScaleMin}, {u"high", kScaleMax}});
  const std::u16string offset =
      text::Format(TextId::OffsetLabel, {{u"low", kOffsetMin}, {u"high", kOffsetMax}});
  const struct {
    const wchar_t* text;
    int top;
  } labels[] = {{ShownText(TextId::SourceLabel), 240},
                {ShownText(TextId::TargetLabel), 720},
                {Wide(scale), kScaleTop},
                {Wide(offset), kOffsetTop},
                {ShownText(TextId::InvertLabel), 2040}};
  for (const auto& label : labels) {
    if (!AddControl(L"STATIC", label.text, SS_RIGHT, 120, label.top, 1332, 252, kLabelId)) {
      return win32::LastErrorAsHResult();
    }
  }
  const struct {
    TextId text;
    int top;
  } extrasLabels[] = {{TextId::LowLabel, 240},
                      {TextId::HighLabel, 720},
                      {TextId::CurveLabel, 1200},
                      {TextId::NameLabel, 1680},
                      {TextId::CountLabel, 2040}};
  for (const auto& label : extrasLabels) {
    if (!AddControl(L"STATIC", ShownText(label.text), SS_RIGHT, kExtrasLabelLeft, label.top,
                    kExtrasLabelWidth, 252, kLabelId)) {
      return win32::LastErrorAsHResult();
    }
  }
  for (HWND control : {source_, target_, scale_, scaleBox, addW_, cancel, offset_, offsetBox,
                       invert_, low_, high_, curve_, name_, count_}) {
    if (!control) return win32::LastErrorAsHResult();
  }
  SendMessageW(low_, EM_LIMITTEXT, kLimitDigits, 0);
  SendMessageW(high_, EM_LIMITTEXT, kLimitDigits, 0);
  SendMessageW(name_, EM_LIMITTEXT, kMaxRouteNameLength * 2,
               0);  // a pair of surrogates is one character
  SendMessageW(count_, EM_LIMITTEXT, kCountDigits, 0);
  // The curves the box offers, as route files write them; a point table is
  // typed into it.
  for (const std::u16string_view choice : CurveNames()) {
    SendMessageW(curve_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice.data())));
  }
  SendMessageW(curve_, CB_SETCURSEL, 0, 0);
  SetDialogButtons({.enter = addW_, .escape = cancel});
  SetSlider(scale_, kScaleMin, kScaleMax, kDefaultScale, kScaleTick);
  SetSlider(offset_, kOffsetMin, kOffsetMax, 0, kOffsetTick);
  scaleBox_.Attach(scaleBox, scale_);
  offsetBox_.Attach(offsetBox, offset_);
  // Load: the channel lists, 1 up to the host's channel count.
  const int32_t channels = EditorChannelCount(state_.MaxChannels);
  FillChannels(source_, channels);
  FillChannels(target_, channels);
  FitTexts();
  return S_OK;
}

bool TandrelConfDetail::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_HSCROLL &&
      (reinterpret_cast<HWND>(lParam) == scale_ || reinterpret_cast<HWND>(lParam) == offset_)) {
    (reinterpret_cast<HWND>(lParam) == scale_ ? scaleBox_ : offsetBox_).FollowSlider();
    *result = 0;
    return true;
  }
  if (message != WM_COMMAND) return false;
  if (LOWORD(wParam) == kScaleBoxId || LOWORD(wParam) == kOffsetBoxId) {
    NumberBox& box = LOWORD(wParam) == kScaleBoxId ? scaleBox_ : offsetBox_;
    if (HIWORD(wParam) == EN_CHANGE) box.Typed();
    if (HIWORD(wParam) == EN_KILLFOCUS) box.Settle();
    return false;
  }
  if (HIWORD(wParam) != BN_CLICKED) return false;
  if (LOWORD(wParam) == kAddWId) {
    OnAddOrModify();
  } else if (LOWORD(wParam) == kCancelId) {
    OnClose();
  } else {
    return false;
  }
  *result = 0;
  return true;
}

bool TandrelConfDetail::HandleCommandKey(const MSG& message) {
  const EditCommand command = EditCommandOf(message);
  RouteList* conf = lists_.ExistingList();
  if (!conf) return false;
  if (command == EditCommand::Undo) {
    conf->UndoRoutes();
  } else if (command == EditCommand::Redo) {
    conf->RedoRoutes();
  } else {
    return false;  // Ctrl+A and the rest: the controls' own
  }
  return true;
}

void TandrelConfDetail::SetMode(EditorMode mode) {
  // A name belongs to one route: a new route started after a modification
  // does not take the modified route's name (the other fields it keeps, as
  // a starting point).
  if (mode == EditorMode::Add && mode_ == EditorMode::Modify) SetWindowTextW(name_, L"");
  mode_ = mode;
  SetWindowTextW(addW_,
                 ShownText(mode == EditorMode::Add ? TextId::AddButton : TextId::ModifyButton));
  FitTexts();
}

void TandrelConfDetail::ShowRoute(const RouteEntry& route) {
  const EditorControls controls = ControlsFor(route);
  SetWindowTextW(low_, Wide(controls.low));
  SetWindowTextW(high_, Wide(controls.high));
  SetWindowTextW(curve_, Wide(controls.curve));
  SetWindowTextW(name_, Wide(controls.name));
  SetWindowTextW(count_, Wide(controls.count));
  scaleBox_.Show(route.ScalePercent);
  offsetBox_.Show(route.Offset);
  SendMessageW(source_, CB_SETCURSEL, static_cast<WPARAM>(route.SourceChannel - kFirstChannel), 0);
  SendMessageW(target_, CB_SETCURSEL, static_cast<WPARAM>(route.TargetChannel - kFirstChannel), 0);
  SendMessageW(invert_, BM_SETCHECK, route.Invert ? BST_CHECKED : BST_UNCHECKED, 0);
}

EditorControls TandrelConfDetail::ReadControls() {
  return {static_cast<int32_t>(SendMessageW(source_, CB_GETCURSEL, 0, 0)),
          static_cast<int32_t>(SendMessageW(target_, CB_GETCURSEL, 0, 0)),
          scaleBox_.Value(),
          offsetBox_.Value(),
          SendMessageW(invert_, BM_GETCHECK, 0, 0) == BST_CHECKED,
          win32::WindowText(low_),
          win32::WindowText(high_),
          win32::WindowText(curve_),
          win32::WindowText(name_),
          win32::WindowText(count_)};
}

void TandrelConfDetail::ShowMany(const SharedFields& common, const std::vector<int32_t>& lines) {
  manyLines_ = lines;
  SetMode(EditorMode::Modify);
  for (HWND one : {source_, target_, name_, count_}) EnableWindow(one, FALSE);
  SendMessageW(source_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessageW(target_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(name_, L"");
  scaleBox_.Show(common.scale.value_or(kDefaultScale));
  offsetBox_.Show(common.offset.value_or(0));
  SendMessageW(invert_, BM_SETCHECK, common.invert.value_or(false) ? BST_CHECKED : BST_UNCHECKED,
               0);
  SetWindowTextW(low_, Wide(common.low.value_or(u"")));
  SetWindowTextW(high_, Wide(common.high.value_or(u"")));
  SetWindowTextW(curve_, Wide(common.curve.value_or(u"")));
  manyShown_ = ReadShared();
}

void TandrelConfDetail::ShowOne() {
  if (manyLines_.empty()) return;
  manyLines_.clear();
  for (HWND one : {source_, target_, name_, count_}) EnableWindow(one, TRUE);
  // The channels show a choice again, the first channel where none was.
  for (HWND channel : {source_, target_}) {
    if (SendMessageW(channel, CB_GETCURSEL, 0, 0) < 0) SendMessageW(channel, CB_SETCURSEL, 0, 0);
  }
}

SharedFields TandrelConfDetail::ReadShared() {
  const EditorControls now = ReadControls();
  return {now.scale, now.offset, now.invert, now.low, now.high, now.curve};
}

void TandrelConfDetail::OnModifyMany() {
  RouteList* conf = lists_.ExistingList();
  if (!conf) return;
  // Only what the user changed since the routes were shown.
  const SharedFields now = ReadShared();
  SharedFields change;
  if (now.scale != manyShown_.scale) change.scale = now.scale;
  if (now.offset != manyShown_.offset) change.offset = now.offset;
  if (now.invert != manyShown_.invert) change.invert = now.invert;
  if (now.low != manyShown_.low) change.low = now.low;
  if (now.high != manyShown_.high) change.high = now.high;
  if (now.curve != manyShown_.curve) change.curve = now.curve;
  const ManyRoutesPlan plan = PlanChangeMany(state_, conf->LineCount(), manyLines_, change);
  if (!plan.message.empty()) {
    ShowUserMessage(hwnd(), plan.message);
    return;
  }
  conf->StoreManyRoutes(plan);
  conf->update_werte();
  manyShown_ = now;  // applied: a second "Modify" changes nothing more
}

void TandrelConfDetail::OnAddOrModify() {
  if (!manyLines_.empty()) {
    OnModifyMany();
    return;
  }
  RouteList* conf = lists_.ExistingList();
  RouteTable* table = state_.routes();
  if (!conf || !table) return;  // only the configuration window opens the editor
  const StorePlan plan =
      PlanStore(*table, conf->LineCount(), state_.EditIndex, ReadControls(), state_.MaxChannels);
  for (const std::u16string& message : plan.messages) ShowUserMessage(hwnd(), message);
  conf->StoreRoutes(plan);
  // A name belongs to one route: the next route added starts without one.
  if (plan.action == StoreAction::Append) SetWindowTextW(name_, L"");
  conf->update_werte();
  if (!state_.RoutesConfigured) Hide();
}

void TandrelConfDetail::OnClose() {
  Hide();
  if (RouteList* conf = lists_.ExistingList()) conf->update_werte();
}

}  // namespace tandrel::ui
