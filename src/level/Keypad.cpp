/*
 * Gathers typed digits in numberInsert and judges them against AccessCode. InsertCode only edits
 * the entry or raises confirmCode; the next Update sees that flag and calls Grant or Deny. Both
 * clear the entry and the flag, shut input through enableInsert and start a coroutine that shows
 * the outcome, deals with the yandere and reopens input after the wait. SetAccessGranted sets the
 * granted state without event, sound or coroutine.
 */
#include "level/Keypad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "interaction/InteractionRoles.h"

void Keypad::Start() {
  yandere_ = engine()->FindObjectOfType<YandereRole>();
  mood_ = engine()->FindObjectOfType<YandereMoodRole>();
}

void Keypad::InsertCode(int number) {
  if (number < 0 || number > kConfirm) {
    engine::Log::Warning(name() + ": keypad key " + std::to_string(number) + " is neither a digit, erase nor confirm");
    return;
  }
  const bool isDigit = number < kErase;
  // The entry cannot outgrow the code's decimal text: with AccessCode 4071 a fifth digit is
  // dropped without a sound.
  if (isDigit && enableInsert && numberInsert.size() < std::to_string(AccessCode).size()) {
    numberInsert += static_cast<char>('0' + number);
    PlayAtCamera(enterCode);
  }
  // With nothing typed, erase and confirm do nothing, so an empty entry is not denied and pop_back
  // never meets an empty string. This also deadens both keys after an outcome, when the entry is
  // cleared and digits are refused.
  if (numberInsert.empty()) return;
  if (number == kConfirm) confirmCode = true;
  if (number == kErase) {
    numberInsert.pop_back();
    PlayAtCamera(enterCode);
  }
}

void Keypad::Update() {
  // Skipped while input is shut, or the empty entry would overwrite the outcome message.
  if (enableInsert) ShowDisplay(numberInsert, engine::Color::white());
  if (!confirmCode) return;
  if (numberInsert == std::to_string(AccessCode)) {
    Grant();
  } else {
    Deny();
  }
}

void Keypad::Grant() {
  OnAccessGranted.Invoke();
  SetLamps(LedOff, LedGreenOn);
  // Left set, confirmCode would make the next Update judge the cleared entry and deny it.
  confirmCode = enableInsert = false;
  numberInsert.clear();
  m_accessGranted = true;
  StartCoroutine(grantedSequence());
}

void Keypad::Deny() {
  OnAccessDenied.Invoke();
  confirmCode = enableInsert = false;
  m_accessGranted = false;
  numberInsert.clear();
  StartCoroutine(deniedSequence());
}

void Keypad::SetAccessGranted() {
  SetLamps(LedOff, LedGreenOn);
  confirmCode = enableInsert = false;
  m_accessGranted = true;
  numberInsert.clear();
}

engine::Routine Keypad::grantedSequence() {
  PlayAtCamera(accessGranted);
  ShowDisplay(kGrantedText, engine::Color::green());
  // The right code arms her last kidnap attempt at the exit.
  if (YandereMoodRole* mood = mood_.get()) mood->ArmExitKidnapAttempt();
  if (YandereRole* her = yandere_.get(); her && her->AIStateValue() != AIStateNumber::ScarePlayer) {
    her->AlertToPlayerPosition(true, false);
  }
  co_await engine::WaitForSeconds(kOutcomeSeconds);
  enableInsert = true;
}

engine::Routine Keypad::deniedSequence() {
  PlayAtCamera(accessDenied);
  ShowDisplay(kDeniedText, engine::Color::red());
  if (YandereRole* her = yandere_.get()) {
    const int state = her->AIStateValue();
    // In these two states she is not alerted: a calm temper gains anger, while any other temper,
    // or no mood object, sends her to Attacking.
    if (state == AIStateNumber::GiveSpace || state == AIStateNumber::ScarePlayer) {
      YandereMoodRole* mood = mood_.get();
      if (mood && mood->IsCalmTemper()) {
        mood->IncreaseAngerNumber();
      } else {
        her->SetAIStateValue(AIStateNumber::Attacking);
      }
    } else {
      her->AlertToPlayerPosition(true, false);
    }
  }
  co_await engine::WaitForSeconds(kOutcomeSeconds);
  enableInsert = true;
}

void Keypad::ShowDisplay(const std::string& text, const engine::Color& tint) const {
  if (!AccessCodeText) return;
  AccessCodeText->text = text;
  AccessCodeText->color = tint;
}

void Keypad::SetLamps(const std::shared_ptr<engine::Material>& red, const std::shared_ptr<engine::Material>& green) const {
  if (LedRed) LedRed->setSharedMaterial(0, red);
  if (LedGreen) LedGreen->setSharedMaterial(0, green);
}

void Keypad::PlayAtCamera(const engine::AudioClipPtr& clip) const {
  if (!clip) return;
  const engine::Camera* camera = engine::Camera::main(*engine());
  const engine::Vector3 at = camera ? camera->transform()->position() : transform()->position();
  engine::AudioSource::PlayClipAtPoint(*engine(), clip, at, 1.0f);
}

engine::MessageTable Keypad::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&Keypad::InsertCode>("InsertCode"),
      engine::Message<&Keypad::SetAccessGranted>("SetAccessGranted"),
  };
  return table;
}
