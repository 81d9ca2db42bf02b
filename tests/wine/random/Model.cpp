// The model of the plug-in: plain rules, one function per action.
#include "tests/wine/random/Model.h"

#include <algorithm>
#include <set>
#include <utility>

#include "tests/wine/random/ModelExtras.h"
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kChannelChanged = 15;
constexpr int32_t kDmxTop = 255;
constexpr int64_t kPercent = 100;
constexpr int32_t kScaleLow = 0, kScaleHigh = 200;
constexpr int32_t kOffsetLow = -128, kOffsetHigh = 128;
constexpr int32_t kMostEditorChannels = 32767;

// Rounds n / 100 down (n may be negative).
int64_t FloorHundredth(int64_t n) {
  return n >= 0 ? n / kPercent : -((-n + kPercent - 1) / kPercent);
}

// Rounds n / 100 to the nearest whole number, halves to the even one.
int64_t RoundHundredth(int64_t n) {
  const int64_t low = FloorHundredth(n);
  const int64_t rest = n - low * kPercent;  // 0..99
  if (rest > kPercent / 2 || (rest == kPercent / 2 && low % 2 != 0)) return low + 1;
  return low;
}

int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kDmxTop)); }

std::string Call(int32_t channel, int32_t value) {
  return "MyStream.SetChannel(" + std::to_string(channel) + ", " + std::to_string(value) +
         ", True)";
}

}  // namespace

Model::Model(int32_t hostChannelCount, bool plant)
    : hostChannels(hostChannelCount),
      channels(static_cast<size_t>(hostChannelCount) + 1, 0),
      plant_(plant) {}

void Model::BeginStep() {
  boxes.clear();
  calls.clear();
  callFails = false;
}

int32_t Model::Channel(int32_t channel) const {
  return channel >= 1 && channel <= hostChannels ? channels[static_cast<size_t>(channel)] : 0;
}

// --- mirroring -------------------------------------------------------------

int32_t Model::MirrorValue(const ModelRoute& route, int32_t input) const {
  int32_t v = Clamp(FloorHundredth(int64_t{route.scale} * input) + route.offset);
  if (route.invert) v = kDmxTop - v;
  v = Shape(route, v);
  if (plant_ && v < kDmxTop) ++v;  // the planted fault
  return v;
}

int32_t Model::TestValue(const ModelRoute& route, int32_t dmx) {
  int32_t v = Clamp(RoundHundredth(int64_t{route.scale} * dmx + kPercent * route.offset));
  return Shape(route, route.invert ? kDmxTop - v : v);
}

// MyStream.UserInteraction, as the host logs it: the stream fetched first
// (a failing fetch is all the host logs), then the call.
bool Model::UserInteraction() {
  if (failing == FailingMember::MyStream) {
    calls.push_back("MyStream failed");
    return false;
  }
  calls.push_back("MyStream.UserInteraction()");
  if (failing != FailingMember::UserInteraction) return true;
  calls.push_back("MyStream.UserInteraction failed");
  return false;
}

// The host stores the value of a channel it has and reports it back from
// within the call, whose answer is then the report's; channels it does not
// have are ignored.
bool Model::SetChannel(int32_t channel, int32_t value, std::vector<int32_t>& chain) {
  if (failing == FailingMember::MyStream) {
    calls.push_back("MyStream failed");
    return false;
  }
  calls.push_back(Call(channel, value));
  if (failing == FailingMember::SetChannel) {
    calls.push_back("MyStream.SetChannel failed");
    return false;
  }
  if (channel < 1 || channel > hostChannels) return true;
  channels[static_cast<size_t>(channel)] = value;
  return !pluginActive || Mirror(channel, value, chain);
}

