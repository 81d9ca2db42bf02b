// Procedures shared by the plug-in's windows.
#pragma once

#include <windows.h>

namespace tandrel::ui {

// Detaches the trackbar's own position tooltip, so dragging its thumb shows
// no value (its hover text is a separate tool and stays).
void RemoveSliderTooltip(HWND slider);

}  // namespace tandrel::ui
