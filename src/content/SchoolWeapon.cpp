// The pistol in the school. Its hand object is the switcher's fourth; the
// clips move the pistol itself (a child of the model), so that aiming can
// slide the model between the hip and the sights. Held, it stays beyond the
// camera's 0.3 near plane; its shots kick the fall holder above the camera,
// which turns level again by itself.
#include "content/SchoolWeapon.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/MenuWidgets.h"
#include "content/PlayerInteraction.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "interaction/BulletHole.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryScriptable.h"
#include "interaction/WeaponController.h"
#include "kit/ItemSwitcher.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/NPCBodyPart.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/YandereController.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kSoundTable = "audio/Weapon.json";
// The hand's child of this name, with the object "Pistol" below it, spells the path in
// kPistolPath. The clips find what they move by that path, so a renamed object needs the path
// changed too.
constexpr const char* kModel = "PistolModel";
/// The clips' path to the pistol below the hand object.
constexpr const char* kPistolPath = "PistolModel/Pistol";
// Both the Reload clip's event and PistolFoley's message table use this name; that is all that
// ties the two together.
constexpr const char* kReloadSoundEvent = "Event_PistolReload";
// Camera space: at the hip low on the right, at the sights in the middle below the view's centre.
constexpr Vector3 kHipAt{0.2f, -0.21f, 0.55f};
// Sets how far the pistol may come back. The slide's rear end lies 0.095 behind the pistol's
// centre and a shot pushes it 0.05 further: 0.45 - 0.095 - 0.05 = 0.305, just past the near plane
// at 0.3. A smaller z here or a stronger kRecoil would cut into the model while firing at the
// sights.
constexpr Vector3 kAimAt{0.0f, -0.075f, 0.45f};
// The pistol's own offsets: lowered out of view, and pushed back by a shot.
constexpr Vector3 kLowered{0.0f, -0.4f, -0.05f};
constexpr Vector3 kRecoil{0.0f, 0.012f, -0.05f};
// Each length serves both as its clip's duration and as the time of its last key, so that a clip
// ends exactly on its final pose.
constexpr float kDrawSeconds = 0.45f, kHideSeconds = 0.35f, kFireSeconds = 0.15f, kReloadSeconds = 1.4f,
                kSwitchSeconds = 0.5f;

/// Plays the reload's foley where the clip swaps the magazine: the weapon itself only plays the clip.
class PistolFoley : public engine::Component {
 public:
  // Stays null when the sound table could not be loaded; the reload is then silent.
  engine::AudioClipPtr reloadSound;
  void ReloadSound() {
    auto* source = GetComponent<engine::AudioSource>();
    if (source && reloadSound) source->PlayOneShot(reloadSound);
  }
  // The table is static because the caller gets it after this function has returned; its entries
  // are the same for every instance.
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {engine::Message<&PistolFoley::ReloadSound>(kReloadSoundEvent)};
    return table;
  }
};

// A clip with a single position curve on the pistol, its keys in seconds. The positions are
// offsets within the model, so they add to wherever aiming has put the model instead of overriding
// it.
std::shared_ptr<engine::AnimationClip> PistolClip(const std::string& name, float seconds, std::vector<engine::Keyframe> position,
                                                  engine::WrapMode wrap = engine::WrapMode::Once) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, wrap);
  clip->AddCurve(kPistolPath, engine::CurveProperty::Position, std::move(position));
  return clip;
}

