#pragma once
// Picks a random index into a list of clips (or anything), never the same
// index twice in a row when there are at least two to choose from. Draws
// from the game's one seeded random source.
namespace kit {

class RandomPicker {
 public:
  /// An index in [0, count), or -1 for an empty list.
  int Next(int count);
  /// The last index handed out, or -1.
  int last() const { return last_; }

 private:
  int last_ = -1;
};

}  // namespace kit
