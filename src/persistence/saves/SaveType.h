#pragma once
// Which values of a saved object are written; stored as an integer.
#include <cstdint>

enum class SaveType : int32_t {
  Transform = 0,
  TransformRigidbody = 1,
  Position = 2,
  Rotation = 3,
  RendererActive = 4,
  ObjectActive = 5,
  Door = 6,
  Drawer = 7,
  Lever = 8,
  Valve = 9,
  MovableInteract = 10,
  Keypad = 11,
  Light = 12,
  NPC = 13,
  SaveHelper = 14,
  AttributeSave = 15
};
