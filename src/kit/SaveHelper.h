#pragma once
// Carries the saved values of one object. Saving asks the object's components
// for them with the message "OnSave" (each answers with SetValue); loading
// hands the stored object back to them with the message "OnLoad". An object
// without receivers simply saves nothing.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace kit {

namespace SaveMessage {
inline constexpr std::string_view OnSave = "OnSave";
inline constexpr std::string_view OnLoad = "OnLoad";
}  // namespace SaveMessage

class SaveHelper : public engine::Component {
 public:
  /// Collects the object's values afresh and returns them (a JSON object).
  const nlohmann::json& GatherValues();
  /// Called by an OnSave handler.
  void SetValue(std::string key, nlohmann::json value);
  const nlohmann::json& values() const { return values_; }
  /// Hands a stored object to the object's OnLoad handlers; anything but a
  /// JSON object is refused with a log line naming the object.
  void LoadValues(const nlohmann::json& token);

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace kit
