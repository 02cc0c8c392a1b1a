// Stream type ids of the object layer and the registration of its stored classes.
//
// TCollection 50, TStringCollection 51, TStringList 52 (written by TStrListMaker too).
#pragma once

#include <cstdint>

enum : uint16_t {
  idCollection = 50,
  idStringCollection = 51,
  idStringList = 52,
};

// Registers TCollection, TStringCollection and TStringList; false when any of the ids was
// already taken.
bool RegisterObjects();
