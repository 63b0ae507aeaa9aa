/*
 * Scales each turn by the frame time, so a RotateSpeed of 90 gives 90 degrees a second at any
 * frame rate.
 */
#include "persistence/Spinner.h"

void Spinner::Awake() {
  isSpinning = true;
  rectTransform = transform();
}

void Spinner::Update() {
  if (!isSpinning || !rectTransform) return;
  rectTransform->Rotate({0.0f, 0.0f, -RotateSpeed * time().deltaTime()});
}
