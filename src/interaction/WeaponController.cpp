// The weapon's frame: the inventory link, the ammo panel, then (while it can
// be used) the trigger, the aim, the view, the spread and the fire mode.
#include "interaction/WeaponController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerState.h"
#include "kit/ItemSwitcher.h"
#include "player/bindings/InputController.h"
#include "player/body/PlayerController.h"

void WeaponController::Awake() {
  if (!weaponAnim) weaponAnim = GetComponent<engine::Animation>();
  if (!aSource) aSource = GetComponent<engine::AudioSource>();
  SetModelShown(false);
}

void WeaponController::Start() {
  services_ = FindHandServices(*this);
  if (!mainCamera) mainCamera = engine::Camera::main(*engine());
  if (mainCamera) {
    camFOV = mainCamera->fieldOfView;
  } else {
    engine::Log::Error(name() + ": no main camera; the weapon shoots nothing and does not aim");
  }
  if (!weaponModel) engine::Log::Error(name() + ": no weaponModel; the weapon never shows");
  if (!weaponAnim) engine::Log::Warning(name() + ": no clips; the weapon plays no animation");
  if (Bulletmarks.empty()) engine::Log::Warning(name() + ": no Bulletmarks; shots leave no marks");
  tags.clear();
  for (const m_bulletmarks& mark : Bulletmarks) tags.push_back(mark.Tag);
  fireRate = currentMode == secondMode && secondMode != firstMode ? fireRateSecondMode : fireRateFirstMode;
}

// --- every frame ------------------------------------------------------------

void WeaponController::Update() {
  // 1-2. the inventory link and the ammo panel, whatever else happens
  KeepInventoryLink();
  ShowAmmo();
  // 3. nothing more while put away, while the player's scripts are off or against a wall
  if (!ModelShown() || !ScriptsOn()) return;
  if (wallHit) {
    // The switcher tells of a wall once, when it comes: the view widens for as long as it stays.
    EaseFieldOfView(camFOV, kFovReturnSpeed * time().deltaTime());
    return;
  }
  // The quick-time buttons share the mouse buttons, and an attack holds the
  // view at its own field of view: the weapon waits while the player is held.
  if (!PlayerControllable()) return;
  // 4. the trigger and the reload key
  FireInput();
  // 5-6. aim, the view and the crosshair
  AimStep();
  FieldOfViewStep();
  // 7. the spread
  SpreadStep();
  // 8. the fire mode
  SwitchModeStep();
}

void WeaponController::KeepInventoryLink() {
  Inventory* inventory = LinkedInventory();
  if (!inventory) return;
  const bool held = inventory->CheckItemIDInventory(weaponID);
  // The entry is the magazine's record: a new one (a pickup, a loaded game)
  // tells the weapon what is loaded; from then on the weapon keeps it.
  if (held && !entryHeld_) bulletsRemaining = std::clamp(inventory->GetItemAmount(weaponID), 0, bulletsPerMag);
  if (held) inventory->SetItemAmount(weaponID, bulletsRemaining);
  entryHeld_ = held;
  bullets = std::max(0, inventory->GetItemAmount(bulletsID));
}

Inventory* WeaponController::LinkedInventory() const {
  return weaponID >= 0 && bulletsID >= 0 ? services_.inventory : nullptr;
}

void WeaponController::ShowAmmo() {
  VELK_GameManager* manager = services_.gameManager;
  if (!manager || !manager->AmmoUI) return;
  if (manager->AmmoUI->activeSelf() != showUI) manager->AmmoUI->SetActive(showUI);
  if (!showUI) return;
  if (manager->BulletsText) manager->BulletsText->text = std::to_string(bulletsRemaining);
  if (manager->MagazinesText) manager->MagazinesText->text = std::to_string(bullets);
}

bool WeaponController::ModelShown() const { return weaponModel && weaponModel->activeSelf(); }

bool WeaponController::ScriptsOn() const {
  return !services_.scriptManager || services_.scriptManager->SetScriptEnabledGlobal;
}

bool WeaponController::CursorLocked() const {
  // The engine has no cursor to lock: the pointer belongs to the view while
  // nothing is paused and no panel (inventory, death, completion) is open.
  const VELK_GameManager* manager = services_.gameManager;
  if (!manager) return true;
  auto open = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return !manager->isPaused && !open(manager->TabButtonPanel) && !open(manager->PlayerDeadPanel) &&
         !open(manager->CompletePanel);
}

bool WeaponController::PlayerControllable() const {
  const VELK_GameManager* manager = services_.gameManager;
  const PlayerControllerRole* body = manager ? manager->playerController.get() : nullptr;
  if (body && (!body->controllable || body->attacked || body->IsDead())) return false;
  return !interaction::PlayerAttackedOrFallen();
}

void WeaponController::FireInput() {
  if (InputController* input = services_.inputManager) {
    FireKey = input->GetInput(kFireAction);
    ReloadKey = input->GetInput(kReloadAction);
  }
  if (!selected || !CursorLocked()) return;
  const engine::Input& keys = this->input();
  if (FireKey != engine::KeyCode::None && keys.GetKeyDown(FireKey)) {
    if (currentMode == fireMode::Shotgun) {
      FireShotgun();
    } else if (currentMode == fireMode::Burst) {
      FireBurst();
    } else if (currentMode == fireMode::Semi) {
      FireSemi();
    }
    if (bulletsRemaining > 0) isFiring = true;
  }
  if (FireKey != engine::KeyCode::None && keys.GetKey(FireKey) && currentMode == fireMode::Auto) {
    FireSemi();
    if (bulletsRemaining > 0) isFiring = true;
  }
  if (ReloadKey != engine::KeyCode::None && keys.GetKeyDown(ReloadKey)) Reload();
}

