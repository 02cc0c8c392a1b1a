// The handler of cmColors: the colour dialog stored under ColorDialog edits the application
// palette. After OK the edited palette is the application's and the whole screen is drawn again
// in it; after Cancel (Esc, the close box) nothing changes.
#pragma once

class TProgram;

void ShowColorDialog(TProgram& app);