// Draw ends and Hide starts at rest, and the other clips both start and end there, so any of them
// can follow another without a jump as long as the pistol is drawn. Only Hide leaves it lowered.
void AddPistolClips(GameObject& hand) {
  auto* clips = hand.AddComponent<engine::Animation>();
  const Vector3 rest = engine::Vec3::zero;
  clips->AddClip(PistolClip("Draw", kDrawSeconds, {{0.0f, kLowered}, {kDrawSeconds, rest}}));
  clips->AddClip(PistolClip("Hide", kHideSeconds, {{0.0f, rest}, {kHideSeconds, kLowered}}));
  // The kick peaks after 0.03 s and takes the remaining 0.12 s to settle.
  clips->AddClip(PistolClip("Fire", kFireSeconds, {{0.0f, rest}, {0.03f, kRecoil}, {kFireSeconds, rest}}));
  // The pistol dips to half of kLowered, that is 0.2 down, holds there from 0.3 to 1.1 s and comes
  // back up by 1.4 s.
  auto reload = PistolClip("Reload", kReloadSeconds,
                           {{0.0f, rest}, {0.3f, kLowered * 0.5f}, {1.1f, kLowered * 0.5f}, {kReloadSeconds, rest}});
  // Sent while the pistol has barely begun to dip, so the sound starts along with the movement and
  // not with the hold.
  reload->AddEvent(0.05f, kReloadSoundEvent);
  clips->AddClip(reload);
  // Built by hand because PistolClip only writes positions. This one rolls the pistol 25 degrees
  // about its long axis and back, the peak at half time.
  auto turn = std::make_shared<engine::AnimationClip>("SwitchAnim", kSwitchSeconds);
  turn->AddCurve(kPistolPath, engine::CurveProperty::Rotation,
                 {{0.0f, engine::Vec3::zero}, {kSwitchSeconds * 0.5f, {0.0f, 0.0f, 25.0f}}, {kSwitchSeconds, engine::Vec3::zero}});
  clips->AddClip(turn);
  // The last key equals the first, so the loop wraps without a jerk.
  clips->AddClip(PistolClip("Idle", 2.0f, {{0.0f, rest}, {1.0f, {0.0f, -0.004f, 0.0f}}, {2.0f, rest}},
                            engine::WrapMode::Loop));
}

/// The pistol's body, sights and flash below `pistol`; the flash's renderer and light start off.
void BuildPistolModel(Build& b, WeaponController& gun, Transform* pistol) {
  const auto& steel = b.palette.steel;
  Box(b, pistol, "Slide", steel, {0.0f, 0.03f, 0.0f}, {0.032f, 0.036f, 0.19f}, false);
  Box(b, pistol, "Frame", steel, {0.0f, 0.0f, 0.01f}, {0.03f, 0.025f, 0.15f}, false);
  GameObject* grip = Box(b, pistol, "Grip", steel, {0.0f, -0.045f, -0.06f}, {0.03f, 0.1f, 0.045f}, false);
  grip->transform()->localRotation = engine::Quat::Euler(-12.0f, 0.0f, 0.0f);
  // Both sights are centred at 0.052 and are 0.008 high, so they stand on the slide's top at 0.03
  // + 0.018 = 0.048 and line up with each other. With the model at kAimAt they appear 0.023 below
  // the view's centre.
  Box(b, pistol, "FrontSight", steel, {0.0f, 0.052f, 0.088f}, {0.006f, 0.008f, 0.006f}, false);
  Box(b, pistol, "RearSight", steel, {0.0f, 0.052f, -0.085f}, {0.02f, 0.008f, 0.006f}, false);
  const auto flash = Glowing("MuzzleFlash", {1.0f, 0.85f, 0.5f, 1.0f}, {3.0f, 2.2f, 0.9f, 1.0f});
  // Reaches from 0.105 to 0.145 along the barrel, clear of the slide's front end at 0.095.
  GameObject* flashObject = Box(b, pistol, WeaponController::kMuzzleFlashName, flash, {0.0f, 0.03f, 0.125f},
                                {0.05f, 0.05f, 0.04f}, false);
  auto* flashRenderer = flashObject->GetComponent<engine::MeshRenderer>();
  flashRenderer->setEnabled(false);
  gun.muzzleFlash = flashRenderer;
  // The light sits at 0.16, in front of the flash box, whose front face is at 0.145.
  GameObject* lightObject = b.scene.CreateGameObject("MuzzleLight", pistol);
  lightObject->transform()->localPosition = {0.0f, 0.03f, 0.16f};
  auto* light = lightObject->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = {1.0f, 0.8f, 0.5f, 1.0f};
  light->range = 8.0f;
  light->intensity = 2.5f;
  light->setEnabled(false);
  gun.muzzleLight = light;
}

/// A flat mark of one of `looks`, lying in its own x-z plane so that its up turns onto the surface's normal.
engine::Prefab MarkTemplate(const std::string& name, Vector3 size, std::vector<engine::Color> looks) {
  // Made once per template and captured by the prefab's function, so all marks built from it share
  // these materials, which live as long as the prefab does.
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (size_t i = 0; i < looks.size(); ++i) {
    auto material = std::make_shared<engine::Material>(name + " " + std::to_string(i));
    material->setColor(looks[i]);
    materials.push_back(std::move(material));
  }
  return engine::Prefab(name, [name, size, materials](engine::Scene& scene) {
    GameObject* mark = scene.CreateGameObject(name);
    // The flat scale goes on a child; the mark itself stays unscaled and can be turned and placed
    // freely.
    GameObject* decal = scene.CreateGameObject("Decal", mark->transform());
    decal->transform()->localScale = size;
    auto* mesh = decal->AddComponent<engine::MeshRenderer>();
    mesh->shadowCastingMode = engine::ShadowCastingMode::Off;
    mark->AddComponent<BulletHole>()->BulletHoles = materials;
    return mark;
  });
}

