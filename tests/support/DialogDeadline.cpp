// DialogDeadline: ends the process when a dialog stays open past its
// deadline, naming the step and the dialog.
#include "tests/support/DialogDeadline.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace tandrel::test_support {
namespace {

constexpr DWORD kLookMs = 500;
constexpr DWORD kEndWaitMs = 2000;
constexpr int kCaptionChars = 256;

std::mutex g_stepLock;
std::string g_step = "(before the first step)";

std::string CurrentStep() {
  std::lock_guard<std::mutex> lock(g_stepLock);
  return g_step;
}

bool IsDialogOfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return false;
  wchar_t name[16];
  return GetClassNameW(window, name, 16) > 0 && std::wstring(name) == L"#32770";
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
  if (IsDialogOfThisProcess(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> OpenDialogs() {
  std::vector<HWND> found;
  EnumWindows(&CollectDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
  }
  return bytes;
}

std::wstring CaptionOf(HWND window) {
  wchar_t caption[kCaptionChars] = {};
  InternalGetWindowText(window, caption, kCaptionChars);
  return caption;
}

DWORD SecondsFromEnvironment(DWORD fallback) {
  const char* text = std::getenv("TANDREL_DIALOG_DEADLINE");
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const unsigned long seconds = std::strtoul(text, &end, 10);
  return *end == '\0' && seconds > 0 && seconds < 86400 ? static_cast<DWORD>(seconds) : fallback;
}

}  // namespace

std::vector<std::wstring> OpenDialogCaptions() {
  std::vector<std::wstring> captions;
  for (HWND dialog : OpenDialogs()) captions.push_back(CaptionOf(dialog));
  return captions;
}

void SetStep(const std::string& step) {
  std::lock_guard<std::mutex> lock(g_stepLock);
  g_step = step;
}

DialogDeadline::DialogDeadline(DWORD defaultSeconds, Say say)
    : seconds_(SecondsFromEnvironment(defaultSeconds)), say_(std::move(say)) {
  thread_ = CreateThread(nullptr, 0, &DialogDeadline::Watch, this, 0, nullptr);
}

DialogDeadline::~DialogDeadline() {
  over_ = true;
  if (thread_) {
    WaitForSingleObject(thread_, kEndWaitMs);
    CloseHandle(thread_);
  }
}

DWORD WINAPI DialogDeadline::Watch(void* self) {
  auto* deadline = static_cast<DialogDeadline*>(self);
  std::map<HWND, ULONGLONG> firstSeen;
  while (!deadline->over_) {
    Sleep(kLookMs);
    const ULONGLONG now = GetTickCount64();
    std::map<HWND, ULONGLONG> seen;
    for (HWND dialog : OpenDialogs()) {
      const auto known = firstSeen.find(dialog);
      seen[dialog] = known == firstSeen.end() ? now : known->second;
    }
    firstSeen.swap(seen);
    for (const auto& [dialog, since] : firstSeen) {
      if (now - since < deadline->seconds_ * 1000ull) continue;
      const std::string message =
          CurrentStep() + ": the dialog \"" + Utf8(CaptionOf(dialog)) + "\" stayed open " +
          std::to_string(deadline->seconds_) + " s with nobody answering it (" +
          (IsWindowVisible(dialog) ? "shown" : "never shown") + "); the run ends here";
      if (deadline->say_) {
        deadline->say_(message);
      } else {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
      }
      std::fflush(stdout);
      TerminateProcess(GetCurrentProcess(), kDialogDeadlineExit);
    }
  }
  return 0;
}

}  // namespace tandrel::test_support
