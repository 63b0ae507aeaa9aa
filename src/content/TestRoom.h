#pragma once
// A classroom at night for trying the desktop front end before the school is
// built: floor, walls, a door, desks, lockers, a ceiling light, moonlight
// through a window, fog, the main camera with a hand light, and a HUD canvas
// with a hint line and a crosshair.
#include "engine/core/Scene.h"

namespace content {

inline constexpr const char* kTestRoomScene = "TestRoom";
/// The objects a front end test toggles.
inline constexpr const char* kTestRoomHint = "HintText";
inline constexpr const char* kTestRoomCeilingLight = "CeilingLight";

void BuildTestRoom(engine::Scene& scene);

}  // namespace content