// Pairs a surface tag with the mark left on it. The flesh entry works only because MarkHerFlesh
// puts the same kFleshTag on her colliders.
std::vector<m_bulletmarks> SchoolMarks() {
  const Vector3 hole{0.05f, 0.004f, 0.05f};
  // The first is the mark of every surface no entry names: the school is plaster on concrete.
  return {{"Concrete", MarkTemplate("BulletHole", hole, {{0.05f, 0.05f, 0.05f, 1}, {0.09f, 0.08f, 0.08f, 1}}), false},
          {kDynamicObjectTag, MarkTemplate("BulletHoleWood", hole, {{0.16f, 0.1f, 0.05f, 1}, {0.12f, 0.07f, 0.03f, 1}}),
           false},
          {kFleshTag, MarkTemplate("BloodHit", {0.09f, 0.004f, 0.09f}, {{0.45f, 0.02f, 0.02f, 1}, {0.3f, 0.0f, 0.0f, 1}}),
           true}};
}

// Puts sound source, clips, foley and controller all on the hand object: PistolFoley looks for its
// source only on its own object. The returned controller belongs to `hand`. Without `sounds` the
// pistol is still built, with its sounds unset.
WeaponController& BuildPistol(Build& b, GameObject& hand, const std::optional<SoundClipTable>& sounds) {
  hand.AddComponent<engine::AudioSource>();
  AddPistolClips(hand);
  auto* foley = hand.AddComponent<PistolFoley>();
  auto& gun = *hand.AddComponent<WeaponController>();
  GameObject* model = b.scene.CreateGameObject(kModel, hand.transform());
  // The same value as gun.hipPosition below, so the model already stands where the controller
  // holds it at the hip.
  model->transform()->localPosition = kHipAt;
  BuildPistolModel(b, gun, b.scene.CreateGameObject("Pistol", model->transform())->transform());
  gun.weaponModel = model;
  gun.hipPosition = kHipAt;
  gun.aimPosition = kAimAt;
  gun.weaponID = kPistolItem;
  gun.bulletsID = kCartridgeItem;
  // The pistol lying in the school, loaded with 8, is thus four short of a full magazine, and a
  // box of 12 makes up exactly one.
  gun.bulletsPerMag = 12;
  gun.fireRateFirstMode = 0.18f;
  gun.fireRateSecondMode = 0.45f;
  // Quick enough to aim in a hurry: at the designers' slow default the view takes seconds to narrow.
  gun.zoomSpeed = 8.0f;
  gun.kickUp = 1.6f;
  gun.kickSideways = 0.6f;
  gun.idleAnim = "Idle";
  gun.Bulletmarks = SchoolMarks();
  if (sounds) {
    gun.soundDraw = sounds->Single("draw");
    gun.soundFire = sounds->Single("fire");
    gun.soundEmpty = sounds->Single("empty");
    gun.switchModeSound = sounds->Single("switchMode");
    foley->reloadSound = sounds->Single("reload");
  }
  return gun;
}

// Hands the manager the two texts and the panel that holds them. The bullets are right-aligned and
// the magazines left-aligned, so both numbers stay against the slash however many digits they
// have.
void BuildAmmoPanel(Build& b, VELK_GameManager& manager) {
  using namespace widgets;
  Transform* panel = manager.MainGamePanel ? manager.MainGamePanel->transform() : nullptr;
  // Right, above the on-screen buttons.
  GameObject* ammo = Widget(b.scene, "AmmoUI", panel, {1.0f, 0.0f}, {-150.0f, 320.0f}, {220.0f, 70.0f});
  manager.BulletsText = Label(b.scene, "BulletsText", ammo->transform(), kLeft, {60.0f, 0.0f}, {110.0f, 64.0f}, "0", 48,
                              TextAnchor::MiddleRight);
  Label(b.scene, "Slash", ammo->transform(), kLeft, {128.0f, -4.0f}, {24.0f, 40.0f}, "/", 28);
  manager.MagazinesText = Label(b.scene, "MagazinesText", ammo->transform(), kLeft, {180.0f, -4.0f},
                                {80.0f, 40.0f}, "0", 28, TextAnchor::MiddleLeft);
  manager.AmmoUI = ammo;
  ammo->SetActive(false);  // shown while the pistol is in hand
}

