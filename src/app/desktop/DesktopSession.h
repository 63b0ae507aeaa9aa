#pragma once
// One open game window with everything that draws into it: SDL (video, game
// controllers, fonts), the window, the world renderer and the HUD. Tests and
// the benchmark drive it frame by frame; the desktop runner loops it.
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/HudLayout.h"
#include "app/desktop/HudRenderer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "engine/render/RenderWorld.h"

namespace engine {
class Engine;
}

namespace app {

class DesktopSession {
 public:
  /// Null, with the reason in `error`, when SDL, the window or the shaders fail.
  static std::unique_ptr<DesktopSession> Open(const WindowSettings& settings, std::string& error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  DesktopWindow& window() { return *window_; }
  HudLayout layout() const { return HudLayout::ForWindow(window_->pixelWidth(), window_->pixelHeight()); }

  /// Before the engine's frame: the engine's Screen takes the window's canvas
  /// size and lists the sizes the window can take.
  void BeginFrame(engine::Engine& engine);
  /// After the engine's frame: the game's own requests (full screen, resolution,
  /// vertical sync, anti-aliasing) reach the window, then the world and the HUD are drawn.
  void Draw(engine::Engine& engine);
  /// What was just drawn (before Present).
  Picture Capture() const;
  void Present() { window_->Swap(); }

 private:
  DesktopSession() = default;
  void ApplyRequests(engine::Engine& engine);

  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<HudRenderer> hud_;
  engine::Resolution screenSet_;
  bool fullScreenSet_ = false;
  // The display's sizes, for the engine's Screen to list.
  std::vector<engine::Resolution> offeredSizes_;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
};

}  // namespace app
