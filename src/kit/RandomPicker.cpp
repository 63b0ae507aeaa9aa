#include "kit/RandomPicker.h"

#include "engine/core/Random.h"

namespace kit {

int RandomPicker::Next(int count) {
  if (count <= 0) return -1;
  if (count == 1 || last_ < 0 || last_ >= count) {
    last_ = engine::Random::Range(0, count);
    return last_;
  }
  // Draw among the others and step over the last one, so each is equally likely.
  const int drawn = engine::Random::Range(0, count - 1);
  last_ = drawn >= last_ ? drawn + 1 : drawn;
  return last_;
}

}  // namespace kit
