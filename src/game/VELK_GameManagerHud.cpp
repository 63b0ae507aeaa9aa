// The game manager's HUD lines: the hint line, the stacked notifications, the
// key prompts, the save icon and the valve slider.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "game/HudObjects.h"
#include "game/ItemPickupNotification.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"

using hud::ChildObject;
using hud::SetShown;

namespace {
// Turns an unset prompt object into a null transform, which SetKey ignores, so callers need no
// check of their own.
engine::Transform* TransformOf(engine::GameObject* object) { return object ? object->transform() : nullptr; }
}  // namespace

// --- hint line --------------------------------------------------------------

void VELK_GameManager::StartHintLine(const std::string& text, engine::Routine timer) {
  // Only one set of fades may drive the line: the previous hint's follower, timer and fades end here.
  StopCoroutine(kHintSequence);
  if (!HintText) {
    engine::Log::Error(name() + ": HintText is not set; the hint \"" + text + "\" is not shown");
    return;
  }
  HintText->text = text;
  // A let-go left over from the line just stopped must not end the new one before it is read.
  UIFader::canFadeOut = false;
  // followFadeColor overwrites the text's colour with the fader's, so the fader must be given the
  // line's own colour first.
  UIFader::SetColor(HintText->color);
  HintText->gameObject()->SetActive(true);
  // The fade, the follower and the timer share the name kHintSequence, so the one StopCoroutine
  // above ends them together when the next line starts.
  StartCoroutine(kHintSequence, UIFader::FadeIn(1.2f, time()));
  StartCoroutine(kHintSequence, followFadeColor());
  StartCoroutine(kHintSequence, std::move(timer));
}

// Goes away by itself: hintTimer starts the fade-out without waiting for HideHint.
void VELK_GameManager::ShowHint(const std::string& hint) { StartHintLine(hint, hintTimer()); }

// Has no time limit: examineTimer waits for canFadeOut, which HideHint raises.
void VELK_GameManager::ShowExamineText(const std::string& text) { StartHintLine(text, examineTimer()); }

// While isFaded is false the line is cut off at once, without a fade. Otherwise only the flag is
// raised, and a waiting examineTimer then runs the fade-out and switches the object off.
void VELK_GameManager::HideHint() {
  if (!HintText) return;
  if (!UIFader::isFaded) {
    HintText->color.a = 0.0f;
    HintText->gameObject()->SetActive(false);
  } else {
    UIFader::canFadeOut = true;
  }
}

// Has no end of its own and runs until kHintSequence is stopped. HintText is tested again after
// each wait because it may have been cleared meanwhile.
engine::Routine VELK_GameManager::followFadeColor() {
  for (;;) {
    if (HintText) HintText->color = UIFader::fadeColor;
    co_await engine::NextFrame{};
  }
}

// Shared ending of both timers. The fade runs as its own coroutine in kHintSequence, so a new hint
// stops it too, and the object is switched off only once the fader reports isFaded.
engine::Routine VELK_GameManager::fadeOutHint() {
  StartCoroutine(kHintSequence, UIFader::FadeOut(2.5f, time()));
  co_await engine::WaitUntil([] { return UIFader::isFaded; });
  if (HintText) HintText->gameObject()->SetActive(false);
}

engine::Routine VELK_GameManager::hintTimer() {
  // The three seconds count from the start of the fade-in, not its end, and in real time, so a
  // changed game speed does not stretch them.
  co_await engine::WaitForSecondsRealtime(3.0f);
  // examineTimer reaches fadeOutHint only with this flag up; raising it here gives the plain hint
  // the same starting state.
  UIFader::canFadeOut = true;
  co_await fadeOutHint();
}

engine::Routine VELK_GameManager::examineTimer() {
  // The examine text stays up until HideHint lets it go.
  co_await engine::WaitUntil([] { return UIFader::canFadeOut; });
  co_await fadeOutHint();
}

// --- notifications ----------------------------------------------------------

ItemPickupNotification* VELK_GameManager::NewNotification() {
  // Without a NotificationPanel the parent is null and the notification is still created.
  engine::Transform* panel = NotificationPanel ? NotificationPanel->transform() : nullptr;
  engine::GameObject* object =
      engine()->Instantiate(NotificationPrefab, engine::Vec3::zero, engine::Quat::identity, panel);
  ItemPickupNotification* notification = object ? object->GetComponent<ItemPickupNotification>() : nullptr;
  if (!notification) {
    engine::Log::Error(name() + ": NotificationPrefab '" + NotificationPrefab.name() +
                       "' gives no object with an ItemPickupNotification; the notification is dropped");
    // The object already exists under the panel, so it is destroyed rather than left there as an
    // entry nobody fills in.
    if (object) engine()->Destroy(object);
    return nullptr;
  }
  // Only objects with the component get this far, so a failed prefab leaves no entry in
  // Notifications.
  Notifications.emplace_back(object);
  return notification;
}

