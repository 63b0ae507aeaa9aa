#pragma once
// The enumerations of her state machine. Every number is stored and compared
// as an integer (saves, doors, the animator), so none may change.
#include <string_view>

/// Her high-level state, held on `YandereAI::currentState`.
enum class AIState {
  Idle = 0,
  FindingSpot = 1,
  Chasing = 2,
  Stalking = 3,
  Attacking = 4,
  Waiting = 5,
  KnockedOut = 6,
  Moving = 7,
  Hiding = 8,
  InteractingWithDoor = 9,
  InteractingWithSwitch = 10,
  Searching = 11,
  Investigating = 12,
  Dialogue = 13,
  FoundYou = 14,
  LockerCheckUp = 15,
  ScarePlayer = 16,
  PushPlayerDown = 17,
  Kill = 18,
  Harrass = 19,
  WaitForPlayer = 20,
  SlamTheDoor = 21,
  RoomChase = 22,
  AroundLocker = 23,
  LookInsideLocker = 24,
  Ambushing = 25,
  MoveToLocation = 26,
  ShutDownPower = 27,
  WaitInsideRoom = 28,
  HideTheKey = 29,
  HideInsideLocker = 30,
  CountingTen = 31,
  LookAround = 32,
  LookThroughWindows = 33,
  KillFromFront = 34,
  BreakGlass = 35,
  LookAtCamera = 36,
  YourKey = 37,
  HideBehindDesk = 38,
  ComeHere = 39,
  GiveSpace = 40,
  Intro = 41,
  GoAndResetPosition = 42,
  RideOnTheBack = 43,
  ChokePlayer = 44,
  DragPlayerToRoom = 45,
  LockRoomAndCount = 46,
  GetOffFromBack = 47,
  GiveMeKey = 48,
  PositionForDrag = 49,
  FakeAttack = 50,
  SwitchKuruneState = 51,
  CaptureMC = 52,
  WaitOutSide = 53,
  LookingAroundCrazy = 54,
  GiveSenpaiGift = 55,
  KidnapSenpai = 56,
  BadEnding = 57,
  GoodEnding = 58,
  AtemptAtKidnap = 59
};

inline constexpr int kAIStateCount = 60;

/// The state's name as the diagnostic log shows it; "Unknown" out of range.
std::string_view AIStateName(AIState state);

/// The movement pose last set. There is no 3.
enum class ActionState { Idle = 0, Moving = 1, Stalking = 2, LookingARound = 4, Interacting = 5 };

/// How she strikes when she reaches the player.
enum class AttackState { Slice = 0, Stabbing = 1, Surprise = 2 };

enum class KillType { StabNeck = 0, NeckBreak = 1 };

enum class HarrassMethod { SlamPlayerWithDoor = 0, HideAndSeek = 1 };

/// What the player's next fall, or her next arrival, means to the fall scene.
enum class SlowDownType { Normal = 0, PowerShutDown = 1, StealKey = 2, HideAndSeek = 3, StairDrop = 4 };
