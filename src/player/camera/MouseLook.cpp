/*
 * Adds up drag or mouse input into two clamped angles and rebuilds the rotations from them, always
 * starting from the orientations Start() recorded. Start() must therefore run before the first
 * look step. Each step refreshes the sensitivity, reads the camera's field of view, then adds
 * input and offsets to the angles. Since rotationX and rotationY are the lasting state, a
 * direction set by LookAtTransform() holds only until the next step writes the transform again.
 */
#include "player/camera/MouseLook.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "persistence/Corvane/Helper/Parser.h"
#include "player/body/PlayerController.h"

using namespace engine;

// References already set are kept; only empty ones are looked up. The player falls back to the
// root of this hierarchy, and the controller is then sought on that object.
void MouseLook::Start() {
  if (!configHandler) {
    if (GameObject* manager = engine()->Find(ConfigHandler::kLevelObjectName)) {
      configHandler = manager->GetComponent<ConfigHandler>();
    }
  }
  if (!player) player = transform()->root()->gameObject();
  if (!playerController) playerController = player->GetComponent<PlayerController>();
  if (!playerController)
    Log::Error(name() + ": MouseLook finds no PlayerController on " + player->name() + "; the view stays still");
  if (!cmra) cmra = isLocalCamera ? gameObject() : engine()->FindWithTag("MainCamera");
  if (!cmra || !cmra->GetComponent<Camera>())
    Log::Error(name() + ": MouseLook has no camera (cmra) to scale the look by");
  if (playerController && axes == RotationAxes::MouseXAndY && !playerController->inputSlideOnImage) {
    Log::Warning(name() + ": MouseLook's player controller has no inputSlideOnImage; the look area turns nothing");
  }
  // Keeps physics from turning the object against the look.
  if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform()->localRotation;
  playerOriginalRotation = player->transform()->localRotation;
}

bool MouseLook::MayLook() const {
  return playerController && playerController->TakesInput() && !playerController->IsDead();
}

void MouseLook::Update() {
  if (!MayLook()) return;
  RefreshSensitivity();
  const float fov = FieldOfView();
  // Zero also means no camera was found.
  if (fov <= 0.0f) return;
  if (axes == RotationAxes::MouseXAndY) {
    LookBothAxes(fov);
  } else {
    LookSingleAxis(fov);
  }
  // Reached only after a step that ran, so offsets set while the look is blocked wait for the next
  // one.
  offsetX = 0.0f;
  offsetY = 0.0f;
}

// The slider is read first and the settings override it, but an axis at 0 stays off: a slider at 0
// with 5 in the settings still gives 0.
void MouseLook::RefreshSensitivity() {
  if (sensitivtySlider) sensitivityX = sensitivityY = sensitivtySlider->value();
  const std::optional<float> configured = ConfiguredSensitivity();
  // "0" in the settings means "not set": the slider stays in charge.
  if (!configured || *configured == 0.0f) return;
  if (sensitivityX != 0.0f) sensitivityX = *configured;
  if (sensitivityY != 0.0f) sensitivityY = *configured;
}

// Read every frame, so a text is parsed and logged only when it changes: a
// bad value is one line, not one a frame, and leaves the slider in charge.
std::optional<float> MouseLook::ConfiguredSensitivity() {
  if (!configHandler) return std::nullopt;
  const std::optional<std::string> text = configHandler->Deserialize(kSensitivitySection, kSensitivityKey);
  // Both start empty, so an absent setting returns here without a log line.
  if (text == sensitivityText_) return sensitivity_;
  sensitivityText_ = text;
  sensitivity_ = text ? Corvane::Helper::Parser::Convert<float>(*text) : std::nullopt;
  if (sensitivity_)
    Log::Info(name() + ": look sensitivity from the settings: " + std::to_string(*sensitivity_));
  else if (text)
    Log::Error(name() + ": the settings value " + kSensitivitySection + "/" + kSensitivityKey + " \"" + *text +
               "\" is not a number; the slider's sensitivity stays");
  return sensitivity_;
}

float MouseLook::FieldOfView() const {
  const Camera* camera = cmra ? cmra->GetComponent<Camera>() : nullptr;
  return camera ? camera->fieldOfView : 0.0f;
}

Quaternion MouseLook::Pitch() const { return originalRotation * Quat::AngleAxis(rotationY, Vec3::left); }

void MouseLook::LookBothAxes(float fov) {
  const Input_SlideOnImage* lookArea = playerController->inputSlideOnImage.get();
  const Vector2 d = lookArea ? lookArea->m_delta : Vector2(0.0f);
  const float dt = time().deltaTime();
  // A drag of 10 at sensitivity 15, a 0.02 s frame and a field of view of 60 turns 10 * 15 * 0.02
  // / 30 * 60 = 6 degrees. Offsets are added unscaled, in degrees.
  rotationX += d.x * sensitivityX * dt / 30.0f * fov + offsetX;
  rotationY += d.y * sensitivityY * dt / 30.0f * fov + offsetY;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  player->transform()->localRotation = playerOriginalRotation * Quat::AngleAxis(rotationX, Vec3::up);
  transform()->localRotation = Pitch();
}

void MouseLook::LookSingleAxis(float fov) {
  if (axes == RotationAxes::MouseX) {
    rotationX += input().GetAxis("Mouse X") * sensitivityX / 60.0f * fov + offsetX;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    transform()->localRotation = originalRotation * Quat::AngleAxis(rotationX, Vec3::up);
  } else {
    rotationY += input().GetAxis("Mouse Y") * sensitivityY / 60.0f * fov + offsetY;
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    transform()->localRotation = Pitch();
  }
}

// Stores the angles unclamped; the next step limits the axis it drives.
void MouseLook::SetRotation(const Vector2& rotation) {
  rotationX = rotation.x;
  rotationY = rotation.y;
}

void MouseLook::LookAtTransform(Transform* target) {
  if (!target) {
    Log::Warning(name() + ": MouseLook was asked to look at nothing");
    return;
  }
  transform()->LookAt(target->position());
}

// Only one turn is taken off: 400 becomes 40, but 800 becomes 440 and ends at max. An angle of 350
// is left as it is, so limits of ±60 give 60, not -10.
float MouseLook::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}
