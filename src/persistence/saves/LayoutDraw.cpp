#include "persistence/saves/LayoutDraw.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "interaction/InteractionRoles.h"
#include "interaction/KeyNameTag.h"
#include "persistence/saves/SaveGameHandler.h"

using saves::JsonObject;

namespace {

// A key the player took is hidden or gone: only a key that can still be picked up lies in the level.
bool LiesInTheLevel(const KeyNameTag& key) {
  if (!key.gameObject()->activeInHierarchy()) return false;
  const auto* collider = key.GetComponent<engine::Collider>();
  return !collider || collider->enabled();
}

}  // namespace

void LayoutDraw::Awake() {
  // Found in the scene itself: the level is still waking.
  const auto& handlers = gameObject()->scene()->ComponentsOfType<SaveGameHandler>();
  auto* handler = handlers.empty() ? nullptr : static_cast<SaveGameHandler*>(handlers.front());
  if (!handler) {
    engine::Log::Error(name() + ": no SaveGameHandler in the level; its layout is not saved");
    return;
  }
  // The handler wakes last of the level, long after the draws; the save it will restore is read now.
  handler->ReadRequestedSave();
  if (const JsonObject* saved = handler->PendingEntry(kEntry)) {
    const auto state = saves::Member<std::string>(*saved, "randomState", "the saved layout");
    if (state && !engine::Random::SetState(*state)) {
      engine::Log::Error(name() + ": the saved layout's random state is damaged; the level draws a new layout");
    }
  }
  randomState_ = engine::Random::State();
  handler->AddSavedEntry(
      kEntry, [draw = engine::Ref<LayoutDraw>(this)] { return draw ? draw->Gather() : JsonObject::object(); },
      [draw = engine::Ref<LayoutDraw>(this)](const JsonObject& saved) {
        if (draw) draw->RestoreKeys(saved);
      });
}

JsonObject LayoutDraw::Gather() const {
  JsonObject keys = JsonObject::array();
  for (const KeyNameTag* key : engine()->FindObjectsOfType<KeyNameTag>(true)) {
    keys.push_back(JsonObject{{"keyId", key->keyId},
                              {"roomName", key->roomName},
                              {"position", key->transform()->position()},
                              {"lying", LiesInTheLevel(*key)}});
  }
  return JsonObject{{"randomState", randomState_}, {"keysInWorld", std::move(keys)}};
}

// Taken keys left the level, so the save lists the keys still in it: lying, or
// hidden (the spare by the chair before it appears, a key in her hand).
void LayoutDraw::RestoreKeys(const JsonObject& entry) const {
  const auto saved = saves::Member<JsonObject>(entry, "keysInWorld", "the saved layout");
  if (!saved || !saved->is_array()) return;
  std::vector<KeyNameTag*> level = engine()->FindObjectsOfType<KeyNameTag>(true);
  auto take = [&level](int id, bool hiddenOnly) -> KeyNameTag* {
    const auto found = std::find_if(level.begin(), level.end(), [&](const KeyNameTag* key) {
      return key->keyId == id && !(hiddenOnly && LiesInTheLevel(*key));
    });
    if (found == level.end()) return nullptr;
    KeyNameTag* key = *found;
    level.erase(found);
    return key;
  };
  std::vector<const JsonObject*> toLay;
  for (const JsonObject& key : *saved) {
    const auto id = saves::Member<int>(key, "keyId", "a saved key");
    if (!id) continue;
    // Still waiting to appear, as the layout has it; any other key lies where it was left.
    const bool lying = saves::Member<bool>(key, "lying", "a saved key").value_or(true);
    if (!lying && take(*id, true)) continue;
    toLay.push_back(&key);
  }
  for (const JsonObject* key : toLay) {
    const auto id = saves::Member<int>(*key, "keyId", "a saved key");
    KeyNameTag* laid = take(*id, false);
    if (!laid) {
      LayKeyAgain(*key);
    } else if (auto at = saves::Member<engine::Vector3>(*key, "position", "a saved key")) {
      laid->gameObject()->SetActive(true);
      laid->transform()->setPosition(*at);
    }
  }
  // Taken before the save: it is in the inventory, not here.
  for (KeyNameTag* key : level) engine()->Destroy(key->gameObject());
}

// A key the layout does not lay (one dropped from the inventory, one she hid,
// the key of a room she locked the player in) lies where the save left it:
// its door is restored locked, and without it nothing would open it again.
void LayoutDraw::LayKeyAgain(const JsonObject& saved) const {
  const auto id = saves::Member<int>(saved, "keyId", "a saved key");
  const auto at = saves::Member<engine::Vector3>(saved, "position", "a saved key");
  if (!id || !at) return;
  auto* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
  std::string room = saves::Member<std::string>(saved, "roomName", "a saved key").value_or("");
  if (room.empty() && keys) room = keys->KeyRoomName(*id);
  if (!keys || !keys->SpawnKey(*id, room, *at)) {
    engine::Log::Error(name() + ": the saved key of " + (room.empty() ? "key " + std::to_string(*id) : room) +
                       " cannot be laid again: the level has no door-and-key placement to make it");
  }
}
