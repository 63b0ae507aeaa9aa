#pragma once
// A renderer of a primitive shape or of a built mesh.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  /// Shown when no built mesh is set.
  PrimitiveType primitive = PrimitiveType::Box;
  /// A built mesh; wins over the primitive when set.
  std::shared_ptr<const Mesh> mesh;

  Bounds localBounds() const override { return mesh ? mesh->bounds() : PrimitiveBounds(primitive); }
};

}  // namespace engine
