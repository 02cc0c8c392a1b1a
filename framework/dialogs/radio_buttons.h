// TRadioButtons: a cluster of exclusive choices " (•) "; Value is the chosen item, and moving Sel
// with the arrows chooses the item it moves to.
//
// Stored form (id 16): the cluster's (cluster.h).
#pragma once

#include "framework/dialogs/cluster.h"

inline constexpr uint16_t idRadioButtons = 16;

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  uint16_t ObjType() const override { return idRadioButtons; }

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  // Value and Sel both become the record's item.
  void SetData(std::span<const uint8_t> rec) override;
};
