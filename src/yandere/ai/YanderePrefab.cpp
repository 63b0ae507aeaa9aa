/*
 * Assembles her as a small tree of objects inside one prefab callback, which can run long after
 * the prefab was made. The body gets its collider, agent and mind first; the helpers then hang
 * named points under it and store most of them in the controller's settings, where the behaviours
 * find them. The controller therefore has to exist before the helpers run. A missing animator file
 * is logged and the build goes on.
 */
#include "yandere/ai/YanderePrefab.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LookAtIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LipSync.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "yandere/ai/KuruneFigure.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YandereSounds.h"

namespace yandere_prefab {
namespace {

using namespace engine;

/// Her eyes, a little below the top of her 1.7 tall body.
constexpr float kEyeHeight = 1.6f;
/// How long a burst of blood from her knife lasts.
constexpr float kBloodFxSeconds = 1.0f;

// The offset is local to the parent, so nested points add up: the mouth, at -0.1 under a head at
// 1.6, sits 1.5 above her feet.
GameObject* Point(Scene& scene, Transform* parent, std::string name, const Vector3& localPosition) {
  GameObject* go = scene.CreateGameObject(std::move(name), parent);
  go->transform()->localPosition = localPosition;
  return go;
}

// Returns an animator in every case; when the file cannot be loaded it simply has no controller,
// and the error names the object and the path.
Animator* AnimatorFrom(GameObject& go, const std::filesystem::path& file) {
  auto* animator = go.AddComponent<Animator>();
  AnimatorControllerPtr controller = AnimatorController::Load(file.string());
  if (controller)
    animator->setController(controller);
  else
    Log::Error(go.name() + ": no animator controller at " + file.string());
  return animator;
}

void AddHands(Scene& scene, GameObject& body, YandereController& controller) {
  GameObject* hand = Point(scene, body.transform(), "hand_R", {0.3f, 1.0f, 0.25f});
  controller.settings.handTransToFollow = hand->transform();
  // The order fixes the indices used below: 0 is "knife" and 1 is "threatKnife", which starts
  // hidden and carries the trail and the blood point.
  for (const char* name : {"knife", "threatKnife"})
    controller.settings.knifes.emplace_back(Point(scene, hand->transform(), name, Vec3::zero));
  controller.settings.knifes[1]->SetActive(false);
  GameObject* trail = Point(scene, controller.settings.knifes[1]->transform(), "knifeTrail", {0.0f, 0.0f, 0.2f});
  controller.settings.trail = trail->AddComponent<TrailRenderer>();
  // SliceAtPlayer switches the trail on and StopTrail switches it off a second later.
  controller.settings.trail->emitting = false;
  controller.settings.healthBottleSpawnPoint =
      Point(scene, hand->transform(), "giftPoint", {0.0f, 0.05f, 0.05f})->transform();
  // Each hit spills a burst of blood where the knife's tip is.
  controller.settings.bloodFx = Point(scene, controller.settings.knifes[1]->transform(), "bloodFx", {0.0f, 0.0f, 0.25f});
  // bloodFx above only marks the place; this prefab is what SpawnBloodFx creates there for each
  // hit. It must not loop, because the copy is destroyed after duration plus lifetime, here 1 + 1
  // = 2 seconds.
  controller.settings.bloodFxCopy = Prefab("bloodFx", [](Scene& at) {
    GameObject* burst = at.CreateGameObject("bloodFx");
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->loop = false;
    particles->duration = kBloodFxSeconds;
    particles->startLifetime = kBloodFxSeconds;
    return burst;
  });
  GameObject* key = Point(scene, hand->transform(), "keyInHand", {0.0f, 0.02f, 0.04f});
  key->SetActive(false);
  controller.settings.keyObj = key;
}

void AddHead(Scene& scene, GameObject& body, YandereController& controller, const std::filesystem::path& assets) {
  GameObject* head = Point(scene, body.transform(), "headPos", {0.0f, kEyeHeight, 0.1f});
  controller.settings.headPos = head->transform();
  auto* look = head->AddComponent<LookAtIK>();
  look->setHead(head->transform());
  controller.settings.lookAtIK = look;
  // The idle look target swings itself about in front of her on its own little animator.
  GameObject* swing = Point(scene, body.transform(), "lookAtAnim", {0.0f, kEyeHeight, 2.0f});
  controller.settings.lookAtAnim = AnimatorFrom(*swing, assets / kLookTargetFile);
  // Her lines come from her mouth, with their own source so a line never cuts a footstep.
  GameObject* mouth = Point(scene, head->transform(), "mouth", {0.0f, -0.1f, 0.05f});
  mouth->AddComponent<AudioSource>();
  mouth->AddComponent<LipSync>();
}

/// Her voice (the face reads its lines from the asset folder) and her footsteps on the body's own source.
void AddVoiceAndSteps(Scene& scene, GameObject& body) {
  // YandereSounds looks for the face, the audio source, the perception and the controller on this
  // same object in its Awake, so all of them are added ahead of it.
  body.AddComponent<YandereFacialControl>();
  body.AddComponent<AudioSource>();
  auto* steps = body.AddComponent<YandereSounds>();
  // At rest both feet lie at her own level, below the 0.15 lift height, so no step sounds until
  // something raises them.
  steps->footR = Point(scene, body.transform(), "footR", {0.12f, 0.0f, 0.0f})->transform();
  steps->footL = Point(scene, body.transform(), "footL", {-0.12f, 0.0f, 0.0f})->transform();
}

void AddMarkers(Scene& scene, GameObject& body, YandereController& controller) {
  // Positive z is in front of her: the wall tester is 1 ahead, while the drag point and the back
  // point are 0.8 and 2 behind.
  Transform* root = body.transform();
  controller.settings.checkObjectsInPath = Point(scene, root, "checkObjectsInPath", {0.0f, 1.0f, 0.0f})->transform();
  controller.settings.ground = Point(scene, root, "ground", {0.0f, 0.05f, 0.0f})->transform();
  controller.settings.PushWallTester = Point(scene, root, "PushWallTester", {0.0f, 1.0f, 1.0f})->transform();
  controller.settings.dragPoint = Point(scene, root, "dragPoint", {0.0f, 0.3f, -0.8f})->transform();
  controller.settings.backPoint = Point(scene, root, "backPoint", {0.0f, 0.0f, -2.0f})->transform();
}

}  // namespace

Prefab YanderePrefab(const std::filesystem::path& assetsFolder) {
  // The folder is captured by value, since the caller's path may be gone by the time the callback
  // runs.
  return Prefab(kPrefabName, [assetsFolder](Scene& scene) {
    GameObject* body = scene.CreateGameObject(kPrefabName);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->height = 1.7f;
    capsule->radius = 0.3f;
    // Half the height, so the capsule runs from 0 to 1.7 and her feet stand at the root.
    capsule->center = {0.0f, 0.85f, 0.0f};
    auto* agent = body->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = 1.7f;
    // A starting value; the strikes raise it and set it back while she hunts.
    agent->stoppingDistance = 0.0f;
    // Her own slide sequence carries her over the tables.
    agent->autoTraverseOffMeshLink = false;
    AnimatorFrom(*body, assetsFolder / kAnimatorFile);
    body->AddComponent<YandereAI>();
    auto* controller = body->AddComponent<YandereController>();
    body->AddComponent<YandereMoodController>();
    AddHands(scene, *body, *controller);
    AddHead(scene, *body, *controller, assetsFolder);
    AddMarkers(scene, *body, *controller);
    body->AddComponent<KuruneFigure>();  // her visible body, hung on the points above
    AddVoiceAndSteps(scene, *body);
    return body;
  });
}

}  // namespace yandere_prefab
