// The stored forms of the dialog controls: loading stored bytes and storing them again gives the
// same bytes; first-version forms are raised; a dialog built in code stores the documented layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/frame.h"
#include "framework/views/register_views.h"

namespace {

// Little-endian bytes of stored objects, written field by field.
struct Bytes {
  // A std::string keeps embedded zero bytes and can be compared directly with what StoreBytes
  // returns.
  std::string b;
  // Keeps the low eight bits and returns the object, so that a layout can be written as one chain.
  Bytes& u8(int v) { b.push_back(static_cast<char>(v)); return *this; }
  // The low byte goes first: 0x0311 becomes 11 03, and -1 becomes FF FF, which the malformed cases
  // use for negative counts.
  Bytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  // The low word goes first: 0x10002 becomes 02 00 01 00.
  Bytes& u32(uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
  // A single length byte comes before the characters, so s may hold at most 255 of them. "text"
  // takes five bytes.
  Bytes& str(const std::string& s) { u8(static_cast<int>(s.size())); b += s; return *this; }
  Bytes& raw(const Bytes& other) { b += other.b; return *this; }
  // The 22-byte view header.
  Bytes& header(int x, int y, int w, int h, int helpCtx, int state, int options, int eventMask,
                int growMode = 0, int cursorX = 0) {
    // Six words for origin, size and cursor, then two single bytes and four words: 12 + 2 + 8 =
    // 22. The offsets used further down count on this order.
    u16(x).u16(y).u16(w).u16(h).u16(cursorX).u16(0);
    u8(growMode).u8(0x20).u16(helpCtx).u16(state).u16(options).u16(eventMask);
    return *this;
  }
};

class StoredForms : public ::testing::Test {
 protected:
  // Runs once before the tests of the suite, as Get and Put need the types to be registered. The
  // dialogs contain frames, so the view types are needed too.
  static void SetUpTestSuite() {
    RegisterViews();
    RegisterDialogs();
  }

  // The caller supplies the stream so that it can check Status and the end position afterwards.
  // The stream is rewound because writing leaves it at the end.
  static std::unique_ptr<TObject> Load(const std::string& bytes, TMemoryStream& s) {
    s.Write(bytes.data(), bytes.size());
    s.Seek(0);
    return s.Get();
  }

