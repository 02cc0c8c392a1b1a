// TApplication: tiling, cascading and the shell to the operating system.
#include "framework/app/application.h"

#include "framework/app/desktop.h"
#include "platform/shell.h"

void TApplication::HandleEvent(TEvent& event) {
  // The base class goes first; an event it has cleared is no longer evCommand and stops at the
  // next test.
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      break;
    case cmCascade:
      Cascade();
      break;
    case cmDosShell:
      DosShell();
      break;
    default:
      // Returning here skips ClearEvent, so a command not handled above stays available to the
      // caller.
      return;
  }
  ClearEvent(event);
}

TRect TApplication::GetTileRect() {
  return Desktop != nullptr ? Desktop->GetExtent() : TRect();
}

void TApplication::Tile() {
  if (Desktop != nullptr) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (Desktop != nullptr) Desktop->Cascade(GetTileRect());
}

void TApplication::DosShell() {
  if (terminal() == nullptr) return;
  platform::RunShell(terminal(), DosShellGreeting());
  // The shell has written over the screen, so every view must be painted again.
  Redraw();
}

std::string TApplication::DosShellGreeting() { return {}; }
