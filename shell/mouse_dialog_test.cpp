// Loading the mouse options dialog and its double-click tester: the double-click interval in
// effect goes onto the referenced scroll bar, and a reference that names no scroll bar loads none.
// (Storing back the same bytes is checked on the resource set's MouseOptions.)
#include "shell/mouse_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/objects/memory_stream.h"
#include "framework/views/scroll_bar.h"
#include "platform/input_event.h"
#include "shell/register_shell.h"

namespace {

std::string Bytes(TMemoryStream& s) {
  std::string out(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(out.data(), out.size());
  return out;
}

// The dialog with (front to back) the tester, the scroll bar and the frame; the scroll bar's
// stored value is 8.
std::string StoredDialog() {
  TMouseOptionsDialog dialog(TRect(23, 5, 57, 17), "Mouse options");
  auto* bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(3, 4, 30, 5)));
  bar->Value = 8;
  dialog.Insert(std::make_unique<TDoubleClickTest>(TRect(3, 3, 30, 4), "Fast       Medium      Slow"));
  dialog.MouseScrollBar = bar;
  TMemoryStream s;
  s.Put(&dialog);
  EXPECT_EQ(s.Status, stOk);
  return Bytes(s);
}

std::unique_ptr<TObject> Load(const std::string& bytes) {
  TMemoryStream s;
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  return s.Get();
}

class MouseDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    saved_ = platform::DoubleDelay;
  }
  void TearDown() override { platform::DoubleDelay = saved_; }
  uint16_t saved_ = 0;
};

TEST_F(MouseDialog, LoadingShowsTheIntervalInEffectOnTheScrollBar) {
  const std::string bytes = StoredDialog();
  for (uint16_t delay : {1, 8, 20}) {
    SCOPED_TRACE(delay);
    platform::DoubleDelay = delay;
    std::unique_ptr<TObject> obj = Load(bytes);
    auto* dialog = dynamic_cast<TMouseOptionsDialog*>(obj.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->MouseScrollBar, nullptr);
    EXPECT_EQ(dialog->IndexOf(dialog->MouseScrollBar), 2);
    EXPECT_EQ(dialog->MouseScrollBar->Value, delay);
    EXPECT_EQ(dialog->OldDelay, delay);
    auto* tester = dynamic_cast<TDoubleClickTest*>(dialog->At(1));
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(tester->Text, "Fast       Medium      Slow");
    EXPECT_FALSE(tester->Clicked);
  }
}

TEST_F(MouseDialog, AReferenceToAnotherViewOrNoneLoadsNoScrollBar) {
  const std::string bytes = StoredDialog();
  auto withRef = [&bytes](uint8_t ref) {
    std::string damaged = bytes;
    damaged[damaged.size() - 2] = static_cast<char>(ref);
    return Load(damaged);
  };
  for (uint8_t ref : {0, 1, 3}) {
    SCOPED_TRACE(ref);
    std::unique_ptr<TObject> obj = withRef(ref);
    auto* dialog = dynamic_cast<TMouseOptionsDialog*>(obj.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MouseScrollBar, nullptr);
  }
  // Past the three subviews the reference is damage: a stream error.
  for (uint8_t ref : {4, 0xFF}) {
    SCOPED_TRACE(ref);
    EXPECT_EQ(withRef(ref), nullptr);
  }
}

}  // namespace