// Returns the first match in the scene's object order, looking at every object and not only the
// roots, or null when there is none; callers must check.
template <class T>
T* FindInScene(const engine::Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

void RegisterWeaponPickups(engine::Engine& engine, const std::shared_ptr<const InventoryScriptable>& catalogue) {
  // An id outside the catalogue, or no catalogue at all, gives an empty title, so the pickups are
  // registered either way. Item 29, for one, needs a database of at least 30 entries.
  auto title = [&catalogue](int id) {
    const bool known = catalogue && id >= 0 && id < static_cast<int>(catalogue->ItemDatabase.size());
    return known ? catalogue->ItemDatabase[static_cast<size_t>(id)].Title : std::string();
  };
  const auto steel = Glowing("PickupSteel", {0.3f, 0.3f, 0.33f, 1.0f}, {0.05f, 0.05f, 0.06f, 1.0f});
  const auto card = Glowing("CartridgeBox", {0.55f, 0.42f, 0.2f, 1.0f}, {0.06f, 0.04f, 0.02f, 1.0f});
  // Registers a prefab under the drop's own name that first builds the plain drop, then turns its
  // item into a weapon or ammo. The drop is captured by value because the function runs later,
  // whenever a pickup is built. It must carry an InventoryItem on its root object.
  auto weaponPickup = [&engine](engine::Prefab drop, InventoryItem::WeaponType type, int amount) {
    engine.prefabs().Register(engine::Prefab(drop.name(), [drop, type, amount](engine::Scene& scene) {
      GameObject* object = drop.Build(scene);
      auto* pickup = object->GetComponent<InventoryItem>();
      pickup->ItemType = InventoryItem::Type::WeaponItem;
      pickup->weaponType = type;
      // The place in the item switcher, not the catalogue id; pistol and cartridges share it,
      // which ties the ammo to this weapon.
      pickup->WeaponID = kWeaponHand;
      pickup->Amount = amount;
      return object;
    }));
  };
  weaponPickup(DropTemplate(kPistolTemplate, kPistolItem, title(kPistolItem), {steel, {0.04f, 0.13f, 0.2f}}, false),
               InventoryItem::WeaponType::Weapon, kPistolLoaded);
  weaponPickup(DropTemplate(kCartridgesTemplate, kCartridgeItem, title(kCartridgeItem), {card, {0.12f, 0.06f, 0.08f}},
                            false),
               InventoryItem::WeaponType::Ammo, kCartridgesInBox);
}

/// Her colliders are flesh: shots leave blood and send their damage to parts that ignore it.
void MarkHerFlesh(YandereController& her) {
  for (engine::Collider* collider : her.gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
    // Triggers are no part of her body's surface and keep their tag.
    if (collider->isTrigger) continue;
    GameObject* part = collider->gameObject();
    part->setTag(kFleshTag);
    // An object with several colliders comes up once for each, yet gets only one part.
    if (!part->GetComponent<NPCBodyPart>()) part->AddComponent<NPCBodyPart>();
  }
}

}  // namespace

void BuildWeapon(Build& b) {
  engine::Engine& engine = *b.scene.engine();
  const auto root = engine.System<engine::Resources>().root();
  // Must come before PlaceAll, which asks for these templates by name.
  RegisterWeaponPickups(engine, InventoryScriptable::Load(root / InventoryScriptable::kAssetPath));
  PlaceAll(b, kPistolTemplate, "PistolSpot", false);
  PlaceAll(b, kCartridgesTemplate, "CartridgeSpot", false);

  auto* switcher = FindInScene<kit::ItemSwitcher>(b.scene);
  GameObject* hand = switcher ? switcher->ItemAt(kWeaponHand) : nullptr;
  // The pickups are already placed by now, so they exist even when the pistol itself is left out.
  if (!hand || !b.gameManager) {
    engine::Log::Error("School: no weapon place in the item switcher or no game manager; the pistol is left out");
    return;
  }
  WeaponController& gun = BuildPistol(b, *hand, SoundClipTable::Load(root / kSoundTable));
  // Without a player the pistol is still built, but its shots have no holder to kick.
  if (auto* player = FindInScene<PlayerController>(b.scene)) gun.kickGO = player->fallEffect;
  BuildAmmoPanel(b, *b.gameManager);
  if (auto* her = FindInScene<YandereController>(b.scene)) {
    MarkHerFlesh(*her);
  } else {
    engine::Log::Warning("School: no Kurune to mark as flesh; shots at her leave plaster marks");
  }
}

}  // namespace content::school
