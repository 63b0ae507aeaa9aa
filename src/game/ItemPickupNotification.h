#pragma once
// One stacked HUD notification: a text and an optional icon. It shows for
// 1.5 s, fades over 0.5 s, waits 0.5 s more and removes its own object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemPickupNotification : public engine::Component {
 public:
  static constexpr const char* kPickedUp = "捡起 ";
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kFadedAlpha = 0.1f;

  engine::Ref<engine::Text> ItemText;
  engine::Ref<engine::Image> ItemImage;
  bool isFaded = false;

  /// "捡起 " and the item's name in upper case.
  void SetPickupNotification(const std::string& itemName);
  void SetNotification(const std::string& message);
  void SetNotificationIcon(const std::string& message, std::shared_ptr<const engine::Sprite> icon);

 private:
  void Show(const std::string& text);
  engine::Routine fadeAway();
};
