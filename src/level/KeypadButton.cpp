/*
 * Passes a use of this key to the keypad as its number, doing nothing once access is granted or
 * when no keypad was found.
 */
#include "level/KeypadButton.h"

#include "engine/core/Log.h"
#include "level/Keypad.h"

void KeypadButton::Start() {
  if (!keypad) keypad = GetComponentInParent<Keypad>();
  if (!keypad) engine::Log::Warning(name() + ": keypad key finds no keypad above it; it does nothing");
}

void KeypadButton::UseObject() {
  if (keypad && !keypad->m_accessGranted) keypad->InsertCode(number);
}

engine::MessageTable KeypadButton::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&KeypadButton::UseObject>("UseObject")};
  return table;
}
