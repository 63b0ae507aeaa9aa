#pragma once
// The game's window and its OpenGL 3.3 core context. Sizes are window pixels
// of the drawable area; the window can be resized and put full screen.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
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
  void SetFullScreen(bool on);
  void Resize(int width, int height);
  /// 0 swaps at once, 1 or more waits for the display.
  void SetVSync(int count);
  void Swap();
  /// The back buffer as RGBA rows, top row first; read it before Swap().
  std::vector<uint8_t> ReadPixels() const;

 private:
  DesktopWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  SDL_Window* window_;
  SDL_GLContext context_;
  bool fullScreen_ = false;
  int vSync_ = -1;
};

}  // namespace app
