// One frame of the body, in the order the game depends on:
//   1. body visibility, actual speed, key-in-hand layer, capsule radius
//   2. input, slow-down and cornered timers, bleeding while running (controllable and not paused only)
//   3. ladder (ends the frame), or ground (landing, sliding, posture speeds), or air
//   4. view-bob clips, the posture button, capsule and camera height by posture
//   5. gravity and the move itself
#include "player/body/PlayerController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "kit/ItemSwitcher.h"
#include "player/body/HealthManager.h"

using namespace engine;

namespace {
constexpr float kRidingRadius = 0.5f;
constexpr float kBodyRadius = 0.3f;
constexpr int kKeyInHandLayer = 1;

// Height and centre must change as a pair: for crouching -0.3 - 1.4 / 2 = -1, for crawling -0.7 -
// 0.6 / 2 = -1. A new posture then neither lifts the body nor sinks it into the floor.
struct PostureShape {
  float height;
  Vector3 center;
};
// Feet stay at the same place in every posture: centre.y - height / 2 = -1.
constexpr PostureShape kStandingShape{2.0f, {0.0f, 0.0f, 0.0f}};
constexpr PostureShape kCrouchingShape{1.4f, {0.0f, -0.3f, 0.0f}};
constexpr PostureShape kCrawlingShape{0.6f, {0.0f, -0.7f, 0.0f}};
}  // namespace

PlayerController::PlayerController() {
  // The game opens with the player tied to the chair; something must hand control over.
  controllable = false;
}

void PlayerController::Awake() {
  if (!controller) controller = GetComponent<CharacterController>();
  if (!hm) hm = GetComponent<HealthManager>();
  footsteps_ = GetComponent<FootstepsRole>();
}

void PlayerController::Start() {
  if (controller) {
    // A controller 2 units high gives a probe of 2.1. It starts at the body's position, 1 above
    // the feet, so it reaches 1.1 below them and still finds the ground on a slope.
    rayDistance = controller->height * 0.5f + 1.1f;
    slideLimit = controller->slopeLimit - 0.2f;
  }
  for (Animation* clips : {cameraAnimations.get(), armsAnimations.get()}) {
    if (clips) clips->wrapMode = WrapMode::Loop;
  }
  if (armsAnimations) armsAnimations->Stop();
  if (cameraAnimations) {
    if (AnimationState* clip = cameraAnimations->FindState(runAnimation)) clip->speed = runAnimSpeed;
    if (AnimationState* clip = cameraAnimations->FindState(walkAnimation)) clip->speed = walkAnimSpeed;
  }
  FindCollaborators();
  if (cameraMotion_) {
    boundedInChair = true;
    cameraMotion_->SittingInChair();
  } else {
    // No chair sequence in this scene to hand control over: the player starts free.
    controllable = true;
  }
}

void PlayerController::FindCollaborators() {
  if (!controller) Log::Error(name() + ": PlayerController has no controller; the body cannot move");
  if (!joystick) joystick = engine()->FindObjectOfType<FixedJoystick>();
  if (!joystick) Log::Warning(name() + ": PlayerController finds no joystick; movement input reads as 0");
  if (!hm) Log::Warning(name() + ": PlayerController has no HealthManager; falls and bleeding do no harm");
  if (GameObject* cam = engine()->FindWithTag("MainCamera")) mainCamera_ = cam->transform();
  cameraMotion_ = engine()->FindObjectOfType<CameraMotionControllerRole>();
  yandere_ = engine()->FindObjectOfType<YandereBodyRole>();
  if (auto* scripts = gameObject()->GetComponentInChildren<ScriptManager>(true)) {
    itemSwitcher_ = scripts->GetScript<kit::ItemSwitcher>();
  }
}

float PlayerController::FrameTime() const { return time().deltaTime(); }