  // The result includes the type id ahead of the object's own fields, just as the hand-written
  // layouts do. The object stays with the caller.
  static std::string StoreBytes(const TObject* obj) {
    TMemoryStream out;
    out.Put(obj);
    EXPECT_TRUE(out.Ok());
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.Seek(0);
    out.Read(bytes.data(), bytes.size());
    return bytes;
  }
};

Bytes Frame(int w, int h) { return Bytes().u16(2).header(0, 0, w, h, 0, 0x0001, 0x0000, 0x0311, 0x0C); }

// After the header come MaxLen 30, CurPos 4, two more words, SelEnd 3 and the text. The last word
// is the empty validator reference, which a malformed case replaces. Bit 1000h in Options marks
// the second layout version.
Bytes InputLineV2(int help) {
  return Bytes().u16(11).header(3, 2, 20, 1, help, 0x0003, 0x1005, 0x0311)
      .u16(30).u16(4).u16(0).u16(1).u16(3).str("text").u16(0);
}

// The title comes first, then the command as a word, and the flags and the default mark as single
// bytes.
Bytes Button(const std::string& title, int command, int flags, int amDefault) {
  return Bytes().u16(12).header(2, 6, 10, 2, 10101, 0x0001, 0x0035, 0x0311)
      .str(title).u16(command).u8(flags).u8(amDefault);
}

// Value is 2, Sel is 1, and the mask FFFFFFFDh has bit 1 clear, so item 1 is disabled. The string
// list follows with its count and limit first.
Bytes ClusterV2(int id) {
  return Bytes().u16(id).header(3, 4, 30, 2, 10430, 0x0003, 0x1035, 0x0311)
      .u32(2).u16(1).u32(0xFFFFFFFD)
      .u16(2).u16(2).u16(0).str("~R~eposition").str("~T~abs").u8(0);
}

// current and frameRef are 1-based places in subviews, 0 for none. Both follow the subviews, so
// they are resolved once those have been read.
Bytes DialogV2(const std::vector<Bytes>& subviews, int current, int palette, int frameRef) {
  Bytes d;
  d.u16(10).header(8, 2, 52, 17, 0, 0x0009, 0x1001, 0xFFFF).u16(static_cast<int>(subviews.size()));
  for (const Bytes& v : subviews) d.raw(v);
  d.u16(current).u8(0x05).u16(0).u16(0).u16(0).u16(0).u16(0).u16(palette).u16(frameRef);
  return d.str("General codes");
}

// A round trip alone would miss a loader that stops early or reads too far, so the position after
// loading is checked as well.
TEST_F(StoredForms, EveryTypeStoresBackItsBytes) {
  // The link 2 names the second subview of the dialog, so this label can only be used in a list
  // where the input line comes second.
  const Bytes label = Bytes().u16(18).header(1, 1, 11, 1, 0, 0x0001, 0x0030, 0x0311)
                          .str("~I~nitalize:").u16(2);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"input line", InputLineV2(10420).b},
      {"button", Button("O~K~", cmOK, bfDefault, 1).b},
      {"broadcast button", Button("~D~elete", 205, bfBroadcast | bfLeftJust | bfGrabFocus, 0).b},
      {"check boxes", ClusterV2(15).b},
      {"radio buttons", ClusterV2(16).b},
      {"static text", Bytes().u16(17).header(1, 2, 40, 3, 0, 0x0001, 0x0000, 0x0311)
                          .str("\x03Varnex\rversion 1.10").b},
      {"dialog with label, line, button and frame",
       DialogV2({label, InputLineV2(10420), Button("O~K~", cmOK, bfDefault, 1), Frame(52, 17)}, 3,
                dpBlueDialog, 4).b},
      {"empty cyan dialog", DialogV2({}, 0, dpCyanDialog, 0).b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stream for each case keeps an error or position from reaching the next one.
    TMemoryStream s;
    std::unique_ptr<TObject> obj = Load(c.bytes, s);
    // Stops the test when nothing was loaded, and prints the stream's status to show why.
    ASSERT_TRUE(obj) << "status " << s.Status;
    EXPECT_EQ(s.GetPos(), static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(StoreBytes(obj.get()), c.bytes);
  }
}

TEST_F(StoredForms, LoadedFieldsLandWhereTheLayoutSays) {
  TMemoryStream s;
  auto obj = Load(DialogV2({Bytes().u16(18).header(1, 1, 11, 1, 0, 1, 0x30, 0x311).str("~N~ame").u16(2),
                            InputLineV2(10400), ClusterV2(16), Frame(52, 17)},
                           2, dpBlueDialog, 4).b, s);
  auto* d = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Palette, dpBlueDialog);
  EXPECT_EQ(d->Title, "General codes");
  // At counts from 1 in stored order, the same numbering as the references in the bytes.
  auto* label = dynamic_cast<TLabel*>(d->At(1));
  auto* line = dynamic_cast<TInputLine*>(d->At(2));
  auto* radio = dynamic_cast<TRadioButtons*>(d->At(3));
  ASSERT_TRUE(label && line && radio);
  // The stored number 2 must have become a pointer to the very object that was loaded second, not
  // to a copy.
  EXPECT_EQ(label->Link, line);
  EXPECT_EQ(d->Current, line);
  EXPECT_EQ(d->Frame, d->At(4));
  EXPECT_EQ(line->MaxLen, 30);
  EXPECT_EQ(line->Data, "text");
  EXPECT_EQ(line->CurPos, 4);
  EXPECT_EQ(line->SelEnd, 3);
  EXPECT_EQ(line->HelpCtx, 10400);
  EXPECT_EQ(radio->Value, 2u);
  EXPECT_EQ(radio->Sel, 1);
  EXPECT_EQ(radio->EnableMask, 0xFFFFFFFDu);
  ASSERT_EQ(radio->Strings.Count(), 2);
  EXPECT_EQ(*radio->Strings.At(1), "~T~abs");
  // Bit 1 is clear in FFFFFFFDh, so the second item counts as disabled.
  EXPECT_FALSE(radio->ButtonState(1));
  // A cluster gives each item its own help context: 10430 from the header plus Sel 1.
  EXPECT_EQ(radio->GetHelpCtx(), 10431);
}

TEST_F(StoredForms, FirstVersionFormsAreRaisedWhenReadAndStoredAsTheyCame) {
  // Options 0001h: selectable, first layout version. The line has no validator field, the
  // cluster a 16-bit Value and no EnableMask, and the dialog's palette 0 becomes gray.
  const Bytes lineV1 = Bytes().u16(11).header(16, 2, 31, 1, 10400, 0x0003, 0x0005, 0x0311)
                           .u16(128).u16(0).u16(0).u16(0).u16(0).str("");
  const Bytes boxesV1 = Bytes().u16(15).header(3, 14, 35, 2, 10430, 0x0003, 0x0035, 0x0311)
                            .u16(3).u16(1).u16(1).u16(1).u16(0).str("~R~eposition").u8(0);
  // The stored list holds the line, the boxes and the frame, so current view 1 is the line and
  // frame reference 3 the last entry.
  Bytes dialogV1;
  dialogV1.u16(10).header(27, 13, 49, 7, 0, 0x0009, 0x0001, 0xFFFF).u16(3)
      .raw(lineV1).raw(boxesV1).raw(Frame(49, 7))
      .u16(1).u8(0x05).u16(0).u16(0).u16(0).u16(0).u16(0).u16(dpBlueDialog).u16(3)
      .str("Put in the new printer name");

  TMemoryStream s;
  auto obj = Load(dialogV1.b, s);
  auto* d = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(d, nullptr) << "status " << s.Status;
  // The first-version forms are shorter. Reading a field they lack would eat into the next object,
  // and the position would no longer match.
  EXPECT_EQ(s.GetPos(), static_cast<int32_t>(dialogV1.b.size()));
  EXPECT_EQ(d->Palette, dpGrayDialog);
  EXPECT_EQ(d->GetPalette(), cpGrayDialog);
  auto* line = dynamic_cast<TInputLine*>(d->At(1));
  auto* boxes = dynamic_cast<TCheckBoxes*>(d->At(2));
  ASSERT_TRUE(line && boxes);
  EXPECT_EQ(line->MaxLen, 128);
  EXPECT_EQ(boxes->Value, 3u);
  // No mask was stored, so every item has to come out enabled.
  EXPECT_EQ(boxes->EnableMask, 0xFFFFFFFFu);
  // The casts give the braced list one element type, as the three pointers differ.
  for (TView* v : {static_cast<TView*>(d), static_cast<TView*>(line), static_cast<TView*>(boxes)}) {
    EXPECT_EQ(v->Options & ofVersion, ofVersion20);
  }

  // Stored again, each view is written in the layout it was read in: no validator field, a
  // 16-bit Value without EnableMask, Options of the first version and the palette number 0.
  EXPECT_EQ(StoreBytes(d), dialogV1.b);
  // A raised dialog whose palette code then changes stores the palette it now has.
  d->Palette = dpCyanDialog;
  const std::string recoloured = StoreBytes(d);
  TMemoryStream again;
  auto reloaded = Load(recoloured, again);
  auto* r = dynamic_cast<TDialog*>(reloaded.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(StoreBytes(r), recoloured);
  // Changing the palette replaces a number and adds no field, so the dialog must still be written
  // in the shorter first-version layout.
  EXPECT_EQ(recoloured.size(), dialogV1.b.size());
}

TEST_F(StoredForms, ADialogBuiltInCodeStoresTheDocumentedLayout) {
  TDialog d(TRect(0, 0, 40, 14), "Codes");
  d.Palette = dpBlueDialog;
  d.Insert(std::make_unique<TStaticText>(TRect(2, 1, 30, 2), "Printer codes"));
  // The dialog owns the line; the returned pointer serves only as the label's link.
  auto* line = d.Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 128));
  d.Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~C~ode:", line));
  auto newBoxes = std::make_unique<TCheckBoxes>(
      TRect(3, 5, 30, 7), std::vector<std::string>{"~R~eposition", "~T~abs"});
  // Set before the move below, after which newBoxes is empty.
  newBoxes->Value = 2;
  d.Insert(std::move(newBoxes));
  d.Insert(std::make_unique<TRadioButtons>(TRect(3, 8, 30, 9), std::vector<std::string>{"~A~"}));
  d.Insert(std::make_unique<TButton>(TRect(2, 11, 12, 13), "O~K~", cmOK, bfDefault));
  d.SelectNext(false);  // the first control inserted, the static text cannot be: the line

