// Her figure's parts: the joints, the shapes hung on them, her clothes'
// colours, and the two meshes no primitive makes (the pleated skirt and the
// knife blades). Sizes are metres; her feet stand on her root.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/audio/LipSync.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "yandere/ai/KuruneFigure.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereSounds.h"

using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Where each joint sits on its parent while she stands straight.
constexpr Vector3 kHipsAt{0.0f, 0.86f, 0.0f};
constexpr Vector3 kSpineAt{0.0f, 0.10f, 0.0f};
constexpr Vector3 kNeckAt{0.0f, 0.43f, 0.0f};
constexpr Vector3 kHeadAt{0.0f, 0.05f, 0.0f};
constexpr float kShoulderWidth = 0.175f;
constexpr float kShoulderHeight = 0.37f;
constexpr float kUpperArm = 0.26f;
constexpr float kWrist = 0.235f;
constexpr float kHipWidth = 0.085f;
constexpr float kThigh = 0.39f;
/// The shoe's centre below the knee, and its height.
constexpr float kShoeDrop = -0.385f;
constexpr float kShoeHeight = 0.07f;

std::shared_ptr<engine::Material> Cloth(const std::string& name, const engine::Color& colour) {
  auto material = std::make_shared<engine::Material>("Kurune_" + name);
  material->setColor(colour);
  return material;
}

/// Her blades catch what little light there is.
std::shared_ptr<engine::Material> Glinting(std::shared_ptr<engine::Material> material, float glint) {
  material->SetColor(engine::MaterialProperty::EmissionColor, {glint, glint, glint * 1.1f, 1});
  return material;
}

/// A pleated skirt: a flared ring whose hem folds in and out, open at both
/// ends. Each panel has its own normal, so the folds catch the light.
std::shared_ptr<engine::Mesh> SkirtMesh(float waistRadius, float hemRadius, float length, int pleats) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "KuruneSkirt";
  const int columns = 2 * pleats;
  auto corner = [&](int i, bool hem) {
    const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(columns);
    const Vector3 around{std::cos(angle), 0.0f, std::sin(angle)};
    // Every other column is a fold tucked in; the folds open towards the hem.
    const float fold = i % 2 == 0 ? 1.0f : 0.8f;
    return hem ? around * hemRadius * fold + Vector3{0.0f, -length, 0.0f} : around * waistRadius * (0.6f + 0.4f * fold);
  };
  for (int i = 0; i < columns; ++i) {
    const Vector3 quad[] = {corner(i, false), corner(i + 1, false), corner(i, true), corner(i + 1, true)};
    const Vector3 normal = engine::Vec3::Normalized(glm::cross(quad[1] - quad[0], quad[2] - quad[0]));
    const int first = static_cast<int>(mesh->vertices.size());
    const float u0 = static_cast<float>(i) / static_cast<float>(columns);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(columns);
    mesh->vertices.insert(mesh->vertices.end(), std::begin(quad), std::end(quad));
    mesh->normals.insert(mesh->normals.end(), 4, normal);
    mesh->uv.insert(mesh->uv.end(), {{u0, 1.0f}, {u1, 1.0f}, {u0, 0.0f}, {u1, 0.0f}});
    mesh->triangles.insert(mesh->triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  }
  return mesh;
}

/// A flat blade along +z from the hilt at z = 0 to its tip, its edge below.
std::shared_ptr<engine::Mesh> BladeMesh(const std::string& name, float length, float width) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  const float half = 0.004f;  // half its thickness
  // The outline seen from her right: spine on top, the belly curving up to the tip.
  const std::array<engine::Vector2, 6> outline = {{{width * 0.5f, 0.0f},
                                   {-width * 0.5f, 0.0f},
                                   {-width * 0.45f, length * 0.6f},
                                   {-width * 0.1f, length * 0.9f},
                                   {width * 0.35f, length},
                                   {width * 0.5f, length * 0.55f}}};
  for (float side : {1.0f, -1.0f}) {
    const int first = static_cast<int>(mesh->vertices.size());
    for (const engine::Vector2& p : outline) {
      mesh->vertices.push_back({side * half, p.x, p.y});
      mesh->normals.push_back({side, 0.0f, 0.0f});
      mesh->uv.push_back({p.y / length, 0.5f + p.x / width});
    }
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
      if (side > 0)
        mesh->triangles.insert(mesh->triangles.end(), {first, first + i + 1, first + i});
      else
        mesh->triangles.insert(mesh->triangles.end(), {first, first + i, first + i + 1});
    }
  }
  return mesh;
}

}  // namespace