// Pausing only switches the on-screen controls off; the keyboard, a scripted
// joystick and the named buttons reach the engine's input all the same.
bool PlayerController::TakesInput() const {
  return controllable && !(VELK_GameManager::instance && VELK_GameManager::instance->isPaused);
}

bool PlayerController::InWater() const { return footsteps_ && footsteps_->inWater; }

void PlayerController::Update() {
  if (!controller) return;
  UpdateBodyVisibility();
  // Read before this frame's move, so it is the speed the body really reached last time, not the
  // one asked for.
  velMagnitude = Vec3::Magnitude(controller->velocity());
  if (playerAnimModel) playerAnimModel->SetLayerWeight(kKeyInHandLayer, hasKeyInHand && !fellDown ? 1.0f : 0.0f);
  controller->radius = beingRide ? kRidingRadius : kBodyRadius;

  if (TakesInput()) {
    UpdateControlledInput();
  } else {
    inputX = inputY = 0.0f;
    moveDirection = Vec3::zero;
    if (playerAnimModel) playerAnimModel->SetFloat("speed", 0.0f);
  }
  // Full input on both axes has length 1.414; times 0.7071 that is 1 again.
  const float diagonal = (inputX == 0.0f || inputY == 0.0f) ? 1.0f : kDiagonalFactor;

  if (onLadder) {
    LadderUpdate();
    // The start of a fall follows the climb: letting go at height 5 and landing at 2 counts as a
    // fall of 3, however high the player was before.
    highestPoint = transform()->position().y;
    run = false;
    fallDistance = 0.0f;
    // The first frame off the ladder then takes the airborne path. The return below skips gravity,
    // so a player who gives no input hangs in place.
    grounded = false;
    CrossFadeBoth(armsIdleAnimation, idleAnimation);
    return;
  }
  if (grounded) {
    UpdateGrounded(diagonal);
  } else {
    UpdateAirborne();
  }
  UpdateViewBob();
  UpdatePostureButton();
  UpdateCapsuleAndCamera();

  // Gravity changes the speed here, and the speed becomes a distance in the next line, hence the
  // frame time twice. In a frame of 0.02 s, 24 adds 0.48 units per second downwards.
  moveDirection.y -= gravity * FrameTime();
  grounded = HasFlag(controller->Move(moveDirection * FrameTime()), CollisionFlags::Below);
}

// currentPosition changes only in the air, so there this holds the height of the frame before,
// which UpdateAirborne compares to tell rising from falling.
void PlayerController::LateUpdate() { lastPosition = currentPosition; }

void PlayerController::UpdateBodyVisibility() {
  if (!cameraMotion_) return;
  // Choking shows the body even when an attack or the camera motion would hide it.
  const bool show = (!attacked && !cameraMotion_->bodyDisabled) || (yandere_ && yandere_->IsChoking());
  if (show == isBodyToggled) return;
  isBodyToggled = show;
  cameraMotion_->ToggleBodyParts(show, hasShoes);
}

void PlayerController::UpdateControlledInput() {
  const float dt = FrameTime();
  timeUntilSlowDown = timeUntilSlowDown > 0.0f ? timeUntilSlowDown - dt : 0.0f;
  CheckCornered();
  if (numOfTriggerCorners >= 3) {
    // The timer fills and drains at the same rate. IsCornered needs 2, so from a full 3 the player
    // still counts as cornered for one second after getting free.
    timeFoundCornered = std::min(timeFoundCornered + dt, 3.0f);
  } else {
    timeFoundCornered = std::max(timeFoundCornered - dt, 0.0f);
  }
  inputX = joystick ? joystick->Horizontal() : 0.0f;
  inputY = joystick ? joystick->Vertical() : 0.0f;
  if (playerAnimModel) playerAnimModel->SetFloat("speed", inputX != 0.0f || inputY != 0.0f ? speed : 0.0f);
  // speed is still last frame's choice. With the default settings only running (7) passes 6. Three
  // wounds send 6 to ApplyBleedDamage each second, and the countdown stands still while the player
  // is slower.
  if (isBleeding && speed > kBleedRunSpeed) {
    timeBeforeNextBleed -= dt;
    if (timeBeforeNextBleed <= 0.0f) {
      if (hm) hm->ApplyBleedDamage(static_cast<float>(bleedingStack * 2));
      timeBeforeNextBleed = 1.0f;
    }
  }
}

