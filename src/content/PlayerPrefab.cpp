#include "content/PlayerPrefab.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/TouchControls.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"
#include "engine/ui/TextMesh.h"
#include "interaction/DelayEffect.h"
#include "kit/ScareEffects.h"
#include "level/BloodPoolControl.h"
#include "level/BloodShader.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"
#include "player/body/CameraBloodEffect.h"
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

// A hit jolts the view: a short sideways shake that settles back.
AnimationClipPtr ShakeClip() {
  auto clip = std::make_shared<AnimationClip>(PlayerController::kShakeClip, 0.3f, WrapMode::Once);
  clip->AddCurve("", CurveProperty::Position,
                 {{0.0f, Vec3::zero},
                  {0.05f, {0.04f, -0.02f, 0.0f}},
                  {0.12f, {-0.03f, 0.01f, 0.0f}},
                  {0.2f, {0.015f, 0.0f, 0.0f}},
                  {0.3f, Vec3::zero}});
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

  // The level's scripted scenes carry the camera away on this rig; the crouch
  // keeps moving the holder above it.
  GameObject* rig = Child(scene, holder->transform(), kCameraRigName, Vec3::zero);
  // The fall holders tilt on a landing; the kickback turns them level again.
  GameObject* fall = Child(scene, rig->transform(), "FallEffect", Vec3::zero);
  fall->AddComponent<StabilizeKickback>();
  player.fallEffect = fall->transform();
  // The bob clips write whole local positions, so each has a holder of its own
  // and the camera's lean and the arms' sway keep their offsets below it.
  // A fright shakes the view on a holder of its own, so the shake never fights the look or the bob.
  GameObject* scare = Child(scene, fall->transform(), "ScareEffects", Vec3::zero);
  scare->AddComponent<kit::ScareEffects>();
  GameObject* cameraBob = Child(scene, scare->transform(), "CameraBob", Vec3::zero);
  player.cameraAnimations = BobClips(cameraBob, player.idleAnimation, player.walkAnimation, player.runAnimation);
  GameObject* camera = Child(scene, cameraBob->transform(), "MainCamera", Vec3::zero);
  camera->setTag(Camera::kMainCameraTag);
  camera->AddComponent<Camera>()->fieldOfView = 60.0f;
  player.cameraAnimations->AddClip(ShakeClip());
  auto* blood = camera->AddComponent<CameraBloodEffect>();
  blood->bloodShader = "CameraBlood";
  blood->bloodTexture = "BloodOverlay";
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
  // The body animator's states carry the eyes; they rest where the holder puts them.
  Child(scene, body, kHeadCamName, {0.0f, player.camNormalHeight, 0.0f});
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

// The key the player holds up, with the room's name on its tag; shown only while held.
void AddHandKey(Scene& scene, PlayerController& player) {
  GameObject* key = Child(scene, player.armsAnimations->transform(), "HandKey", {0.15f, -0.05f, 0.35f});
  GameObject* blade = Child(scene, key->transform(), "KeyBlade", Vec3::zero);
  blade->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Box;
  blade->transform()->localScale = {0.03f, 0.012f, 0.09f};
  GameObject* tag = Child(scene, key->transform(), "KeyTag", {0.0f, 0.05f, 0.01f});
  auto* label = tag->AddComponent<TextMesh>();
  label->characterSize = 0.0006f;
  label->color = {0.95f, 0.92f, 0.8f, 1.0f};
  key->SetActive(false);
  player.fpsKeyObj = key;
  player.keyCode = label;
}

// A flat red shape; the patches and the pool are copies of these templates.
Prefab BloodDecal(const char* name, const Vector3& size) {
  return Prefab(name, [name, size](Scene& at) {
    GameObject* decal = at.CreateGameObject(name);
    decal->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Cylinder;
    decal->transform()->localScale = size;
    return decal;
  });
}

// The pool spreads from a small patch and fades away on its own.
Prefab BloodPoolTemplate() {
  const Prefab decal = BloodDecal("BloodPool", {1.4f, 0.005f, 1.4f});
  return Prefab("BloodPool", [decal](Scene& at) {
    GameObject* pool = decal.Build(at);
    auto* look = pool->GetComponent<MeshRenderer>();
    look->setSharedMaterial(0, std::make_shared<Material>("BloodPool"));
    Material* own = look->material();
    own->SetFloat(BloodShader::MeshScale, 0.2f);
    own->SetFloat(BloodShader::Depth1, 1.0f);
    own->SetFloat(BloodShader::Depth2, 0.5f);
    pool->AddComponent<BloodPoolControl>();
    return pool;
  });
}

void AddBlood(Scene& scene, Transform* body, PlayerController& player) {
  GameObject* feet = Child(scene, body, "bloodPatchesSpot", {0.0f, -1.0f, 0.0f});
  player.bloodPatchesSpot = feet->transform();
  player.bloodPatches = BloodDecal("BloodPatch", {0.35f, 0.005f, 0.35f});
  player.bloodPool = BloodPoolTemplate();
  // Rougher and smoother outlines, so no two patches look alike.
  for (int segments : {6, 9, 12})
    player.smallBloodMesh.push_back(std::make_shared<const Mesh>(BuildPrimitiveMesh(PrimitiveType::Cylinder, segments)));
  for (int segments : {10, 16})
    player.bigBloodMesh.push_back(std::make_shared<const Mesh>(BuildPrimitiveMesh(PrimitiveType::Cylinder, segments)));
  GameObject* spray = Child(scene, body, "bloodSpray", {0.0f, 0.6f, 0.15f});
  auto* particles = spray->AddComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->loop = false;
  particles->duration = 1.0f;
  spray->SetActive(false);
  player.bloodSpray = particles;
  // The ripple round the legs while the player wades.
  player.waterFoam = Prefab("WaterFoam", [](Scene& at) {
    GameObject* foam = at.CreateGameObject("WaterFoam");
    auto* ripples = foam->AddComponent<ParticleSystem>();
    ripples->startLifetime = 0.8f;
    return foam;
  });
  // The glass trodden into bare feet, shown by the shard traps.
  for (float side : {-0.1f, 0.1f}) {
    GameObject* shard = Child(scene, body, "feetGlass", {side, -0.95f, 0.05f});
    shard->SetActive(false);
    player.feetGlass.emplace_back(shard);
  }
}

void AddBodyAnimator(Scene& scene, GameObject* body, PlayerController& player) {
  const std::filesystem::path file = scene.engine()->System<Resources>().root() / "animators" / kPlayerBodyAnimatorFile;
  AnimatorControllerPtr states = std::filesystem::exists(file) ? AnimatorController::Load(file.string()) : nullptr;
  if (!states) {
    Log::Warning(body->name() + ": no player body animator at " + file.string() + "; the body plays no reactions");
    return;
  }
  auto* animator = body->AddComponent<Animator>();
  animator->setController(states);
  player.playerAnimModel = animator;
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
  health->painStopTime = 0.3f;
  health->maxPainAmount = 0.8f;
  for (const char* hurt : {"player_hurt_1", "player_hurt_2", "player_scream"})
    health->DamageSounds.push_back(AudioClip::Silent(hurt, 0.6f));
  health->damageSource = body->AddComponent<AudioSource>();
  // Kinematic: the capsule moves the body; her drag only switches its gravity.
  auto* rigid = body->AddComponent<Rigidbody>();
  rigid->setIsKinematic(true);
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
  player->playerRigidbody = rigid;
  AddHandKey(scene, *player);
  AddBlood(scene, t, *player);
  AddBodyAnimator(scene, body, *player);
  return body;
}

}  // namespace

Prefab PlayerPrefab() { return Prefab(kPlayerPrefabName, BuildPlayer); }

}  // namespace content
