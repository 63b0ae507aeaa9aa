#pragma once
// A firearm in hand, one of the item switcher's hand objects like the lights.
// The magazine's count is the weapon's own inventory entry and the spare
// cartridges are the ammunition entry. Shots are rays from the middle of the
// screen, whatever the spread: the spread is only kept, as the crosshair's
// story. A shot leaves a mark chosen by the surface's tag, pushes a hit body
// and sends "ApplyDamage" up from flesh. Aiming slides the model to its sights
// and narrows the view (a scoped weapon hides its model behind the scope
// image); each shot kicks `kickGO` up, which eases back by itself.
//
// Its clips sit on this object and animate a child of `weaponModel`, so that
// aiming, which moves the model itself, and the clips never write the same
// transform. Times are seconds, angles degrees, distances world units, the
// field of view vertical degrees.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "interaction/HandLight.h"

class Inventory;

enum class fireMode { None = 0, Semi = 1, Auto = 2, Burst = 3, Shotgun = 4 };
enum class Aim { Simple = 0, Sniper = 1 };

/// The mark a surface of one tag takes; flesh takes its mark unscaled and the damage.
struct m_bulletmarks {
  std::string Tag;
  engine::Prefab BulletHole;
  bool isFlesh = false;
};

class WeaponController : public engine::Component {
 public:
  static constexpr const char* kDamageMessage = "ApplyDamage";
  static constexpr const char* kFireAction = "Fire";
  static constexpr const char* kReloadAction = "Reload";
  /// The renderer that stays hidden when the scope is left: the flash shows only with a shot.
  static constexpr const char* kMuzzleFlashName = "muzzle_flash";
  static constexpr float kEmptyVolume = 0.3f;
  /// Seconds the weapon is out of use while its fire mode changes.
  static constexpr float kSwitchModeSeconds = 0.6f;
  /// Player speed (units per second) above which the spread grows.
  static constexpr float kMovingSpeed = 3.0f;
  /// Non-flesh marks sit this far out along the surface's normal.
  static constexpr float kMarkLift = 0.02f;
  /// Factor per second of the field of view's return to camFOV.
  static constexpr float kFovReturnSpeed = 3.0f;

  // Designer settings.
  fireMode currentMode = fireMode::Semi, firstMode = fireMode::Semi, secondMode = fireMode::Burst;
  Aim aimMode = Aim::Simple;
  /// Inventory ids of the weapon (its magazine) and of its ammunition; -1: no inventory link.
  int weaponID = -1, bulletsID = -1;
  int bulletsRemaining = 0;
  int bulletsPerMag = 20;
  /// Spare cartridges: the ammunition entry's amount while linked.
  int bullets = 0;
  engine::LayerMask layerMask = engine::DefaultRaycastLayers;
  int damage = 20;
  float fireRate = 0.1f, fireRateFirstMode = 0.1f, fireRateSecondMode = 0.1f;
  float range = 250.0f;
  /// `hitforce` (newtons) pushes hit bodies; `force` is the designers' figure beside it.
  float force = 200.0f, hitforce = 20.0f;
  float baseInaccuracyAIM = 0.005f, baseInaccuracyHIP = 1.5f;
  float inaccuracyIncreaseOverTime = 0.2f, inaccuracyDecreaseOverTime = 0.5f;
  float maxInaccuracyHIP = 5.0f, maxInaccuracyAIM = 1.0f;
  /// The current spread.
  float triggerTime = 0.05f;
  /// Local positions of `weaponModel` at the sights and at the hip.
  engine::Vector3 aimPosition = engine::Vec3::zero, hipPosition = engine::Vec3::zero;
  float aimSpeed = 0.25f, zoomSpeed = 0.5f;
  float FOV = 40.0f;
  /// The full-screen scope of a Sniper weapon, shown while in the scope.
  engine::Ref<engine::Image> scopeTexture;
  int shotsPerBurst = 3;
  float burstTime = 0.07f;
  int pelletsPerShot = 10;
  engine::Ref<engine::Transform> kickGO;
  float kickUp = 0.5f, kickSideways = 0.5f;
  std::vector<m_bulletmarks> Bulletmarks;
  engine::AudioClipPtr soundDraw, soundFire, soundEmpty, switchModeSound;
  engine::Ref<engine::AudioSource> aSource;
  std::string fireAnim = "Fire", drawAnim = "Draw", hideAnim = "Hide", reloadAnim = "Reload",
              switchAnim = "SwitchAnim", idleAnim;
  float fireAnimSpeed = 1.0f, drawAnimSpeed = 1.0f, hideAnimSpeed = 1.0f, reloadAnimSpeed = 1.0f,
        switchAnimSpeed = 1.0f;
  engine::Ref<engine::Renderer> muzzleFlash;
  engine::Ref<engine::Light> muzzleLight;
  /// The normal field of view; taken from the main camera before the first frame.
  float camFOV = 60.0f;
  engine::KeyCode ZoomKey = engine::KeyCode::Mouse1, SwitchFireModeKey = engine::KeyCode::M;
  /// From the bindings "Fire" and "Reload", refreshed every frame.
  engine::KeyCode FireKey = engine::KeyCode::None, ReloadKey = engine::KeyCode::None;

