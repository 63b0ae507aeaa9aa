#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
struct RandomState {
  uint32_t seed = 1;
  std::mt19937 generator{1};
};

RandomState& State() {
  static RandomState state;
  return state;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  State().seed = seed;
  State().generator.seed(seed);
}

uint32_t Random::seed() { return State().seed; }
uint32_t Random::Next() { return static_cast<uint32_t>(State().generator()); }
double Random::Unit() { return Next() / 4294967296.0; }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) {
  float t = static_cast<float>(Next() / 4294967295.0);
  return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::onUnitSphere() {
  double z = Unit() * 2.0 - 1.0;
  double angle = Unit() * 2.0 * 3.14159265358979;
  double radius = std::sqrt(1.0 - z * z);
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)),
          static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
  return onUnitSphere() * static_cast<float>(std::cbrt(Unit()));
}

Vector2 Random::insideUnitCircle() {
  double angle = Unit() * 2.0 * 3.14159265358979;
  double radius = std::sqrt(Unit());
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

}  // namespace engine
