// TMonoSelector: the colour dialog's choice for monochrome screens, four radio items
// "Normal", "Highlight", "Underline", "Inverse" standing for the attributes 07h, 0Fh, 01h, 70h.
// Value is the attribute; choosing an item broadcasts its foreground and background halves
// (cmColorForegroundChanged, cmColorBackgroundChanged); cmColorSet sets Value.
//
// Stored form (id 22): the cluster layout (cluster.h).
#pragma once

#include "framework/dialogs/cluster.h"

inline constexpr uint16_t idMonoSelector = 22;

class TMonoSelector : public TCluster {
 public:
  explicit TMonoSelector(const TRect& bounds);
  explicit TMonoSelector(TStream& s);

  uint16_t ObjType() const override { return idMonoSelector; }

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;

 private:
  void NewColor();
};
