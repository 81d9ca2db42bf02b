// The stand-in host program's steps.
#include "host/program/HostProgram.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "host/program/ContractPrinter.h"
#include "host/standin/Text.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "text/Texts.h"

namespace tandrel::host {

// The headless options' scripted user, what a person does at the plug-in's
// windows: test automation, not the host's behaviour.
using test_support::CheckState;
using test_support::ClickButton;
using test_support::FileDialogWatcher;
using test_support::MessageBoxWatcher;
using test_support::ProcessWindows;
using test_support::PumpMessages;
using test_support::RouteInput;
using test_support::SetChecked;
using test_support::Visibility;
using test_support::WindowCapture;
using test_support::WindowClass;
using test_support::WindowText;
using text::TextId;
namespace plugin_windows = test_support::plugin_windows;

namespace {

// How long the headless run lets the plug-in's windows settle.
constexpr DWORD kSettleMilliseconds = 300;

// The picture's file name: the window class without a namespace-like
// prefix ("tandrel.TandrelForm" -> "TandrelForm"), made safe for a path.
std::string FileNameFor(HWND window) {
  std::wstring name = WindowClass(window);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos && dot + 1 < name.size()) name.erase(0, dot + 1);
  for (wchar_t& c : name) {
    if (!iswalnum(c) && c != L'-' && c != L'_') c = L'_';
  }
  return Utf8(name.empty() ? L"window" : name);
}

}  // namespace

HostProgram::HostProgram(const Options& options) : options_(options) {
  host_.Services().SetMaxChannels(options_.maxChannels);
  host_.Services().SetProjectName(options_.projectName);
  host_.Services().SetProjectBase(options_.projectBase);
  if (options_.trace) host_.Log().SetLivePrint(stdout);
  // The plug-in's windows are found by their texts in the language it will
  // speak.
  text::UseLanguage(plugin_windows::PluginLanguageNow());
  // Headless, nobody could press a message box's button.
  if (options_.headless) boxes_ = std::make_unique<MessageBoxWatcher>();
}

HostProgram::~HostProgram() = default;

int HostProgram::Run() {
  bool ok = Start() && Describe() && ShowTool() && OpenProject() && EnterRoutes() &&
            SendReports() && SaveProject() && NewProject();
  // Without --headless a person uses the desk; --desk opens it headless too.
  if (ok && (!options_.headless || options_.desk)) ok = OpenDesk();
  ok = ok && TakePictures();
  if (ok && !options_.headless) RunDesk();
  // The desk goes first: closing it is what ends the plug-in.
  desk_.reset();
  PrintMessageBoxes();
  ok = Stop() && ok;
  PrintMessageBoxes();
  return ok ? 0 : 1;
}

bool HostProgram::Start() {
  std::printf("Plug-in: %s\n", Utf8(options_.progId).c_str());
  std::printf(
      "Host: ChannelMAXCHANNELS = %ld, Project.name = \"%s\", Project.BaseFilename = \"%s\"\n",
      host_.Services().MaxChannels(), Utf8(host_.Services().ProjectName()).c_str(),
      Utf8(host_.Services().ProjectBase()).c_str());
  HRESULT hr = host_.LoadPlugin(options_.progId.c_str());
  if (FAILED(hr)) {
    std::string hint;
    if (hr == REGDB_E_CLASSNOTREG || hr == CO_E_CLASSSTRING) {
      hint = options_.progId == Options().progId ? " - was tandrel.dll registered (regsvr32)?"
                                                 : " - was its DLL registered (regsvr32)?";
    } else if (hr == E_NOINTERFACE) {
      hint = " - the object is no IDMXCPlugin";
    }
    return Fail("cannot create " + Utf8(options_.progId) + ": " + HResultText(hr) + hint);
  }
  size_t mark = host_.Log().Size();
  bool accepted = false;
  hr = host_.Init(&accepted);
  if (FAILED(hr)) return Fail("Init failed", hr);
  std::printf("Init = %s\n", BoolText(accepted));
  PrintCallsSince(mark);
  if (!accepted) return Fail("the plug-in refused Init (returned False)");

  std::wstring name;
  hr = host_.PluginName(name);
  if (FAILED(hr)) return Fail("PluginName failed", hr);
  std::printf("PluginName = \"%s\"\n", Utf8(name).c_str());
  return true;
}

