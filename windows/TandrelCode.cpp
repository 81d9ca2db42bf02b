// Procedures shared by the plug-in's windows.
#include "TandrelCode.h"

#include <commctrl.h>

#include "TandrelConf.h"
#include "TandrelConfDetail.h"
#include "TandrelForm.h"
#include "TandrelHelp.h"

namespace tandrel::ui {

void RemoveSliderTooltip(HWND slider) {
  if (slider) SendMessageA(slider, TBM_SETTOOLTIPS, 0, 0);
}

bool CloseWindowsIfIdle() {
  for (HWND window : {TandrelConf::ExistingWindow(), TandrelConfDetail::ExistingWindow(),
                      TandrelHelp::ExistingWindow()}) {
    if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  }
  if (!TandrelForm::CloseIfIdle()) return false;
  TandrelHelp::Close();
  TandrelConfDetail::Close();
  TandrelConf::Close();
  return true;
}

}  // namespace tandrel::ui
