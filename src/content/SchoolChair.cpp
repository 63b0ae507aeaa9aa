// The registry's chair scene: the chair the player wakes tied to (it tips over
// on the escape), its ropes, the intro camera facing her, the camera rig's
// sequences with their eyelids, the points the camera follows, the player's
// visible body, and the bad ending's body, pool and gush at the chair.
#include <filesystem>
#include <memory>
#include <string>

#include "content/EyelidPoser.h"
#include "content/PlayerPrefab.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "player/sequences/CameraMotionController.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kEyelidsFile = "animators/PlayerEyelids.json";
constexpr const char* kIntroCameraFile = "animators/PlayerIntroCamera.json";
constexpr const char* kChairFile = "animators/RegistryChair.json";
constexpr const char* kCameraRigFile = "animators/PlayerCameraRig.json";
/// The chair's moving part, below the frame and the pivot its animator turns it on.
constexpr const char* kChairBodyPath = "ChairFrame/ChairPivot/ChairBody";
constexpr const char* kChairPivotPath = "ChairFrame/ChairPivot";
constexpr const char* kChairRopesName = "ChairRopes";
/// The seated player's eyes above the chair's feet.
constexpr float kSeatedEyeHeight = 1.15f;
/// Below the subtitle line: her words stay readable with the eyes shut.
constexpr int kEyelidSortingOrder = -1;

GameObject* Point(Build& b, Transform* parent, std::string name, const Vector3& localPosition,
                  const engine::Quaternion& localRotation = engine::Quat::identity) {
  GameObject* go = b.scene.CreateGameObject(std::move(name), parent);
  go->transform()->localPosition = localPosition;
  go->transform()->localRotation = localRotation;
  return go;
}

engine::Animator* AnimatorFrom(Build& b, GameObject& go, const char* file) {
  auto* animator = go.AddComponent<engine::Animator>();
  const std::filesystem::path path = b.scene.engine()->System<engine::Resources>().root() / file;
  if (engine::AnimatorControllerPtr controller = engine::AnimatorController::Load(path.string())) {
    animator->setController(controller);
  } else {
    engine::Log::Error(go.name() + ": no animator controller at " + path.string());
  }
  return animator;
}

std::shared_ptr<engine::Material> Flat(const std::string& name, engine::Color colour) {
  auto material = std::make_shared<engine::Material>(name);
  material->setColor(colour);
  return material;
}

engine::RectTransform* Lid(Build& b, Transform* canvas, const char* name) {
  GameObject* lid = b.scene.CreateGameObject(name, canvas);
  auto* rect = lid->AddComponent<engine::RectTransform>();
  rect->Stretch();
  auto* image = lid->AddComponent<engine::Image>();
  image->color = engine::Color::black();
  image->raycastTarget = false;
  return rect;
}

/// The eyelids close over the whole screen; the level starts with them shut.
engine::Animator* BuildEyelids(Build& b) {
  GameObject* canvas = b.scene.CreateGameObject("EyeBlink");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kEyelidSortingOrder;
  auto* poser = canvas->AddComponent<EyelidPoser>();
  poser->openness = Point(b, canvas->transform(), EyelidPoser::kOpennessName, Vector3(0, 0, 0))->transform();
  poser->openness->localScale = {1.0f, 0.0f, 1.0f};
  poser->topLid = Lid(b, canvas->transform(), "TopLid");
  poser->bottomLid = Lid(b, canvas->transform(), "BottomLid");
  return AnimatorFrom(b, *canvas, kEyelidsFile);
}

