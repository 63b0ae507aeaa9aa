#pragma once
// What her mind holds at one moment, read without touching it: the debug
// overlay draws it and a headless trace writes it, one physics step at a time.
// Reading it calls only her const queries (no ray she would not cast herself
// changes anything), so watching her never changes what she does.
//
// Positions are world units, angles degrees, times seconds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "yandere/ai/DifficultyChosen.h"
#include "yandere/ai/KuruneState.h"
#include "yandere/ai/YandereTypes.h"
#include "yandere/markup/RoomTypes.h"

class YandereController;

struct YandereMind {
  /// A cooldown of her mood that is counting down.
  struct Cooldown {
    std::string_view name;  // the mood controller's field
    float seconds = 0.0f;
  };
  /// The player's last noise of the kind she listens for (walking above 2
  /// units per second, or running) and the two rings of her hearing around it:
  /// within `nearRange` she hears it only with a clear line to the player,
  /// within `runRange` a run is heard through walls.
  struct Noise {
    engine::Vector3 at = engine::Vec3::zero;
    float time = 0.0f;  // game seconds when it was made
    bool running = false;
    float nearRange = 0.0f;
    float runRange = 0.0f;
    bool heard = false;  // her noise test held at that moment
  };
  /// The floor tile the player last stood on.
  struct Tile {
    std::string name;  // its object's
    std::string tag;   // the tile's free label (a hall's name)
    AIFloor kind = AIFloor::Normal;
    TileFlag flag = TileFlag::None;
  };

  AIState state = AIState::Idle;
  AIState prevState = AIState::Idle;
  KuruneState temper = KuruneState::Yangire;
  int angerLevel = 0;
  float tempAnger = 0.0f;
  DifficultyChosen difficulty = DifficultyChosen::Normal;
  /// Only those above 0, in the mood controller's order.
  std::vector<Cooldown> cooldowns;

  engine::Vector3 position = engine::Vec3::zero;
  /// Her path ahead, from where she stands; empty when she has none.
  std::vector<engine::Vector3> pathCorners;
  /// Where her agent heads; none without a path.
  std::optional<engine::Vector3> destination;

  /// Her sight: the ray from her eyes to the player's head, whether nothing
  /// blocks it, and whether she sees the player (the ray, her field of view and
  /// her see distance together).
  engine::Vector3 eyes = engine::Vec3::zero;
  engine::Vector3 eyesForward = engine::Vec3::forward;
  engine::Vector3 playerHead = engine::Vec3::zero;
  bool lineOfSight = false;
  bool seen = false;
  float fieldOfView = 0.0f;  // the whole angle she is given, degrees
  float sightHalfAngle = 0.0f;  // how far off her forward she sees by her own rule, degrees
  float seeDistance = 0.0f;

  std::optional<Noise> lastNoise;
  std::string playerRoom;  // empty outside the rooms
  std::optional<Tile> floorTile;
};

/// Her mind as it stands now; `lastNoise` is left for the caller, who keeps it between steps.
YandereMind ReadYandereMind(const YandereController& her);
/// The noise the player makes this step, when it is one she listens for.
std::optional<YandereMind::Noise> NoiseOfThisStep(const YandereController& her, float time);

std::string_view KuruneStateName(KuruneState state);
std::string_view DifficultyName(DifficultyChosen difficulty);
std::string_view FloorKindName(AIFloor kind);
std::string_view TileFlagName(TileFlag flag);
