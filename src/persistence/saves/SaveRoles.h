#pragma once
// What a saved object's own component must answer for its entry, for the
// kinds whose components live in the level folders above this one. The real
// components take these roles on; a component without its role loses only
// that object's entry, with a line naming the object.

/// The keypad: whether access was granted.
class KeypadSaveRole {
 public:
  virtual bool AccessGranted() const = 0;
  /// As if the right code had been entered, silently.
  virtual void SetAccessGranted() = 0;

 protected:
  ~KeypadSaveRole() = default;
};

/// A lamp: whether it is lit.
class LampSaveRole {
 public:
  virtual bool IsLampOn() const = 0;
  virtual void SetLampOn(bool on) = 0;
  /// After a restored game has set whether it is on.
  virtual void OnLoad() = 0;

 protected:
  ~LampSaveRole() = default;
};

/// A loose object the player can examine: whether it was examined.
class ExaminableSaveRole {
 public:
  virtual bool IsExamined() const = 0;
  virtual void SetExamined(bool examined) = 0;

 protected:
  ~ExaminableSaveRole() = default;
};
