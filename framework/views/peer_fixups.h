// TPeerFixupFrame: the references between subviews collected while one group is read. Frames
// nest with the groups being read; a reference always goes to the innermost one.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TGroup;
class TView;

class TPeerFixupFrame {
 public:
  TPeerFixupFrame();
  ~TPeerFixupFrame();
  TPeerFixupFrame(const TPeerFixupFrame&) = delete;
  TPeerFixupFrame& operator=(const TPeerFixupFrame&) = delete;

  void Add(uint16_t ref, std::function<void(TView*)> fix) {
    fixups_.emplace_back(ref, std::move(fix));
  }
  // Gives every collected reference its view (by 1-based position in group's subviews); false
  // when a reference lies past the group's subviews (those get none).
  bool Resolve(const TGroup& group);

 private:
  std::vector<std::pair<uint16_t, std::function<void(TView*)>>> fixups_;
};
