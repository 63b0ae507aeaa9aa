// Her calm temper's courting: she beckons a player who holds a key, backs off
// to give them space, demands the key, chatters and offers a health bottle.
// Every ending is a chase, a new look for the player, a creep-up or a kill.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::Vector3;

namespace {
/// Beckoning: she stands closer than this to the door, the player farther.
constexpr float kComeHereNear = 4.0f;
/// Beckoning: a player farther than this from the door is out of earshot.
constexpr float kComeHereFar = 8.0f;
/// Beckoning and demanding last this long before she loses patience (s).
constexpr float kPatience = 10.0f;
/// Once this much patience is left she answers how close the player came (s).
constexpr float kPatienceAnswer = 9.0f;
/// Within this she takes the key: the next push steals it.
constexpr float kStealReach = 2.5f;
/// She says "come closer" to a player within this.
constexpr float kComeCloser = 4.0f;
/// A player who backs away farther than this while she demands the key angers her.
constexpr float kDemandLeave = 6.0f;
/// The space she wants between her and the player.
constexpr float kSpace = 4.0f;
/// A player closer than this, looking at her, is pressing her.
constexpr float kTooClose = 1.5f;
/// How far from her back point she looks for a place on the mesh.
constexpr float kBackPointSearch = 4.0f;
constexpr int kBeckonLine = 10;
constexpr int kComeCloserLine = 11;
constexpr float kFullHealth = 100.0f;
constexpr float kGiftDelay = 80.0f;
constexpr float kGiftStop = 2.0f;
constexpr float kGiftAppears = 0.25f;
constexpr float kGiftLasts = 10.0f;
/// `timeBeforeGiftApears` above this marks the bottle as shown.
constexpr float kGiftShown = 12.0f;
/// While this much of the offer is left she reminds the player of it (s).
constexpr float kGiftReminderFrom = 4.0f;
constexpr float kGiftReminderTo = 5.0f;
/// A taken bottle is thanked for only once this much of the offer is left or less (s).
constexpr float kGiftThanks = 9.0f;
/// Her chatter's wait with a key in the player's hand, and without (s).
constexpr float kKeyTalkMin = 4.0f, kKeyTalkMax = 8.0f;
constexpr float kTalkMin = 8.0f, kTalkMax = 10.0f;
}  // namespace

// --- beckoning ------------------------------------------------------------------------

bool YandereController::CheckIfCanGoToComeHerePosition(const AIRoom& room) {
  if (!TemperIs(KuruneState::Yandere) || mood->comeHereCoolDown > 0.0f || !playerChar->hasKeyInHand ||
      room.roomType != RoomType::ClassRoom || room.door.empty() || !room.door.front())
    return false;
  const Vector3 door = room.door.front()->transform()->position();
  const float hers = DistanceTo(door);
  const float players = engine::Vec3::Distance(PlayerPosition(), door);
  return hers < kComeHereNear && players > kComeHereNear && players < kComeHereFar && players > hers;
}

void YandereController::GoToComeHerePosition(AIRoom& room) {
  mood->SetComeHereCooldown();
  SetState(AIState::ComeHere);
  if (room.pointsForWaitingPlayer.empty() || !room.pointsForWaitingPlayer.front())
    WarnOnce(gameObject()->name() + ": room " + room.roomName + " has no pointsForWaitingPlayer[0]; she beckons where she is");
  else
    RunToDestination(room.pointsForWaitingPlayer.front()->position());
  harass.waitToPointTimer = 0.0f;
}

bool YandereController::ComeHereState(float step) {
  RotateTowardsObject(PlayerPosition());
  if (!PathCompleted()) return true;
  if (harass.waitToPointTimer == 0.0f) {
    facial->SetDelayTimeBetweenVoice(0.0f);
    harass.waitToPointTimer = kPatience;
    SetTrigger("ComeHere");
    facial->PlayVoiceNumber(kBeckonLine);
    return true;
  }
  harass.waitToPointTimer -= step;
  if (harass.waitToPointTimer <= 0.0f) {
    mood->SetDelayBetweenMercy();
    facial->PlayAngryVoice(mood->angerLevel, true, true);
    LoseKeyPatience(false);
    return false;
  }
  if (harass.waitToPointTimer < kPatienceAnswer && aI->DistanceReachedPlayerAndAI(kComeCloser)) {
    if (!facial->IsPlaying() && facial->CheckIfCanSayVoice()) {
      facial->SetDelayTimeBetweenVoice(kPatience);
      facial->PlayVoiceNumber(kComeCloserLine);
    }
    if (aI->DistanceReachedPlayerAndAI(kStealReach)) {
      mood->SetDelayBetweenMercy();
      LoseKeyPatience(true);
      return false;
    }
  }
  return true;
}

