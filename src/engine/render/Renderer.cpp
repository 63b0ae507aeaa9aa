/*
 * Manages a renderer's material slots and tests its visibility against cameras. Slots start out
 * shared; asking for a material to edit replaces the slot's entry with a private copy, so edits do
 * not reach other renderers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots_.clear();
  for (auto& m : materials) slots_.push_back({std::move(m), false});
}

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) const {
  if (slot < 0 || slot >= materialCount()) return nullptr;
  return slots_[static_cast<size_t>(slot)].material;
}

void Renderer::setSharedMaterial(int slot, std::shared_ptr<Material> material) {
  if (slot < 0) {
    Log::Error("Renderer on '" + name() + "': material slot " + std::to_string(slot) + " does not exist");
    return;
  }
  // Setting slot 2 when one slot exists grows the list to three, leaving slot 1 default-made.
  if (slot >= materialCount()) slots_.resize(static_cast<size_t>(slot) + 1);
  // Clearing the flag makes the next material() call copy again, so the newly shared material is
  // not edited in place.
  slots_[static_cast<size_t>(slot)] = {std::move(material), false};
}

Material* Renderer::material(int slot) {
  if (slot < 0 || slot >= materialCount() || !slots_[static_cast<size_t>(slot)].material) {
    Log::Error("Renderer on '" + name() + "': no material in slot " + std::to_string(slot));
    return nullptr;
  }
  Slot& s = slots_[static_cast<size_t>(slot)];
  // Copies once; later calls return the same object, so earlier edits persist. The slot owns it,
  // so the raw pointer may dangle once the slot is replaced.
  if (!s.ownCopy) {
    s.material = std::make_shared<Material>(*s.material);
    s.ownCopy = true;
  }
  return s.material.get();
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  // Cheap flag and layer tests run before the box test.
  return isShown() && camera.isActiveAndEnabled() && camera.Sees(gameObject()->layer()) &&
         camera.Contains(bounds());
}

bool Renderer::isVisible() const {
  if (!isShown()) return false;
  for (const Camera* camera : engine()->FindObjectsOfType<Camera>()) {
    if (IsVisibleFrom(*camera)) return true;
  }
  return false;
}

}  // namespace engine
