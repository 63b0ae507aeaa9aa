// The school's traps and hazards: the stair tops where she may push the
// player and the landings that slow a pushed player, the glass a broken door
// pane leaves, the dead body in its locker and the severed head, the plug of
// the bloody sink, the washroom's flooded floor, the blood drip template and
// the fright waiting in the janitor's room.
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/UIObjectInfo.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "level/ApplyForce.h"
#include "level/ApplyForceHead.h"
#include "level/BloodClog.h"
#include "level/BloodShader.h"
#include "level/DestroyParticle.h"
#include "level/GlassTrap.h"
#include "level/Jumpscare.h"
#include "level/StairDrop.h"
#include "level/StairTrap.h"
#include "level/WallDripper.h"
#include "level/WaterTrigger.h"
#include "yandere/markup/DeadBody.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kGlassTrapTemplate = "GlassTrap";
constexpr const char* kBloodDripTemplate = "BloodDrip";
/// The stair top's volume and where she stands behind a player at the top (units).
constexpr Vector3 kStairTopSize{3.0f, 2.0f, 2.0f};
constexpr float kPushPointBehind = 1.8f;
constexpr float kPushPointSide = 0.6f;
/// A pushed player slides about four units back down the upper flight: the
/// half-way landing catches them, the foot catches a fall down the lower one.
constexpr Vector3 kLandingSize{3.5f, 2.0f, 4.0f};
constexpr Vector3 kFootSize{2.5f, 2.0f, 2.0f};
/// The washroom's flood: depth of the water (units).
constexpr float kWaterDepth = 0.2f;
/// The janitor's fright, and the seconds its figure takes to swing down.
constexpr float kFrightDropSeconds = 0.6f;

GameObject* Volume(Build& b, Transform* parent, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* object = b.scene.CreateGameObject(name, parent);
  object->transform()->setPosition(at);
  object->setLayer(engine::Layers::IgnoreRaycast);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return object;
}

const LayoutPlace* RequirePlace(const Build& b, const std::string& name) {
  const LayoutPlace* place = b.layout.FindPlace(name);
  if (!place) engine::Log::Warning("School: no place \"" + name + "\"; what stands there is not built");
  return place;
}

// --- the stairs ------------------------------------------------------------

void BuildStairTraps(Build& b, const LayoutStairs& stairs) {
  const LayoutPlace* top = RequirePlace(b, "StairTrap " + stairs.name);
  const LayoutPlace* foot = RequirePlace(b, "StairLanding " + stairs.name);
  if (!top || !foot) return;
  const float d = static_cast<float>(stairs.direction);
  GameObject* trap = Volume(b, b.places, "StairTrap " + stairs.name, top->at + Vector3(0, kStairTopSize.y * 0.5f, 0), kStairTopSize);
  auto* stairTrap = trap->AddComponent<StairTrap>();
  // A player at the top looks down the flight; she comes up behind them from the hall.
  for (float side : {-kPushPointSide, kPushPointSide}) {
    GameObject* point = b.scene.CreateGameObject("PushPoint", trap->transform());
    point->transform()->setPosition(top->at + Vector3(-d * kPushPointBehind, 0, side));
    stairTrap->pointsForKuruneToBe.emplace_back(point->transform());
  }
  const LayoutRect well = StairwellOf(stairs);
  const float landingX = d > 0 ? well.x1 - kLandingSize.x * 0.5f : well.x0 + kLandingSize.x * 0.5f;
  const float half = (b.layout.FloorY(1) - b.layout.FloorY(0)) * 0.5f;
  Volume(b, b.places, "StairDrop Landing " + stairs.name,
         {landingX, b.layout.FloorY(0) + half + kLandingSize.y * 0.5f, (well.z0 + well.z1) * 0.5f}, kLandingSize)
      ->AddComponent<StairDrop>();
  Volume(b, b.places, "StairDrop Foot " + stairs.name, foot->at + Vector3(0, kFootSize.y * 0.5f, 0), kFootSize)
      ->AddComponent<StairDrop>();
}

// --- broken glass ------------------------------------------------------------

