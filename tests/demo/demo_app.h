// TDemoApp: a small application built entirely in code, to show and test the framework end to
// end: a menu bar (File: New window, Exit; Window: Size/Move, Tile, Cascade, Next, Close), a
// status line with key bindings and hints, and two tileable windows with a list each.
//
// With crashItem the File menu also offers "Crash", which writes through a null pointer: the
// way tests reach the terminal's fatal-signal restore.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/app/application.h"

class TWindow;

enum : uint16_t { cmNewWindow = 100, cmCrash = 101 };

class TDemoApp : public TApplication {
 public:
  explicit TDemoApp(bool crashItem);

  std::unique_ptr<TView> InitMenuBar(const TRect& extent) override;
  std::unique_ptr<TView> InitStatusLine(const TRect& extent) override;
  void HandleEvent(TEvent& event) override;

  // A movable, resizable, tileable window titled title with a list of count lines
  // "<title> line <nn>".
  static std::unique_ptr<TWindow> NewListWindow(const TRect& bounds, const char* title,
                                                int16_t number, int count);

 private:
  bool crashItem_;
  int windowsMade_ = 0;
};
