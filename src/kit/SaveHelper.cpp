/*
 * Moves one object's saved values between a JSON object and its components by message, with
 * `values_` holding the latest set in both directions.
 */
#include "kit/SaveHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace kit {

const nlohmann::json& SaveHelper::GatherValues() {
  // Starting from an empty object keeps keys of an earlier save or load out of this one.
  values_ = nlohmann::json::object();
  engine()->SendMessage(gameObject(), SaveMessage::OnSave, {}, engine::SendMessageOptions::DontRequireReceiver);
  return values_;
}

void SaveHelper::SetValue(std::string key, nlohmann::json value) { values_[std::move(key)] = std::move(value); }

void SaveHelper::LoadValues(const nlohmann::json& token) {
  if (!token.is_object()) {
    engine::Log::Error("SaveHelper on '" + name() + "': saved values are not an object; nothing restored");
    return;
  }
  values_ = token;
  engine()->SendMessage(gameObject(), SaveMessage::OnLoad, engine::MessageArg(token),
                        engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace kit