/// The parts of the player the camera sees looking down: entries 3 and 5 are the shoes.
void BuildBodyParts(Build& b, Transform* body, CameraMotionController& rig) {
  struct Part {
    const char* name;
    Vector3 centre, size;
  };
  static const Part kParts[] = {
      {"Torso", {0.0f, 0.15f, 0.0f}, {0.4f, 0.6f, 0.2f}},      {"ArmLeft", {-0.26f, 0.1f, 0.05f}, {0.1f, 0.55f, 0.1f}},
      {"ArmRight", {0.26f, 0.1f, 0.05f}, {0.1f, 0.55f, 0.1f}}, {"ShoeLeft", {-0.1f, -0.95f, 0.05f}, {0.11f, 0.1f, 0.26f}},
      {"Legs", {0.0f, -0.45f, 0.0f}, {0.34f, 0.8f, 0.18f}},    {"ShoeRight", {0.1f, -0.95f, 0.05f}, {0.11f, 0.1f, 0.26f}},
  };
  auto cloth = Flat("Uniform", {0.12f, 0.13f, 0.2f, 1});
  Transform* parts = Point(b, body, "BodyParts", Vector3(0, 0, 0))->transform();
  for (const Part& part : kParts) rig.body.emplace_back(Box(b, parts, part.name, cloth, part.centre, part.size, false));
}

/// Her last scene at the chair: the body left on it, the pool under it, the gush, and the
/// camera's fall from the neck.
void BuildBadEndingProps(Build& b, Transform* chair, CameraMotionController& rig) {
  auto blood = Flat("Blood", {0.35f, 0.0f, 0.02f, 1});
  rig.deadBodyOnChair = Box(b, chair, "DeadBodyOnChair", Flat("Uniform", {0.12f, 0.13f, 0.2f, 1}), {0, 0.8f, 0},
                            {0.4f, 0.7f, 0.25f}, false);
  rig.deadBodyOnChair->SetActive(false);
  rig.bloodPoodle = Box(b, chair, "BloodPool", blood, {0, 0.01f, 0.1f}, {1.2f, 0.01f, 1.0f}, false);
  rig.bloodPoodle->SetActive(false);
  GameObject* gush = Point(b, chair, "DeadBodyGush", {0, 1.2f, 0});
  rig.deadBodyGush = gush->AddComponent<engine::ParticleSystem>();
  rig.deadBodyGush->playOnAwake = false;
  rig.deadBodyGush->loop = false;
  rig.deadBodyGush->duration = 6.0f;
  rig.deadBodyGush->startLifetime = 1.5f;
  gush->SetActive(false);
  // In front of the chair at the floor, on its side, looking back up at it.
  GameObject* fallen =
      Point(b, chair, "DecapitationCam", {0.25f, 0.25f, 0.9f}, engine::Quat::Euler(-28.0f, 195.0f, 70.0f));
  fallen->SetActive(false);
  rig.decapitationAttachment = fallen->transform();
}

void BuildSleepingFigure(Build& b) {
  const LayoutPlace* place = b.layout.FindPlace("GetUpFromSleepPosition");
  if (!place || !b.gameManager) return;
  // She lies asleep where she will get up; the second phase shows her.
  GameObject* figure = Box(b, b.places, "KuruneAsleep", Flat("KuruneUniform", {0.1f, 0.1f, 0.16f, 1}),
                           place->at + Vector3(0, 0.15f, 0), {0.45f, 0.3f, 1.6f}, false);
  figure->SetActive(false);
  b.gameManager->objectsToApearLater.emplace_back(figure);
}

}  // namespace

void BuildRegistryChair(Build& b, GameObject& chair) {
  Transform* frame = Point(b, chair.transform(), "ChairFrame", Vector3(0, 0, 0))->transform();
  // The chair tips back about its rear feet.
  Transform* pivot = Point(b, frame, "ChairPivot", {0, 0, -0.22f})->transform();
  Transform* seat = Point(b, pivot, "ChairBody", Vector3(0, 0, 0))->transform();
  Box(b, seat, "Seat", b.palette.desk, {0, 0.45f, 0.22f}, {0.45f, 0.05f, 0.45f}, false);
  Box(b, seat, "SeatBack", b.palette.desk, {0, 0.75f, 0.0f}, {0.45f, 0.6f, 0.04f}, false);
  GameObject* ropes = Point(b, seat, kChairRopesName, Vector3(0, 0, 0));
  auto rope = Flat("Rope", {0.55f, 0.45f, 0.3f, 1});
  for (float height : {0.6f, 0.9f}) {
    Box(b, ropes->transform(), "Rope " + std::to_string(height), rope, {0, height, 0.05f}, {0.5f, 0.04f, 0.14f},
        false);
  }
  AnimatorFrom(b, *pivot->gameObject(), kChairFile);
}

