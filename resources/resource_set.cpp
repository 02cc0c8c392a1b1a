// Building the menu bar, the status line, the string lists and the colour dialog from their
// tables, and writing the whole set.
#include "resources/resource_set.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/dialogs/color_dialog.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/resource_file.h"
#include "framework/objects/string_list.h"
#include "resources/color_layout.h"
#include "editor/printer_designs.h"
#include "resources/dialog_builder.h"
#include "resources/header_fields.h"
#include "resources/menu_layout.h"
#include "resources/texts.h"
#include "shell/hint_status_line.h"
#include "shell/shell_designs.h"

namespace {

// Turns the layout tables into objects and writes them to a resource file. Objects pairs each key
// with a function that builds its object, and WriteResourceSet calls these one at a time in key
// order, so each object is freed before the next is built. The linked lists are made by keeping a
// pointer to the empty owning slot at the end. SetHeader runs after construction, because it
// replaces the header fields the constructors set.
std::unique_ptr<TMenu> BuildMenu() {
  auto bar = std::make_unique<TMenu>();
  std::unique_ptr<TMenuItem>* barTail = &bar->Items;
  // Null until the first submenu row; an item or line before it has nowhere to go and is dropped.
  std::unique_ptr<TMenuItem>* tail = nullptr;
  for (const MenuRow& row : MenuBarRows()) {
    auto item = std::make_unique<TMenuItem>();
    item->Name = row.Name;
    item->Command = row.Command;
    item->Disabled = row.Disabled;
    item->KeyCode = row.KeyCode;
    item->HelpCtx = row.HelpCtx;
    item->Param = row.Param;
    if (row.Kind == MenuRowKind::SubMenu) {
      item->SubMenu = std::make_unique<TMenu>();
      tail = &item->SubMenu->Items;
      *barTail = std::move(item);
      // Steps on through the slot just filled, as item itself is null after the move.
      barTail = &(*barTail)->Next;
    } else if (tail) {
      *tail = std::move(item);
      tail = &(*tail)->Next;
    }
  }
  bar->Default = bar->Items.get();
  // Only submenu rows reach the bar's own list, so SubMenu is set on each entry. Default does not
  // own the item it points to.
  for (TMenuItem* p = bar->Items.get(); p; p = p->Next.get()) {
    p->SubMenu->Default = p->SubMenu->Items.get();
  }
  return bar;
}

std::unique_ptr<TView> BuildMenuBar() {
  auto bar = std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), BuildMenu());
  SetHeader(*bar, kMenuBarHeader, 0);
  return bar;
}

std::unique_ptr<TView> BuildStatusLine() {
  std::unique_ptr<TStatusDef> defs;
  std::unique_ptr<TStatusDef>* defTail = &defs;
  for (const StatusDefRow& row : StatusLineRows()) {
    auto def = std::make_unique<TStatusDef>();
    def->Min = row.Min;
    def->Max = row.Max;
    std::unique_ptr<TStatusItem>* keyTail = &def->Items;
    for (const StatusKeyRow& key : row.Keys) {
      *keyTail = NewStatusKey(std::string(key.Text), key.KeyCode, key.Command);
      keyTail = &(*keyTail)->Next;
    }
    *defTail = std::move(def);
    defTail = &(*defTail)->Next;
  }
  // Row 24 is the last line of a 25-line screen.
  auto line = std::make_unique<THintStatusLine>(TRect(0, 24, 80, 25), std::move(defs));
  SetHeader(*line, kStatusLineHeader, 0);
  return line;
}

std::unique_ptr<TObject> BuildStringList(const std::vector<KeyedText>& texts) {
  auto list = std::make_unique<TStrListMaker>();
  for (const KeyedText& t : texts) {
    // A refused text gives a null result, which WriteResourceSet reports under the list's key.
    if (!list->Put(t.Key, t.Text)) return nullptr;
  }
  return list;
}

std::unique_ptr<TObject> BuildHistory() {
  auto list = std::make_unique<TStrListMaker>();
  // Keys run from 1 in row order, so moving a row changes its key.
  uint16_t key = 1;
  for (const std::string& row : HistoryRows()) {
    if (!list->Put(key++, row)) return nullptr;
  }
  return list;
}

// The framework's colour dialog with the program's groups, its working palette stored empty,
// kept in the first layout version like every other dialog of the set.
std::unique_ptr<TObject> BuildColorDialog() {
  auto dialog = std::make_unique<TColorDialog>("", ColorGroups());
  SetHeader(*dialog, kDialogHeader, 0);
  // Has to follow SetHeader, which assigns Options as a whole: 0043h becomes 0343h.
  dialog->Options |= kCenteredOptions;
  dialog->Flags = wfMove | wfClose;
  dialog->Number = wnNoNumber;
  dialog->Palette = dpBlueDialog;
  for (TView* v : dialog->Subviews()) {
    v->DragMode = kStoredDragMode;
    v->HelpCtx = 0;
    // Clears the version bits the constructors may have set, so that each control is written in
    // the first layout.
    v->Options &= ~ofVersion;
  }
  return dialog;
}

using Builder = std::function<std::unique_ptr<TObject>()>;

std::vector<std::pair<std::string, Builder>> Objects() {
  std::vector<std::pair<std::string, Builder>> objects = {
      {"ColorDialog", BuildColorDialog},
      {"Hints", [] { return BuildStringList(HintTexts()); }},
      {"History", BuildHistory},
      {"MenuBar", BuildMenuBar},
      {"StatusLine", BuildStatusLine},
      {"StringTable", [] { return BuildStringList(MessageTexts()); }},
  };
  for (const std::vector<DialogLayout>& designs : {ShellDialogDesigns(), PrinterDialogDesigns()}) {
    for (const DialogLayout& design : designs) {
      // Captures the design by value. The vectors looped over are temporary copies that are gone
      // when the builder is called.
      objects.emplace_back(std::string(design.Key), [design] { return BuildDialog(design); });
    }
  }
  // std::string compares by byte, upper case before lower case, which is the order the index is
  // expected in.
  std::sort(objects.begin(), objects.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return objects;
}

}  // namespace

bool WriteResourceSet(std::unique_ptr<TStream> out, std::string& failed) {
  TResourceFile set(std::move(out));
  for (const auto& [key, build] : Objects()) {
    std::unique_ptr<TObject> obj = build();
    // Stops at the first failure; objects already written stay in the stream, and the caller
    // discards the partial output.
    if (!obj || !set.Put(obj.get(), key)) {
      failed = key;
      return false;
    }
  }
  // Set before Flush so that the name is ready if it fails. After success failed also holds this
  // text, so only the return value tells the outcome.
  failed = "the index";
  return set.Flush();
}
