// RegisterViews: registers the stored view types of this directory with the stream registry:
// 1 TView, 2 TFrame, 3 TScrollBar, 6 TGroup, 7 TWindow. Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterViews();