// --- aim --------------------------------------------------------------------

void WeaponController::AimStep() {
  const bool zoom = input().GetKey(ZoomKey) && !reloading && selected;
  if (zoom) {
    if (!aiming) {
      curVect = aimPosition - weaponModel->transform()->localPosition;
      scopeTime = time().time() + aimSpeed;
      aiming = true;
    }
    MoveModelTowards(aimPosition);
    if (aimMode == Aim::Sniper && !inScope && time().time() >= scopeTime) {
      ShowRenderers(false);
      inScope = true;
    }
    return;
  }
  if (aiming) {
    curVect = hipPosition - weaponModel->transform()->localPosition;
    aiming = false;
  }
  MoveModelTowards(hipPosition);
  if (inScope) {
    ShowRenderers(true);
    inScope = false;
  }
}

void WeaponController::MoveModelTowards(const engine::Vector3& target) {
  engine::Transform* model = weaponModel->transform();
  const engine::Vector3 step = aimSpeed > 0.0f ? curVect / aimSpeed * time().deltaTime() : curVect;
  const engine::Vector3 left = target - model->localPosition;
  if (engine::Vec3::Magnitude(left) <= engine::Vec3::Magnitude(step)) {
    model->localPosition = target;
  } else {
    model->localPosition = model->localPosition + step;
  }
}

void WeaponController::ShowRenderers(bool shown) {
  for (engine::Renderer* renderer : weaponModel->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->setEnabled(shown && renderer->gameObject()->name() != kMuzzleFlashName);
  }
  if (scopeTexture) scopeTexture->setEnabled(!shown);
}

void WeaponController::FieldOfViewStep() {
  if (aiming) {
    SetCrosshair(false);
    EaseFieldOfView(FOV, zoomSpeed * time().deltaTime());
  } else {
    SetCrosshair(true);
    EaseFieldOfView(camFOV, kFovReturnSpeed * time().deltaTime());
  }
}

void WeaponController::EaseFieldOfView(float target, float factor) {
  for (engine::Camera* camera : {mainCamera.get(), weaponCamera.get()}) {
    if (camera) camera->fieldOfView = engine::Mathf::Lerp(camera->fieldOfView, target, std::min(1.0f, factor));
  }
}

void WeaponController::SetCrosshair(bool shown) {
  VELK_GameManager* manager = services_.gameManager;
  if (!manager || !manager->Crosshair || crosshairHidden_ == !shown) return;
  // Only on a change: the inventory panel hides the crosshair too, and must not be overruled every frame.
  crosshairHidden_ = !shown;
  manager->Crosshair->setEnabled(shown);
}

// --- spread and fire mode ---------------------------------------------------

void WeaponController::SpreadStep() {
  const PlayerController* player = interaction::ThePlayer();
  const bool moving = player && player->velMagnitude > kMovingSpeed;
  if (moving) triggerTime += inaccuracyDecreaseOverTime;
  if (isFiring) {
    triggerTime += inaccuracyIncreaseOverTime;
  } else if (!moving) {
    triggerTime -= inaccuracyDecreaseOverTime;
  }
  const float low = aiming ? baseInaccuracyAIM : baseInaccuracyHIP;
  const float high = aiming ? maxInaccuracyAIM : maxInaccuracyHIP;
  triggerTime = std::clamp(triggerTime, low, high);
}

void WeaponController::SwitchModeStep() {
  if (nextFireTime > time().time()) isFiring = false;
  if (!input().GetKeyDown(SwitchFireModeKey) || secondMode == fireMode::None || !canSwicthMode) return;
  StartCoroutine("switchFireMode", switchFireMode(currentMode != firstMode));
}

engine::Routine WeaponController::switchFireMode(bool toFirst) {
  canSwicthMode = false;
  selected = false;
  if (aSource && switchModeSound) aSource->PlayOneShot(switchModeSound);
  if (toFirst) PlayAnimationName(switchAnim, switchAnimSpeed);
  co_await engine::WaitForSeconds(kSwitchModeSeconds);
  currentMode = toFirst ? firstMode : secondMode;
  fireRate = toFirst ? fireRateFirstMode : fireRateSecondMode;
  selected = true;
  canSwicthMode = true;
}

void WeaponController::WallHit(bool hit) { wallHit = hit; }

engine::MessageTable WeaponController::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&WeaponController::Select>(kit::HandMessage::Select),
      engine::Message<&WeaponController::Deselect>(kit::HandMessage::Deselect),
      engine::Message<&WeaponController::Disable>(kit::HandMessage::Disable),
      engine::Message<&WeaponController::LoaderSetItemEnabled>(kit::HandMessage::LoaderSetItemEnabled),
      engine::Message<&WeaponController::WallHit>(kit::HandMessage::WallHit),
      engine::Message<&WeaponController::Reload>(kReloadAction),
  };
  return table;
}
