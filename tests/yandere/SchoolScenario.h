#pragma once
// A scenario in the real school on Hard, from a fixed seed, that prints her
// state and the hint line whenever they change, as a player would follow it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "SchoolFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"

namespace schooltest {

struct PrintedSchool : School {
  static constexpr uint32_t kSeed = 1;
  PlayerController* player = nullptr;
  YandereController* her = nullptr;

  void BeforeFirstFrame() override {
    engine::Random::InitState(kSeed);
    if (auto* data = engine.FindObjectOfType<GameData>()) data->difficultyChosen = DifficultyChosen::Hard;
  }
  /// Finds the player and her and skips the opening; false when the school lacks either.
  bool Begin() {
    engine::Log::SetPrinting(false);
    player = engine.FindObjectOfType<PlayerController>();
    her = engine.FindObjectOfType<YandereController>();
    if (!player || !her) return false;
    SkipOpening();
    return true;
  }
  float Now() { return engine.time().time(); }
  bool In(AIState state) const { return her->aI->currentState == state; }

  /// One frame, printing her state and the hint line when they change.
  void Frame() {
    engine.Frame();
    if (her->aI->currentState != lastState_) {
      lastState_ = her->aI->currentState;
      std::printf("  %6.2f s  she is in %s\n", Now(), std::string(AIStateName(lastState_)).c_str());
    }
    const std::string& hint = VELK_GameManager::instance->HintText->text;
    if (hint != lastHint_) {
      lastHint_ = hint;
      if (!hint.empty()) std::printf("  %6.2f s  hint: %s\n", Now(), hint.c_str());
    }
  }
  /// Frames until `done`, for at most `seconds`; whether it came.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    const float end = Now() + seconds;
    while (Now() < end && !done()) Frame();
    return done();
  }
  /// Turns the player's body and view along `direction` (the look turns the body from where it first stood).
  void TurnPlayerTo(const engine::Vector3& direction) {
    const engine::Quaternion facing = engine::Quat::LookRotation(direction);
    player->transform()->setRotation(facing);
    auto* look = player->cameraGO->gameObject()->GetComponent<MouseLook>();
    float yaw = engine::Quat::EulerAngles(facing).y - engine::Quat::EulerAngles(look->playerOriginalRotation).y;
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw < -180.0f) yaw += 360.0f;
    look->SetRotation({yaw, 0.0f});
  }
  /// The player walks in through `hall`, so that the steps leave the room they were in and record the next.
  void PutPlayerIn(const engine::Vector3& hall, const engine::Vector3& at) {
    player->transform()->setPosition(hall);
    engine.RunSeconds(0.3f);
    player->transform()->setPosition(at);
    engine.RunSeconds(0.3f);
  }

 private:
  std::string lastHint_;
  AIState lastState_ = AIState::Idle;
};

}  // namespace schooltest
