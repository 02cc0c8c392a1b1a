// Registration of the object layer's stored classes.
#include "framework/objects/register_objects.h"

#include "framework/objects/collection.h"
#include "framework/objects/stream_registry.h"
#include "framework/objects/string_collection.h"
#include "framework/objects/string_list.h"

// Registers the three stored classes through RegisterType, chained with &&, so the first failure
// ends the call with false and the classes after it are not tried.
bool RegisterObjects() {
  return RegisterType({idCollection, LoadObject<TCollection>, "TCollection"}) &&
         RegisterType({idStringCollection, LoadObject<TStringCollection>, "TStringCollection"}) &&
         RegisterType({idStringList, LoadObject<TStringList>, "TStringList"});
}
