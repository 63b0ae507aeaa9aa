/*
 * Builds a small scene of two objects: one is called back on a repeating timer to count and log,
 * the other swings its transform to and fro in an endless coroutine.
 */
#include "content/DemoYard.h"

#include <string>

#include "engine/core/Log.h"

namespace content {

using namespace engine;

void DemoBell::Start() { InvokeRepeating("Ring", ringEvery, ringEvery); }

void DemoBell::Ring() {
  ++rings;
  Log::Info("the bell rings (" + std::to_string(rings) + ")");
}

// Ties the string given to InvokeRepeating to the method, so the two spellings of the name must
// match.
MessageTable DemoBell::Messages() const {
  static const MessageEntry table[] = {Message<&DemoBell::Ring>("Ring")};
  return table;
}

void DemoLamp::Start() { StartCoroutine("swing", swing()); }

Routine DemoLamp::swing() {
  for (float side = 1.0f;; side = -side) {
    // Read afresh for each swing, so a swing starts where the last one stopped: with 20 degrees
    // the targets run 20, -20, 20.
    Quaternion from = transform()->localRotation;
    Quaternion to = Quat::Euler(0.0f, 0.0f, side * swingDegrees);
    for (float t = 0.0f; t < swingSeconds; t += time().deltaTime()) {
      transform()->localRotation = Quat::Slerp(from, to, t / swingSeconds);
      co_await NextFrame{};
    }
  }
}

void BuildDemoYard(Scene& scene) {
  GameObject* post = scene.CreateGameObject("LampPost");
  post->transform()->setPosition({0.0f, 3.0f, 4.0f});
  post->AddComponent<DemoLamp>();
  GameObject* bell = scene.CreateGameObject("Bell");
  bell->AddComponent<DemoBell>();
}

}  // namespace content
