/*
 * Runs a room's lights, its fading count of the player's discoveries there, and its locker and key
 * lookups. HiddenHere raises the count and restarts a timer, which FixedUpdate runs down to lower
 * the count again.
 */
#include "yandere/markup/AIRoom.h"

#include <limits>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "interaction/DynamicObject.h"
#include "yandere/markup/AIInteractibleObject.h"

namespace {

struct RoomKey {
  const char* roomName;
  int keyId;
};

// Key ids are the inventory item ids of the keys, so they never change.
constexpr RoomKey kRoomKeys[] = {
    {"A1", 0},         {"A2", 1},      {"A3", 2},   {"B1", 3},         {"B2", 4},         {"C1", 5},
    {"C2", 6},         {"C3", 7},      {"D1", 8},   {"D2", 9},         {"Exit", 10},      {"Infirmary", 13},
    {"Library", 14},   {"Meeting", 15}, {"D3", 16}, {"B3", 17},        {"Cafeteria", 18}, {"Cooking", 19},
    {"Storage", 20},
};

}  // namespace

// Seeded from the game's one random source, so a seeded run shuffles the same way.
AIRoom::AIRoom() : rng(static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()))) {}

// Two discoveries in quick succession leave a count of 2 and 200 seconds; the count falls to 1
// after about 200 seconds and to 0 after about 400. The timer is then refilled but stands still,
// because a count of zero returns early.
void AIRoom::FixedUpdate() {
  if (numberOfTimeHiddenHere <= 0 || timeBeforeRoomIsForgotton <= 0.0f) return;
  timeBeforeRoomIsForgotton -= time().fixedDeltaTime();
  if (timeBeforeRoomIsForgotton <= 0.0f) {
    --numberOfTimeHiddenHere;
    timeBeforeRoomIsForgotton = kForgetSeconds;
  }
}

void AIRoom::AllowLights(bool allow) {
  allowLights = allow;
  ToggleLights(allow);
}

void AIRoom::ToggleLights(bool on) {
  for (const auto& light : lights) {
    if (light) light->gameObject()->SetActive(on);
  }
}

void AIRoom::HiddenHere() {
  ++numberOfTimeHiddenHere;
  timeBeforeRoomIsForgotton = kForgetSeconds;
}

int AIRoom::GetKeyID() const {
  for (const RoomKey& key : kRoomKeys) {
    if (roomName == key.roomName) return key.keyId;
  }
  // A1 also has id 0, so this result alone does not tell an unlisted name from A1.
  return 0;
}

AIInteractibleObject* AIRoom::GetRandomUnOpenedLocker() {
  // Shuffles a copy, because GetLockerAtTheGivenPosition depends on the order of the original
  // list.
  std::vector<engine::Ref<AIInteractibleObject>> shuffled = lockers;
  for (size_t n = shuffled.size(); n >= 2; --n) {
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    std::swap(shuffled[pick(rng)], shuffled[n - 1]);
  }
  for (const auto& locker : shuffled) {
    if (locker && locker->dynamicObj && !locker->dynamicObj->isOpened) return locker.get();
  }
  return nullptr;
}

AIInteractibleObject* AIRoom::GetLockerAtTheGivenPosition(const engine::Vector3& position) const {
  const float reach = roomName == kMainHallName ? kMainHallLockerReach : kLockerReach;
  for (const auto& locker : lockers) {
    if (!locker) continue;
    // A locker 3 units away matches in the main hall (reach 4) but not elsewhere (reach 2); among
    // several in reach, list order decides, not closeness.
    if (engine::Vec3::Distance(locker->transform()->position(), position) < reach) return locker.get();
  }
  return nullptr;
}
