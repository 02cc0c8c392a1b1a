// The entry classes by stream type: new entries and the stored layouts.
#include "printers/entry_classes.h"

#include <array>

namespace {

// Expands the class list into one row per class, in list order; each Fields span views a static
// kFieldKinds array, so it stays valid.
template <class... Classes>
constexpr std::array<TEntryLayout, sizeof...(Classes)> LayoutsOf(TEntryClassList<Classes...>) {
  return {TEntryLayout{Classes::Type, Classes::ClassName, kFieldKinds<Classes>}...};
}

constexpr auto kEntryLayouts = LayoutsOf(TEntryClasses{});

}  // namespace

std::unique_ptr<TPrnEntry> NewEntry(uint16_t type) {
  std::unique_ptr<TPrnEntry> entry;
  // The loop has no early exit: each listed class is compared, and entry stays null when none
  // matches.
  TEntryClasses::ForEach([&](auto* c) {
    using Class = std::remove_pointer_t<decltype(c)>;
    if (type == Class::Type) entry = std::make_unique<Class>();
  });
  return entry;
}

// The result points into the constant table, so callers may keep it but must not free it.
const TEntryLayout* FindEntryLayout(uint16_t type) {
  for (const TEntryLayout& layout : kEntryLayouts) {
    if (layout.Type == type) return &layout;
  }
  return nullptr;
}