// One report reaching the plug-in while mirroring is on: the lamp, the
// host's UserInteraction, then every route from the channel in table order,
// each target's report nested; a channel already being mirrored further up
// follows no route (a loop goes round once). The first failing host call
// ends the report and every report it is nested in.
bool Model::Mirror(int32_t channel, int32_t value, std::vector<int32_t>& chain) {
  if (!toolMade) MakeTool();
  if (lamp != Lamp::Green && lamp != Lamp::Unknown) litFrom = -1;  // set when the step ends
  lamp = Lamp::Green;
  litThisStep = true;
  if (!UserInteraction()) return false;
  if (!tableMade || std::find(chain.begin(), chain.end(), channel) != chain.end()) return true;
  chain.push_back(channel);
  // No window changes the table while a report runs.
  bool ok = true;
  for (const ModelRoute& route : table) {
    if (route.source < 1 || route.source != channel) continue;
    if (!(ok = SetChannel(route.target, MirrorValue(route, value), chain))) break;
  }
  chain.pop_back();
  return ok;
}

void Model::Report(int32_t channel, int32_t value) {
  channels[static_cast<size_t>(channel)] = value;
  MessageHandle(kChannelChanged, channel, value);
}

void Model::MessageHandle(int32_t message, int32_t channel, int32_t value) {
  if (message != kChannelChanged || !pluginActive) return;
  std::vector<int32_t> chain;
  if (!Mirror(channel, value, chain)) callFails = true;
}

// --- the lamp ----------------------------------------------------------------

Lamp Model::ExpectedLamp(int64_t start, int64_t end) {
  if (litThisStep) {
    litThisStep = false;
    if (litFrom < 0) litFrom = start;  // first lit in this step: its timer starts now
    litTo = end;
  }
  // The timer cannot have ticked before a period after it was set.
  if (lamp == Lamp::Green && end >= litFrom + kLampPeriodMs) lamp = Lamp::Unknown;
  return lamp;
}

void Model::LoopRan(int64_t end) {
  if (litThisStep || (lamp != Lamp::Green && lamp != Lamp::Unknown)) return;
  // The timer was set by the time the last lighting step ended; a loop that
  // runs on well past its tick goes through it.
  constexpr int64_t kTimerSlackMs = 100;
  if (end >= litTo + kLampPeriodMs + kTimerSlackMs) lamp = Lamp::Dark;
}

// --- message boxes -------------------------------------------------------------

void Model::ArmBoxAction(BoxAction action, int32_t channel, int32_t value) {
  boxAction = action;
  boxChannel = channel;
  boxValue = value;
}

void Model::ShowBox(ExpectedBox box, BoxOwner owner) {
  boxes.push_back(std::move(box));
  const BoxAction action = std::exchange(boxAction, BoxAction::None);
  switch (action) {
    case BoxAction::None:
    case BoxAction::Count:
      return;
    case BoxAction::Report: {
      const bool failedBefore = std::exchange(callFails, false);
      if (boxChannel >= 1 && boxChannel <= hostChannels) Report(boxChannel, boxValue);
      boxReportFails = callFails;
      callFails = failedBefore;
      return;
    }
    case BoxAction::Switch:
      if (toolVisible) ClickSwitch();
      return;
    case BoxAction::Configure:
      Configure();
      return;
    case BoxAction::HideTool:
      HideTool();
      return;
    // A window a box is modal to takes no clicks.
    case BoxAction::EditorButton:
      if (editorVisible && owner != BoxOwner::Editor) PressEditorButton();
      return;
    case BoxAction::Minus:
      if (confVisible && owner != BoxOwner::Conf) PressMinus();
      return;
  }
}

// --- the host's calls ------------------------------------------------------

void Model::Init(int32_t newChannelCount) {
  hostChannels = newChannelCount;
  channels.resize(static_cast<size_t>(newChannelCount) + 1, 0);
}

void Model::MakeTool() {
  if (toolMade) return;
  toolMade = true;
  switchEnabled = false;
  switchChecked = false;
}

void Model::ModuleInfo() { MakeTool(); }

void Model::ShowTool() {
  MakeTool();
  toolVisible = true;
}

