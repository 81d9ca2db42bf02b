// The screen's monitors and windows' boxes (see ScreenPlaces.h).
#include "windows/ScreenPlaces.h"

namespace tandrel::ui {
namespace {

layout::Box BoxOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    auto& list = *reinterpret_cast<std::vector<layout::Box>*>(areas);
    // The main monitor first, where the others are measured from.
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
      list.insert(list.begin(), BoxOf(info.rcWork));
    } else {
      list.push_back(BoxOf(info.rcWork));
    }
  }
  return TRUE;
}

layout::Box MainWorkArea() {
  RECT work{};
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return BoxOf(work);
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

layout::Box WindowBox(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return BoxOf(rect);
}

layout::Box WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
      monitor && GetMonitorInfoW(monitor, &info)) {
    return BoxOf(info.rcWork);
  }
  return MainWorkArea();
}

std::vector<layout::Box> WorkAreas() {
  std::vector<layout::Box> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  if (areas.empty()) areas.push_back(MainWorkArea());
  return areas;
}

void MoveTo(HWND window, const layout::Box& box) {
  SetWindowPos(window, nullptr, box.left, box.top, box.width, box.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

}  // namespace tandrel::ui