  const std::string b = StoreBytes(&d);
  TMemoryStream r;
  r.Write(b.data(), b.size());
  r.Seek(0);
  // Reads a word at an absolute offset and moves the shared position, so sequential reading has to
  // seek first.
  auto at = [&](int32_t pos) { r.Seek(pos); return r.ReadU16(); };

  // The header starts at 2, after the type id. State lies 16 bytes into it: 12 for origin, size
  // and cursor, 2 single bytes and 2 for the help context. The subview count follows the header at
  // 2 + 22 = 24.
  EXPECT_EQ(at(0), 10);                 // type id
  EXPECT_EQ(at(2 + 4), 40);             // Size X
  EXPECT_EQ(at(2 + 16), sfVisible | sfShadow);
  EXPECT_EQ(at(2 + 18), ofSelectable | ofTopSelect | ofBuffered | ofVersion20);
  EXPECT_EQ(at(2 + 20), 0xFFFF);          // EventMask
  EXPECT_EQ(at(24), 7);                 // subviews: six controls and the frame

  // The subviews, front-most (last inserted) first, the frame last.
  r.Seek(26);
  std::vector<uint16_t> ids;
  for (int i = 0; i < 7; ++i) {
    const int32_t start = r.GetPos();
    const uint16_t id = r.ReadU16();
    ids.push_back(id);
    r.Seek(start);
    // Loading the object is how its end is found, since no length is stored. The object is dropped
    // at the end of each pass.
    std::unique_ptr<TObject> sub = r.Get();  // steps over the object
    if (id == 18) {
      // The label's link is the line's 1-based place in the stored list: fifth.
      r.Seek(r.GetPos() - 2);
      EXPECT_EQ(r.ReadU16(), 5);
    }
  }
  // The controls appear in reverse order of insertion: button, radio buttons, check boxes, label,
  // input line, static text. That puts the line fifth, as its references say.
  EXPECT_EQ(ids, (std::vector<uint16_t>{12, 16, 15, 18, 11, 17, 2}));