void Model::HideTool() {
  MakeTool();
  toolVisible = false;
}

void Model::MakeConfiguration() {
  if (confMade) return;
  confMade = true;
  tableMade = true;
  table.assign(1, ModelRoute{});
  testMode = false;
  routesConfigured = false;
  maxChannels = hostChannels;
  lines.clear();
  SelectOnly(kNoSelection);
  testBox = false;
  sliderPosition = kSliderBottom;
  lastSliderMove = kSliderBottom;
  ResetHistory();
}

void Model::Configure() {
  // The configuration window is made with the host's channel count.
  if (!confMade && failing == FailingMember::ChannelCount) {
    callFails = true;
    return;
  }
  MakeConfiguration();
  confVisible = true;
}

// --- the configuration window ---------------------------------------------

// The list is the master copy: line by line, the first record not yet taken
// that carries the line's text; the table keeps one record per line, empty
// ones at the end for lines that found none. An empty list says so and
// switches mirroring off.
void Model::Sync(bool sayNoRoutes, bool record) {
  if (lines.empty() && sayNoRoutes) ShowBox({Said(TextId::NoRoutes)}, BoxOwner::Conf);
  MakeTool();
  TakeSwitch();
  if (lines.empty()) {
    pluginActive = false;
    routesConfigured = false;
    table.assign(1, ModelRoute{});
    switchEnabled = false;
    switchChecked = false;
    if (record) RecordStep();
    return;
  }
  std::vector<ModelRoute> rebuilt(lines.size());
  std::vector<bool> taken(table.size(), false);
  size_t next = 0;
  for (const std::wstring& line : lines) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (!taken[i] && table[i].label == line) {
        taken[i] = true;
        rebuilt[next++] = table[i];
        break;
      }
    }
  }
  table = std::move(rebuilt);
  routesConfigured = true;
  switchEnabled = true;
  if (record) RecordStep();
}

void Model::ClickSwitch() {
  if (!switchEnabled) return;
  switchChecked = !switchChecked;
  pluginActive = switchChecked;
}

void Model::PressExit() { toolVisible = false; }

void Model::MakeEditor() {
  if (editorMade) return;
  editorMade = true;
  editorChannels = std::clamp(maxChannels, 0, kMostEditorChannels);
  const int32_t first = editorChannels > 0 ? 0 : -1;
  editor = EditorValues{};
  editor.sourceItem = first;
  editor.targetItem = first;
  editorCaption = Said(TextId::AddButton);
}

void Model::PressPlus() {
  MakeEditor();
  ShowOneRoute();
  // A name belongs to one route: "+" after a modification empties it.
  if (editorCaption == Said(TextId::ModifyButton)) editor.name.clear();
  editIndex = -1;
  editorCaption = Said(TextId::AddButton);
  editorVisible = true;
}

void Model::SetEditor(const EditorValues& values) { editor = values; }

std::wstring Model::WhyNotShown(const ModelRoute& route) const {
  const int32_t offered = std::clamp(maxChannels, 0, kMostEditorChannels);
  const struct {
    TextId outside;
    int32_t value;
  } ends[] = {{TextId::SourceChannelOutside, route.source},
              {TextId::TargetChannelOutside, route.target}};
  for (const auto& end : ends) {
    if (end.value >= 1 && end.value <= offered) continue;
    if (offered < 1)
      return Said(TextId::NotEditable, {{u"why", Reason(TextId::NoChannelsOffered)}});
    return Said(
        TextId::NotEditable,
        {{u"why", Reason(end.outside, {{u"value", end.value}, {u"low", 1}, {u"high", offered}})}});
  }
  if (route.scale < kScaleLow || route.scale > kScaleHigh) {
    return Said(
        TextId::NotEditable,
        {{u"why", Reason(TextId::ScaleOutsideSlider,
                         {{u"value", route.scale}, {u"low", kScaleLow}, {u"high", kScaleHigh}})}});
  }
  if (route.offset < kOffsetLow || route.offset > kOffsetHigh) {
    return Said(TextId::NotEditable,
                {{u"why", Reason(TextId::OffsetOutsideSlider, {{u"value", route.offset},
                                                               {u"low", kOffsetLow},
                                                               {u"high", kOffsetHigh}})}});
  }
  return {};
}

