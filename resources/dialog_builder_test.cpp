// Building a dialog from its design: references by Id reach the controls they name, whatever
// their place in the table, and a design whose references do not each name one control of the
// right kind builds nothing.
#include "resources/dialog_builder.h"

#include <gtest/gtest.h>

#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/views/scroll_bar.h"

namespace {

// Wraps the controls in a plain 40 by 12 dialog, so that a test states only its rows and the
// current control.
DialogLayout Design(std::vector<ControlLayout> controls, std::string_view current) {
  return {.Key = "Test", .ObjType = idDialog, .X = 0, .Y = 0, .W = 40, .H = 12, .Title = "T",
          .HelpCtx = 0, .Centered = false, .Current = current, .Controls = std::move(controls)};
}

TEST(DialogBuilder, ReferencesReachTheControlsTheyNameBeforeOrAfterThem) {
  // The first label and the list name controls further down, the second label one further up.
  // Resolving references while the controls are being created would miss one of these directions.
  const std::unique_ptr<TDialog> d = BuildDialog(Design(
      {
          Label(1, 1, 6, "~N~ame", "Name"),
          Input("Name", 8, 1, 20, 10, 7),
          List("List", 1, 3, 20, 5, "Bar", 8),
          Label(1, 2, 6, "~L~ist", "List"),
          ListScrollBar("Bar", 21, 3, 5),
          Frame(40, 12),
      },
      "List"));
  ASSERT_NE(d, nullptr);
  const std::vector<TView*> views = d->Subviews();
  // Stops here on a wrong count, because the checks below index the vector. The frame counts as
  // the sixth view, and index i is row i of the table.
  ASSERT_EQ(views.size(), 6u);
  EXPECT_EQ(static_cast<TLabel*>(views[0])->Link, views[1]);
  EXPECT_EQ(static_cast<TListViewer*>(views[2])->VScrollBar, views[4]);
  EXPECT_EQ(static_cast<TLabel*>(views[3])->Link, views[2]);
  EXPECT_EQ(d->Current, views[2]);
}

TEST(DialogBuilder, ADesignWithAReferenceThatNamesNothingBuildsNothing) {
  // Each design breaks one rule and is otherwise complete, so nullptr can come only from the rule
  // named in what. In the third the Id exists but belongs to an input line, which the cast to a
  // scroll bar rejects.
  const struct {
    const char* what;
    DialogLayout design;
  } cases[] = {
      {"a label's link", Design({Label(1, 1, 6, "~N~ame", "Nmae"), Input("Name", 8, 1, 20, 10, 7),
                                 Frame(40, 12)},
                                "Name")},
      {"the current control", Design({Input("Name", 8, 1, 20, 10, 7), Frame(40, 12)}, "List")},
      {"a list's scroll bar that is no scroll bar",
       Design({List("List", 1, 3, 20, 5, "Name", 8), Input("Name", 8, 1, 20, 10, 7), Frame(40, 12)},
              "List")},
      {"an Id given twice",
       Design({Input("Name", 8, 1, 20, 10, 7), Input("Name", 8, 2, 20, 10, 9), Frame(40, 12)},
              "Name")},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildDialog(c.design), nullptr) << c.what;
}

}  // namespace
