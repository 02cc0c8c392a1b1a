// TApplication: the program with the desktop commands: cmTile and cmCascade arrange the desktop's
// windows, cmDosShell leaves the full screen for a shell ($SHELL, else /bin/sh), first printing
// DosShellGreeting on its own line, and comes back with everything redrawn (platform::RunShell).
#pragma once

#include <string>

#include "framework/app/program.h"

class TApplication : public TProgram {
 public:
  TApplication() = default;

  void HandleEvent(TEvent& event) override;
  // Suspends the terminal, runs the shell until it ends, resumes and redraws.
  virtual void DosShell();
  // The line printed before the shell starts; none here.
  virtual std::string DosShellGreeting();
  // The part of the desktop that Tile and Cascade use: the desktop's extent.
  virtual TRect GetTileRect();
  void Tile();
  void Cascade();
};