void Model::DoubleClick(int32_t selectedLine) {
  SelectOnly(selectedLine);
  OpenLine(selectedLine);
}

std::wstring Model::WhyNotOpened(int32_t line) const {
  if (!tableMade || line >= static_cast<int32_t>(table.size()))
    return Said(TextId::LineWithoutRoute);
  return WhyNotShown(table[static_cast<size_t>(line)]);
}

void Model::OpenLine(int32_t selectedLine) {
  MakeEditor();
  if (selectedLine < 0) {
    ShowOneRoute();
    editIndex = -1;
    editorVisible = true;
    return;
  }
  if (const std::wstring why = WhyNotOpened(selectedLine); !why.empty()) {
    ShowBox({why}, BoxOwner::Conf);
    return;
  }
  const ModelRoute& route = table[static_cast<size_t>(selectedLine)];
  ShowOneRoute();
  editorCaption = Said(TextId::ModifyButton);
  editor = EditorFor(route);
  editIndex = selectedLine;
  editorVisible = true;
}

std::wstring Model::EditorLabel(int32_t source, int32_t target, int32_t scale, int32_t offset,
                                bool invert) {
  std::wstring label = std::to_wstring(source) + L" --> (Ch" + std::to_wstring(target) + L" * " +
                       std::to_wstring(scale);
  label += offset < 0 ? L"%) - " + std::to_wstring(-int64_t{offset})
                      : L"%) + " + std::to_wstring(offset);
  if (invert) label += L" " + Said(TextId::InvertMark);
  return label;
}

// "Add" or "Modify": the editor's route is checked against every other
// record (a target that is a source, or already a target, is refused with
// one message per record), then stored; the list is synchronised whatever
// happened, and an empty list hides the editor. Its extras must read first;
// a count above 1 adds a block of routes, all or none.
void Model::PressEditorButton() {
  if (!editorMany.empty()) {
    PressModifyMany();
    return;
  }
  const auto count = static_cast<int32_t>(lines.size());
  const bool adding = editIndex < 0;
  bool refused = true;
  ModelRoute route;
  int32_t blockCount = 1;
  std::wstring message;
  std::vector<ModelRoute> block;
  // Every message is decided before the first is shown; the route is stored
  // after the last.
  std::vector<ExpectedBox> messages;
  if (editor.sourceItem < 0 || editor.targetItem < 0) {
    messages.push_back(
        {Said(TextId::NoChannelChosen, {{u"source", text::Text(TextId::SourceLabel)},
                                        {u"target", text::Text(TextId::TargetLabel)}})});
  } else if (!adding && (editIndex >= static_cast<int32_t>(table.size()) || editIndex >= count)) {
    messages.push_back({Said(TextId::EditedRouteGone)});
  } else if (adding && count >= kMaxLines) {
    messages.push_back({Said(TextId::ListFull)});
  } else if (!ReadEditorExtras(editor, route, blockCount, message)) {
    messages.push_back({message});
  } else {
    route.source = editor.sourceItem + 1;
    route.target = editor.targetItem + 1;
    route.scale = editor.scale;
    route.offset = editor.offset;
    route.invert = editor.invert;
    route.label = EditorLabel(route.source, route.target, route.scale, route.offset, route.invert) +
                  ExtrasText(route);
    if (blockCount > 1) {
      if (!PlanBlock(route, blockCount, block, message)) {
        messages.push_back({message});
        block.clear();  // refused whole
      }
    } else {
      refused = false;
      // A modification that keeps its target keeps the wiring it had: only a
      // new source that the target already leads to closes a loop.
      const bool keepsTarget =
          !adding && table[static_cast<size_t>(editIndex)].target == route.target;
      if (keepsTarget) {
        if (route.source != table[static_cast<size_t>(editIndex)].source &&
            Leads(route.target, route.source, editIndex)) {
          messages.push_back({Said(TextId::Recursion)});
          refused = true;
        }
      } else if (route.target == route.source) {
        messages.push_back({Said(TextId::Recursion)});
        refused = true;
      }
      for (size_t i = 0; i < table.size() && !keepsTarget; ++i) {
        if (!adding && static_cast<int32_t>(i) == editIndex) continue;
        if (table[i].source == route.target) {
          messages.push_back({Said(TextId::Recursion)});
          refused = true;
        }
        if (table[i].target == route.target) {
          messages.push_back({Said(TextId::TargetTaken)});
          refused = true;
        }
      }
    }
  }
  for (ExpectedBox& shown : messages) ShowBox(std::move(shown), BoxOwner::Editor);
  // A name is one route's: the name box is empty after routes are added.
  if (!block.empty()) editor.name.clear();
  for (const ModelRoute& added : block) {  // a block accepted whole
    lines.push_back(added.label);
    table.push_back(added);
  }
  if (!refused) {
    if (adding) {
      lines.push_back(route.label);
      table.push_back(route);
      editor.name.clear();
    } else {
      table[static_cast<size_t>(editIndex)] = route;
      lines[static_cast<size_t>(editIndex)] = route.label;
    }
  }
  Sync();
  if (!routesConfigured) editorVisible = false;
}

