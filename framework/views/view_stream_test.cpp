// Stored forms: the view header bytes, round trips of groups and windows with their references,
// and malformed streams.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/objects/memory_stream.h"
#include "framework/objects/stream_registry.h"
#include "framework/views/frame.h"
#include "framework/views/register_views.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"

namespace {

// A view that refers to a peer (as a label refers to its control) and has a field after the
// reference, so a cut there destroys a view whose reference is already waiting for its peer.
class TLinked : public TView {
 public:
  explicit TLinked(const TRect& r) : TView(r) {}
  explicit TLinked(TStream& s) : TView(s) {
    GetPeerViewPtr(s, Link);
    Tag = s.ReadU16();
  }
  uint16_t ObjType() const override { return 900; }
  void Store(TStream& s) const override {
    TView::Store(s);
    PutPeerViewPtr(s, Link);
    s.WriteU16(Tag);
  }
  TScrollBar* Link = nullptr;
  uint16_t Tag = 0x1234;
};

std::string Bytes(const TObject* obj) {
  TMemoryStream s;
  s.Put(obj);
  EXPECT_TRUE(s.Ok());
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}

std::unique_ptr<TObject> Load(const std::string& bytes, int16_t* status = nullptr) {
  TMemoryStream s;
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  if (status != nullptr) *status = s.Status;
  return obj;
}

class ViewStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearStreamRegistry();
    RegisterViews();
    RegisterType({900, &LoadObject<TLinked>, "TLinked"});
  }
  void TearDown() override { ClearStreamRegistry(); }
};

TEST_F(ViewStreamTest, ViewHeaderIsTwentyTwoBytes) {
  TView v(TRect(3, 4, 13, 6));
  v.Cursor = TPoint{1, 0};
  v.GrowMode = gfGrowHiX;
  v.HelpCtx = 10405;
  v.State = sfVisible | sfCursorVis | sfSelected | sfFocused;  // the last two are not stored
  v.Options = ofSelectable | ofFirstClick;
  v.EventMask = 0x0311;
  const std::string expected(
      "\x01\x00"                  // type id
      "\x03\x00\x04\x00\x0A\x00\x02\x00\x01\x00\x00\x00"
      "\x04\x20\xA5\x28\x03\x00\x05\x00\x11\x03",
      24);
  EXPECT_EQ(Bytes(&v), expected);
}

TEST_F(ViewStreamTest, WindowRoundTripKeepsBytesAndResolvesReferences) {
  TWindow w(TRect(2, 1, 42, 16), "Printers", 0);
  w.Flags = wfMove | wfClose;
  w.Palette = wpGrayWindow;
  w.ZoomRect = TRect(1, 2, 30, 12);
  auto newBar = std::make_unique<TScrollBar>(TRect(38, 1, 39, 14));
  newBar->SetParams(4, 0, 20, 5, 1);
  auto* bar = w.Insert(std::move(newBar));
  auto newLinked = std::make_unique<TLinked>(TRect(1, 1, 30, 2));
  newLinked->Options |= ofSelectable;
  newLinked->Link = bar;
  w.Insert(std::move(newLinked));
  auto newHidden = std::make_unique<TScrollBar>(TRect(1, 14, 30, 15));
  newHidden->Hide();
  w.InsertBefore(std::move(newHidden), bar);

  std::string first = Bytes(&w);
  int16_t status = stOk;
  std::unique_ptr<TObject> obj = Load(first, &status);
  ASSERT_EQ(status, stOk);
  auto* loaded = dynamic_cast<TWindow*>(obj.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Bytes(loaded), first);

  EXPECT_EQ(loaded->Title, "Printers");
  EXPECT_EQ(loaded->Flags, wfMove | wfClose);
  EXPECT_EQ(loaded->Palette, wpGrayWindow);
  EXPECT_EQ(loaded->ZoomRect, TRect(1, 2, 30, 12));
  ASSERT_EQ(loaded->Subviews().size(), 4u);
  EXPECT_EQ(loaded->Frame, loaded->Last());  // the frame is stored last
  auto* loadedLinked = dynamic_cast<TLinked*>(loaded->First());
  ASSERT_NE(loadedLinked, nullptr);
  EXPECT_EQ(loaded->Current, loadedLinked);
  EXPECT_TRUE(loadedLinked->GetState(sfSelected));
  ASSERT_NE(loadedLinked->Link, nullptr);
  EXPECT_EQ(loadedLinked->Link->Owner, loaded);
  EXPECT_EQ(loadedLinked->Link->Value, 4);
  EXPECT_EQ(loadedLinked->Link->Max, 20);
  EXPECT_EQ(loadedLinked->Link->PgStep, 5);
  EXPECT_EQ(loadedLinked->Link->GetBounds(), TRect(38, 1, 39, 14));
  EXPECT_FALSE(loaded->At(2)->GetState(sfVisible));  // kept hidden
}

TEST_F(ViewStreamTest, ScrollBarStoresValuesAndDrawingCharacters) {
  TScrollBar bar(TRect(3, 4, 30, 5));
  bar.SetParams(8, 1, 20, 20, 1);
  std::string bytes = Bytes(&bar);
  ASSERT_EQ(bytes.size(), 2u + 22u + 10u + 5u);
  EXPECT_EQ(bytes.substr(24, 10), std::string("\x08\x00\x01\x00\x14\x00\x14\x00\x01\x00", 10));
  EXPECT_EQ(bytes.substr(34), std::string("\x11\x10\xB1\xFE\xB2", 5));
  EXPECT_EQ(bytes[2 + 12], '\x0E');  // a horizontal bar follows the owner's lower and right edges
}

TEST_F(ViewStreamTest, MalformedStreamsGiveErrorsNotCrashes) {
  TWindow w(TRect(0, 0, 30, 10), "T", 1);
  auto* bar = w.Insert(std::make_unique<TScrollBar>(TRect(28, 1, 29, 9)));
  auto newLinked = std::make_unique<TLinked>(TRect(1, 1, 10, 2));
  newLinked->Link = bar;
  w.Insert(std::move(newLinked));
  const std::string good = Bytes(&w);
  // Every cut of the stream is an error.
  for (size_t n = 0; n < good.size(); ++n) {
    int16_t status = stOk;
    std::unique_ptr<TObject> obj = Load(good.substr(0, n), &status);
    EXPECT_NE(status, stOk) << n;
  }
  // Changed bytes never crash or hang (the sanitizers watch the reads).
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    std::string bad = good;
    for (int k = 0; k < 3; ++k) {
      bad[rng() % bad.size()] = static_cast<char>(rng());
    }
    Load(bad);
  }
  // A reference past the subview list is a stream error.
  std::string far = good;
  size_t linkAt = 2 + 22 + 2 + 2 + 22;  // the first subview's reference field
  far[linkAt] = '\x09';
  int16_t status = stOk;
  EXPECT_EQ(Load(far, &status), nullptr);
  EXPECT_NE(status, stOk);
}

TEST_F(ViewStreamTest, DeeplyNestedGroupsAreRefused) {
  // 1000 groups each holding the next: the reader stops with an error at a fixed depth.
  std::string header(22, '\0');
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += std::string("\x06\x00", 2) + header + std::string("\x01\x00", 2);
  int16_t status = stOk;
  Load(bytes, &status);
  EXPECT_NE(status, stOk);
}

}  // namespace
