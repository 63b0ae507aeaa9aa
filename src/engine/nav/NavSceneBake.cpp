// The scene bake: the walkable mesh from the static, solid, enabled colliders of
// the live scenes (characters left out), with the areas and omissions their NavMeshModifiers ask for,
// and the links of the OffMeshLink components.
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// The area a collider's surfaces bake into, or nothing when it stays out of the mesh.
// Characters are not ground: neither the player's controller nor an agent's body.
std::optional<int> BakeArea(const Collider& collider) {
  if (!collider.enabled() || collider.isTrigger || collider.attachedRigidbody() != nullptr) return std::nullopt;
  if (dynamic_cast<const CharacterController*>(&collider) || collider.GetComponentInParent<NavMeshAgent>())
    return std::nullopt;
  const NavMeshModifier* modifier = collider.GetComponentInParent<NavMeshModifier>();
  if (!modifier || !modifier->enabled()) return NavArea::Walkable;
  if (modifier->ignoreFromBuild) return std::nullopt;
  if (!modifier->overrideArea) return NavArea::Walkable;
  if (modifier->area < 0 || modifier->area >= NavArea::Count) {
    Log::Error("NavMeshModifier on '" + modifier->name() + "': area " + std::to_string(modifier->area) +
               " is not 0.." + std::to_string(NavArea::Count - 1) + "; its surfaces bake as walkable");
    return NavArea::Walkable;
  }
  return modifier->area;
}

}  // namespace

OffMeshLinkSpec OffMeshLink::WorldLink() const {
  OffMeshLinkSpec link;
  link.name = name();
  link.start = transform()->TransformPoint(startPoint);
  link.end = transform()->TransformPoint(endPoint);
  link.radius = radius;
  link.bidirectional = biDirectional;
  link.area = area;
  return link;
}

NavMeshBuildInput NavigationSystem::CollectSceneInput() const {
  NavMeshBuildInput input;
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  for (const Collider* collider : engine_.FindObjectsOfType<Collider>()) {
    const std::optional<int> area = BakeArea(*collider);
    if (!area) continue;
    vertices.clear();
    indices.clear();
    collider->AppendWorldTriangles(vertices, indices);
    input.AddTriangles(vertices, indices, *area);
  }
  for (const OffMeshLink* link : engine_.FindObjectsOfType<OffMeshLink>()) {
    if (link->enabled()) input.links.push_back(link->WorldLink());
  }
  return input;
}

NavMeshBakeReport NavigationSystem::BakeScene(const NavMeshBuildSettings& settings,
                                              const std::filesystem::path& cacheFolder) {
  return Bake(CollectSceneInput(), settings, cacheFolder);
}

}  // namespace engine
