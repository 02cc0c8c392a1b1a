// The application frame's menu bar and status line.
#include "shell/shell_app.h"

#include "framework/menus/menu_bar.h"
#include "shell/hint_status_line.h"
#include "shell/resource_access.h"

TShellApp::TShellApp() { InitViews(); }

std::unique_ptr<TView> TShellApp::InitMenuBar(const TRect& extent) {
  if (!UiResFile) return nullptr;
  std::unique_ptr<TMenuBar> bar = TakeAs<TMenuBar>(UiResFile->Get("MenuBar"));
  if (!bar) return nullptr;
  TRect r = extent;
  r.b.y = r.a.y + 1;
  bar->SetBounds(r);
  return bar;
}

std::unique_ptr<TView> TShellApp::InitStatusLine(const TRect& extent) {
  if (!UiResFile) return nullptr;
  std::unique_ptr<THintStatusLine> line = TakeAs<THintStatusLine>(UiResFile->Get("StatusLine"));
  if (!line) return nullptr;
  TRect r = extent;
  r.a.y = r.b.y - 1;
  line->SetBounds(r);
  line->Hints = TakeAs<TStringList>(UiResFile->Get("Hints"));
  return line;
}