/// Shards scattered on both sides of the door, and the splat the first bare step leaves.
engine::Prefab GlassTrapTemplate() {
  const auto shard = Glowing("GlassShard", {0.7f, 0.82f, 0.9f, 0.8f}, {0.05f, 0.07f, 0.08f, 1});
  const auto blood = Glowing("Blood", {0.45f, 0.02f, 0.02f, 1}, {0.06f, 0, 0, 1});
  return engine::Prefab(kGlassTrapTemplate, [shard, blood](engine::Scene& scene) {
    GameObject* root = scene.CreateGameObject(kGlassTrapTemplate);
    root->setLayer(engine::Layers::IgnoreRaycast);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->size = {2.0f, 0.6f, 3.2f};
    box->center = {0, 0.3f, 0};
    box->isTrigger = true;
    auto* trap = root->AddComponent<GlassTrap>();
    const Vector3 pieces[] = {{-0.6f, 0, 0.9f}, {0.2f, 0, 0.5f}, {0.7f, 0, 1.2f}, {-0.2f, 0, 1.4f}, {0.5f, 0, -0.7f},
                              {-0.5f, 0, -1.1f}, {0.0f, 0, 0.9f}, {-0.8f, 0, 0.4f}, {0.8f, 0, 0.6f}};
    int i = 0;
    for (const Vector3& at : pieces) {
      GameObject* piece = scene.CreateGameObject("Shard", root->transform());
      piece->transform()->localPosition = at + Vector3(0, 0.012f, 0);
      piece->transform()->localRotation = engine::Quat::Euler(0, 37.0f * static_cast<float>(i++), 0);
      piece->transform()->localScale = {0.16f, 0.02f, 0.09f};
      piece->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, shard);
    }
    GameObject* splat = scene.CreateGameObject("BloodSplat", root->transform());
    splat->transform()->localPosition = {0.1f, 0.006f, 0.9f};
    splat->transform()->localScale = {0.7f, 0.01f, 0.5f};
    auto* look = splat->AddComponent<engine::MeshRenderer>();
    look->primitive = engine::PrimitiveType::Cylinder;
    look->setSharedMaterial(0, blood);
    for (int segments : {7, 9, 11})
      trap->mesh.push_back(std::make_shared<const engine::Mesh>(engine::BuildPrimitiveMesh(engine::PrimitiveType::Cylinder, segments)));
    trap->meshFilter = look;
    trap->bloodObj = splat;
    splat->SetActive(false);
    return root;
  });
}

// --- the body and the head ----------------------------------------------------

std::shared_ptr<engine::Material> DeadSkin() { return Glowing("DeadSkin", {0.62f, 0.55f, 0.52f, 1}, {0.03f, 0.02f, 0.02f, 1}); }

/// One limb of the body, kinematic until it lies in its locker.
engine::Rigidbody* Limb(Build& b, Transform* parent, ApplyForce& force, const std::string& name,
                        const std::shared_ptr<engine::Material>& skin, Vector3 at, Vector3 size, float mass) {
  GameObject* limb = Box(b, parent, name, skin, at, size, false);
  limb->AddComponent<engine::BoxCollider>();
  auto* body = limb->AddComponent<engine::Rigidbody>();
  body->setMass(mass);
  body->setIsKinematic(true);
  body->setUseGravity(false);
  force.bodyParts.emplace_back(body);
  force.bodyCollider.emplace_back(limb->GetComponent<engine::Collider>());
  return body;
}

/// Hangs `limb` on the torso at `anchor` (the limb's own frame), swinging within `limits` degrees.
void Joint(engine::Rigidbody& limb, engine::Rigidbody& torso, Vector3 anchor, Vector3 axis, float limits) {
  auto* joint = limb.gameObject()->AddComponent<engine::HingeJoint>();
  joint->connectedBody = &torso;
  joint->anchor = anchor;
  joint->axis = axis;
  joint->useLimits = true;
  joint->limits = {-limits, limits};
}

