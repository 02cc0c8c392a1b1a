// Replacing a stored control by one made in code, found by its help context.
#include "shell/replace_by_help_ctx.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/scroll_bar.h"

namespace {

template <class T>
bool IsExactly(const TView& v) {
  // Compares the dynamic type, so a derived class does not count: a TListBox is not exactly a
  // TListViewer and cannot itself be replaced.
  return typeid(v) == typeid(T);
}

// Whether newView can take over the state of a control of old's class; false for a class that
// is not replaceable.
bool CanReplace(const TView& old, TView& newView) {
  if (IsExactly<TListViewer>(old)) return dynamic_cast<TListViewer*>(&newView) != nullptr;
  if (IsExactly<TButton>(old)) return dynamic_cast<TButton*>(&newView) != nullptr;
  if (IsExactly<TRadioButtons>(old) || IsExactly<TCheckBoxes>(old)) {
    return dynamic_cast<TCluster*>(&newView) != nullptr;
  }
  if (IsExactly<TInputLine>(old)) return dynamic_cast<TInputLine*>(&newView) != nullptr;
  // Any view may take the place of a static text, as no state beyond the common part is handed
  // over; a class not named here gives false.
  return IsExactly<TStaticText>(old);
}

void TakeScrollBar(TScrollBar* bar, int max, int pgStep) {
  if (bar == nullptr) return;
  // Set in place: a list without items leaves the maximum at -1 until it gets its list.
  bar->Value = 0;
  bar->Min = 0;
  bar->Max = max;
  bar->PgStep = pgStep;
  bar->ArStep = 1;
  bar->DrawView();
}

void TakeListViewerState(TListViewer& old, TListViewer& n) {
  n.HScrollBar = old.HScrollBar;
  n.VScrollBar = old.VScrollBar;
  // The page step uses n's height, so n must already have its final bounds. With 3 items in 6 rows
  // the vertical bar gets maximum 2 and page step 5.
  TakeScrollBar(n.HScrollBar, n.Range - 1, 1);
  TakeScrollBar(n.VScrollBar, n.Range - 1, n.Size.y - 1);
  n.Options = old.Options;
  n.NumCols = old.NumCols;
  n.TopItem = 0;
}

void TakeButtonState(TButton& old, TButton& n) {
  n.Title = old.Title;
  n.Command = old.Command;
  // Only the default bit is taken over; the other flags stay those n was made with.
  n.Flags = static_cast<uint8_t>((n.Flags & ~bfDefault) | (old.Flags & bfDefault));
  n.AmDefault = old.AmDefault;
}

void TakeClusterState(TCluster& old, TCluster& n) {
  n.Value = old.Value;
  n.Sel = old.Sel;
  if (n.Strings.Count() == 0) {
    for (int i = 0; i < old.Strings.Count(); ++i) {
      // Each text is copied, since old and its strings are destroyed soon after.
      n.Strings.AtInsert(i, std::make_unique<std::string>(*old.Strings.At(i)));
    }
  }
}

void TakeInputLineState(TInputLine& old, TInputLine& n) {
  const int length = static_cast<int>(n.Data.size());
  // CurPos is settled before FirstPos and SelEnd before SelStart, as each is the upper bound of
  // the next. For the four-character text 0123, CurPos 6 and SelEnd 5 both become 4.
  n.CurPos = std::clamp(old.CurPos, 0, length);
  n.FirstPos = std::clamp(old.FirstPos, 0, n.CurPos);
  n.SelEnd = std::clamp(old.SelEnd, 0, length);
  n.SelStart = std::clamp(old.SelStart, 0, n.SelEnd);
}

// The casts of n to a reference would throw on a wrong class, so CanReplace must have accepted the
// pair first.
void TakeClassState(TView& old, TView& n) {
  if (IsExactly<TListViewer>(old)) {
    TakeListViewerState(static_cast<TListViewer&>(old), dynamic_cast<TListViewer&>(n));
  } else if (IsExactly<TButton>(old)) {
    TakeButtonState(static_cast<TButton&>(old), dynamic_cast<TButton&>(n));
  } else if (IsExactly<TRadioButtons>(old) || IsExactly<TCheckBoxes>(old)) {
    TakeClusterState(static_cast<TCluster&>(old), dynamic_cast<TCluster&>(n));
  } else if (IsExactly<TInputLine>(old)) {
    TakeInputLineState(static_cast<TInputLine&>(old), dynamic_cast<TInputLine&>(n));
  }
}

void Relink(TGroup& dialog, TView* old, TView* n) {
  for (TView* v : dialog.Subviews()) {
    if (auto* label = dynamic_cast<TLabel*>(v); label != nullptr && label->Link == old) {
      label->Link = n;
    }
    if (auto* history = dynamic_cast<THistory*>(v); history != nullptr && history->Link == old) {
      history->Link = dynamic_cast<TInputLine*>(n);
    }
  }
}

}  // namespace

TView* ReplaceByHelpCtx(TGroup& dialog, std::unique_ptr<TView> newView) {
  if (!newView) return nullptr;
  TView* old = dialog.FirstThat([&newView](TView* v) { return v->HelpCtx == newView->HelpCtx; });
  if (old == nullptr || !CanReplace(*old, *newView)) return nullptr;

  TView* n = newView.get();
  const bool wasCurrent = dialog.Current == old;
  // The lock holds back drawing until the ring, the links and the state agree again.
  dialog.Lock();
  Relink(dialog, old, n);
  n->SetBounds(old->GetBounds());
  n->HelpCtx = old->HelpCtx;
  TakeClassState(*old, *n);
  // Neither control may pull the focus while they change places: a selectable view that is
  // shown or hidden makes its owner reset the current view.
  const uint16_t options = n->Options;
  n->Options &= static_cast<uint16_t>(~ofSelectable);
  // Inserting directly before old and then deleting old leaves n at old's index.
  dialog.InsertBefore(std::move(newView), old);
  n->Options = options;
  // Select comes after the options are restored, as a view without ofSelectable cannot become
  // current.
  if (wasCurrent) n->Select();
  old->Options &= static_cast<uint16_t>(~ofSelectable);
  dialog.Delete(old);
  // Delete only unlinks old; the temporary owner takes the pointer and destroys the view, which by
  // now no label or history names.
  std::unique_ptr<TView>{old}.reset();
  dialog.Unlock();
  return n;
}
