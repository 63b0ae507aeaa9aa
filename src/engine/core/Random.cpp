/*
 * Draws everything from one shared generator, with its seed kept beside it so that both are saved
 * and restored together. Ranges and points are computed from raw 32-bit outputs, so the number and
 * order of draws decide every later result.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
struct RandomState {
  uint32_t seed = 1;
  std::mt19937 generator{1};
};

RandomState& Source() {
  static RandomState state;
  return state;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Source().seed = seed;
  Source().generator.seed(seed);
}

uint32_t Random::seed() { return Source().seed; }

std::string Random::State() {
  std::ostringstream text;
  text << Source().seed << ' ' << Source().generator;
  return text.str();
}

bool Random::SetState(const std::string& state) {
  std::istringstream text(state);
  // Parsed into a local first, so a short or overlong text leaves the source untouched.
  RandomState read;
  text >> read.seed >> read.generator;
  if (text.fail() || !(text >> std::ws).eof()) return false;
  Source() = read;
  return true;
}
uint32_t Random::Next() { return static_cast<uint32_t>(Source().generator()); }
double Random::Unit() { return Next() / 4294967296.0; }

int Random::Range(int min, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because INT_MIN to INT_MAX would overflow an int. For Range(2, 5) and a raw
  // 10, span is 3 and the result is 2 + 10 % 3 = 3.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) {
  // Dividing by the largest raw value lets t reach exactly 1; Unit divides by one more and stays
  // below it.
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
  // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
  // centre.
  return onUnitSphere() * static_cast<float>(std::cbrt(Unit()));
}

Vector2 Random::insideUnitCircle() {
  double angle = Unit() * 2.0 * 3.14159265358979;
  // Area grows with the square: a draw of 0.25 gives radius 0.5, which encloses a quarter of the
  // disc.
  double radius = std::sqrt(Unit());
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

}  // namespace engine
