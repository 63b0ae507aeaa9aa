/*
 * Fills in one HUD notification and runs its life. The public setters upper-case their text and
 * pass it to Show, which starts the coroutine that holds, fades and finally destroys the object. A
 * missing text or image is logged, and the timed removal still runs.
 */
#include "game/ItemPickupNotification.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "player/bindings/UpperCase.h"

void ItemPickupNotification::SetPickupNotification(const std::string& itemName) {
  Show(kPickedUp + ToUpperLatin(itemName));
}

void ItemPickupNotification::SetNotification(const std::string& message) { Show(ToUpperLatin(message)); }

void ItemPickupNotification::SetNotificationIcon(const std::string& message,
                                                 std::shared_ptr<const engine::Sprite> icon) {
  if (ItemImage) {
    ItemImage->sprite = std::move(icon);
  } else {
    engine::Log::Error("Notification '" + name() + "' has no ItemImage to show its icon on");
  }
  Show(ToUpperLatin(message));
}

void ItemPickupNotification::Show(const std::string& text) {
  if (ItemText) {
    ItemText->text = text;
  } else {
    engine::Log::Error("Notification '" + name() + "' has no ItemText; \"" + text + "\" is not shown");
  }
  StartCoroutine(fadeAway());
}

engine::Routine ItemPickupNotification::fadeAway() {
  co_await engine::WaitForSeconds(kShowSeconds);
  // Read after the hold, so the fade starts from whatever alpha the scene or other code has set by
  // then.
  const float textStart = ItemText ? ItemText->color.a : 0.0f;
  const float imageStart = ItemImage ? ItemImage->color.a : 0.0f;
  for (float t = 0.0f; t < 1.0f;) {
    // The clamp makes the last step land exactly on kFadedAlpha. From alpha 1, t = 0.5 gives 0.55.
    t = std::min(1.0f, t + time().deltaTime() / kFadeSeconds);
    if (ItemText) ItemText->color.a = engine::Mathf::Lerp(textStart, kFadedAlpha, t);
    if (ItemImage) ItemImage->color.a = engine::Mathf::Lerp(imageStart, kFadedAlpha, t);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(kFadeSeconds);
  // Raised one frame before the object goes, so other code can still read it.
  isFaded = true;
  co_await engine::NextFrame{};
  engine()->Destroy(gameObject());
}
