// TShellDialog: the base of every dialog of the program, built from a dialog stored in the
// user-interface resources (UiResFile) under its key.
//
// Load<T>(key) takes the object stored under key, which must be exactly a plain stored dialog
// (stream type 10, class TDialog; a stored descendant such as the mouse options dialog does not
// do), measures its stored form, copies its fields through a memory stream of that size and
// reads them back into a new T, so the dialog has the class T with exactly the stored bounds,
// state, options, help context, frame, title, palette, window flags, controls (in stored order)
// and current control. A key that is missing, differs in letter case or holds something else
// shows the error box "Resource not found: %s." with the key; a memory stream that cannot be
// made, or fields that do not read back, fail without a message. A failed load yields nothing.
// LoadFitted also refuses, with the same box, a design that lacks what the code needs of it.
//
// The help context is the dialog's own plus that of its current control (a 16-bit sum), so
// every control can have its own hint: the About box stores 10000 and its OK button 105, which
// gives 10105. While the dialog is dragged the framework's rule holds. FirstShown runs once in
// the dialog's life, when it is first made visible (inserted into the desktop to run).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/dialogs/dialog.h"
#include "framework/objects/memory_stream.h"

class TShellDialog : public TDialog {
 public:
  // Reads the stored fields of a plain dialog (a stream from StoredFields).
  explicit TShellDialog(TStream& fields);

  // The fields of the plain dialog stored under key, in a memory stream at position 0; nullptr
  // when there is none (after the error box for a missing key or another kind of object).
  static std::unique_ptr<TMemoryStream> StoredFields(std::string_view key);

  // A T (built as T(fields, args...)) from the dialog stored under key; nullptr when the
  // dialog cannot be loaded.
  template <class T = TShellDialog, class... Args>
  static std::unique_ptr<T> Load(std::string_view key, Args&&... args) {
    std::unique_ptr<TMemoryStream> fields = StoredFields(key);
    if (!fields) return nullptr;
    auto dialog = std::make_unique<T>(*fields, std::forward<Args>(args)...);
    if (!fields->Ok()) return nullptr;
    return dialog;
  }

  // Load, then fit(*dialog): the controls that code puts in and the data size it relies on. A
  // stored design that does not fit (a control missing, a record size that differs) cannot be
  // used either: it shows "Resource not found: %s." with the key, as a missing one does, and
  // yields nothing.
  template <class T, class Fit, class... Args>
  static std::unique_ptr<T> LoadFitted(std::string_view key, Fit fit, Args&&... args) {
    std::unique_ptr<T> dialog = Load<T>(key, std::forward<Args>(args)...);
    if (dialog && !fit(*dialog)) {
      NotFound(key);
      return nullptr;
    }
    return dialog;
  }

  bool Shown = false;  // FirstShown has run

  uint16_t GetHelpCtx() override;
  void SetState(uint16_t aState, bool enable) override;
  // Runs once, when the dialog is first shown; nothing here.
  virtual void FirstShown() {}
  // Gives view (one of the dialog's controls) the focus. When it has the focus already it loses
  // it to a neighbour and gets it back, so whatever it does on gaining the focus runs again.
  void FocusControl(TView* view);

 private:
  // The error box "Resource not found: %s." with key, when there is a desktop to show it.
  static void NotFound(std::string_view key);
};
