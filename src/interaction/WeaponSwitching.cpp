// The weapon taken out and put away at the item switcher's word, and its clips.
#include "engine/core/Engine.h"
#include "game/ScriptManager.h"
#include "interaction/WeaponController.h"

void WeaponController::Select() {
  StopCoroutine("deselectWeapon");
  StartCoroutine("selectWeapon", selectWeapon());
}

engine::Routine WeaponController::selectWeapon() {
  SetModelShown(true);
  SetZoomAllowed(false);
  if (aSource && soundDraw) aSource->PlayOneShot(soundDraw);
  draw = true;
  PlayAnimationName(drawAnim, drawAnimSpeed);
  co_await engine::WaitWhile([this] { return weaponAnim && weaponAnim->IsPlaying(drawAnim); });
  draw = false;
  selected = true;
  canSwicthMode = true;
  showUI = true;
}

void WeaponController::Deselect() {
  // Also while still being drawn: the switcher has moved on, and the weapon must not stay out.
  if (!selected && !draw) return;
  StopCoroutine("selectWeapon");
  StopCoroutine("switchFireMode");
  StopCoroutine("reload");
  StartCoroutine("deselectWeapon", deselectWeapon());
}

engine::Routine WeaponController::deselectWeapon() {
  showUI = false;
  SetZoomAllowed(true);
  ResetView();
  PlayAnimationName(hideAnim, hideAnimSpeed);
  co_await engine::WaitWhile([this] { return weaponAnim && weaponAnim->IsPlaying(hideAnim); });
  SetModelShown(false);
}

void WeaponController::Disable() {
  StopAllCoroutines();
  // The draw clip held still where it is, so that nothing moves while the model goes.
  PlayAnimationName(drawAnim, 0.0f);
  SetZoomAllowed(true);
  showUI = false;
  ResetView();
  SetModelShown(false);
}

void WeaponController::LoaderSetItemEnabled() {
  StopAllCoroutines();
  SetModelShown(true);
  SetZoomAllowed(false);
  PlayAnimationName(idleAnim, 1.0f);
  selected = true;
  showUI = true;
  canSwicthMode = true;
}

/// Back at the hip with the normal view: whatever was aimed or scoped is undone.
void WeaponController::ResetView() {
  selected = false;
  draw = false;
  bursting = false;
  reloading = false;
  isFiring = false;
  playing = false;
  muzzleShow = false;
  if (muzzleFlash) muzzleFlash->setEnabled(false);
  if (muzzleLight) muzzleLight->setEnabled(false);
  if (inScope) ShowRenderers(true);
  inScope = false;
  aiming = false;
  if (weaponModel) weaponModel->transform()->localPosition = hipPosition;
  for (engine::Camera* camera : {mainCamera.get(), weaponCamera.get()}) {
    if (camera) camera->fieldOfView = camFOV;
  }
  SetCrosshair(true);
}

void WeaponController::SetModelShown(bool shown) {
  if (weaponModel) weaponModel->SetActive(shown);
}

void WeaponController::SetZoomAllowed(bool allowed) {
  PlayerFunctionsRole* functions =
      services_.scriptManager ? services_.scriptManager->bl_PlayerFunctions.get() : nullptr;
  if (!functions) return;
  // The zoom is given back as it was found: a level without the zoom does not gain it from the weapon.
  if (!allowed && !zoomTaken_) {
    zoomBefore_ = functions->zoomEnabled;
    zoomTaken_ = true;
    functions->zoomEnabled = false;
  } else if (allowed && zoomTaken_) {
    functions->zoomEnabled = zoomBefore_;
    zoomTaken_ = false;
  }
}

void WeaponController::PlayAnimationName(const std::string& name, float speed) {
  if (!weaponAnim || name.empty()) return;
  engine::AnimationState* state = weaponAnim->FindState(name);
  if (!state) return;
  state->speed = speed;
  weaponAnim->Stop(name);
  weaponAnim->Play(name);
}

float WeaponController::GetAnimationLenght(const std::string& name) const {
  const engine::AnimationState* state = weaponAnim ? weaponAnim->FindState(name) : nullptr;
  return state ? state->length() : 0.0f;
}
