#include "content/PlayerPrefab.h"

#include <memory>
#include <string>

#include "content/TouchControls.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "interaction/DelayEffect.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"
#include "player/body/CollideTrigger.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "player/footsteps/Footsteps.h"
#include "player/functions/PlayerFunctions.h"
#include "player/functions/StabilizeKickback.h"
#include "yandere/markup/CustomTag.h"

namespace content {
namespace {

using namespace engine;

GameObject* Child(Scene& scene, Transform* parent, std::string name, const Vector3& localPosition) {
  GameObject* go = scene.CreateGameObject(std::move(name), parent);
  go->transform()->localPosition = localPosition;
  return go;
}

// A looping bob of the animated object: down by `depth` and back once per `seconds`.
AnimationClipPtr BobClip(std::string name, float seconds, float depth) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), seconds, WrapMode::Loop);
  clip->AddCurve("", CurveProperty::Position,
                 {{0.0f, Vec3::zero}, {seconds * 0.5f, {0.0f, -depth, 0.0f}}, {seconds, Vec3::zero}});
  return clip;
}

Animation* BobClips(GameObject* go, const std::string& idle, const std::string& walk, const std::string& run) {
  auto* clips = go->AddComponent<Animation>();
  clips->AddClip(BobClip(idle, 2.0f, 0.005f));
  clips->AddClip(BobClip(walk, 0.6f, 0.03f));
  clips->AddClip(BobClip(run, 0.4f, 0.05f));
  return clips;
}

CollideTrigger* CornerVolume(Scene& scene, Transform* body, std::string name, const Vector3& localPosition) {
  GameObject* go = Child(scene, body, std::move(name), localPosition);
  go->setLayer(Layers::IgnoreRaycast);
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {0.4f, 1.0f, 0.4f};
  // A volume that moves with the player must be a body, or it never meets static walls.
  go->AddComponent<Rigidbody>()->setIsKinematic(true);
  return go->AddComponent<CollideTrigger>();
}

// A quarter turn of the head round a corner, stopped by walls closer than an arm.
void AddLean(PlayerFunctions& lean) {
  lean.LeanRay = 1.0f;
  lean.LeanBackDistance = 0.5f;
  lean.LeanAngle = 15.0f;
  lean.LeanPos = 0.35f;
  lean.LeanSpeed = 5.0f;
  lean.LeanBackSpeed = 5.0f;
}

void AddCamera(Scene& scene, GameObject* body, PlayerController& player) {
  GameObject* holder = Child(scene, body->transform(), "CameraHolder", {0.0f, player.camNormalHeight, 0.0f});
  player.cameraGO = holder->transform();
  auto* look = holder->AddComponent<MouseLook>();
  // The player turns all the way round; only the tilt of the head is limited.
  look->minimumX = -360.0f;
  look->maximumX = 360.0f;

  // The fall holders tilt on a landing; the kickback turns them level again.
  GameObject* fall = Child(scene, holder->transform(), "FallEffect", Vec3::zero);
  fall->AddComponent<StabilizeKickback>();
  player.fallEffect = fall->transform();
  // The bob clips write whole local positions, so each has a holder of its own
  // and the camera's lean and the arms' sway keep their offsets below it.
  GameObject* cameraBob = Child(scene, fall->transform(), "CameraBob", Vec3::zero);
  player.cameraAnimations = BobClips(cameraBob, player.idleAnimation, player.walkAnimation, player.runAnimation);
  GameObject* camera = Child(scene, cameraBob->transform(), "MainCamera", Vec3::zero);
  camera->setTag(Camera::kMainCameraTag);
  camera->AddComponent<Camera>()->fieldOfView = 60.0f;
  AddLean(*camera->AddComponent<PlayerFunctions>());

  GameObject* weapon = Child(scene, holder->transform(), "FallEffectWeap", Vec3::zero);
  weapon->AddComponent<StabilizeKickback>();
  player.fallEffectWeap = weapon->transform();
  GameObject* armsBob = Child(scene, weapon->transform(), "ArmsBob", {0.0f, -0.3f, 0.3f});
  player.armsAnimations =
      BobClips(armsBob, player.armsIdleAnimation, player.armsWalkAnimation, player.armsRunAnimation);
  Child(scene, armsBob->transform(), "Arms", Vec3::zero)->AddComponent<DelayEffect>();
}

