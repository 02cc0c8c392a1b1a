// Helpers for the tests of the resource set: the generated set opened as a resource file, the raw
// bytes of each stored object, and a one-line description of a loaded control that the tests
// compare with tables written from the dialogs' designs.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/resource_file.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "shell/mouse_dialog.h"
#include "shell/register_shell.h"

namespace restest {

inline std::string SetPath() { return VARNEX_RESOURCE_SET; }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::unique_ptr<TResourceFile> OpenSet(const std::string& path = SetPath()) {
  RegisterUiTypes();
  return std::make_unique<TResourceFile>(std::make_unique<TDosStream>(path, stOpenRead));
}

// The stored bytes of the object under key, type id included; empty when the key is missing.
inline std::string RawObject(const TResourceFile& set, const std::string& fileBytes,
                             std::string_view key) {
  for (int i = 0; i < set.Count(); ++i) {
    TResourceItem item = set.ItemAt(i);
    if (item.Key == key) return fileBytes.substr(set.BasePos() + item.Pos, item.Size);
  }
  return {};
}

inline uint16_t U16At(const std::string& bytes, size_t pos) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(pos)) |
                               static_cast<uint8_t>(bytes.at(pos + 1)) << 8);
}

inline std::vector<std::string> ClusterItems(const TCluster& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.Strings.Count(); ++i) items.push_back(*c.Strings.At(i));
  return items;
}

inline std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

inline std::string Box(const TView& v) {
  return std::to_string(v.Origin.x) + "," + std::to_string(v.Origin.y) + " " +
         std::to_string(v.Size.x) + "x" + std::to_string(v.Size.y);
}

// "button 31,14 9x2 "~C~lose" 11 help 0", "label 2,2 9x1 "~P~rinters" -> 10", ... with references
// given as 1-based places in the owner's subview list. Static texts leave their text out, and a
// list's scroll bar its values (the list sets them).
inline std::string Describe(const TGroup& owner, const TView& view) {
  const std::string box = Box(view);
  const std::string help = " help " + std::to_string(view.HelpCtx);
  if (dynamic_cast<const TFrame*>(&view)) return "frame " + box;
  if (auto* b = dynamic_cast<const TButton*>(&view)) {
    std::string d = "button " + box + " " + Quoted(b->Title) + " " + std::to_string(b->Command) +
                    help;
    if (b->Flags & bfDefault) d += " default";
    return d;
  }
  if (auto* i = dynamic_cast<const TInputLine*>(&view)) {
    return "input " + box + " max " + std::to_string(i->MaxLen) + help;
  }
  if (auto* l = dynamic_cast<const TLabel*>(&view)) {
    return "label " + box + " " + Quoted(l->Text) + " -> " + std::to_string(owner.IndexOf(l->Link));
  }
  if (auto* t = dynamic_cast<const TDoubleClickTest*>(&view)) {
    return "tester " + box + " " + Quoted(t->Text);
  }
  if (dynamic_cast<const TStaticText*>(&view)) return "text " + box;
  if (auto* s = dynamic_cast<const TScrollBar*>(&view)) {
    if (s->Size.x == 1) return "vscroll " + box;
    return "hscroll " + box + " " + std::to_string(s->Value) + " " + std::to_string(s->Min) +
           ".." + std::to_string(s->Max) + " step " + std::to_string(s->PgStep) + "/" +
           std::to_string(s->ArStep);
  }
  if (auto* l = dynamic_cast<const TListViewer*>(&view)) {
    return "list " + box + help + " scroll " + std::to_string(owner.IndexOf(l->VScrollBar));
  }
  if (auto* c = dynamic_cast<const TCheckBoxes*>(&view)) {
    std::string d = "checks " + box + help + " value " + std::to_string(c->Value);
    for (const std::string& s : ClusterItems(*c)) d += " " + Quoted(s);
    return d;
  }
  return "unknown " + box;
}

inline std::vector<std::string> DescribeControls(const TGroup& dialog) {
  std::vector<std::string> lines;
  for (const TView* v : dialog.Subviews()) lines.push_back(Describe(dialog, *v));
  return lines;
}

}  // namespace restest
