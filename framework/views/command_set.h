// TCommandSet: a set of command numbers, one bit for each of the commands 0 to 255.
//
// Commands of 256 and above cannot be members (adding or removing them changes nothing); a view's
// CommandEnabled treats them as always enabled.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) Add(c);
  }
  // Every command below 256.
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  bool Has(uint16_t command) const { return command < 256 && bits_.test(command); }
  void Add(uint16_t command) { if (command < 256) bits_.set(command); }
  void Remove(uint16_t command) { if (command < 256) bits_.reset(command); }
  void Add(const TCommandSet& s) { bits_ |= s.bits_; }
  void Remove(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool Empty() const { return bits_.none(); }

  TCommandSet& operator+=(uint16_t command) { Add(command); return *this; }
  TCommandSet& operator-=(uint16_t command) { Remove(command); return *this; }
  TCommandSet& operator+=(const TCommandSet& s) { Add(s); return *this; }
  TCommandSet& operator-=(const TCommandSet& s) { Remove(s); return *this; }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<256> bits_;
};
