#pragma once
// Anything drawn in the world: its material slots and its world bounds. Slots
// hold shared materials; material(i) gives this renderer its own copy of slot i
// on first use, so that tinting one lamp's glow leaves the other lamps alone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

enum class ShadowCastingMode { Off, On };

class Renderer : public Component {
 public:
  int materialCount() const { return static_cast<int>(slots_.size()); }
  /// Replaces every slot with these shared materials.
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The shared material of a slot, or null for a slot that does not exist.
  std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
  /// Puts a shared material into a slot, growing the list when needed.
  void setSharedMaterial(int slot, std::shared_ptr<Material> material);
  /// This renderer's own copy of a slot's material (made on first use); null
  /// (and a log line naming the object) for a slot that does not exist.
  Material* material(int slot = 0);

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  /// The box this renderer fills in its object's space.
  virtual Bounds localBounds() const = 0;
  Bounds bounds() const { return localBounds().Transformed(*transform()); }

  /// Drawn at all: enabled and its object active.
  bool isShown() const { return isActiveAndEnabled(); }
  /// Shown and inside the view of some enabled camera of the scene.
  bool isVisible() const;
  bool IsVisibleFrom(const Camera& camera) const;

 private:
  struct Slot {
    std::shared_ptr<Material> material;
    bool ownCopy = false;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
