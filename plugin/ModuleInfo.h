// The module description the plug-in hands the host: who it is, its tool
// window, and the one message it listens to.
#pragma once

#include "DMXCTypeLib.h"
#include "Version.h"

namespace tandrel::plugin {

// The plug-in's fixed identifier, in registry form.
inline constexpr wchar_t kPluginId[] = L"{452B4B1B-005A-4BCA-A1FE-029C63EA338A}";
inline constexpr wchar_t kModuleName[] = L"DMX Tandrel";
inline constexpr wchar_t kModuleFullName[] = TANDREL_MODULE_FULL_NAME;
inline constexpr wchar_t kAuthor[] = L"tandrel developers";
inline constexpr wchar_t kToolName[] = L"TandrelForm";
inline constexpr LONG kModuleKind = 2;

// Creates a fresh ModuleDescription (in-process or from the host's own
// process), sets its properties by name in the host's order (tool is the
// tool window's object) and adds message 15 to its Messages collection by
// name, without a key. *info is the interface the description gives for
// IModuleDescription. Any failure, a description that does not take what
// the plug-in sets or gives no such interface included, is returned and the
// description released; *info stays null.
HRESULT BuildModuleInfo(IDispatch* tool, IModuleDescription** info);

}  // namespace tandrel::plugin
