// TByteCursor: bounded little-endian reading from a byte buffer. Reading past the end returns
// zeros and sets Failed; nothing ever reads outside the buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class TByteCursor {
 public:
  explicit TByteCursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Pos() const { return pos_; }
  size_t Left() const { return data_.size() - pos_; }
  bool Failed() const { return failed_; }

  uint8_t U8() { return Take(1) ? data_[pos_ - 1] : 0; }
  uint16_t U16() {
    if (!Take(2)) return 0;
    return static_cast<uint16_t>(data_[pos_ - 2] | data_[pos_ - 1] << 8);
  }
  uint32_t U32() {
    if (!Take(4)) return 0;
    const uint8_t* p = &data_[pos_ - 4];
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  // A length-prefixed string.
  std::string_view Str() {
    const uint8_t n = U8();
    if (!Take(n)) return {};
    return std::string_view(reinterpret_cast<const char*>(&data_[pos_ - n]), n);
  }
  void Skip(size_t n) { Take(n); }

 private:
  bool Take(size_t n) {
    if (failed_ || n > Left()) {
      failed_ = true;
      return false;
    }
    pos_ += n;
    return true;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool failed_ = false;
};