/// A limp figure of a torso, a head, two arms and two legs, hinged together.
void BuildDeadBody(Build& b, DoorAndKeyManager& keys) {
  const auto skin = DeadSkin();
  const auto cloth = Glowing("DeadCloth", {0.2f, 0.22f, 0.3f, 1}, {0.01f, 0.01f, 0.02f, 1});
  GameObject* figure = b.scene.CreateGameObject("DeadBody", b.places);
  auto* force = figure->AddComponent<ApplyForce>();
  engine::Rigidbody* torso = Limb(b, figure->transform(), *force, "Torso", cloth, {0, 0.15f, 0}, {0.4f, 0.6f, 0.22f}, 25.0f);
  force->body = torso;
  engine::Rigidbody* head = Limb(b, figure->transform(), *force, "Head", skin, {0, 0.6f, 0.02f}, {0.2f, 0.24f, 0.2f}, 5.0f);
  Joint(*head, *torso, {0, -0.6f, 0}, engine::Vec3::right, 40.0f);
  for (float side : {-1.0f, 1.0f}) {
    engine::Rigidbody* arm =
        Limb(b, figure->transform(), *force, "Arm", skin, {side * 0.27f, 0.1f, 0.04f}, {0.1f, 0.55f, 0.1f}, 3.0f);
    Joint(*arm, *torso, {0, 0.45f, 0}, engine::Vec3::right, 70.0f);
    engine::Rigidbody* leg =
        Limb(b, figure->transform(), *force, "Leg", cloth, {side * 0.11f, -0.5f, 0.02f}, {0.15f, 0.7f, 0.15f}, 6.0f);
    Joint(*leg, *torso, {0, 0.45f, 0}, engine::Vec3::right, 60.0f);
  }
  auto* body = figure->AddComponent<DeadBody>();
  body->bodyForce = force;
  // Upright against the back wall of the locker, facing out through its door.
  body->pos = {0, 1.05f, -0.25f};
  keys.deadbody = body;
  figure->SetActive(false);  // the placement puts it into its locker
}

void BuildDeadHead(Build& b, DoorAndKeyManager& keys) {
  const auto skin = DeadSkin();
  GameObject* head = b.scene.CreateGameObject("head", b.places);
  head->transform()->setPosition({0, -20, 0});
  // Its furniture scales it by 100: the head itself is made that much smaller.
  Box(b, head->transform(), "Skull", skin, {0, 0.0009f, 0}, Vector3(0.0018f), false);
  auto* rolling = head->AddComponent<engine::Rigidbody>();
  rolling->setMass(5.0f);
  rolling->setIsKinematic(true);
  rolling->setUseGravity(false);
  head->AddComponent<engine::SphereCollider>()->radius = 0.0011f;
  auto* drop = head->AddComponent<ApplyForceHead>();
  drop->body = rolling;
  keys.deadHead = drop;
}

// --- the sink, the water and the blood --------------------------------------------

/// The bloody sink's plug: the placement moves the blood into the chosen sink.
void BuildBloodClog(DoorAndKeyManager& keys) {
  Transform* blood = keys.bloodInSink.get();
  Transform* surface = blood && blood->childCount() > 0 ? blood->GetChild(0) : nullptr;
  if (!surface) {
    engine::Log::Warning("School: no blood in a sink; the sink's plug is not built");
    return;
  }
  GameObject* plug = blood->gameObject();
  plug->setLayer(kInteractLayer);
  auto* reach = plug->AddComponent<engine::BoxCollider>();
  reach->center = {0, 0.45f, 0};
  reach->size = {0.7f, 0.2f, 0.5f};
  reach->isTrigger = true;
  plug->AddComponent<UIObjectInfo>()->objectTitle = "水槽塞子";
  auto* clog = plug->AddComponent<BloodClog>();
  clog->bloodClog = surface;
  clog->start = surface->localPosition.y;
  clog->end = surface->localPosition.y - 0.3f;
  clog->source = plug->AddComponent<engine::AudioSource>();
  clog->source->clip = engine::AudioClip::Silent("sink_drain", BloodClog::kDrainSeconds);
}

engine::Prefab WaterSplashTemplate() {
  return engine::Prefab("WaterSplash", [](engine::Scene& scene) {
    GameObject* splash = scene.CreateGameObject("WaterSplash");
    auto* drops = splash->AddComponent<engine::ParticleSystem>();
    drops->loop = false;
    drops->duration = 0.4f;
    drops->startLifetime = 0.6f;
    splash->AddComponent<DestroyParticle>();
    return splash;
  });
}

engine::Prefab WaterFoamTemplate() {
  return engine::Prefab("WaterFoam", [](engine::Scene& scene) {
    GameObject* foam = scene.CreateGameObject("WaterFoam");
    foam->AddComponent<engine::ParticleSystem>()->startLifetime = 1.0f;
    return foam;
  });
}

