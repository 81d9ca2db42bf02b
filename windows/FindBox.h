// FindBox: the configuration window's find box, a small window owned by it
// (in front of it, beside it when first shown) with a text field, "Find",
// "Close" and a line that says what was found. Enter finds: every line of
// the list that the text finds (a channel as source or target, else a part
// of a label or name, FindRoutes) is selected and the first shown; F3 moves
// the list's focus to the next of them, round again, the selection kept;
// Esc closes the box and gives the list the focus. Nothing found is said in
// the box, never in a message box. It takes its keys through the keyboard
// hook as the plug-in's other windows do.
#pragma once

#include <windows.h>

#include <string>

#include "windows/FormPorts.h"
#include "windows/FormWindow.h"

namespace tandrel::ui {

class FindBox final : public FormWindow {
 public:
  FindBox(const FormFrame& frame, FoundLines& lines);
  ~FindBox() override;
  // Makes the box, hidden, owned by the configuration window.
  HRESULT Create();

  // Shown (beside the configuration window at its first showing, where the
  // user put it after), active, the focus in the text field, its text
  // selected.
  void ShowWithTextSelected();
  // F3: the list's focus to the next line found; nothing typed yet: the box
  // is shown instead.
  void FindNext();

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool HandleCommandKey(const MSG& message) override;

  void OnFind();
  void OnClose();
  std::u16string TypedText() const;
  void Say(const std::u16string& text);

  FoundLines& lines_;
  HWND text_ = nullptr;
  HWND status_ = nullptr;
  bool placed_ = false;  // put beside the configuration window once
};

}  // namespace tandrel::ui
