// TCheckBoxes: a cluster of independent boxes " [X] "; bit i of Value is item i's mark and Press
// flips it.
//
// Stored form (id 15): the cluster's (cluster.h).
#pragma once

#include "framework/dialogs/cluster.h"

inline constexpr uint16_t idCheckBoxes = 15;

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  uint16_t ObjType() const override { return idCheckBoxes; }

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};