bool HostProgram::Describe() {
  win32::ComPtr<IModuleDescription> info;
  size_t mark = host_.Log().Size();
  HRESULT hr = host_.ModuleInfo(info);
  if (FAILED(hr)) {
    if (hr == REGDB_E_CLASSNOTREG || hr == CO_E_CLASSSTRING) {
      return Fail("ModuleInfo failed: " + HResultText(hr) +
                  " - is dmxchost.dll (DMXCTypeLib.ModuleDescription) registered?");
    }
    return Fail("ModuleInfo failed", hr);
  }
  PrintCallsSince(mark);
  hr = PrintModuleDescription(info.get(), stdout);
  if (FAILED(hr)) return Fail("the module description cannot be read", hr);

  mark = host_.Log().Size();
  bool enabled = false;
  hr = host_.Enable(&enabled);
  if (FAILED(hr)) return Fail("Enable failed", hr);
  std::printf("Enable = %s\n", BoolText(enabled));
  PrintCallsSince(mark);
  return true;
}

bool HostProgram::ShowTool() {
  win32::ComPtr<IDispatch> tool;
  if (FAILED(host_.Tool(tool))) {
    std::printf("Tool window: none\n");
    return true;
  }
  const size_t mark = host_.Log().Size();
  HRESULT hr = host_.ShowTool();
  if (FAILED(hr)) return Fail("Tool.Show failed", hr);
  PumpMessages(options_.headless ? kSettleMilliseconds : 50);
  bool visible = false;
  hr = host_.ToolVisible(visible);
  if (FAILED(hr)) return Fail("Tool.Visible failed", hr);
  hr = host_.ToolWindow(tool_);
  if (FAILED(hr)) return Fail("Tool.hWnd failed", hr);
  if (!IsWindow(tool_)) return Fail("Tool.hWnd is no window");
  std::printf("Tool window: Visible = %s, caption \"%s\", class %s, window %s\n", BoolText(visible),
              Utf8(WindowText(tool_)).c_str(), Utf8(WindowClass(tool_)).c_str(),
              BoolText(IsWindowVisible(tool_) != FALSE));
  PrintCallsSince(mark);
  if (!visible || !IsWindowVisible(tool_)) return Fail("the tool window is not visible after Show");
  return true;
}

bool HostProgram::EnterRoutes() {
  namespace windows = plugin_windows;
  if (options_.routes.empty() && options_.routeFile.empty() && !options_.showHelp &&
      !options_.keepWithProject) {
    return true;
  }
  size_t mark = host_.Log().Size();
  bool answer = false;
  HRESULT hr = host_.Configure(&answer);
  if (FAILED(hr)) return Fail("Configure failed", hr);
  std::printf("Configure = %s\n", BoolText(answer));
  PrintCallsSince(mark);
  PumpMessages(options_.headless ? kSettleMilliseconds : 50);
  if (!windows::Configuration()) return Fail("no configuration window after Configure");

  if (!options_.routeFile.empty()) {
    FileDialogWatcher dialogs;
    dialogs.Answer(options_.routeFile);
    if (!ClickButton(windows::ConfButton(TextId::LoadButton))) return Fail("cannot press Load");
    PrintMessageBoxes();
    for (const auto& dialog : dialogs.Dialogs()) {
      std::printf("Dialog \"%s\" in \"%s\": answered %s\n", Utf8(dialog.caption).c_str(),
                  Utf8(dialog.folder).c_str(), Utf8(options_.routeFile).c_str());
    }
    for (const std::wstring& line : windows::ListLines()) {
      std::printf("Route loaded: \"%s\"\n", Utf8(line).c_str());
    }
  }
  for (const RouteInput& route : options_.routes) {
    const size_t linesBefore = windows::ListLines().size();
    if (!windows::AddRoute(route)) return Fail("cannot drive the route editor");
    PrintMessageBoxes();
    const std::vector<std::wstring> lines = windows::ListLines();
    if (lines.size() > linesBefore) {
      std::printf("Route entered: \"%s\"\n", Utf8(lines.back()).c_str());
    } else {
      std::printf("Route %d -> %d refused\n", route.source, route.target);
    }
  }
  if (options_.keepWithProject) {
    HWND keep = windows::ConfButton(TextId::KeepWithProjectBox);
    if (!ClickButton(keep)) return Fail("cannot tick \"Keep with project\"");
    PrintMessageBoxes();
    std::printf("Keep with project: %s\n", CheckState(keep) == BST_CHECKED
                                               ? "ticked, the routes are kept with the project"
                                               : "stays off");
  }
  if (options_.showHelp && !ClickButton(windows::ConfButton(TextId::HelpButton))) {
    return Fail("cannot press Help");
  }
  PumpMessages(options_.headless ? kSettleMilliseconds : 50);
  // Pictures of the configuration windows while they are open.
  if (!TakePictures()) return false;

  if (!ClickButton(windows::ConfButton(TextId::OkButton))) return Fail("cannot press OK");
  PrintMessageBoxes();
  HWND box = windows::ToolSwitch(tool_);
  if (!IsWindowEnabled(box)) {
    std::printf("Mirroring stays off: there are no routes\n");
    return true;
  }
  if (!SetChecked(box, true)) return Fail("cannot tick the tool window's switch");
  std::printf("Mirroring switched on in the tool window\n");
  return true;
}

