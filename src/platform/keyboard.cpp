/*
 * A ring of key words in which head_ marks the oldest and count_ how many wait.
 */
#include "platform/keyboard.h"

namespace sirvane {

bool BiosKeyboard::Push(uint16_t keyWord) {
  if (count_ == kCapacity) return false;
  // With head_ 14 and count_ 3, the word goes to slot 1.
  words_[(head_ + count_) % kCapacity] = keyWord;
  ++count_;
  return true;
}

uint16_t BiosKeyboard::Peek() const { return count_ > 0 ? words_[head_] : 0; }

uint16_t BiosKeyboard::Take() {
  if (count_ == 0) return 0;
  const uint16_t word = words_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return word;
}

}  // namespace sirvane
