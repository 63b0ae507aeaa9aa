/*
 * Makes plain coloured or textured materials and places scene objects that are drawn with them.
 */
#include "content/SceneBoxes.h"

#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, engine::Color color, const std::string& texture) {
  auto material = std::make_shared<engine::Material>(name);
  material->setColor(color);
  if (!texture.empty()) material->setMainTexture(texture);
  return material;
}

// Centre and size are in the parent's space, so a parent scaled by 2 doubles both. The material is
// shared, not copied: a later change to it shows on every box that was given it.
engine::GameObject* Box(engine::Scene& scene, const std::string& name, const std::shared_ptr<engine::Material>& material,
                        engine::Vector3 centre, engine::Vector3 size, engine::Transform* parent) {
  engine::GameObject* object = scene.CreateGameObject(name, parent);
  object->transform()->localPosition = centre;
  object->transform()->localScale = size;
  object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  return object;
}

}  // namespace content
