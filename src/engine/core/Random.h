#pragma once
// The one random source of the game. Every piece of game randomness draws from
// it, so a run is replayed exactly from its seed. The mapping from raw numbers
// to ranges is our own (not the standard library's distributions) so that the
// same seed gives the same game on every compiler.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  /// Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// Float in [min, max] (either order).
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static uint32_t seed();
  /// The source's whole state as text, and back: a saved game replays the
  /// draws its level made as it woke. False, the state unchanged, for a text
  /// that is no state of the source.
  static std::string State();
  static bool SetState(const std::string& state);

  /// Fisher-Yates from the end (for n = size down to 2, swap element
  /// Range(0, n) with element n - 1), drawing from this source, so a seeded
  /// run shuffles the same way every time.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
      std::swap(list[static_cast<size_t>(Range(0, static_cast<int>(n)))], list[n - 1]);
    }
  }

 private:
  static uint32_t Next();
  static double Unit();  // [0, 1)
};

}  // namespace engine
