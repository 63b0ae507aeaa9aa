/*
 * Puts a randomly drawn material into slot 0 of the bullet mark's mesh.
 */
#include "interaction/BulletHole.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

void BulletHole::Start() {
  auto* mesh = GetComponentInChildren<engine::MeshRenderer>(true);
  // An empty list has to stop here, as it offers no valid index to draw.
  if (!mesh || BulletHoles.empty()) {
    engine::Log::Warning(name() + ": a bullet mark without " + (mesh ? "BulletHoles" : "a mesh") +
                         "; it keeps the look it has");
    return;
  }
  mesh->setSharedMaterial(0, BulletHoles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(BulletHoles.size())))]);
}