  // After the subviews: current view (the line, fifth), flags, zoom rectangle, number, palette,
  // frame (seventh) and title.
  const int32_t tail = r.GetPos();
  EXPECT_EQ(r.ReadU16(), 5);
  EXPECT_EQ(r.ReadU8(), wfMove | wfClose);
  // A dialog that was never zoomed stores its own bounds as the zoom rectangle.
  for (int v : {0, 0, 40, 14}) EXPECT_EQ(r.ReadI16(), v);
  EXPECT_EQ(r.ReadI16(), wnNoNumber);
  EXPECT_EQ(r.ReadI16(), dpBlueDialog);
  EXPECT_EQ(r.ReadU16(), 7);
  EXPECT_EQ(r.ReadStr(), "Codes");
  EXPECT_EQ(r.GetPos(), r.GetSize());
  // Adds up the fields after the subviews. The last 6 is the title: one length byte and five
  // characters.
  EXPECT_EQ(tail + 2 + 1 + 8 + 2 + 2 + 2 + 6, r.GetSize());
}

TEST_F(StoredForms, ControlFieldsFollowTheViewHeader) {
  TButton button(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault);
  const std::string b = StoreBytes(&button);
  // The bounds (2, 6) to (12, 8) are stored as origin and size, 10 by 2. The last byte is 1
  // because bfDefault makes this the default button.
  const Bytes expected = Bytes().u16(12).header(2, 6, 10, 2, 0, 0x0001, 0x0035, 0x0311)
                             .str("O~K~").u16(cmOK).u8(bfDefault).u8(1);
  EXPECT_EQ(b, expected.b);

  TCheckBoxes boxes(TRect(0, 0, 20, 2), {"~A~", "~B~"});
  // The value needs more than 16 bits, so a field stored too narrow would lose the upper one.
  boxes.Value = 0x10002;
  const Bytes boxBytes = Bytes().u16(15).header(0, 0, 20, 2, 0, 0x0003, 0x1035, 0x0111, 0, 2)
                             .u32(0x10002).u16(0).u32(0xFFFFFFFF)
                             .u16(2).u16(2).u16(0).str("~A~").str("~B~").u8(0);
  EXPECT_EQ(StoreBytes(&boxes), boxBytes.b);
}