/// What she wears: one material per cloth (made for this figure, so that her
/// glow tints only her) and her own two meshes.
struct KuruneFigure::Wardrobe {
  std::shared_ptr<engine::Material> hair = Cloth("Hair", {0.07f, 0.06f, 0.09f, 1});
  std::shared_ptr<engine::Material> skin = Cloth("Skin", {0.95f, 0.86f, 0.82f, 1});
  std::shared_ptr<engine::Material> lips = Cloth("Lips", {0.72f, 0.38f, 0.40f, 1});
  std::shared_ptr<engine::Material> blouse = Cloth("Blouse", {0.93f, 0.93f, 0.95f, 1});
  std::shared_ptr<engine::Material> collar = Cloth("Collar", {0.08f, 0.10f, 0.24f, 1});
  std::shared_ptr<engine::Material> ribbon = Cloth("Ribbon", {0.80f, 0.06f, 0.09f, 1});
  std::shared_ptr<engine::Material> skirt = Cloth("Skirt", {0.11f, 0.12f, 0.20f, 1});
  std::shared_ptr<engine::Material> stockings = Cloth("Stockings", {0.05f, 0.05f, 0.06f, 1});
  std::shared_ptr<engine::Material> shoes = Cloth("Shoes", {0.16f, 0.09f, 0.06f, 1});
  std::shared_ptr<engine::Material> steel = Glinting(Cloth("Blade", {0.80f, 0.82f, 0.86f, 1}), 0.15f);
  std::shared_ptr<engine::Material> grip = Cloth("Grip", {0.14f, 0.09f, 0.07f, 1});
  std::shared_ptr<engine::Material> eyes;
  std::shared_ptr<engine::Mesh> skirtMesh = SkirtMesh(0.14f, 0.27f, 0.37f, 14);
  std::shared_ptr<engine::Mesh> knifeBlade = BladeMesh("KuruneKnifeBlade", 0.2f, 0.042f);
  std::shared_ptr<engine::Mesh> threatBlade = BladeMesh("KuruneThreatKnifeBlade", 0.28f, 0.06f);

  std::vector<std::shared_ptr<engine::Material>> body() const {
    return {hair, skin, lips, blouse, collar, ribbon, skirt, stockings, shoes};
  }
};

void KuruneFigure::Awake() {
  animator_ = GetComponent<engine::Animator>();
  ai_ = GetComponent<YandereAI>();
  look_ = GetComponentInChildren<engine::LookAtIK>();
  lipSync_ = GetComponentInChildren<engine::LipSync>();
  if (!animator_) engine::Log::Warning(name() + ": KuruneFigure has no Animator to pose her from; she stands still");
  if (!lipSync_ && !posedOnly) engine::Log::Warning(name() + ": KuruneFigure has no LipSync to move her mouth with; it stays shut");

  Wardrobe w;
  // Her eyes are drawn with her perception's eye material, so the mood texture it swaps is the one seen.
  if (ai_ && ai_->eyeMat) {
    w.eyes = ai_->eyeMat;
  } else {
    w.eyes = Cloth("Eyes", {0.20f, 0.04f, 0.05f, 1});
    if (ai_) ai_->eyeMat = w.eyes;
  }
  eyeMaterial_ = w.eyes;
  bodyMaterials_ = w.body();
  if (ai_)
    ShareMaterialsWith(*ai_, w);
  else if (!posedOnly)
    engine::Log::Warning(name() + ": KuruneFigure has no YandereAI; her glow stays off");
  BuildBody(w);
}

