/*
 * Turns a displayed character between four views and plays its animations. The arrows look up the
 * next view in a table indexed by the current one, and ShowView applies its rotation and caption.
 * The Trigger methods pass a trigger name to the animator.
 */
#include "game/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Where each arrow turns the figure from each view (by view number).
constexpr std::array<int, 4> kAfterLeftArrow = {UIManager::Right, UIManager::Back, UIManager::Front, UIManager::Left};
// The reverse of the left arrow's table: left goes Front, Right, Back, Left and round to Front,
// and right undoes each step.
constexpr std::array<int, 4> kAfterRightArrow = {UIManager::Left, UIManager::Front, UIManager::Back, UIManager::Right};
}  // namespace

void UIManager::Start() {
  currentState = Front;
  // The angles are turned into rotations once, so changing a Y value after Start has no effect.
  frontRotation = engine::Quat::Euler(0.0f, frontYRotationValue, 0.0f);
  backRotation = engine::Quat::Euler(0.0f, backYRotationValue, 0.0f);
  rightRotation = engine::Quat::Euler(0.0f, rightYRotationValue, 0.0f);
  leftRotation = engine::Quat::Euler(0.0f, leftYRotationValue, 0.0f);
}

void UIManager::LeftArrow() { ShowView(kAfterLeftArrow[static_cast<size_t>(currentState)]); }

void UIManager::RightArrow() { ShowView(kAfterRightArrow[static_cast<size_t>(currentState)]); }

void UIManager::ShowView(int view) {
  currentState = view;
  // Both arrays must keep the order of the view numbers, front, right, left, back, as must the
  // arrow tables; `view` has to be 0 to 3.
  const engine::Quaternion rotations[] = {frontRotation, rightRotation, leftRotation, backRotation};
  const std::string* texts[] = {&frontText, &rightText, &leftText, &backText};
  if (character) character->setRotation(rotations[view]);
  if (viewStatusText) viewStatusText->text = *texts[view];
}

void UIManager::TriggerIdle() { Trigger("idleTrigger"); }
void UIManager::TriggerWalk() { Trigger("walkTrigger"); }
void UIManager::TriggerRun() { Trigger("runTrigger"); }
void UIManager::TriggerBow() { Trigger("bowTrigger"); }

void UIManager::Trigger(const char* name) {
  if (characterAnimator) {
    characterAnimator->SetTrigger(name);
  } else if (!warnedNoAnimator_) {
    warnedNoAnimator_ = true;
    // The parameter hides the component's name(), hence `this->`. The flag keeps repeated button
    // presses to one warning.
    engine::Log::Warning(this->name() + ": no character animator; the figure's buttons play nothing");
  }
}

engine::MessageTable UIManager::Messages() const {
  // Binds the names that senders use to the methods, so a renamed method must keep its string
  // here.
  static const engine::MessageEntry table[] = {
      engine::Message<&UIManager::TriggerIdle>("TriggerIdle"), engine::Message<&UIManager::TriggerWalk>("TriggerWalk"),
      engine::Message<&UIManager::TriggerRun>("TriggerRun"),   engine::Message<&UIManager::TriggerBow>("TriggerBow"),
      engine::Message<&UIManager::LeftArrow>("LeftArrow"),     engine::Message<&UIManager::RightArrow>("RightArrow"),
  };
  return table;
}
