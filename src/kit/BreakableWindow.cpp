/*
 * Swaps the intact pane for its broken pieces the first time breakWindow runs, whether called
 * directly or by message.
 */
#include "kit/BreakableWindow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

void BreakableWindow::Awake() {
  if (engine::GameObject* pieces = brokenPieces.get()) pieces->SetActive(false);
}

void BreakableWindow::breakWindow() {
  if (broken_) return;
  broken_ = true;
  engine::GameObject* pieces = brokenPieces.get();
  for (engine::MeshRenderer* pane : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // The pieces may sit under this same object. Their renderers must stay enabled, or activating
    // the pieces below would show nothing.
    if (!pieces || !pane->transform()->IsChildOf(pieces->transform())) pane->setEnabled(false);
  }
  if (pieces) pieces->SetActive(true);
  if (breakSound) engine::AudioSource::PlayClipAtPoint(*engine(), breakSound, transform()->position(), breakVolume);
}

engine::MessageTable BreakableWindow::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&BreakableWindow::breakWindow>("breakWindow")};
  return table;
}

}  // namespace kit
