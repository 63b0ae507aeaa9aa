/*
 * Asks for a clip every frame, so the button's state shows at once.
 */
#include "player/functions/BreathAnim.h"

#include "engine/input/Input.h"

void BreathAnim::Update() {
  if (!anim) return;
  if (input().GetButton(kAimButton)) {
    anim->CrossFade(idleAnim);
  } else {
    anim->Play(breathAnim);
  }
}
