/*
 * Builds a snapshot of her state, mood, path, sight and the player's whereabouts by copying values
 * out of her controller and the objects it refers to. ReadYandereMind fills one struct through
 * small readers, and whatever has no source keeps the struct's default. NoiseOfThisStep stands
 * apart because a noise belongs to a single step and has to be kept by the caller. The name
 * functions turn enum values into text for display.
 */
#include "yandere/ai/YandereMind.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

namespace {

using engine::Vector3;

// Cooldowns at zero, or just below it after their last step, are left out.
void AddRunning(std::vector<YandereMind::Cooldown>& out, std::string_view name, float seconds) {
  if (seconds > 0.0f) out.push_back({name, seconds});
}

// The list is kept by hand, so a new cooldown shows up only once it is added here. Cooldown::name
// is a view, so pass string literals, which outlive every snapshot.
std::vector<YandereMind::Cooldown> RunningCooldowns(const YandereMoodController& mood) {
  std::vector<YandereMind::Cooldown> running;
  AddRunning(running, "pushBackPlayerCooldown", mood.pushBackPlayerCooldown);
  AddRunning(running, "HarrassPlayerCooldown", mood.HarrassPlayerCooldown);
  AddRunning(running, "HarrassPlayerSecondCooldown", mood.HarrassPlayerSecondCooldown);
  AddRunning(running, "AmbushPlayerCooldown", mood.AmbushPlayerCooldown);
  AddRunning(running, "PowerShutDownCoolDown", mood.PowerShutDownCoolDown);
  AddRunning(running, "CheckWindowsCoolDown", mood.CheckWindowsCoolDown);
  AddRunning(running, "lookingAtCameraCoolDown", mood.lookingAtCameraCoolDown);
  AddRunning(running, "hideBehindDeskCoolDown", mood.hideBehindDeskCoolDown);
  AddRunning(running, "comeHereCoolDown", mood.comeHereCoolDown);
  AddRunning(running, "ridingCoolDown", mood.ridingCoolDown);
  AddRunning(running, "atemptKidnapCoolDown", mood.atemptKidnapCoolDown);
  AddRunning(running, "hideAndSeekCoolDown", mood.hideAndSeekCoolDown);
  AddRunning(running, "delayBetweenNextGiveGift", mood.delayBetweenNextGiveGift);
  AddRunning(running, "timeBetweenQuickSwitch", mood.timeBetweenQuickSwitch);
  return running;
}

void ReadPath(const YandereController& her, YandereMind& mind) {
  const engine::NavMeshAgent* agent = her.playerAgent.get();
  if (!agent) return;
  mind.pathCorners = agent->pathCorners();
  // Without a path the destination stays empty, so a reader can tell "going nowhere" from a real
  // point.
  if (agent->hasPath()) mind.destination = agent->destination();
}

void ReadSight(const YandereController& her, YandereMind& mind) {
  const YandereController::Settings& s = her.settings;
  // Without a head transform her body stands in for the eyes. This reads mind.position, which must
  // therefore be filled before this call.
  mind.eyes = s.headPos ? s.headPos->position() : mind.position;
  mind.eyesForward = s.headPos ? s.headPos->forward() : her.transform()->forward();
  mind.fieldOfView = s.FOVAngle;
  mind.sightHalfAngle = her.SightHalfAngle();
  mind.seeDistance = s.seeDistance;
  // With no player the head position stays at zero and both sight flags stay false.
  if (!her.playerChar) return;
  mind.playerHead = s.playerHead ? s.playerHead->position() : her.playerChar->transform()->position();
  mind.lineOfSight = her.aI && her.aI->PlayerCanDetectAI();
  // The field of view and distance are asked about only when the line is clear, so seen never
  // holds without lineOfSight.
  mind.seen = mind.lineOfSight && her.isInNpcFOV() && her.isInSeeDistance();
}

void ReadWherePlayerIs(const PlayerController& player, YandereMind& mind) {
  // A null room leaves playerRoom empty, and a null tile below leaves floorTile unset.
  if (const AIRoom* room = YanderePlayerView::Room(player)) mind.playerRoom = room->roomName;
  if (const CustomTag* tile = YanderePlayerView::FloorTag(player)) {
    mind.floorTile = YandereMind::Tile{tile->gameObject()->name(), tile->Tag, tile->aiFloorType, tile->tileFlag};
  }
}

}  // namespace

YandereMind ReadYandereMind(const YandereController& her) {
  YandereMind mind;
  mind.state = her.State();
  if (her.aI) mind.prevState = her.aI->prevState;
  // Without a mood controller the snapshot shows the defaults: Yangire, no anger, Normal and no
  // cooldowns.
  if (const YandereMoodController* mood = her.mood.get()) {
    mind.temper = mood->kuruneState;
    mind.angerLevel = mood->angerLevel;
    mind.tempAnger = mood->tempAnger;
    mind.difficulty = mood->Difficulty();
    mind.cooldowns = RunningCooldowns(*mood);
  }
  mind.position = her.transform()->position();
  ReadPath(her, mind);
  ReadSight(her, mind);
  if (her.playerChar) ReadWherePlayerIs(*her.playerChar, mind);
  return mind;
}

std::optional<YandereMind::Noise> NoiseOfThisStep(const YandereController& her, float time) {
  const PlayerController* player = her.playerChar.get();
  // Running counts at whatever speed; walking must be faster than kAudibleSpeed, so moving at
  // exactly that speed gives no noise.
  if (!player || !her.aI || (!player->run && player->velMagnitude <= YandereAI::kAudibleSpeed)) return std::nullopt;
  YandereMind::Noise noise;
  noise.at = player->transform()->position();
  noise.time = time;
  noise.running = player->run;
  noise.nearRange = her.aI->NearNoiseRange();
  noise.runRange = her.aI->RunNoiseRange();
  // A noise is returned even when she misses it; this flag tells the two apart.
  noise.heard = her.aI->PlayerAttactAI();
  return noise;
}

// Every value other than Yandere reads as "Yangire".
std::string_view KuruneStateName(KuruneState state) { return state == KuruneState::Yandere ? "Yandere" : "Yangire"; }

std::string_view DifficultyName(DifficultyChosen difficulty) {
  switch (difficulty) {
    case DifficultyChosen::Normal: return "Normal";
    case DifficultyChosen::Hard: return "Hard";
    case DifficultyChosen::Easy: return "Easy";
    case DifficultyChosen::Practice: return "Practice";
  }
  // Reached only by a value that matches no case above, such as an enumerator added later without
  // a name here.
  return "Unknown";
}

std::string_view FloorKindName(AIFloor kind) {
  switch (kind) {
    case AIFloor::Normal: return "Normal";
    case AIFloor::Room: return "Room";
    case AIFloor::Locker: return "Locker";
    case AIFloor::Hall: return "Hall";
  }
  return "Unknown";
}

std::string_view TileFlagName(TileFlag flag) {
  switch (flag) {
    case TileFlag::None: return "None";
    case TileFlag::Window: return "Window";
    case TileFlag::Drag: return "Drag";
    case TileFlag::Exit: return "Exit";
  }
  return "Unknown";
}
