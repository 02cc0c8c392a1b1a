// The hint status line's loading, storing and hint lookup.
#include "shell/hint_status_line.h"

#include "framework/objects/stream.h"
#include "framework/objects/stream_registry.h"

THintStatusLine::THintStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TStatusLine(bounds, std::move(defs)) {}

// The base reads its part first and Hints follows, the same order in which Store writes them;
// changing one side alone would break loading.
THintStatusLine::THintStatusLine(TStream& s) : TStatusLine(s), Hints(GetAs<TStringList>(s)) {}

void THintStatusLine::Store(TStream& s) const {
  TStatusLine::Store(s);
  // Without a list this puts a null pointer, which is stored as the id 0.
  s.Put(Hints.get());
}

std::string THintStatusLine::Hint(uint16_t helpCtx) {
  return Hints ? Hints->Get(helpCtx) : std::string();
}

bool RegisterHintStatusLine() {
  return RegisterType({idHintStatusLine, &LoadObject<THintStatusLine>, "THintStatusLine"});
}