  // References; found before the first frame when the scene leaves them empty.
  /// What shows in hand; aiming moves it between hipPosition and aimPosition.
  engine::Ref<engine::GameObject> weaponModel;
  engine::Ref<engine::Animation> weaponAnim;
  engine::Ref<engine::Camera> mainCamera, weaponCamera;

  // State.
  /// The tags of Bulletmarks, collected before the first frame.
  std::vector<std::string> tags;
  bool reloading = false, selected = false, showUI = false, canSwicthMode = false, draw = false, playing = false,
       isFiring = false, bursting = false, muzzleShow = false, inScope = false, wallHit = false, aiming = false;
  float nextFireTime = 0.0f;
  /// The model's way to its target, covered in aimSpeed seconds.
  engine::Vector3 curVect = engine::Vec3::zero;
  /// When a Sniper weapon's aim reaches the scope.
  float scopeTime = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The item switcher's messages.
  void Select();
  void Deselect();
  void Disable();
  void LoaderSetItemEnabled();
  void WallHit(bool hit);

  void Reload();
  void FireSemi();
  void FireBurst();
  void FireShotgun();
  void FireOneBullet();
  void FireOnePellet();
  /// The mark (and for flesh the damage) of a shot that hit `hit` at `point`; `rotation` turns up onto the normal.
  void BulletMark(const engine::RaycastHit& hit, const engine::Vector3& point, const engine::Quaternion& rotation);
  void PlayAnimationName(const std::string& name, float speed);
  /// The clip's length in seconds at speed 1; 0 for a clip the weapon does not have.
  float GetAnimationLenght(const std::string& name) const;

  engine::MessageTable Messages() const override;

 private:
  // Every frame (WeaponController.cpp).
  /// The inventory while both ids link the weapon to it; null otherwise.
  Inventory* LinkedInventory() const;
  void KeepInventoryLink();
  void ShowAmmo();
  bool ModelShown() const;
  bool ScriptsOn() const;
  bool CursorLocked() const;
  bool PlayerControllable() const;
  void FireInput();
  void AimStep();
  void MoveModelTowards(const engine::Vector3& target);
  void ShowRenderers(bool shown);
  void FieldOfViewStep();
  void EaseFieldOfView(float target, float factor);
  void SetCrosshair(bool shown);
  void SpreadStep();
  void SwitchModeStep();
  void ResetView();
  engine::Routine switchFireMode(bool toFirst);

  // Shots (WeaponFire.cpp).
  bool ShotDue() const;
  void Shot();
  bool CastShot(engine::RaycastHit& hit) const;
  void AfterShot();
  void Kick();
  void StartEmpty();
  engine::Routine emptyClick();
  engine::Routine flashMuzzle();
  engine::Routine fireBurst();
  engine::Routine reload();
  void TakeSpare(int needed);

  // Drawing and putting away (WeaponSwitching.cpp).
  engine::Routine selectWeapon();
  engine::Routine deselectWeapon();
  void SetModelShown(bool shown);
  void SetZoomAllowed(bool allowed);

  HandServices services_;
  /// The weapon's entry was held last frame: a new entry's amount is the magazine to take.
  bool entryHeld_ = false;
  /// The player's zoom as it was before the weapon came out, given back when it goes.
  bool zoomBefore_ = false;
  bool zoomTaken_ = false;
  /// What this weapon last did to the crosshair, so that it touches it only on a change.
  bool crosshairHidden_ = false;
};
