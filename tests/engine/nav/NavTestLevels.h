#pragma once
// Small layouts for the navigation tests, built from boxes of triangles.
#include <vector>

#include "engine/nav/NavMeshTypes.h"

namespace navtest {

using engine::NavMeshBuildInput;
using engine::Vector3;

/// A solid box (centre, full size) with outward-facing triangles.
inline void AddBox(NavMeshBuildInput& input, const Vector3& center, const Vector3& size, int area = 0) {
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i)
    v.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Each face as two triangles wound so that cross(b-a, c-a) points outwards.
  const std::vector<int> indices = {
      2, 6, 7, 2, 7, 3,  // top (+y)
      0, 1, 5, 0, 5, 4,  // bottom
      1, 3, 7, 1, 7, 5,  // +x
      0, 4, 6, 0, 6, 2,  // -x
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 3, 0, 3, 1,  // -z
  };
  input.AddTriangles(v, indices, area);
}

/// A floor slab whose top is at `topY`.
inline void AddFloor(NavMeshBuildInput& input, float minX, float maxX, float minZ, float maxZ, float topY = 0.0f,
                     int area = 0) {
  AddBox(input, {(minX + maxX) * 0.5f, topY - 0.1f, (minZ + maxZ) * 0.5f}, {maxX - minX, 0.2f, maxZ - minZ}, area);
}

/// Two 6 x 6 rooms side by side (x -6..0 and 0..6, z -3..3) joined by a 1.2 wide
/// doorway at z = 0 in the wall at x = 0.
inline NavMeshBuildInput TwoRooms() {
  NavMeshBuildInput input;
  AddFloor(input, -6.0f, 6.0f, -3.0f, 3.0f);
  AddBox(input, {0.0f, 1.25f, -1.8f}, {0.2f, 2.5f, 2.4f});
  AddBox(input, {0.0f, 1.25f, 1.8f}, {0.2f, 2.5f, 2.4f});
  return input;
}

/// A floor crossed by a 2 wide strip of `stripArea` (x -1..1) that an area-0 bridge at
/// z 4..6 lets a route go round.
inline NavMeshBuildInput FloorWithStrip(int stripArea) {
  NavMeshBuildInput input;
  AddFloor(input, -6.0f, -1.0f, -6.0f, 6.0f);
  AddFloor(input, 1.0f, 6.0f, -6.0f, 6.0f);
  AddFloor(input, -1.0f, 1.0f, -6.0f, 4.0f, 0.0f, stripArea);
  AddFloor(input, -1.0f, 1.0f, 4.0f, 6.0f);
  return input;
}

/// Two platforms 2 units apart (x -6..-1 and 1..6), joined only by an off-mesh link.
inline NavMeshBuildInput PlatformsWithLink() {
  NavMeshBuildInput input;
  AddFloor(input, -6.0f, -1.0f, -3.0f, 3.0f);
  AddFloor(input, 1.0f, 6.0f, -3.0f, 3.0f);
  input.links.push_back({"table slide", {-1.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 0.5f, true, engine::NavArea::Jump});
  return input;
}

}  // namespace navtest