bool HostProgram::SendReports() {
  bool ok = true;
  for (const ChannelReport& report : options_.reports) {
    const size_t mark = host_.Log().Size();
    long answer = 0;
    const HRESULT hr = host_.Report(report.channel, report.value, &answer);
    if (SUCCEEDED(hr)) {
      std::printf("Report %ld = %ld: MessageHandle = %ld%s\n", report.channel, report.value, answer,
                  MirroredSince(mark).c_str());
    } else {
      std::printf("Report %ld = %ld: failed: %s\n", report.channel, report.value,
                  HResultText(hr).c_str());
    }
    PrintCallsSince(mark);
    PumpMessages(options_.headless ? kSettleMilliseconds / 3 : 10);
    if (FAILED(hr)) {
      ok = Fail("report " + std::to_string(report.channel) + " = " + std::to_string(report.value) +
                    " failed",
                hr);
    }
  }
  return ok;
}

bool HostProgram::SaveChangesFirst() {
  if (!project_.AskToSave()) return true;
  const bool save = project_.HasFile();
  std::printf("Host asks: %s -> %s\n", Utf8(project_.SaveQuestion()).c_str(), save ? "Yes" : "No");
  if (!save) return true;
  const HRESULT hr = project_.Save();
  return SUCCEEDED(hr) || Fail("saving the project failed", hr);
}

void HostProgram::PrintRoutesAndSwitch() {
  namespace windows = plugin_windows;
  const std::vector<std::wstring> lines = windows::ListLines();
  std::printf("Routes: %zu\n", lines.size());
  for (const std::wstring& line : lines) std::printf("  \"%s\"\n", Utf8(line).c_str());
  HWND box = windows::ToolSwitch(tool_);
  std::printf("Mirroring: %s\n", CheckState(box) == BST_CHECKED ? "on" : "off");
}

bool HostProgram::OpenProject() {
  if (options_.openProject.empty()) return true;
  if (!SaveChangesFirst()) return false;
  const size_t mark = host_.Log().Size();
  const HRESULT hr = project_.Open(options_.openProject);
  std::printf("Open project %s: %s\n", Utf8(options_.openProject).c_str(),
              SUCCEEDED(hr) ? "done" : ("failed: " + HResultText(hr)).c_str());
  PrintCallsSince(mark);
  if (FAILED(hr)) return Fail("cannot open the project", hr);
  PumpMessages(options_.headless ? kSettleMilliseconds / 3 : 10);
  PrintRoutesAndSwitch();
  return true;
}

bool HostProgram::SaveProject() {
  if (options_.saveProject.empty()) return true;
  bool ask = false;
  host_.AskToSaveProjectData(ask);
  const size_t mark = host_.Log().Size();
  const HRESULT hr = project_.SaveAs(options_.saveProject, HostProject::Folders::kMakeMissing);
  std::printf("Save project %s (the plug-in had changes: %s): %s\n",
              Utf8(options_.saveProject).c_str(), BoolText(ask),
              SUCCEEDED(hr) ? "done" : ("failed: " + HResultText(hr)).c_str());
  PrintCallsSince(mark);
  return SUCCEEDED(hr) || Fail("cannot save the project", hr);
}

bool HostProgram::NewProject() {
  if (!options_.newProject) return true;
  if (!SaveChangesFirst()) return false;
  const size_t mark = host_.Log().Size();
  const HRESULT hr = project_.New();
  std::printf("New project: %s\n", SUCCEEDED(hr) ? "done" : ("failed: " + HResultText(hr)).c_str());
  PrintCallsSince(mark);
  if (FAILED(hr)) return Fail("cannot start a new project", hr);
  PumpMessages(options_.headless ? kSettleMilliseconds / 3 : 10);
  PrintRoutesAndSwitch();
  return true;
}

