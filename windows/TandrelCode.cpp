// Procedures shared by the plug-in's windows.
#include "windows/TandrelCode.h"

#include <commctrl.h>

namespace tandrel::ui {

void RemoveSliderTooltip(HWND slider) {
  if (slider) SendMessageA(slider, TBM_SETTOOLTIPS, 0, 0);
}

}  // namespace tandrel::ui
