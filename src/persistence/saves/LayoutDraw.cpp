#include "persistence/saves/LayoutDraw.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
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
  handler->AddSavedEntry(kEntry, [draw = engine::Ref<LayoutDraw>(this)] {
    return draw ? draw->Gather() : JsonObject::object();
  });
}

JsonObject LayoutDraw::Gather() const {
  JsonObject keys = JsonObject::array();
  for (const KeyNameTag* key : engine()->FindObjectsOfType<KeyNameTag>()) {
    if (LiesInTheLevel(*key)) keys.push_back(JsonObject{{"keyId", key->keyId}, {"position", key->transform()->position()}});
  }
  return JsonObject{{"randomState", randomState_}, {"keysInWorld", std::move(keys)}};
}

void LayoutDraw::RestoreKeys(const JsonObject& entry) const {
  const auto saved = saves::Member<JsonObject>(entry, "keysInWorld", "the saved layout");
  if (!saved || !saved->is_array()) return;
  std::vector<bool> placed(saved->size(), false);
  for (KeyNameTag* key : engine()->FindObjectsOfType<KeyNameTag>()) {
    if (!LiesInTheLevel(*key)) continue;
    bool found = false;
    for (size_t i = 0; i < saved->size() && !found; ++i) {
      const auto id = saves::Member<int>((*saved)[i], "keyId", "a saved key");
      if (placed[i] || id != key->keyId) continue;
      if (auto at = saves::Member<engine::Vector3>((*saved)[i], "position", "a saved key")) key->transform()->setPosition(*at);
      placed[i] = found = true;
    }
    // Taken before the save: it is in the inventory, not here.
    if (!found) engine()->Destroy(key->gameObject());
  }
  for (size_t i = 0; i < saved->size(); ++i) {
    if (!placed[i]) engine::Log::Warning(name() + ": a saved key lay where this layout has none; it is not laid out");
  }
}
