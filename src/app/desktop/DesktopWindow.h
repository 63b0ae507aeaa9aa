#pragma once
// The game's window and its OpenGL 3.3 core context. Sizes are window pixels
// of the drawable area; the window can be resized and put full screen.
// Anti-aliasing draws the world into a multisampled picture of the window's
// size that is then resolved into the back buffer, where the HUD is drawn on
// top: the sample count can change at any frame without a new context, the
// text stays sharp, and the back buffer reads back as it is shown.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/Screenshot.h"
#include "engine/render/RenderWorld.h"

namespace app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  /// Samples per pixel of the world picture: 0 (off), 2, 4 or 8.
  int antiAliasing = 0;
  /// Vertical blanks to wait per frame (0 swaps at once).
  int vSync = 0;
};

class DesktopWindow {
 public:
  /// Null, with the reason in `error`, when there is no window or no GL 3.3 to be had.
  static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  int pixelWidth() const;
  int pixelHeight() const;
  bool fullScreen() const { return fullScreen_; }
  /// The window's size when it is not full screen (the size it goes back to).
  int windowedWidth() const;
  int windowedHeight() const;
  void SetFullScreen(bool on);
  void Resize(int width, int height);
  /// The sizes the window can take: the modes of its display and those of
  /// `usual` that fit on it, each once, smallest first.
  std::vector<engine::Resolution> OfferedSizes(const std::vector<engine::Resolution>& usual) const;
  /// The picture the desktop shows for the window (its title bar, the task bar).
  void SetIcon(const Picture& picture);
  /// 0 swaps at once, 1 or more waits for the display.
  void SetVSync(int count);
  void Swap();
  /// 0 (off), 2, 4 or 8 samples; more than the driver offers are lowered to its
  /// most, with one log line. Takes effect at the next BeginWorld.
  void SetAntiAliasing(int samples);
  /// The samples the world is drawn with now (0 when off or refused).
  int antiAliasing() const { return samples_; }
  /// Before the world is drawn: its target is the multisampled picture when anti-aliasing is on.
  void BeginWorld();
  /// After the world: the multisampled picture is resolved into the back buffer.
  void EndWorld();
  /// The back buffer as RGBA rows, top row first; read it before Swap().
  std::vector<uint8_t> ReadPixels() const;
  /// For the debug overlay's back ends, which draw into the same window.
  SDL_Window* sdlWindow() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  DesktopWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  bool PrepareTarget(int width, int height);
  void ReleaseTarget();

  SDL_Window* window_;
  SDL_GLContext context_;
  bool fullScreen_ = false;
  int vSync_ = -1;
  // The size before full screen, given back when it ends.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  // The multisampled world picture, made for `samples_` at the target size.
  int wantedSamples_ = 0;
  int samples_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  bool drawingWorld_ = false;
};

}  // namespace app