void AddSpots(Scene& scene, Transform* body, PlayerController& player) {
  // Floor-level spots stand at the feet, 1 below the capsule's centre.
  player.backSpot = Child(scene, body, "backSpot", {0.0f, -1.0f, -0.8f});
  player.frontSpot = Child(scene, body, "frontSpot", {0.0f, -1.0f, 0.8f});
  player.threatenPoint = Child(scene, body, "threatenPoint", {0.0f, -1.0f, 1.5f});
  player.backSpotDetector = Child(scene, body, "backSpotDetector", {0.0f, 0.6f, -0.7f});
  player.kidnappedSpot = Child(scene, body, "kidnappedSpot", {0.0f, -1.0f, 0.0f})->transform();
  GameObject* head = Child(scene, body, "head", {0.0f, 0.8f, 0.0f});
  player.playerHeadPos = head->transform();
  player.playerRidePos = Child(scene, body, "playerRidePos", {0.0f, 0.3f, -0.35f})->transform();
}

// Clip names carry the surface: the desktop's sound maker makes each step from
// its name. Four takes of slightly different length keep a walk from ticking.
Footsteps::footsteps Surface(std::string groundTag, const std::string& clipPrefix) {
  Footsteps::footsteps entry;
  entry.groundTag = std::move(groundTag);
  int take = 0;
  for (float seconds : {0.3f, 0.34f, 0.28f, 0.36f}) {
    entry.footstep.push_back(AudioClip::Silent(clipPrefix + "_" + std::to_string(++take), seconds));
  }
  return entry;
}

// Added before the controller, which looks for the footsteps when it wakes.
Footsteps* AddFootsteps(Scene& scene, GameObject* body) {
  GameObject* feet = Child(scene, body->transform(), "FootstepSource", {0.0f, -1.0f, 0.0f});
  auto* source = feet->AddComponent<AudioSource>();
  auto* steps = body->AddComponent<Footsteps>();
  steps->soundsGO = source;
  // Every level floor is tagged "Floor" (tiled school floors); the ladder's
  // entry must be second, where the rung sound reads it.
  steps->m_Footsteps.push_back(Surface(CustomTag::kFloorTag, "footstep_tile"));
  steps->m_Footsteps.push_back(Surface(PlayerController::kLadderTag, "footstep_metal_ladder"));
  return steps;
}

GameObject* BuildPlayer(Scene& scene) {
  GameObject* body = scene.CreateGameObject(kPlayerPrefabName);
  body->setTag("Player");
  auto* capsule = body->AddComponent<CharacterController>();
  capsule->height = 2.0f;
  capsule->radius = 0.3f;
  capsule->stepOffset = 0.3f;
  capsule->skinWidth = 0.02f;
  auto* health = body->AddComponent<HealthManager>();
  health->lowHealthSettings = true;
  health->lowWalkSpeed = 3.0f;
  health->lowRunSpeed = 5.0f;
  Footsteps* steps = AddFootsteps(scene, body);
  auto* player = body->AddComponent<PlayerController>();
  player->controller = capsule;
  player->hm = health;
  // Ladder rungs wait for the last step to finish sounding.
  player->aSource = steps->soundsGO;
  steps->controller = capsule;
  steps->playerController = player;

  AddCamera(scene, body, *player);
  const TouchControls touch = BuildTouchControls(scene, body->transform());
  player->joystick = touch.joystick;
  player->inputSlideOnImage = touch.lookArea;
  Transform* t = body->transform();
  player->triggers = {CornerVolume(scene, t, "CornerLeft", {-0.55f, 0.2f, 0.0f}),
                      CornerVolume(scene, t, "CornerRight", {0.55f, 0.2f, 0.0f}),
                      CornerVolume(scene, t, "CornerBack", {0.0f, 0.2f, -0.55f}),
                      CornerVolume(scene, t, "CornerFront", {0.0f, 0.2f, 0.55f})};
  AddSpots(scene, t, *player);
  return body;
}

}  // namespace

Prefab PlayerPrefab() { return Prefab(kPlayerPrefabName, BuildPlayer); }

}  // namespace content
