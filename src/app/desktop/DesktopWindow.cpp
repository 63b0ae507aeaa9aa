#include "app/desktop/DesktopWindow.h"

#include <GL/glew.h>

#include <cstring>

namespace app {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Kurune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // Debian's GLEW asks GLX for a display even on EGL, where it answers "no GLX
  // display" (4) although every core function was loaded.
  if (glew != GLEW_OK && !(glew == 4 && glGenVertexArrays != nullptr)) {
    error = std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> result(new DesktopWindow(window, context));
  result->fullScreen_ = settings.fullScreen;
  return result;
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

int DesktopWindow::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void DesktopWindow::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

void DesktopWindow::Resize(int width, int height) {
  if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::SetVSync(int count) {
  if (count == vSync_) return;
  vSync_ = count;
  SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

std::vector<uint8_t> DesktopWindow::ReadPixels() const {
  const int w = pixelWidth(), h = pixelHeight();
  const auto row = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < h; ++y) {
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(h - 1 - y) * row], row);
  }
  return topDown;
}

}  // namespace app
