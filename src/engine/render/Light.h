#pragma once
// A light source; switched on and off through the component's enabled flag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  /// World units the light reaches (point and spot).
  float range = 10.0f;
  /// Full cone angle of a spot light, in degrees.
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
