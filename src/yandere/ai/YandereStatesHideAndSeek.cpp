// Hide-and-seek: she counts to five with her face to the wall, at the spot of
// her start place or outside the room she locked the player in, then seeks
// the player and chases them out of the room. The count ends early past 7 s,
// or when the player comes within 4 of her in plain sight.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/RandomSpawner.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace {
constexpr const char* kHideAndSeek = "HideAndSeek";
/// She counts this many numbers, each a line of her own.
constexpr int kCounts = 5;
/// The count never lasts longer (s).
constexpr float kCountLimit = 7.0f;
/// A player this close in plain sight ends the count.
constexpr float kCaughtPeeking = 4.0f;
constexpr int kDoneCountingLine = 28;
constexpr int kCaughtPeekingLine = 14;
}  // namespace

void YandereController::GoToCountAndSeek() {
  hasCountedDown = true;
  SetAgentStopped(false);
  SetState(AIState::CountingTen);
  RandomSpawner* spawner = settings.spawner.get();
  if (!spawner) {
    WarnOnce(gameObject()->name() + ": no spawner with hide-and-seek spots; she counts where she stands");
    return;
  }
  if (engine::Transform* spot = spawner->HideAndSeekSpot()) PatrolToDestination(spot->position());
}

bool YandereController::CountingTenState(float step) {
  // 1. Nobody hides in a room: the game is off.
  if (!YanderePlayerView::Room(*playerChar)) {
    SetBool(kHideAndSeek, false);
    SetState(AIState::FindingSpot);
    return false;
  }
  // 2. Counting at her spot, face to the wall.
  if (PathCompleted()) {
    StopAgent(true);
    SetBool(kHideAndSeek, true);
    FaceAwayFromThePlayersRoom();
    if (facial && !facial->IsPlaying() && currentCount <= kCounts) {
      facial->PlayCounting(currentCount - 1);
      currentCount += 1;
    }
    if (facial && currentCount > kCounts && !facial->IsPlaying()) {
      facial->PlayIntroVoice(kDoneCountingLine);
      return StartTheSeek();
    }
  }
  // 3. Never longer than the limit.
  countDownSafeFailTimer += step;
  if (countDownSafeFailTimer > kCountLimit) {
    if (facial) facial->PlayIntroVoice(kDoneCountingLine);
    return StartTheSeek();
  }
  // 4. Caught peeking at her.
  if (aI->PlayerCanDetectAI() && aI->DistanceReachedPlayerAndAI(kCaughtPeeking)) {
    if (facial) facial->PlayVoiceNumber(kCaughtPeekingLine);
    return StartTheSeek();
  }
  return true;
}

void YandereController::FaceAwayFromThePlayersRoom() {
  const AIRoom* room = YanderePlayerView::Room(*playerChar);
  const AIInteractibleObject* lightSwitch = room ? room->lightSwitch.get() : nullptr;
  const engine::GameObject* spot =
      lightSwitch && !lightSwitch->pointsOfInteraction.empty() ? lightSwitch->pointsOfInteraction.front().get() : nullptr;
  if (!spot) {
    WarnOnce(gameObject()->name() + ": the player's room has no light switch with a pointsOfInteraction[0] to turn "
                                    "her back to; she counts facing as she stands");
    return;
  }
  // The spot's own forward in the world, whatever it hangs under.
  RotateTowardsObjectForward(spot->transform()->forward());
}

bool YandereController::StartTheSeek() {
  SetBool(kHideAndSeek, false);
  isInteracting = false;
  RotateTowardsObject(PlayerPosition());
  aI->chosenStalkPoint = nullptr;
  SetState(AIState::RoomChase);
  ChaseThePlayer();
  currentCount = 1;
  countDownSafeFailTimer = 0.0f;
  return false;
}
