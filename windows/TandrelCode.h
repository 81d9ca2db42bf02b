// Procedures shared by the plug-in's windows.
#pragma once

#include <windows.h>

namespace tandrel::ui {

// Detaches the trackbar's own position tooltip, so dragging its thumb shows
// no value (its hover text is a separate tool and stays).
void RemoveSliderTooltip(HWND slider);

// Closes every window of the plug-in, if the tool window is held by nothing
// outside the library and the caller runs on the windows' thread. Returns
// whether they are all gone (so the library may be unloaded).
bool CloseWindowsIfIdle();

}  // namespace tandrel::ui
