// TShellApp: the application frame of the program: the framework's application with the menu bar
// and the status line read from the user-interface resources (UiResFile). The menu bar takes the
// first line of the screen, the status line the last, whatever bounds they were stored with; the
// status line is given the Hints list, so it shows the hint of the highlighted menu item or the
// focused control. The resources must hold MenuBar, StatusLine and Hints
// (InterfaceResourcesPresent); a missing one leaves its part out.
#pragma once

#include <memory>

#include "framework/app/application.h"

class TShellApp : public TApplication {
 public:
  TShellApp();

  std::unique_ptr<TView> InitMenuBar(const TRect& extent) override;
  std::unique_ptr<TView> InitStatusLine(const TRect& extent) override;
};
