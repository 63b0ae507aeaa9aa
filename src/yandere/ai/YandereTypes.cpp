/*
 * Turns a state into readable text by using its number as an index into a fixed table, with a
 * bounds check in front so a stray integer cannot read outside it.
 */
#include "yandere/ai/YandereTypes.h"

#include <array>

namespace {
// Position is the only link to the enum: entry 22, "RoomChase", belongs to AIState::RoomChase =
// 22. Swapping two entries still compiles and mislabels both; leaving one out shifts the later
// names and ends the table with an empty view.
constexpr std::array<std::string_view, kAIStateCount> kStateNames = {
    "Idle",
    "FindingSpot",
    "Chasing",
    "Stalking",
    "Attacking",
    "Waiting",
    "KnockedOut",
    "Moving",
    "Hiding",
    "InteractingWithDoor",
    "InteractingWithSwitch",
    "Searching",
    "Investigating",
    "Dialogue",
    "FoundYou",
    "LockerCheckUp",
    "ScarePlayer",
    "PushPlayerDown",
    "Kill",
    "Harrass",
    "WaitForPlayer",
    "SlamTheDoor",
    "RoomChase",
    "AroundLocker",
    "LookInsideLocker",
    "Ambushing",
    "MoveToLocation",
    "ShutDownPower",
    "WaitInsideRoom",
    "HideTheKey",
    "HideInsideLocker",
    "CountingTen",
    "LookAround",
    "LookThroughWindows",
    "KillFromFront",
    "BreakGlass",
    "LookAtCamera",
    "YourKey",
    "HideBehindDesk",
    "ComeHere",
    "GiveSpace",
    "Intro",
    "GoAndResetPosition",
    "RideOnTheBack",
    "ChokePlayer",
    "DragPlayerToRoom",
    "LockRoomAndCount",
    "GetOffFromBack",
    "GiveMeKey",
    "PositionForDrag",
    "FakeAttack",
    "SwitchKuruneState",
    "CaptureMC",
    "WaitOutSide",
    "LookingAroundCrazy",
    "GiveSenpaiGift",
    "KidnapSenpai",
    "BadEnding",
    "GoodEnding",
    "AtemptAtKidnap"};
}  // namespace

std::string_view AIStateName(AIState state) {
  const int index = static_cast<int>(state);
  if (index < 0 || index >= kAIStateCount) return "Unknown";
  return kStateNames[static_cast<size_t>(index)];
}
