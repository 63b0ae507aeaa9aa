/*
 * Sends pointer clicks, submit keys and calls from code through one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