void PlayerController::UpdateGrounded(float diagonal) {
  gravity = baseGravity;
  RaycastHit hit;
  // When the probe misses, the last normal and flag stay. SlideDownSlope clears the flag itself,
  // so a slide goes on only while the probe keeps finding steep ground.
  if (Physics::Raycast(*engine(), transform()->position(), Vec3::down, hit, rayDistance, DefaultRaycastLayers,
                       QueryTriggerInteraction::Ignore)) {
    groundNormal_ = hit.normal;
    sliding = Vec3::Angle(hit.normal, Vec3::up) > slideLimit;
  }
  // Asked only while standing, since MoveByPosture clears run in the low postures. It must be
  // settled before that call, which picks the speed from it.
  if (canRun && state == Posture::Standing) {
    run = input().GetButton(kRunButton) && inputY > 0.0f && !input().GetButton(kZoomButton) && !InWater() &&
          controllable && !isInLocker && !beingRide && timeUntilSlowDown <= 0.0f && !isFeelingSleepy;
  }
  if (falling) Land();
  if (sliding) {
    SlideDownSlope();
  } else {
    MoveByPosture(diagonal);
  }
}

void PlayerController::Land() {
  falling = false;
  fallingDamageThreshold = state == Posture::Crawling ? crouchFallTreshold : standFallTreshold;
  // currentPosition is the last one taken in the air. From 12 down to 3 the fall is 9, above the
  // standing limit of 8, so ApplyFallingDamage gets 9. A crawling player is already hurt above 4.
  fallDistance = highestPoint - currentPosition.y;
  if (fallDistance > fallingDamageThreshold) {
    ApplyFallingDamage(fallDistance);
  } else if (fallDistance > 0.1f && fallDistance < fallingDamageThreshold) {
    if (state <= Posture::Crouching && footsteps_) footsteps_->JumpLand();
    StartCoroutine("FallCamera", FallCamera({7.0f, Random::Range(-1.0f, 1.0f), 0.0f}, 0.15f));
  }
}

// Turns the normal's y over and removes the part along the normal, which leaves the steepest way
// down the surface. For n = (0.8, 0.6, 0), about 53 degrees, that is (0.6, -0.8, 0), and at
// slideSpeed 8 a velocity of (4.8, -6.4, 0). The joystick has no say here.
void PlayerController::SlideDownSlope() {
  const Vector3 n = groundNormal_;
  const Vector3 downhill = Vector3(n.x, -n.y, n.z);
  moveDirection = Vec3::Normalized(downhill - n * glm::dot(downhill, n)) * slideSpeed;
  sliding = false;
}

void PlayerController::MoveByPosture(float diagonal) {
  switch (state) {
    case Posture::Crawling:
      if (playerAnimModel) playerAnimModel->SetBool("crouching", false);
      speed = proneSpeed;
      run = false;
      break;
    case Posture::Crouching:
      if (playerAnimModel) playerAnimModel->SetBool("crouching", true);
      speed = crouchSpeed;
      run = false;
      break;
    default:
      if (playerAnimModel) playerAnimModel->SetBool("crouching", false);
      if (run) {
        speed = runSpeed;
      } else if (input().GetButton(kZoomButton)) {
        speed = crouchSpeed;
      } else if (InWater()) {
        speed = inWaterSpeed;
      } else {
        speed = walkSpeed;
      }
      break;
  }
  // The downward part is multiplied by speed too: walking gives 0.75 * 4 = 3 units per second
  // towards the ground. Building the vector anew also drops the fall speed gathered before
  // landing.
  moveDirection = transform()->TransformDirection({diagonal * inputX, -antiBumpFactor, diagonal * inputY}) * speed;
}

