// TandrelConf: the configuration window. Its list is the master copy of the
// routes; update_werte rebuilds the route table from it and decides whether
// mirroring can be switched on. From here the route editor is opened (plus
// button, double-click on a line), lines are removed (minus button), the
// routes are saved to and loaded from route files, the test slider drives the
// selected route in test mode, and the window is closed with "OK".
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "SingleForm.h"
#include "RouteEntry.h"

namespace tandrel::ui {

class TandrelConf final : public SingleForm<TandrelConf> {
 public:
  // The single instance; its creation resets the route table to one empty
  // route, clears the test and configured flags and reads the host's channel
  // count. Fails (creating nothing) when the host cannot be read.
  static HRESULT Instance(TandrelConf*& conf);

  // Rebuilds the route table from the list and sets the switch and flags;
  // with an empty list, says so, switches mirroring off and empties the table.
  void update_werte();

  // The list, as the route editor uses it.
  int LineCount() const;
  std::vector<std::u16string> Lines() const;
  void AppendLine(const std::u16string& text);
  void ReplaceLine(int index, const std::u16string& text);

  ~TandrelConf() override;

 private:
  friend class SingleForm<TandrelConf>;
  TandrelConf() = default;
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnOk();
  void OnSave();
  void OnLoad();
  void OnHelp();
  void OnTestSliderMoved();
  void FillList(const std::vector<RouteEntry>& routes);

  HWND liste_ = nullptr;
  LRESULT testPosition_ = 0;  // the test slider's last position
  HWND testSlider_ = nullptr;
  HWND testButton_ = nullptr;
  HFONT titleFont_ = nullptr;
  HICON plusIcon_ = nullptr;
  HICON minusIcon_ = nullptr;
};

}  // namespace tandrel::ui
