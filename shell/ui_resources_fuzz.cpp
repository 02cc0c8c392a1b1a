// Fuzz target: any bytes as the fields of a stored user-interface object. The first byte picks the
// stored type (plain dialog, colour dialog, mouse dialog, menu bar, hint status line, string list),
// the rest are read through the stream registry as that object; a loaded string list is asked for
// strings. Nothing may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dialogs/color_dialog.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/string_list.h"
#include "shell/hint_status_line.h"
#include "shell/mouse_dialog.h"
#include "shell/register_shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterUiTypes(), true);
  (void)registered;
  if (size == 0) return 0;
  static constexpr uint16_t kTypes[] = {idDialog,  idColorDialog,    idMouseOptionsDialog,
                                         idMenuBar, idHintStatusLine, idStringList};
  const uint16_t type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  TMemoryStream s;
  s.WriteU16(type);
  s.Write(data + 1, size - 1);
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  if (auto* list = dynamic_cast<TStringList*>(obj.get())) {
    for (uint16_t key : {0, 1, 4, 31, 10037, 10405, 65535}) list->Get(key);
  }
  return 0;
}