void KuruneFigure::ShareMaterialsWith(YandereAI& ai, const Wardrobe& w) {
  // Her perception sets "_SelfLitIntensity" on these by distance; the eyes glow with them.
  auto lit = w.body();
  lit.push_back(w.eyes);
  for (const auto& material : lit) {
    if (std::find(ai.toonShader.begin(), ai.toonShader.end(), material) == ai.toonShader.end())
      ai.toonShader.push_back(material);
  }
  // The glow over her eyes: its colour's alpha is how brightly they shine.
  if (!ai.eyeShader) {
    ai.eyeShader = std::make_shared<engine::Material>("Kurune_EyeGlow");
    ai.eyeShader->setColor({1.0f, 1.0f, 1.0f, 0.0f});
  }
}

engine::Transform* KuruneFigure::MakeJoint(Joint which, engine::Transform* parent, const Vector3& at) {
  engine::GameObject* go = scene()->CreateGameObject(kJointNames[static_cast<int>(which)], parent);
  go->setLayer(gameObject()->layer());
  go->transform()->localPosition = at;
  joints_[static_cast<size_t>(which)] = go->transform();
  jointRest_[static_cast<size_t>(which)] = at;
  return go->transform();
}

engine::GameObject* KuruneFigure::Part(const std::string& partName, engine::Transform* parent,
                                       const std::shared_ptr<engine::Material>& material, PrimitiveType shape,
                                       const Vector3& at, const Vector3& size, const Vector3& degrees) {
  engine::GameObject* go = scene()->CreateGameObject(partName, parent);
  go->setLayer(gameObject()->layer());
  engine::Transform* t = go->transform();
  t->localPosition = at;
  t->localRotation = engine::Quat::Euler(degrees);
  // Capsules and cylinders are two units tall as made.
  const bool tall = shape == PrimitiveType::Capsule || shape == PrimitiveType::Cylinder;
  t->localScale = {size.x, tall ? size.y * 0.5f : size.y, size.z};
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->primitive = shape;
  renderer->setSharedMaterial(0, material);
  return go;
}

void KuruneFigure::BuildBody(const Wardrobe& w) {
  joints_.assign(kJointCount, {});
  jointRest_.assign(kJointCount, engine::Vec3::zero);
  engine::Transform* hips = MakeJoint(Joint::Hips, transform(), kHipsAt);
  engine::Transform* spine = MakeJoint(Joint::Spine, hips, kSpineAt);
  MakeJoint(Joint::Neck, spine, kNeckAt);

  // Below the skirt's pleats a dark underlayer, so that no view looks up into nothing.
  Part("Underskirt", hips, w.skirt, PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.25f, 0.16f, 0.17f});
  engine::GameObject* skirt = Part("Skirt", hips, w.skirt, PrimitiveType::Box, {0.0f, 0.13f, 0.0f}, {1.0f, 1.0f, 0.8f});
  skirt->GetComponent<engine::MeshRenderer>()->mesh = w.skirtMesh;

  // The sailor blouse with its navy collar over the shoulders and down her back, and the red ribbon.
  Part("Blouse", spine, w.blouse, PrimitiveType::Capsule, {0.0f, 0.20f, 0.0f}, {0.27f, 0.44f, 0.17f});
  Part("Collar", spine, w.collar, PrimitiveType::Cylinder, {0.0f, 0.392f, -0.01f}, {0.30f, 0.015f, 0.20f});
  Part("CollarBack", spine, w.collar, PrimitiveType::Box, {0.0f, 0.33f, -0.088f}, {0.26f, 0.15f, 0.015f}, {-8, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    Part(side < 0 ? "Lapel_L" : "Lapel_R", spine, w.collar, PrimitiveType::Box, {side * 0.048f, 0.315f, 0.083f},
         {0.035f, 0.15f, 0.012f}, {0, 0, side * -28.0f});
    Part(side < 0 ? "RibbonBow_L" : "RibbonBow_R", spine, w.ribbon, PrimitiveType::Box, {side * 0.035f, 0.25f, 0.094f},
         {0.05f, 0.035f, 0.02f}, {0, 0, side * 15.0f});
    Part(side < 0 ? "RibbonTail_L" : "RibbonTail_R", spine, w.ribbon, PrimitiveType::Box,
         {side * 0.014f, 0.195f, 0.094f}, {0.022f, 0.08f, 0.01f}, {0, 0, side * -10.0f});
  }
  Part("RibbonKnot", spine, w.ribbon, PrimitiveType::Box, {0.0f, 0.25f, 0.098f}, {0.03f, 0.035f, 0.025f});
  // Her long hair falls down her back from her head to her waist.
  Part("HairBack", spine, w.hair, PrimitiveType::Capsule, {0.0f, 0.27f, -0.115f}, {0.22f, 0.52f, 0.07f});

  BuildHead(w);
  BuildArms(w);
  BuildLegs(w);
  HoldKnives(w);
}

