/*
 * Feeds the active scene's name and chosen fields of the players, Kurune, doors, items and keys
 * into one running 64-bit hash. The Hash functions share a single StateHasher and append to it in
 * turn, so the result depends on the order of the calls, of the objects found and of the fields as
 * well as on their values. They only read the game.
 */
#include "content/GameStateHash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "interaction/DynamicObject.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryItemData.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"

namespace content {
namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class StateHasher {
 public:
  // Each byte is mixed in by xor before the multiply, the order that FNV-1a prescribes. The
  // product wraps modulo 2^64, which is well defined because the type is unsigned.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  // Widening first makes every number add eight bytes whatever its source type, so a bool, an enum
  // and an int all take the same room.
  void Int(int64_t value) { Bytes(&value, sizeof value); }
  void Bool(bool value) { Int(value ? 1 : 0); }
  // -0 and +0 are the same place.
  void Float(float value) { Int(std::bit_cast<uint32_t>(value == 0.0f ? 0.0f : value)); }
  void Vector(const engine::Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Rotation(const engine::Quaternion& q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
  }
  // The length first, so that "ab" + "c" and "a" + "bc" differ.
  void Text(std::string_view text) {
    Int(static_cast<int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  void Place(const engine::Component& c) {
    Text(c.gameObject()->name());
    Bool(c.gameObject()->activeInHierarchy());
    Vector(c.transform()->position());
    Rotation(c.transform()->rotation());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void HashPlayers(engine::Engine& engine, StateHasher& h) {
  for (const PlayerController* player : engine.FindObjectsOfType<PlayerController>(true)) {
    h.Place(*player);
    h.Float(player->GetHealth());
    h.Bool(player->IsDead());
    // Enums go in as their numbers, so renumbering the states changes the hash of an otherwise
    // equal game.
    h.Int(static_cast<int>(player->state));
    h.Bool(player->isInLocker);
    h.Bool(player->hasKeyInHand);
    h.Int(player->currentKeyIdInHand);
  }
}

void HashKurune(engine::Engine& engine, StateHasher& h) {
  for (const YandereController* her : engine.FindObjectsOfType<YandereController>(true)) {
    h.Place(*her);
    h.Bool(her->isActive);
    h.Int(static_cast<int>(her->State()));
    // A missing part adds nothing at all, not even a zero, so the values after it move up in the
    // stream.
    if (her->aI) h.Int(static_cast<int>(her->aI->prevState));
    if (her->mood) {
      h.Int(static_cast<int>(her->mood->kuruneState));
      h.Int(her->mood->angerLevel);
    }
    h.Int(her->stolenKeyId);
    h.Bool(static_cast<bool>(her->stolenKey));
  }
}

void HashDoors(engine::Engine& engine, StateHasher& h) {
  for (const DynamicObject* object : engine.FindObjectsOfType<DynamicObject>(true)) {
    h.Place(*object);
    h.Bool(object->isOpened);
    h.Bool(object->isLocked);
    h.Int(static_cast<int>(object->useType));
    h.Bool(object->isUp);
    h.Float(object->Angle);
  }
}

void HashItems(engine::Engine& engine, StateHasher& h) {
  for (const InventoryItem* pickup : engine.FindObjectsOfType<InventoryItem>(true)) {
    h.Place(*pickup);
    h.Int(pickup->InventoryID);
    h.Int(pickup->Amount);
    // A placed pickup once taken stays in the level, hidden: whether it can still be taken counts.
    const auto* box = pickup->GetComponent<engine::Collider>();
    // A pickup without a collider hashes like one whose collider is switched off: neither can be
    // taken.
    h.Bool(box && box->enabled());
  }
  for (const Inventory* inventory : engine.FindObjectsOfType<Inventory>(true)) {
    for (int slot = 0; slot < static_cast<int>(inventory->slots.size()); ++slot) {
      const InventoryItemData* entry = inventory->EntryAt(slot);
      if (!entry || !entry->item) continue;
      // The slot number goes in before the item, so the same item in slot 2 and in slot 5 gives
      // different hashes. Empty slots add nothing.
      h.Int(slot);
      h.Int(entry->item->ID);
      h.Int(entry->m_amount);
    }
  }
}

void HashKeyLayout(engine::Engine& engine, StateHasher& h) {
  for (const DoorAndKeyManager* keys : engine.FindObjectsOfType<DoorAndKeyManager>(true)) {
    for (int32_t id : keys->keyIds) h.Int(id);
    for (const std::string& name : keys->keyNames) h.Text(name);
    h.Int(keys->spawnedRandomDoorKeyId);
  }
}

}  // namespace

uint64_t GameStateHash(engine::Engine& engine) {
  StateHasher h;
  if (const engine::Scene* scene = engine.scenes().GetActiveScene()) h.Text(scene->name());
  // The order of these calls is part of the result: hashes can be compared only between runs that
  // make them in the same order.
  HashPlayers(engine, h);
  HashKurune(engine, h);
  HashDoors(engine, h);
  HashItems(engine, h);
  HashKeyLayout(engine, h);
  return h.value();
}

std::string GameStateHashText(engine::Engine& engine) {
  // Sixteen digits and the closing zero. The format pads on the left, so 0xab is written as
  // 00000000000000ab.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(GameStateHash(engine)));
  return text;
}

}  // namespace content