bool Model::Leads(int32_t from, int32_t to, int32_t leftOut) const {
  std::vector<int32_t> open{from};
  std::set<int32_t> seen{from};
  while (!open.empty()) {
    const int32_t channel = open.back();
    open.pop_back();
    if (channel == to) return true;
    for (size_t i = 0; i < table.size(); ++i) {
      const int32_t next = table[i].target;
      if (static_cast<int32_t>(i) != leftOut && table[i].source == channel && next >= 1 &&
          seen.insert(next).second) {
        open.push_back(next);
      }
    }
  }
  return false;
}

void Model::PressEditorClose() {
  editorVisible = false;
  Sync();
}

void Model::PressMinus() {
  std::vector<int32_t> gone;
  for (const int32_t line : selection) {
    if (line >= 0 && line < static_cast<int32_t>(lines.size())) gone.push_back(line);
  }
  // From the last line up, so that each position is still the line's own.
  for (auto line = gone.rbegin(); line != gone.rend(); ++line) {
    lines.erase(lines.begin() + *line);
    if (editIndex >= 0 && editIndex != kRouteGone) {
      if (editIndex == *line) {
        editIndex = kRouteGone;
      } else if (editIndex > *line) {
        --editIndex;
      }
    }
  }
  ShiftSelection(gone, {});
  if (gone.size() > 1) ++Outcomes()["removal of several lines"];
  Sync();
}

void Model::PressOk() {
  Sync();
  editorVisible = false;
  confVisible = false;
}

void Model::PressHelp() {
  helpMade = true;
  helpVisible = true;
}

void Model::PressHelpClose() { helpVisible = false; }

void Model::ClickTestBox() {
  testBox = !testBox;
  testMode = testBox;
}

// The test slider drives the selected route: its source gets the slider's
// DMX value, its target that value through the route, rounded to nearest.
void Model::MoveTestSlider(int32_t position) {
  sliderPosition = position;
  if (position == lastSliderMove) return;
  lastSliderMove = position;
  if (!testMode) return;
  const int32_t selected = Focused();
  if (selected < 0) {
    ShowBox({Said(TextId::NoItemSelected)}, BoxOwner::Conf);
    return;
  }
  Sync();
  if (selected >= static_cast<int32_t>(table.size())) return;
  const ModelRoute route = table[static_cast<size_t>(selected)];
  const int32_t dmx = kDmxTop - position;
  // A failing host call ends the step quietly.
  std::vector<int32_t> chain;
  if (!UserInteraction() || !SetChannel(route.source, dmx, chain)) return;
  SetChannel(route.target, TestValue(route, dmx), chain);
}