void KuruneFigure::BuildHead(const Wardrobe& w) {
  engine::Transform* neck = joint(Joint::Neck);
  Part("NeckSkin", neck, w.skin, PrimitiveType::Cylinder, {0.0f, 0.03f, 0.0f}, {0.075f, 0.09f, 0.075f});
  engine::Transform* head = MakeJoint(Joint::Head, neck, kHeadAt);
  Part("Face", head, w.skin, PrimitiveType::Sphere, {0.0f, 0.075f, 0.0f}, {0.17f, 0.19f, 0.185f});
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    Part(kEyeNames[i], head, w.eyes, PrimitiveType::Sphere, {side * 0.036f, 0.085f, 0.083f}, {0.032f, 0.038f, 0.014f});
  }
  mouth_ = Part("Mouth", head, w.lips, PrimitiveType::Box, {0.0f, 0.025f, 0.081f}, {0.022f, 0.006f, 0.006f})->transform();
  mouthRestAt_ = mouth_->localPosition;
  mouthRestSize_ = mouth_->localScale;
  // The hair: a cap over the crown and back of her head, a fringe, and two locks beside her face.
  Part("HairCap", head, w.hair, PrimitiveType::Sphere, {0.0f, 0.095f, -0.02f}, {0.19f, 0.195f, 0.19f});
  Part("HairNape", head, w.hair, PrimitiveType::Box, {0.0f, 0.04f, -0.06f}, {0.18f, 0.16f, 0.08f});
  for (int i = -1; i <= 1; ++i) {
    const auto x = static_cast<float>(i);
    Part("Bangs", head, w.hair, PrimitiveType::Box, {x * 0.05f, 0.135f - (i == 0 ? 0.006f : 0.0f), 0.07f},
         {0.06f, 0.07f, 0.03f}, {20, 0, x * -8.0f});
  }
  for (float side : {-1.0f, 1.0f}) {
    Part(side < 0 ? "SideLock_L" : "SideLock_R", head, w.hair, PrimitiveType::Box, {side * 0.083f, -0.01f, 0.035f},
         {0.03f, 0.27f, 0.045f}, {0, 0, side * -3.0f});
  }
}

void KuruneFigure::BuildArms(const Wardrobe& w) {
  engine::Transform* spine = joint(Joint::Spine);
  for (float side : {-1.0f, 1.0f}) {
    const bool right = side > 0;
    engine::Transform* upper =
        MakeJoint(right ? Joint::UpperArmR : Joint::UpperArmL, spine, {side * kShoulderWidth, kShoulderHeight, 0.0f});
    Part(right ? "Sleeve_R" : "Sleeve_L", upper, w.blouse, PrimitiveType::Capsule, {0.0f, -0.12f, 0.0f},
         {0.075f, 0.30f, 0.075f});
    engine::Transform* lower = MakeJoint(right ? Joint::LowerArmR : Joint::LowerArmL, upper, {0.0f, -kUpperArm, 0.0f});
    Part(right ? "Forearm_R" : "Forearm_L", lower, w.blouse, PrimitiveType::Capsule, {0.0f, -0.10f, 0.0f},
         {0.066f, 0.24f, 0.066f});
    Part(right ? "Cuff_R" : "Cuff_L", lower, w.collar, PrimitiveType::Cylinder, {0.0f, -0.195f, 0.0f},
         {0.072f, 0.03f, 0.072f});
    Part(right ? "Hand_R" : "Hand_L", lower, w.skin, PrimitiveType::Sphere, {0.0f, -kWrist - 0.03f, 0.0f},
         {0.05f, 0.085f, 0.045f});
  }
}

