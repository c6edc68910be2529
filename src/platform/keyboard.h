// The BIOS keyboard buffer: 16 key words, scan code high, character low.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

class BiosKeyboard {
 public:
  static constexpr int kCapacity = 16;

  // Stores a key word; a full buffer drops the new key and returns false.
  bool Push(uint16_t keyWord);
  bool Waiting() const { return count_ > 0; }
  // The oldest key word; 0 when the buffer is empty (callers test Waiting first).
  uint16_t Take();
  uint16_t Peek() const;
  void Clear() { head_ = count_ = 0; }

 private:
  std::array<uint16_t, kCapacity> words_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace sirvane
