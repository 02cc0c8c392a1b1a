// Status-line definitions: builders, the bounded reader and writer, lookup by help context.
#include "framework/menus/status_def.h"

#include "framework/objects/stream.h"

// Builds, loads, stores and searches lists of status definitions in which each node owns its
// successor and its items. LoadStatusDefs and StoreStatusDefs handle the same fields in the same
// order, each count ahead of its entries, so a change to one needs the same change to the other. A
// load that fails part way drops the nodes made so far.
std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->Next = std::move(next);
  item->Text = std::move(text);
  item->KeyCode = keyCode;
  item->Command = command;
  return item;
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->Next = std::move(next);
  def->Min = min;
  def->Max = max;
  def->Items = std::move(items);
  return def;
}

std::unique_ptr<TStatusDef> LoadStatusDefs(TStream& s) {
  int16_t defCount = s.ReadI16();
  if (!s.Ok()) return nullptr;
  // Checked before any node is made. The count is signed: FFFFh reads as -1 and 0100h as 256, and
  // both are refused.
  if (defCount < 0 || defCount > kMaxStatusDefs) {
    s.Error(stError, 0);
    return nullptr;
  }
  std::unique_ptr<TStatusDef> defs;
  // Points at the link that takes the next node, first the head and then the Next of the node just
  // added, so stored order is kept without walking the list.
  std::unique_ptr<TStatusDef>* defTail = &defs;
  for (int d = 0; d < defCount; ++d) {
    auto def = std::make_unique<TStatusDef>();
    def->Min = s.ReadU16();
    def->Max = s.ReadU16();
    int16_t itemCount = s.ReadI16();
    if (!s.Ok()) return nullptr;
    if (itemCount < 0 || itemCount > kMaxStatusItems) {
      s.Error(stError, 0);
      return nullptr;
    }
    std::unique_ptr<TStatusItem>* itemTail = &def->Items;
    for (int i = 0; i < itemCount; ++i) {
      auto item = std::make_unique<TStatusItem>();
      item->Text = s.ReadStr();
      item->KeyCode = s.ReadU16();
      item->Command = s.ReadU16();
      if (!s.Ok()) return nullptr;
      *itemTail = std::move(item);
      itemTail = &(*itemTail)->Next;
    }
    *defTail = std::move(def);
    defTail = &(*defTail)->Next;
  }
  return defs;
}

void StoreStatusDefs(TStream& s, const TStatusDef* defs) {
  int16_t defCount = 0;
  for (const TStatusDef* d = defs; d; d = d->Next.get()) ++defCount;
  s.WriteI16(defCount);
  for (const TStatusDef* d = defs; d; d = d->Next.get()) {
    s.WriteU16(d->Min);
    s.WriteU16(d->Max);
    int16_t itemCount = 0;
    for (const TStatusItem* i = d->Items.get(); i; i = i->Next.get()) ++itemCount;
    s.WriteI16(itemCount);
    for (const TStatusItem* i = d->Items.get(); i; i = i->Next.get()) {
      s.WriteStr(i->Text);
      s.WriteU16(i->KeyCode);
      s.WriteU16(i->Command);
    }
  }
}

const TStatusDef* FindStatusDef(const TStatusDef* defs, uint16_t helpCtx) {
  for (const TStatusDef* d = defs; d; d = d->Next.get()) {
    // Both ends belong to the range: Min 1 with Max 1 covers context 1 alone.
    if (helpCtx >= d->Min && helpCtx <= d->Max) return d;
  }
  return nullptr;
}
