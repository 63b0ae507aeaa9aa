#pragma once
// A yard to try the player's body in: a floor, a step, a crawl tunnel behind a
// crawl volume, a platform with a ladder up its front and an edge to drop off,
// a steep slope that cannot be walked, and a wall at the far end. The player
// starts at the south end facing north (+z); assets/scripts/lap.txt walks it
// round the yard.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kMovementYardScene = "MovementYard";

namespace MovementYard {
/// Where the player's feet start.
inline constexpr engine::Vector3 kStart{0.0f, 0.0f, -8.0f};
/// The step's top, in front of the start.
inline constexpr float kStepHeight = 0.2f;
/// The crawl tunnel's ceiling underside: only a crawling body fits below.
inline constexpr float kTunnelHeight = 1.0f;
/// The platform's top; the ladder climbs its south face.
inline constexpr float kPlatformHeight = 3.0f;
/// The slope's angle from level ground (degrees).
inline constexpr float kSlopeAngle = 60.0f;
}  // namespace MovementYard

void BuildMovementYard(engine::Scene& scene);

}  // namespace content