// A null result needs no message here, since NewNotification has already logged why; AddMessage
// and WarningMessage rely on the same.
void VELK_GameManager::AddPickupMessage(const std::string& itemName) {
  if (ItemPickupNotification* notification = NewNotification()) notification->SetPickupNotification(itemName);
}

void VELK_GameManager::AddMessage(const std::string& message) {
  if (ItemPickupNotification* notification = NewNotification()) notification->SetNotification(message);
}

void VELK_GameManager::WarningMessage(const std::string& warning) {
  if (ItemPickupNotification* notification = NewNotification()) {
    notification->SetNotificationIcon(warning, WarningSprite);
  }
}

// --- key prompts ------------------------------------------------------------

std::shared_ptr<const engine::Sprite> VELK_GameManager::GetKeySprite(const std::string& Key) {
  // The key string is used directly as the resource name, so the mouse pictures must be named
  // exactly as engine::KeyName spells those buttons.
  return engine()->System<engine::Resources>().LoadSprite(Key);
}

// Relies on the prompt's child order: 0 is the mouse image, 1 the key box with its label as its
// own child 0, and 2 the caption. Reordering them in the scene breaks the prompt.
void VELK_GameManager::SetKey(engine::Transform* KeyObject, engine::KeyCode Key, const std::string& customName) {
  if (!KeyObject) return;
  KeyObject->gameObject()->SetActive(true);
  // An empty name leaves the caption as it stands, which is how the grab prompts keep their texts.
  if (!customName.empty()) {
    engine::GameObject* caption = ChildObject(KeyObject, 2);
    if (engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr) text->text = customName;
  }
  engine::GameObject* mouseImage = ChildObject(KeyObject, 0);
  engine::GameObject* keyBox = ChildObject(KeyObject, 1);
  if (!mouseImage || !keyBox) {
    engine::Log::Error(name() + ": the key prompt '" + KeyObject->gameObject()->name() +
                       "' lacks its mouse image (child 0) or key box (child 1)");
    return;
  }
  const std::string keyName(engine::KeyName(Key));
  // These three buttons are shown as a picture; any other key is written as text in the key box.
  // Each branch also hides the other's object, because a prompt may be reused for a different kind
  // of key.
  if (Key == engine::KeyCode::Mouse0 || Key == engine::KeyCode::Mouse1 || Key == engine::KeyCode::Mouse2) {
    if (engine::Image* image = mouseImage->GetComponent<engine::Image>()) image->sprite = GetKeySprite(keyName);
    mouseImage->SetActive(true);
    keyBox->SetActive(false);
  } else {
    engine::GameObject* label = ChildObject(keyBox->transform(), 0);
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = keyName;
    mouseImage->SetActive(false);
    keyBox->SetActive(true);
  }
}

// Fills one row per call, so a two-row prompt takes two calls. A Row other than 1 or 2 shows only
// InteractUI, and nothing changes while isHeld is set.
void VELK_GameManager::ShowInteractSprite(int Row, const std::string& KeyName, engine::KeyCode Key) {
  if (isHeld) return;
  SetShown(InteractUI, true);
  if (Row == 1) SetKey(TransformOf(KeyboardButton1), Key, KeyName);
  if (Row == 2) SetKey(TransformOf(KeyboardButton2), Key, KeyName);
}

void VELK_GameManager::ShowInteractInfo(const std::string& info) {
  SetShown(InteractInfoUI, true);
  engine::Text* text = InteractInfoUI ? InteractInfoUI->GetComponent<engine::Text>() : nullptr;
  if (text) text->text = info;
}

void VELK_GameManager::ShowGrabSprites() {
  SetKey(TransformOf(GrabButton1), GrabKey, "");
  SetKey(TransformOf(GrabButton2), RotateKey, "");
  SetKey(TransformOf(GrabButton3), ThrowKey, "");
  SetShown(DownGrabUI, true);
}

// Turns on all three buttons, with the middle one showing the caller's key; the overload below
// uses UseKey there and can leave buttons out.
void VELK_GameManager::ShowExamineSprites(engine::KeyCode ExamineKey, const std::string& ExamineText) {
  SetKey(TransformOf(ExamineButton1), GrabKey, "");
  SetKey(TransformOf(ExamineButton2), ExamineKey, ExamineText);
  SetKey(TransformOf(ExamineButton3), RotateKey, "");
  SetShown(DownExamineUI, true);
}

