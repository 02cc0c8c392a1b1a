// TScrollBar: a vertical (one column wide) or horizontal bar with two arrows, a page area and a
// thumb that shows Value between Min and Max. Clicking an arrow steps by ArStep (repeating while
// held), clicking the page area steps by PgStep, dragging the thumb sets the value; with
// ofPostProcess it also takes the arrow and page keys of its group. Every change of Value
// broadcasts cmScrollBarChanged to the owner; a mouse press on it broadcasts cmScrollBarClicked.
// The event's infoPtr is the scroll bar.
//
// Stored form (id 3): the view header; Value, Min, Max, PgStep, ArStep (5 x int16); the five
// drawing characters (up/left arrow, down/right arrow, page area, thumb, pad).
#pragma once

#include <array>
#include <cstdint>

#include "framework/views/view.h"

// Parts of a scroll bar, as ScrollStep receives them.
enum : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,
};

inline constexpr uint16_t idScrollBar = 3;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStream& s);

  uint16_t ObjType() const override { return idScrollBar; }
  void Store(TStream& s) const override;

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;
  std::array<char, 5> Chars{};

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The change of Value for a click on part (sbXxx).
  virtual int ScrollStep(int part);
  // Tells the owner that Value changed (broadcast cmScrollBarChanged).
  virtual void ScrollDraw();

  // Sets all parameters; Max is raised to Min and Value kept within Min..Max. Redraws, and
  // broadcasts cmScrollBarChanged when Value changed.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);

 private:
  bool Vertical() const { return Size.x == 1; }
  int Length() const;   // cells between the arrows
  int ThumbPos() const;  // 1-based cell of the thumb from the first arrow
  int PartAt(TPoint local) const;
  void DrawPos(int pos);
};
