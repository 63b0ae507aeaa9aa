#pragma once
// A jump or slide the scene bake adds between two points given in this object's
// local frame (a table: one side to the other). Read when the scene is baked.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class OffMeshLink : public Component {
 public:
  Vector3 startPoint{0.0f, 0.0f, 0.0f};
  Vector3 endPoint{0.0f, 0.0f, 1.0f};
  bool biDirectional = true;
  int area = NavArea::Jump;
  /// How far from the mesh each end may lie and still attach (units).
  float radius = 0.5f;

  /// The link in world space, named after the object.
  OffMeshLinkSpec WorldLink() const;
};

}  // namespace engine