void VELK_GameManager::ShowExamineSprites(bool btn1, bool btn2, bool btn3, const std::string& useText) {
  // An unwanted button must be switched off explicitly: HideSprites hides only DownExamineUI, so a
  // button from an earlier call would come back with the panel.
  if (btn1) SetKey(TransformOf(ExamineButton1), GrabKey, ""); else SetShown(ExamineButton1, false);
  if (btn2) SetKey(TransformOf(ExamineButton2), UseKey, useText); else SetShown(ExamineButton2, false);
  if (btn3) SetKey(TransformOf(ExamineButton3), RotateKey, ""); else SetShown(ExamineButton3, false);
  SetShown(DownExamineUI, true);
}

void VELK_GameManager::HideSprites(hideType type) {
  switch (type) {
    case hideType::Interact:
      // The rows are hidden one by one because ShowInteractSprite turns on only the row it is
      // given; otherwise an old second row would reappear beside a new first one.
      SetShown(KeyboardButton1, false);
      SetShown(KeyboardButton2, false);
      SetShown(InteractInfoUI, false);
      SetShown(InteractUI, false);
      break;
    case hideType::Grab:
      SetShown(DownGrabUI, false);
      break;
    case hideType::Examine:
      SetShown(DownExamineUI, false);
      break;
  }
}

// --- save icon and valve slider --------------------------------------------

void VELK_GameManager::ShowSaveNotification(float time) {
  engine::Image* icon = saveNotification ? saveNotification->GetComponent<engine::Image>() : nullptr;
  if (!icon) {
    engine::Log::Error(name() + ": saveNotification is not set or has no Image; the save icon is not shown");
    return;
  }
  StopCoroutine(kSaveIconSequence);  // a second save restarts the icon rather than fighting over its alpha
  saveNotification->SetActive(true);
  // The first loop of saveIconFades climbs from the current alpha, so a restarted icon has to
  // begin again at 0.
  icon->color.a = 0.0f;
  StartCoroutine(kSaveIconSequence, saveIconFades(time));
}

engine::Routine VELK_GameManager::saveIconFades(float holdSeconds) {
  // Looks the Image up afresh at each use, since the icon may be gone after a wait.
  auto icon = [this]() -> engine::Image* {
    return saveNotification ? saveNotification->GetComponent<engine::Image>() : nullptr;
  };
  // Adds one equal step per frame until alpha passes 0.95, then snaps to 1. With a step of 0.1
  // that takes ten frames. saveFadeSpeed must be above zero or the loop does not end.
  while (icon() && icon()->color.a <= 0.95f) {
    icon()->color.a += time().fixedDeltaTime() * saveFadeSpeed;
    co_await engine::NextFrame{};
  }
  if (icon()) icon()->color.a = 1.0f;
  // The hold starts at full alpha, so the icon is visible for holdSeconds plus both fades.
  co_await engine::WaitForSecondsRealtime(holdSeconds);
  while (icon() && icon()->color.a >= 0.1f) {
    icon()->color.a -= time().fixedDeltaTime() * saveFadeSpeed;
    co_await engine::NextFrame{};
  }
  if (icon()) icon()->color.a = 0.0f;
  SetShown(saveNotification, false);
}

void VELK_GameManager::NewValveSlider(float start, float time) {
  SetShown(ValveSlider ? ValveSlider->gameObject() : nullptr, true);
  // Ends a sweep still under way, so that two coroutines do not set the slider to different values
  // in turn.
  StopCoroutine(kValveSequence);
  StartCoroutine(kValveSequence, MoveValveSlide(start, 10.0f, time));
}

engine::Routine VELK_GameManager::MoveValveSlide(float start, float end, float time) {
  // A zero duration fills the bar at once instead of dividing by zero.
  for (float t = 0.0f; t < 1.0f;) {
    // The sweep lasts ten times `time` in seconds: with time 0.5, a 0.02 s frame adds 0.02 / 5 =
    // 0.004, so t reaches 1 after about 250 frames, or 5 s. `this->` is needed because the
    // parameter hides the time() method.
    t = time > 0.0f ? t + this->time().deltaTime() / (time * 10.0f) : 1.0f;
    if (ValveSlider) ValveSlider->setValue(engine::Mathf::Lerp(start, end, t));
    co_await engine::NextFrame{};
  }
}

void VELK_GameManager::DisableValveSlider() {
  SetShown(ValveSlider ? ValveSlider->gameObject() : nullptr, false);
  // Without this the sweep would go on setting the value of a hidden slider.
  StopCoroutine(kValveSequence);
}