void KuruneFigure::BuildLegs(const Wardrobe& w) {
  engine::Transform* hips = joint(Joint::Hips);
  for (float side : {-1.0f, 1.0f}) {
    const bool right = side > 0;
    engine::Transform* upper =
        MakeJoint(right ? Joint::UpperLegR : Joint::UpperLegL, hips, {side * kHipWidth, -0.05f, 0.0f});
    Part(right ? "Thigh_R" : "Thigh_L", upper, w.skin, PrimitiveType::Capsule, {0.0f, -0.19f, 0.0f},
         {0.12f, 0.42f, 0.12f});
    // Stockings up to a hand's width below the hem.
    Part(right ? "StockingTop_R" : "StockingTop_L", upper, w.stockings, PrimitiveType::Cylinder,
         {0.0f, -0.32f, 0.0f}, {0.125f, 0.14f, 0.125f});
    engine::Transform* lower = MakeJoint(right ? Joint::LowerLegR : Joint::LowerLegL, upper, {0.0f, -kThigh, 0.0f});
    Part(right ? "Stocking_R" : "Stocking_L", lower, w.stockings, PrimitiveType::Capsule, {0.0f, -0.17f, 0.0f},
         {0.1f, 0.42f, 0.1f});
    Part(right ? "Shoe_R" : "Shoe_L", lower, w.shoes, PrimitiveType::Box, {0.0f, kShoeDrop, 0.04f},
         {0.09f, kShoeHeight, 0.22f});
  }
  PutFootPointsInShoes();
}

void KuruneFigure::PutFootPointsInShoes() {
  YandereSounds* steps = GetComponent<YandereSounds>();
  if (!steps) return;
  for (bool right : {true, false}) {
    engine::Transform* foot = right ? steps->footR.get() : steps->footL.get();
    if (!foot) continue;
    foot->SetParent(joint(right ? Joint::LowerLegR : Joint::LowerLegL), false);
    // At the ankle, where a foot's bone would be: low while the foot is down, well up in a stride.
    foot->localPosition = {0.0f, kShoeDrop + kShoeHeight, 0.0f};
  }
}

void KuruneFigure::HoldKnives(const Wardrobe& w) {
  const YandereController* controller = GetComponent<YandereController>();
  engine::Transform* hand = controller ? controller->settings.handTransToFollow.get() : nullptr;
  if (!hand && posedOnly) hand = scene()->CreateGameObject("KnifeHand", transform())->transform();
  if (!hand) {
    engine::Log::Warning(name() + ": KuruneFigure finds no handTransToFollow on her YandereController to hold her knives");
    return;
  }
  // The hand her controller follows rides on her right wrist from now on, the
  // blades pointing on along her forearm.
  hand->SetParent(joint(Joint::LowerArmR), false);
  hand->localPosition = {0.0f, -kWrist - 0.035f, 0.0f};
  hand->localRotation = engine::Quat::Euler(90.0f, 0.0f, 0.0f);
  // Her everyday knife and the bigger threat knife, so that the swap shows.
  const std::shared_ptr<engine::Mesh> blades[] = {w.knifeBlade, w.threatBlade};
  const std::vector<engine::Ref<engine::GameObject>>& held = controller ? controller->settings.knifes : knives;
  for (size_t i = 0; i < held.size(); ++i) {
    engine::GameObject* knife = held[i].get();
    if (!knife) continue;
    if (!controller) knife->transform()->SetParent(hand, false);
    auto* blade = knife->AddComponent<engine::MeshRenderer>();
    blade->mesh = blades[std::min<size_t>(i, 1)];
    blade->setSharedMaterial(0, w.steel);
    Part("Grip", knife->transform(), w.grip, PrimitiveType::Box, {0.0f, 0.0f, -0.04f}, {0.018f, 0.026f, 0.1f});
  }
}