void YandereController::LoseKeyPatience(bool stealKey) {
  mood->activateStealMode = stealKey;
  mood->canSlideAttack = true;
  ComeAtThePlayer();
}

// --- giving space ---------------------------------------------------------------------

void YandereController::GiveSpace() {
  engine::Log::Info(gameObject()->name() + ": giving space");
  mood->numberOfTimeGivenMercy += 1;
  if (playerAgent) {
    playerAgent->updateRotation = false;
    playerAgent->setIsStopped(true);
    playerAgent->ResetPath();
    playerAgent->stoppingDistance = 0.0f;
  }
  aI->prevState = State();
  SetState(AIState::GiveSpace);
  // Stopped above so the old chase path is dropped; she walks back on the new one, facing the player.
  if (playerAgent) {
    playerAgent->setIsStopped(false);
    playerAgent->SetDestination(PlaceBehindHer());
  }
}

Vector3 YandereController::PlaceBehindHer() const {
  if (!settings.backPoint) {
    WarnOnce(gameObject()->name() + ": no backPoint to back off to; she gives space where she stands");
    return transform()->position();
  }
  const Vector3 back = settings.backPoint->position();
  const engine::NavMesh* mesh = aI->Mesh();
  engine::NavMeshHit hit;
  if (mesh && mesh->SamplePosition(back, hit, kBackPointSearch, engine::NavMesh::AllAreas)) return hit.position;
  return back;
}

void YandereController::StopGivingSpace() {
  if (!playerAgent) return;
  playerAgent->stoppingDistance = 0.0f;
  playerAgent->updateRotation = true;
}

bool YandereController::GiveSpaceState() {
  RotateTowardsObject(PlayerPosition());
  const bool near = aI->DistanceReachedPlayerAndAI(kSpace);
  if (!PathCompleted()) {
    if (near) {
      engine::Log::Info(gameObject()->name() + ": not reached away");
      return true;
    }
    StopGivingSpace();
    SetState(AIState::FoundYou);
    return false;
  }
  PlayYandereTalking();
  if (aI->DistanceReachedPlayerAndAI(kTooClose) && aI->playerLookingAt()) {
    engine::Log::Info(gameObject()->name() + ": getting close");
    if (playerChar->CheckPervertPosition()) {
      mood->IncreaseAngerNumber();
      return false;
    }
    if (!mood->CanGiveMercy()) {
      if (playerChar->hasKeyInHand) {
        if (playerAgent) playerAgent->stoppingDistance = 0.0f;
        mood->SetDelayBetweenMercy();
        LoseKeyPatience(true);
        return false;
      }
      if (TemperIs(KuruneState::Yangire)) {
        if (playerAgent) playerAgent->stoppingDistance = 0.0f;
        KillPlayerFromFront();
        return false;
      }
    } else if (CheckBackInPath()) {
      GiveSpace();
      return false;
    }
  }
  if (!aI->playerLookingAt()) {
    StopGivingSpace();
    ScarePlayer();
    return false;
  }
  if (!near) {
    StopGivingSpace();
    SetState(AIState::FoundYou);
    return false;
  }
  return ApproachedWhileGivingSpace();
}

bool YandereController::ApproachedWhileGivingSpace() {
  if (currentAttackState != AttackState::Surprise) return true;
  if (playerChar->CheckPervertPosition()) {
    mood->IncreaseAngerNumber();
    return false;
  }
  if (playerChar->hasKeyInHand) {
    engine::Log::Info(gameObject()->name() + ": give me key");
    if (playerAgent) playerAgent->stoppingDistance = 0.0f;
    GiveMeKey();
    return false;
  }
  if (playerChar->GetHealth() < kFullHealth && mood->delayBetweenNextGiveGift <= 0.0f) {
    GiveGiftToSenpai();
    return false;
  }
  QuickKuruneSwitchToYangire();
  if (TemperIs(KuruneState::Yangire)) {
    if (playerAgent) playerAgent->stoppingDistance = 0.0f;
    mood->SetDelayBetweenMercy();
    mood->canSlideAttack = true;
    ComeAtThePlayer();
  }
  return true;
}

// --- demanding the key ----------------------------------------------------------------

void YandereController::GiveMeKey() {
  SetState(AIState::GiveMeKey);
  harass.waitToPointTimer = 0.0f;
}

