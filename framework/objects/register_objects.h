// RegisterObjects: registers the stored classes of the object layer with the stream registry:
// 50 TCollection, 51 TStringCollection, 52 TStringList (written by TStrListMaker too).
#pragma once

// False when another class holds one of the ids.
bool RegisterObjects();
