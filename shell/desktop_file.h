// The desktop file: the user's settings from one run to the next, written by Save options and
// read by Retrieve options and once while the application is built.
//
// Name: the base name of the executable (its name part, however long) with ".DSK", in the
// current directory. A directory of that name counts as no file.
//
// Format (integers little-endian):
//   HistorySize uint16, HistoryUsed uint16, the history block (HistorySize bytes)
//                              the input history store in its own layout (history_store.h)
//   Palette        1 + n bytes the application palette as a length-prefixed string
//   DoubleDelay    uint16      the double-click interval in ticks
//   MouseReverse   uint8       1 when the left and right buttons are swapped
//   HideMouseOnKey uint8       the shell's option, 1 or 0
//   Lines          uint8       1 in 43/50-line mode, 0 in 25-line mode
//   Windows                    the desktop's views as stored objects, front-most first, without
//                              the background, ended by the type number 0
// A view is stored only when its own class is registered: one whose stored form reads back as
// another class (a program's dialog that keeps the plain dialog's type number) is left out.
//
// Saving never loses the previous file: the new one is written beside it under a name nobody can
// predict, created exclusively, synced, and only then renamed over the old one; on any failure it
// is removed and the old file stays as it was. A read-only desktop file, or one in a read-only
// directory, is never replaced (read-only as the owner's write bit says, even for root).
//
// Only a regular file is read (a pipe of that name cannot be opened). Reading is bounded: a field
// that cannot be read whole stops the reading, everything read before stays applied, and nothing
// after it is. A palette of another length than the application's is skipped; the fields after
// it still apply. A stored view larger than the longest line a view can draw (or holding one) is
// damage. A file asking for 43/50 lines on a terminal of fewer than 43 rows leaves 25 lines.
#pragma once

#include <string>

class TShellApp;
class TStream;

// The desktop file's name for the executable at exePath.
std::string DesktopFileName(const std::string& exePath);

// Writes the settings and the desktop's views.
void WriteDesktop(TStream& s, TShellApp& app);
// Reads the settings and the views back and applies them, once every window of the desktop has
// agreed to close; false (and nothing read or applied) when one refuses. Afterwards s is not Ok
// when the file was damaged.
bool ReadDesktop(TStream& s, TShellApp& app);

// Save options: writes fileName, creating it when it is not there yet; every failure (low memory
// included) is shown with message 26 and leaves the previous file as it was.
void SaveOptions(TShellApp& app, const std::string& fileName);
// Retrieve options: reads fileName when it exists, with messages 27 (damaged) and 28 (cannot be
// opened); then the whole screen is drawn again.
void RetrieveOptions(TShellApp& app, const std::string& fileName);