TEST_F(StoredForms, MalformedBytesGiveAStreamError) {
  // A valid line for the cases to damage. Cutting 3 bytes removes the validator reference and the
  // last letter of a string whose length byte still says 4; cutting 2 makes room for a button as
  // validator.
  const std::string line = InputLineV2(1).b;
  // Each entry breaks one rule: a count of 9 against a limit of 2, a length of 200 with three
  // characters left, or a link to subview 3 of two.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"unknown type id", Bytes().u16(999).header(0, 0, 1, 1, 0, 1, 0, 0).b},
      {"truncated input line", line.substr(0, line.size() - 3)},
      {"string running past the end", Bytes().u16(17).header(0, 0, 9, 1, 0, 1, 0, 0).u8(200).b + "abc"},
      {"validator that is a button", line.substr(0, line.size() - 2) + Button("x", 1, 0, 0).b},
      {"item count above the limit", Bytes().u16(15).header(0, 0, 9, 1, 0, 1, 0x1000, 0)
                                         .u32(0).u16(0).u32(0).u16(9).u16(2).u16(0).str("a").b},
      {"negative item count", Bytes().u16(16).header(0, 0, 9, 1, 0, 1, 0x1000, 0)
                                  .u32(0).u16(0).u32(0).u16(-1).u16(2).u16(0).b},
      {"negative MaxLen", Bytes().u16(11).header(0, 0, 9, 1, 0, 3, 0x1005, 0x0311)
                              .u16(-1).u16(0).u16(0).u16(0).u16(0).str("").u16(0).b},
      {"label linked past the subviews",
       DialogV2({Bytes().u16(18).header(1, 1, 9, 1, 0, 1, 0x30, 0x311).str("~N~ame").u16(3),
                 Frame(52, 17)}, 0, dpBlueDialog, 2).b},
      {"current view past the subviews", DialogV2({Frame(52, 17)}, 2, dpBlueDialog, 1).b},
      {"frame past the subviews", DialogV2({Frame(52, 17)}, 0, dpBlueDialog, 7).b},
      {"absurd subview count", Bytes().u16(10).header(0, 0, 9, 9, 0, 1, 0x1000, 0).u16(60000)
                                   .raw(Frame(9, 9)).b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream s;
    // Load must give no object at all, even when the damage lies in a subview or after all of
    // them, as with the bad frame reference.
    EXPECT_EQ(Load(c.bytes, s), nullptr);
    EXPECT_NE(s.Status, stOk);
  }
}

}  // namespace
