// The command numbers of the application shell: the System, File, Options and Window menus, the
// window list and the idle broadcast. The framework's own commands (event.h) and those of the
// change-directory dialog (chdir_dialog.h) keep their numbers; the printer editor adds its own.
// Only commands below 256 can be disabled.
#pragma once

#include <cstdint>

enum : uint16_t {
  cmAbout = 101,
  cmColors = 109,
  cmLines = 110,
  cmClearDesktop = 111,
  cmWindowList = 112,
  cmMouse = 113,
  cmSaveOptions = 119,
  cmRetrieveOptions = 120,
  cmHistory = 121,
  cmHeapView = 126,
  cmDeleteWindow = 20031,
  cmListWindow = 20032,
  // Broadcast to the application on every idle pass; gadget views refresh on it.
  cmIdleUpdate = 65535,
};
