#pragma once
// A two-floor layout of 40 x 60 units, shaped like the school: a corridor
// down the middle, six classrooms on each side of it with a doorway each, desks in
// every room, and stairs up the middle of the corridor from the ground floor (y 0) to the upper floor (y 4).
#include <vector>

#include "NavTestLevels.h"
#include "engine/nav/NavMeshTypes.h"

namespace navtest {

using engine::NavMeshBuildInput;
using engine::Vector3;

/// A box between two corners.
inline void AddBetween(NavMeshBuildInput& input, const Vector3& low, const Vector3& high) {
  AddBox(input, (low + high) * 0.5f, high - low);
}

inline void AddFloorStorey(NavMeshBuildInput& input, float y, bool holeForStairs) {
  if (holeForStairs) {
    AddBetween(input, {0, y - 0.2f, 0}, {19, y, 60});
    AddBetween(input, {21, y - 0.2f, 0}, {40, y, 60});
    AddBetween(input, {19, y - 0.2f, 0}, {21, y, 43});
    AddBetween(input, {19, y - 0.2f, 52}, {21, y, 60});
  } else {
    AddBetween(input, {0, y - 0.2f, 0}, {40, y, 60});
  }
  for (int room = 0; room < 6; ++room) {
    const float z0 = static_cast<float>(room) * 10.0f;
    for (float x0 : {0.0f, 23.0f}) {
      const float x1 = x0 + 17.0f;
      AddBetween(input, {x0, y, z0}, {x1, y + 3.0f, z0 + 0.2f});  // wall to the next room
      for (int desk = 0; desk < 6; ++desk) {
        const float dx = x0 + 3.0f + static_cast<float>(desk % 3) * 4.0f;
        const float dz = z0 + 3.0f + static_cast<float>(desk / 3) * 3.5f;
        AddBetween(input, {dx, y, dz}, {dx + 1.2f, y + 0.75f, dz + 0.6f});
      }
    }
    // Corridor walls, each with a 1.2 wide doorway in the middle of the room.
    for (float wx : {17.0f, 22.8f}) {
      AddBetween(input, {wx, y, z0}, {wx + 0.2f, y + 3.0f, z0 + 4.4f});
      AddBetween(input, {wx, y, z0 + 5.6f}, {wx + 0.2f, y + 3.0f, z0 + 10.0f});
    }
  }
}

inline NavMeshBuildInput SchoolLayout() {
  NavMeshBuildInput input;
  AddFloorStorey(input, 0.0f, false);
  AddFloorStorey(input, 4.0f, true);
  for (int step = 1; step <= 20; ++step) {  // 0.2 high, 0.4 deep, in the corridor
    const float z = 44.0f + 0.4f * static_cast<float>(step - 1);
    AddBetween(input, {19, 0, z}, {21, 0.2f * static_cast<float>(step), z + 0.4f});
  }
  return input;
}

}  // namespace navtest