bool HostProgram::TakePictures() {
  if (options_.picturesFolder.empty()) return true;
  if (!CreateDirectoryW(options_.picturesFolder.c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    return Fail("cannot create " + Utf8(options_.picturesFolder),
                HRESULT_FROM_WIN32(GetLastError()));
  }
  bool ok = true;
  std::vector<std::string> used;
  for (HWND window : ProcessWindows(Visibility::Visible)) {
    std::string name = FileNameFor(window);
    for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n) {
      name = FileNameFor(window) + "-" + std::to_string(n);
    }
    used.push_back(name);
    WindowCapture capture;
    HRESULT hr = capture.Take(window);
    if (FAILED(hr)) {
      ok = Fail("cannot capture window \"" + Utf8(WindowText(window)) + "\"", hr);
      continue;
    }
    const std::wstring base = options_.picturesFolder + L"\\" + Wide(name);
    hr = capture.SaveBmp(base + L".bmp");
    if (FAILED(hr)) {
      ok = Fail("cannot save " + Utf8(base) + ".bmp", hr);
      continue;
    }
    const HRESULT pngHr = capture.SavePng(base + L".png");
    std::printf("Picture: %s.bmp%s (%dx%d, \"%s\")\n", Utf8(base).c_str(),
                SUCCEEDED(pngHr) ? ", .png" : (", no PNG: " + HResultText(pngHr)).c_str(),
                capture.Width(), capture.Height(), Utf8(WindowText(window)).c_str());
  }
  return ok;
}

bool HostProgram::OpenDesk() {
  desk_ = std::make_unique<desk::DeskWindow>(host_);
  const HRESULT hr = desk_->Create();
  if (FAILED(hr)) return Fail("cannot open the desk window", hr);
  // Shows the last channel reported, so its mirrors are in view.
  if (!options_.reports.empty()) desk_->SelectChannel(options_.reports.back().channel);
  PumpMessages(options_.headless ? kSettleMilliseconds : 50);
  desk_->Refresh();
  std::printf("Desk: \"%s\", %ld channels\n",
              Utf8(std::wstring(desk::DeskWindow::kCaption)).c_str(),
              host_.Services().MaxChannels());
  return true;
}

void HostProgram::RunDesk() {
  std::printf("Running until the desk is closed.\n");
  std::fflush(stdout);
  desk_->RunLoop();
}

bool HostProgram::Stop() {
  if (!host_.Plugin()) return true;
  const size_t mark = host_.Log().Size();
  bool result = false;
  const HRESULT hr = host_.Term(&result);
  if (SUCCEEDED(hr)) std::printf("Term = %s\n", BoolText(result));
  PrintCallsSince(mark);
  host_.ReleasePlugin();
  return SUCCEEDED(hr) || Fail("Term failed", hr);
}

std::string HostProgram::MirroredSince(size_t mark) const {
  std::string mirrored;
  const auto& entries = host_.Log().Entries();
  const std::string call = "MyStream.SetChannel(";
  for (size_t i = mark; i < entries.size(); ++i) {
    const std::string& text = entries[i].text;
    if (text.rfind(call, 0) != 0) continue;
    const size_t comma = text.find(", ", call.size());
    const size_t end = text.find(", ", comma + 2);
    if (comma == std::string::npos || end == std::string::npos) continue;
    mirrored += (mirrored.empty() ? ", mirrored: " : ", ") + std::string("channel ") +
                text.substr(call.size(), comma - call.size()) + " = " +
                text.substr(comma + 2, end - comma - 2);
  }
  return mirrored;
}

void HostProgram::PrintCallsSince(size_t mark) const {
  if (options_.trace) return;  // already printed as they happened
  const auto& entries = host_.Log().Entries();
  for (size_t i = mark; i < entries.size(); ++i) {
    if (entries[i].depth < 1) continue;
    std::printf("%s\n", CallLog::Indented(entries[i]).c_str());
  }
}

void HostProgram::PrintMessageBoxes() {
  if (!boxes_) return;
  const auto& boxes = boxes_->Boxes();
  for (; boxesPrinted_ < boxes.size(); ++boxesPrinted_) {
    const MessageBoxWatcher::Box& box = boxes[boxesPrinted_];
    std::printf("Message box \"%s\": \"%s\" -> %s\n", Utf8(box.caption).c_str(),
                Utf8(box.text).c_str(), Utf8(box.pressed).c_str());
  }
}

bool HostProgram::Fail(const std::string& what, HRESULT hr) {
  return Fail(what + ": " + HResultText(hr));
}

bool HostProgram::Fail(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "standin-host: %s\n", what.c_str());
  std::fflush(stderr);
  return false;
}

}  // namespace tandrel::host