// Labels and names in the ANSI code page, or the whole file in UTF-8 after a
// byte order mark when one of them has a character the code page lacks; a
// route's extras after its sixth field, those at their default left out, and
// last on the first route, whether mirroring was on where that is kept.
std::string Model::RouteFileBytes(const std::vector<ModelRoute>& routes, bool mirroringOn) {
  const bool utf8 = !std::all_of(routes.begin(), routes.end(), [](const ModelRoute& route) {
    return AnsiHolds(route.label) && AnsiHolds(route.name);
  });
  const auto text = [utf8](const std::wstring& t) { return utf8 ? Utf8Bytes(t) : AnsiBytes(t); };
  std::string out = utf8 ? kByteOrderMark : "";
  out += std::to_string(static_cast<int64_t>(routes.size()) - 1) + "\r\n";
  bool first = true;
  for (const ModelRoute& route : routes) {
    out += std::to_string(route.source) + "," + std::to_string(route.scale) + "," +
           std::to_string(route.target) + "," + text(route.label) + "," +
           std::to_string(route.offset) + "," + (route.invert ? "True" : "False");
    if (route.low != 0) out += ",low=" + std::to_string(route.low);
    if (route.high != kDmxTop) out += ",high=" + std::to_string(route.high);
    if (route.curve.shape != CurveShape::Linear) out += ",curve=" + text(CurveText(route.curve));
    if (!route.name.empty()) out += ",name=" + text(route.name);
    if (first && mirroringOn) out += ",active=1";
    first = false;
    out += "\r\n";
  }
  return out;
}

std::string Model::SavedBytes() const { return RouteFileBytes(table, false); }

void Model::PressSave(bool cancelled, const std::wstring& path, bool writable, bool exists) {
  Sync();
  if (cancelled) return;
  if (exists)
    ShowBox({Said(TextId::ReplaceFileQuestion, {{u"path", Utf16(path)}})}, BoxOwner::Conf);
  if (!writable) {
    ShowBox(SaidAround(TextId::RoutesNotSaved, {{u"path", Utf16(path)}}), BoxOwner::Conf);
    return;
  }
  // Written before the box says so (what happens while it is up is not in the file).
  savedBytes = SavedBytes();
  savedTable = table;
  ShowBox({Said(TextId::SettingsSaved)}, BoxOwner::Conf);
}

void Model::PressLoad(FileOutcome outcome, const std::wstring& path,
                      const std::vector<ModelRoute>& routes, int32_t failedLine,
                      const std::wstring& reason) {
  switch (outcome) {
    case FileOutcome::Cancelled:
      return;
    case FileOutcome::Missing:
      ShowBox(SaidAround(TextId::RoutesNotLoadedFrom, {{u"path", Utf16(path)}}), BoxOwner::Conf);
      return;
    case FileOutcome::Bad:
      ShowBox({Said(TextId::RoutesNotLoadedAtLine,
                    {{u"line", failedLine}, {u"path", Utf16(path)}, {u"reason", Utf16(reason)}})},
              BoxOwner::Conf);
      return;
    case FileOutcome::Good:
      break;
  }
  TakeSwitch();
  lines.clear();
  for (const ModelRoute& route : routes) lines.push_back(route.label);
  table = routes;
  SelectOnly(kNoSelection);
  if (editIndex >= 0) editIndex = kRouteGone;
  RecordStep();
}

void Model::CloseFromTitleBar(int32_t window) {
  bool* visible[] = {&confVisible, &editorVisible, &helpVisible, &toolVisible};
  *visible[window] = false;
}

}  // namespace tandrel::random_ops