bool YandereController::GiveMeKeyState(float step) {
  RotateTowardsObject(PlayerPosition());
  if (harass.waitToPointTimer == 0.0f) {
    facial->SetDelayTimeBetweenVoice(0.0f);
    harass.waitToPointTimer = kPatience;
    SetTrigger("ComeHere");
    facial->SetDelayTimeBetweenVoice(kPatience);
    facial->PlayVoiceNumber(kComeCloserLine);
    return true;
  }
  harass.waitToPointTimer -= step;
  const bool answered = harass.waitToPointTimer < kPatienceAnswer;
  if (harass.waitToPointTimer <= 0.0f || (answered && !aI->DistanceReachedPlayerAndAI(kDemandLeave))) {
    mood->SetDelayBetweenMercy();
    mood->IncreaseAngerNumber();
    LoseKeyPatience(false);
    return false;
  }
  if (answered && aI->DistanceReachedPlayerAndAI(kStealReach)) {
    if (playerAgent) playerAgent->stoppingDistance = 0.0f;
    mood->SetDelayBetweenMercy();
    LoseKeyPatience(true);
    return false;
  }
  return true;
}

// --- the gift -------------------------------------------------------------------------

void YandereController::GiveGiftToSenpai() {
  if (YandereFacialRole* face = facial.get()) face->PlayTakeHealth(0);
  mood->delayBetweenNextGiveGift = kGiftDelay;
  SetState(AIState::GiveSenpaiGift);
  if (playerAgent) {
    playerAgent->updateRotation = true;
    playerAgent->stoppingDistance = kGiftStop;
  }
  harass.timeBeforeGiftApears = kGiftAppears;
  harass.timeBeforeGiftExpires = kGiftLasts;
  SetTrigger("GiveGift");
}

void YandereController::SpawnGiftInKuruneHand() {
  if (!settings.healthBottlePrefab.valid() || !settings.healthBottleSpawnPoint) {
    WarnOnce(gameObject()->name() + ": no healthBottlePrefab or healthBottleSpawnPoint; she has no gift to offer");
    return;
  }
  engine::GameObject* gift = engine()->Instantiate(settings.healthBottlePrefab, engine::Vec3::zero,
                                                   engine::Quat::identity, settings.healthBottleSpawnPoint.get());
  engine::Transform* place = gift->transform();
  place->localPosition = engine::Vec3::zero;
  place->localRotation = engine::Quat::identity;
  place->localScale = engine::Vec3::one;
  harass.spawnedGift = gift;
}

bool YandereController::GiveSenpaiGiftState(float step) {
  const Vector3 player = PlayerPosition();
  RotateTowardsObject(player);
  lastPlayerPos = wayPointChosenLocation = player;
  if (playerAgent) {
    playerAgent->stoppingDistance = kGiftStop;
    playerAgent->speed = settings.patrolSpeed;
    playerAgent->SetDestination(player);
  }
  if (harass.timeBeforeGiftApears <= kGiftLasts) {
    if (harass.timeBeforeGiftApears > 0.0f) {
      harass.timeBeforeGiftApears -= step;
      return true;
    }
    harass.timeBeforeGiftApears = kGiftShown;
    SpawnGiftInKuruneHand();
    // Without a bottle to hold out there is nothing to take: she ends the offer unoffended.
    if (!harass.spawnedGift) EndTheOffer();
    return false;
  }
  harass.timeBeforeGiftExpires -= step;
  const float left = harass.timeBeforeGiftExpires;
  if (harass.spawnedGift) {
    if (left > kGiftReminderFrom && left < kGiftReminderTo && !facial->IsPlaying())
      facial->PlayTakeHealth(engine::Random::Range(1, 3));
    if (left > 0.0f && aI->PlayerCanDetectAI()) return true;
    harass.timeBeforeGiftExpires = 0.0f;
    engine()->Destroy(harass.spawnedGift.get());
    harass.spawnedGift = nullptr;
    mood->IncreaseAngerNumber();
    EndTheOffer();
    return false;
  }
  if (left < kGiftThanks) {
    SetTrigger("GiveGiftTaken");
    if (playerAgent) playerAgent->updateRotation = true;
    SetState(AIState::GiveSpace);
  }
  return true;
}

void YandereController::EndTheOffer() {
  StopGivingSpace();
  SetState(AIState::FoundYou);
}

// --- chatter --------------------------------------------------------------------------

void YandereController::PlayYandereTalking() {
  if (!TemperIs(KuruneState::Yandere) || !facial) return;
  if (delayBetweenNextYandereTalk > 0.0f) {
    delayBetweenNextYandereTalk -= time().fixedDeltaTime();
    return;
  }
  if (facial->IsPlaying()) return;
  if (playerChar->hasKeyInHand) {
    delayBetweenNextYandereTalk = engine::Random::Range(kKeyTalkMin, kKeyTalkMax);
    facial->PlayVoiceNumber(engine::Random::Range(0, 2) == 0 ? kBeckonLine : kComeCloserLine);
  } else {
    delayBetweenNextYandereTalk = engine::Random::Range(kTalkMin, kTalkMax);
    facial->PlayYandereTalk();
  }
}

void YandereController::GetAngry() {
  if (aI->DistanceReachedPlayerAndAI(5.0f)) timeBeforeNextAttack = 0.0f;
}