/// The washroom's floor under a shallow flood the player wades through.
void BuildWater(Build& b) {
  const LayoutPlace* place = RequirePlace(b, "Water");
  const LayoutRoom* room = b.layout.FindRoom("Washroom");
  if (!place || !room) return;
  const engine::Vector2 c = room->rect.centre();
  const Vector3 size{room->rect.width() - kWallThickness, kWaterDepth, room->rect.depth() - kWallThickness};
  GameObject* water = Volume(b, b.places, "Water", {c.x, place->at.y + kWaterDepth * 0.5f, c.y}, size);
  auto* flood = water->AddComponent<WaterTrigger>();
  flood->WaterSplash = WaterSplashTemplate();
  flood->WaterFoam = WaterFoamTemplate();
  flood->foamHeight = 0.01f;
  const auto look = Glowing("Water", {0.18f, 0.26f, 0.3f, 0.55f}, {0.01f, 0.02f, 0.03f, 1});
  Box(b, water->transform(), "Surface", look, {0, kWaterDepth * 0.5f - 0.01f, 0}, {size.x, 0.02f, size.z}, false);
}

/// A run of blood down a wall; it dries and goes with its holder.
engine::Prefab BloodDripTemplate() {
  const auto blood = Glowing("BloodDrip", {0.4f, 0.02f, 0.02f, 1}, {0.05f, 0, 0, 1});
  return engine::Prefab(kBloodDripTemplate, [blood](engine::Scene& scene) {
    GameObject* holder = scene.CreateGameObject(kBloodDripTemplate);
    GameObject* drip = scene.CreateGameObject("Drip", holder->transform());
    drip->transform()->localScale = {0.25f, 0.9f, 0.01f};
    auto* look = drip->AddComponent<engine::MeshRenderer>();
    look->setSharedMaterial(0, blood);
    engine::Material* own = look->material();
    own->SetFloat(BloodShader::YOffset, -1.0f);
    drip->AddComponent<WallDripper>();
    return holder;
  });
}

// --- the janitor's fright ------------------------------------------------------

/// Just inside the door a figure swings down from the ceiling the first time the player walks in.
void BuildJanitorFright(Build& b) {
  const LayoutRoom* room = b.layout.FindRoom("Janitor");
  if (!room || room->doors.empty()) {
    engine::Log::Warning("School: no janitor's room with a door; its fright is not built");
    return;
  }
  const engine::Vector2 door = room->doors.front().at;
  const float inward = door.y <= room->rect.z0 + 0.01f ? 1.0f : -1.0f;
  const Vector3 inside = b.At({door.x, door.y + inward * 1.6f}, room->floor);
  GameObject* volume = Volume(b, b.places, "Jumpscare Janitor", inside + Vector3(0, 1.0f, 0), {2.4f, 2.0f, 1.6f});
  auto* fright = volume->AddComponent<Jumpscare>();
  const auto cloth = Glowing("HangingCloth", {0.5f, 0.48f, 0.46f, 1}, {0.02f, 0.02f, 0.02f, 1});
  GameObject* figure = b.scene.CreateGameObject("HangingFigure", b.places);
  figure->transform()->setPosition(inside + Vector3(0.6f, 0, inward * 1.2f));
  GameObject* hanging = Box(b, figure->transform(), "Body", cloth, {0, 3.2f, 0}, {0.45f, 1.5f, 0.3f}, false);
  auto* swing = figure->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>("FrightDrop", kFrightDropSeconds);
  clip->AddCurve(hanging->name(), engine::CurveProperty::Position,
                 {{0.0f, {0, 3.2f, 0}}, {kFrightDropSeconds * 0.7f, {0, 1.9f, 0}}, {kFrightDropSeconds, {0, 2.1f, 0}}});
  swing->clip = clip;
  fright->AnimationObject = swing;
  fright->AnimationSound = engine::AudioClip::Silent("jumpscare_janitor", 2.0f);
}

}  // namespace

void BuildTraps(Build& b) {
  DoorAndKeyManager* keys = nullptr;
  for (GameObject* root : b.scene.GetRootGameObjects()) {
    if (auto* found = root->GetComponent<DoorAndKeyManager>()) keys = found;
  }
  b.scene.engine()->prefabs().Register(BloodDripTemplate());
  for (const LayoutStairs& stairs : b.layout.stairs) BuildStairTraps(b, stairs);
  BuildWater(b);
  BuildJanitorFright(b);
  if (!keys) {
    engine::Log::Warning("School: no door-and-key placement; the glass, the body, the head and the sink's plug are not built");
    return;
  }
  keys->glassTrapPrefab = GlassTrapTemplate();
  b.scene.engine()->prefabs().Register(keys->glassTrapPrefab);
  BuildDeadBody(b, *keys);
  BuildDeadHead(b, *keys);
  BuildBloodClog(*keys);
}

}  // namespace content::school
