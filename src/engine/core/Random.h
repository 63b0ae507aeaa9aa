#pragma once
// The one random source of the game. Every piece of game randomness draws from
// it, so a run is replayed exactly from its seed. The mapping from raw numbers
// to ranges is our own (not the standard library's distributions) so that the
// same seed gives the same game on every compiler.
#include <cstdint>
#include <random>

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

 private:
  static uint32_t Next();
  static double Unit();  // [0, 1)
};

}  // namespace engine
