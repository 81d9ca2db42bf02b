// SingleForm<Derived>: a window kind of which the plug-in has at most one,
// created at its first use and kept (hidden, never destroyed by the plug-in)
// until the library lets it go.
#pragma once

#include <memory>

#include "FormWindow.h"
#include "HResult.h"

namespace tandrel::ui {

template <class Derived>
class SingleForm : public FormWindow {
 public:
  // The instance if it exists, else null; creates nothing.
  static Derived* Existing() { return Slot().get(); }
  static HWND ExistingWindow() {
    Derived* form = Existing();
    return form ? form->hwnd() : nullptr;
  }
  // Destroys the window and the instance.
  static void Close() { Slot().reset(); }

 protected:
  // The instance, created with its hidden window if there is none yet.
  static HRESULT Make(Derived*& form, const wchar_t* className, const wchar_t* caption,
                      int clientTwipsWidth, int clientTwipsHeight, DWORD style) {
    form = nullptr;
    if (!Slot()) {
      std::unique_ptr<Derived> created(new Derived());
      TANDREL_RETURN_IF_FAILED(
          created->CreateForm(className, caption, clientTwipsWidth, clientTwipsHeight, style));
      Slot() = std::move(created);
    }
    form = Slot().get();
    return S_OK;
  }

 private:
  static std::unique_ptr<Derived>& Slot() {
    static std::unique_ptr<Derived> instance;
    return instance;
  }
};

}  // namespace tandrel::ui
