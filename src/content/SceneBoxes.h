#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace content {

/// A plain coloured surface, textured when a texture is named: the look of
/// every built room's walls, floors and furniture.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, engine::Color color, const std::string& texture = {});

/// An axis-aligned box of the given size centred at `centre` (in the parent's space).
engine::GameObject* Box(engine::Scene& scene, const std::string& name, const std::shared_ptr<engine::Material>& material,
                        engine::Vector3 centre, engine::Vector3 size, engine::Transform* parent = nullptr);

}  // namespace content
