// Registration of the object layer's stored classes.
#include "framework/objects/object_types.h"

#include "framework/objects/collection.h"
#include "framework/objects/stream_registry.h"
#include "framework/objects/string_collection.h"
#include "framework/objects/string_list.h"

// Registers the three stored classes through RegisterType and combines the results with &=, which
// does not short-circuit, so the later classes are still tried after one has failed.
bool RegisterObjects() {
  bool all = true;
  all &= RegisterType({idCollection, LoadObject<TCollection>, "TCollection"});
  all &= RegisterType({idStringCollection, LoadObject<TStringCollection>, "TStringCollection"});
  all &= RegisterType({idStringList, LoadObject<TStringList>, "TStringList"});
  return all;
}
