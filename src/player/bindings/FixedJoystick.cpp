/*
 * Reads the stick through a copy that carries this component's snapping, so the engine's own stick
 * keeps its settings.
 */
#include "player/bindings/FixedJoystick.h"

#include "engine/core/Engine.h"

engine::Joystick FixedJoystick::Snapped() const {
  engine::Joystick stick = input().joystick();
  stick.snapX = snapX;
  stick.snapY = snapY;
  return stick;
}

float FixedJoystick::Horizontal() const { return Snapped().Horizontal(); }

float FixedJoystick::Vertical() const { return Snapped().Vertical(); }