void PlayerController::UpdateAirborne() {
  currentPosition = transform()->position();
  // The start height is set on the first airborne frame and raised while the body still moves up;
  // then it stays, so Land measures from the top.
  if (currentPosition.y > lastPosition.y || !falling) {
    highestPoint = currentPosition.y;
    falling = true;
  }
  if (airControl) {
    // y is left alone so that the fall speed keeps building. Without airControl a controllable
    // player keeps the horizontal velocity of the take-off.
    moveDirection.x = inputX * speed;
    moveDirection.z = inputY * speed;
    moveDirection = transform()->TransformDirection(moveDirection);
  }
}

void PlayerController::CrossFadeBoth(const std::string& arms, const std::string& camera) {
  if (armsAnimations) armsAnimations->CrossFade(arms);
  if (cameraAnimations) cameraAnimations->CrossFade(camera);
}

void PlayerController::UpdateViewBob() {
  if (!grounded) {
    CrossFadeBoth(armsIdleAnimation, idleAnimation);
    run = false;
    return;
  }
  if (run) {
    if (velMagnitude > walkSpeed) {
      CrossFadeBoth(armsRunAnimation, runAnimation);
    } else if (velMagnitude < crouchSpeed) {
      CrossFadeBoth(armsIdleAnimation, idleAnimation);
    }
    return;
  }
  if (velMagnitude > crouchSpeed) {
    if (armsAnimations) {
      // At 4 units per second the arms play at 4 / 7, about 0.57 of normal speed, so they slow
      // down with the body.
      if (AnimationState* clip = armsAnimations->FindState(armsWalkAnimation))
        clip->speed = velMagnitude / adjustAnimSpeed;
    }
    CrossFadeBoth(armsWalkAnimation, walkAnimation);
  } else if (velMagnitude < crouchSpeed) {
    CrossFadeBoth(armsIdleAnimation, idleAnimation);
  }
}

void PlayerController::UpdatePostureButton() {
  if (!input().GetButtonUp(kCrouchButton) || InWater() || !TakesInput() || beingRide) return;
  // From crawling the button leads straight to standing, not to crouching. Both ways up need the
  // headroom; without it the press does nothing.
  if (state == Posture::Standing) {
    state = Posture::Crouching;
  } else if (CheckDistance() > kStandHeadroom) {
    state = Posture::Standing;
  }
}

void PlayerController::UpdateCapsuleAndCamera() {
  const float step = FrameTime() * static_cast<float>(transitionSpeed);
  Vector3 cam = cameraGO ? cameraGO->localPosition : Vec3::zero;
  PostureShape shape = kStandingShape;
  switch (state) {
    case Posture::Crouching:
      shape = kCrouchingShape;
      if (cam.y != camCrouchHeight) {
        if (cam.y > camCrouchHeight) cam.y -= step;
        // Both corrections in one frame: the camera settles within a step of the height
        // instead of trembling around it.
        if (cam.y < camCrouchHeight) cam.y += step;
      }
      break;
    case Posture::Crawling:
      shape = kCrawlingShape;
      if (cam.y < camProneHeight) {
        cam.y = camProneHeight;
      } else if (cam.y > camProneHeight) {
        // Faster than the other changes: 0.9 to -0.4 takes 1.3 / 4, about 0.33 s. The branch above
        // puts an overshoot right on the next frame.
        cam.y -= FrameTime() * static_cast<float>(transitionSpeed + 1);
      }
      break;
    default:
      if (cam.y > camNormalHeight) {
        cam.y = camNormalHeight;
      } else if (cam.y < camNormalHeight) {
        cam.y += step;
      }
      break;
  }
  // The capsule changes at once, while the camera glides after it.
  controller->height = shape.height;
  controller->center = shape.center;
  if (cameraGO) cameraGO->localPosition = cam;
}