void BuildChairScene(Build& b, GameObject& body) {
  auto* player = body.GetComponent<PlayerController>();
  Transform* chair = b.places->Find("Chair");
  Transform* rigObject = body.transform()->Find(kCameraRigPath);
  if (!player || !chair || !rigObject) {
    b.scene.FailBuild("The chair scene needs the player, its camera rig and the registry's \"Chair\"");
    return;
  }
  const LayoutPlace* herPlace = b.layout.FindPlace("YandereIntroPos");
  const Vector3 her = herPlace ? herPlace->at : chair->position() + Vector3(0, 0, 2);
  Vector3 facing = her - chair->position();
  facing.y = 0.0f;
  const engine::Quaternion towardsHer = engine::Quat::LookRotation(facing, engine::Vec3::up);

  // The player sits at the chair facing her, and looks at her face.
  player->kidnappedSpot = Point(b, chair, "kidnappedSpot", {0, 1.0f, 0})->transform();
  player->kidnappedSpot->setRotation(towardsHer);
  player->kidnappedLookingAt = Point(b, b.places, "kidnappedLookingAt", her + Vector3(0, 1.5f, 0))->transform();

  auto* rig = rigObject->gameObject()->AddComponent<CameraMotionController>();
  rig->cameraMotionAnim = AnimatorFrom(b, *rigObject->gameObject(), kCameraRigFile);
  rig->source = rigObject->gameObject()->AddComponent<engine::AudioSource>();
  rig->playerController = player;
  rig->mouseLook = body.GetComponentInChildren<MouseLook>();
  rig->eyeBlinkAnim = BuildEyelids(b);

  GameObject* introCamera = Point(b, chair, "IntroCamera", {0, kSeatedEyeHeight, 0});
  introCamera->transform()->setRotation(towardsHer);
  rig->introPosAttachment = Point(b, introCamera->transform(), "IntroPos", Vector3(0, 0, 0))->transform();
  rig->introCamAnim = AnimatorFrom(b, *introCamera, kIntroCameraFile);

  rig->chairTransform = chair->Find(kChairBodyPath);
  rig->chairOriginalParent = chair->Find(kChairPivotPath);
  if (Transform* pivot = rig->chairOriginalParent) rig->chairAnim = pivot->gameObject()->GetComponent<engine::Animator>();
  if (Transform* ropes = rig->chairTransform ? rig->chairTransform->Find(kChairRopesName) : nullptr)
    rig->chairWithRope = ropes->gameObject();

  // The head point goes down with the body's falls; the drop point lies on the floor.
  rig->headPosAttachment = body.transform()->Find(kHeadCamName);
  rig->headDropPoint =
      Point(b, body.transform(), "headDropPoint", {0, -0.85f, 0.3f}, engine::Quat::Euler(-10.0f, 0.0f, 80.0f))
          ->transform();
  rig->fallDownSound = engine::AudioClip::Silent("player_fall_down", 0.8f);
  rig->breakFallSound = engine::AudioClip::Silent("player_fall_hard", 0.9f);
  rig->screamSound = engine::AudioClip::Silent("player_scream", 1.6f);
  rig->neckBreakSound = engine::AudioClip::Silent("player_neck_break", 0.7f);
  BuildBodyParts(b, body.transform(), *rig);
  BuildBadEndingProps(b, chair, *rig);
  BuildSleepingFigure(b);
}

}  // namespace content::school
