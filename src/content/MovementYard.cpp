/*
 * Builds the yard out of box colliders, then sets the player down at its south end. Solid parts go
 * through Box, while the crawl and ladder zones go through Volume, which turns a Box into a tagged
 * trigger. Heights count from the floor's top at y = 0.
 */
#include "content/MovementYard.h"

#include <string>

#include "content/PlayerPrefab.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "player/body/PlayerController.h"

namespace content {
namespace {

using namespace engine;

BoxCollider* Box(Scene& scene, std::string name, const Vector3& centre, const Vector3& size,
                 const Vector3& eulerDegrees = Vec3::zero) {
  GameObject* go = scene.CreateGameObject(std::move(name));
  go->transform()->SetPositionAndRotation(centre, Quat::Euler(eulerDegrees));
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

void Volume(Scene& scene, std::string name, std::string tag, const Vector3& centre, const Vector3& size) {
  BoxCollider* box = Box(scene, std::move(name), centre, size);
  box->isTrigger = true;
  box->gameObject()->setTag(std::move(tag));
}

}  // namespace

void BuildMovementYard(Scene& scene) {
  using namespace MovementYard;
  // Half of the 1.0 thickness lies below the centre at -0.5 and half above, so the top is at 0.
  Box(scene, "Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
  Box(scene, "Step", {0.0f, kStepHeight * 0.5f, -5.0f}, {4.0f, kStepHeight, 1.0f});

  // The tunnel runs north from z = -1 to z = 3, with its crawl volume just before it.
  Volume(scene, "CrawlVolume", PlayerController::kCrawlTag, {0.0f, 0.75f, -1.75f}, {3.0f, 1.5f, 1.5f});
  // The centre is raised by half the roof's 0.5 thickness, which puts the underside exactly at
  // kTunnelHeight.
  Box(scene, "TunnelRoof", {0.0f, kTunnelHeight + 0.25f, 1.0f}, {3.0f, 0.5f, 4.0f});
  Box(scene, "TunnelWallWest", {-1.75f, kTunnelHeight * 0.5f, 1.0f}, {0.5f, kTunnelHeight, 4.0f});
  Box(scene, "TunnelWallEast", {1.75f, kTunnelHeight * 0.5f, 1.0f}, {0.5f, kTunnelHeight, 4.0f});

  // The platform north-east of the tunnel, x 4..8 and z 8..12, with the ladder on its south face.
  Box(scene, "Platform", {6.0f, kPlatformHeight * 0.5f, 10.0f}, {4.0f, kPlatformHeight, 4.0f});
  // Reaches from the ground to 3.5, half a unit above the platform's top, and from z = 7.0 to 8.2,
  // overlapping the south face at z = 8.
  Volume(scene, "LadderVolume", PlayerController::kLadderTag, {6.0f, kPlatformHeight * 0.5f + 0.25f, 7.6f},
         {1.5f, kPlatformHeight + 0.5f, 1.2f});

  Box(scene, "Slope", {-9.0f, 1.0f, 2.0f}, {6.0f, 0.5f, 4.0f}, {0.0f, 0.0f, kSlopeAngle});
  Box(scene, "NorthWall", {0.0f, 1.5f, 18.5f}, {20.0f, 3.0f, 1.0f});

  GameObject* player = PlayerPrefab().Build(scene);
  player->transform()->setPosition(kStart + Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace content
