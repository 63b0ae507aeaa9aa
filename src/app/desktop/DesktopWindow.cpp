/*
 * Opens the SDL window with its GL context and draws the world through an optional multisampled
 * framebuffer. BeginWorld builds or reuses that target and binds it, and EndWorld resolves it into
 * the back buffer and leaves framebuffer 0 bound for whatever is drawn next. If the driver refuses
 * the target or the resolve, samples_ drops to 0 and later frames go straight to the window. The
 * GL calls need this window's context to be current.
 */
#include "app/desktop/DesktopWindow.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace app {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before either exists.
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
  // GLEW looks up entry points through the current context, which SDL_GL_CreateContext has just
  // made current. The experimental flag has to be set before glewInit to have an effect.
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
  // From here the object owns the window and the context; the failures above had to free them by
  // hand.
  std::unique_ptr<DesktopWindow> result(new DesktopWindow(window, context));
  result->fullScreen_ = settings.fullScreen;
  result->windowedWidth_ = settings.width;
  result->windowedHeight_ = settings.height;
  result->SetVSync(settings.vSync);
  result->SetAntiAliasing(settings.antiAliasing);
  return result;
}

DesktopWindow::~DesktopWindow() {
  ReleaseTarget();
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

int DesktopWindow::windowedWidth() const {
  // In full screen SDL would report the full-screen size, so the remembered width stands and the
  // query is skipped.
  int w = windowedWidth_, h = 0;
  if (!fullScreen_) SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int DesktopWindow::windowedHeight() const {
  int w = 0, h = windowedHeight_;
  if (!fullScreen_) SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void DesktopWindow::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  // The size must be saved before the switch, as it can't be asked for afterwards. fullScreen_
  // follows only when SDL reports success, so after a failure the same call tries again.
  if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

std::vector<engine::Resolution> DesktopWindow::OfferedSizes(const std::vector<engine::Resolution>& usual) const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  std::vector<engine::Resolution> sizes;
  SDL_DisplayMode mode;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    if (SDL_GetDisplayMode(display, i, &mode) == 0) sizes.push_back({mode.w, mode.h});
  }
  SDL_Rect desktop{0, 0, 0, 0};
  // Without the display's bounds nothing can be checked for fit, so the caller's list goes back
  // untouched.
  if (SDL_GetDisplayBounds(display, &desktop) != 0) return usual;
  for (const engine::Resolution& size : usual) {
    if (size.width <= desktop.w && size.height <= desktop.h) sizes.push_back(size);
  }
  // Orders by width, then height: 1280x720, 1280x800, 1920x1080. Sorting must come before
  // std::unique, which drops only neighbouring duplicates, such as modes that differ just in
  // refresh rate or sizes found in both lists.
  auto smaller = [](const engine::Resolution& a, const engine::Resolution& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  };
  std::sort(sizes.begin(), sizes.end(), smaller);
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes.empty() ? usual : sizes;
}

void DesktopWindow::Resize(int width, int height) {
  if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::SetIcon(const Picture& picture) {
  // The surface borrows the picture's pixels instead of copying them, so they must hold width * 4
  // bytes for each row: a 256 pixel wide icon has rows of 1024 bytes. SDL keeps its own copy of
  // the icon, so the surface can be freed right after it is set.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    engine::Log::Warning(std::string("kurune: the window keeps no icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void DesktopWindow::SetVSync(int count) {
  // vSync_ starts at -1, so the first call reaches SDL even for 0; later calls with the same count
  // cost nothing.
  if (count == vSync_) return;
  vSync_ = count;
  SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::SetAntiAliasing(int samples) {
  if (samples == wantedSamples_) return;
  // Remembers what was asked, not what was granted, so a caller may repeat the request every
  // frame. With 8 asked and 4 offered, samples_ becomes 4 and one warning is logged; the next call
  // with 8 returns above. For the same reason, a sample count the driver refused later is not
  // tried again until a different one is asked for.
  wantedSamples_ = samples;
  ReleaseTarget();
  samples_ = 0;
  if (samples <= 0) return;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  if (samples_ < samples) {
    engine::Log::Warning("kurune: anti-aliasing asks for " + std::to_string(samples) + " samples; this display offers " +
                         std::to_string(most) + (samples_ < 2 ? ", so it stays off" : ", which are used"));
  }
  // One sample per pixel smooths nothing, so it counts as off.
  if (samples_ < 2) samples_ = 0;
}

bool DesktopWindow::PrepareTarget(int width, int height) {
  // The size is all that needs checking: a change of sample count releases the target, so an
  // existing one already matches samples_.
  if (framebuffer_ != 0 && width == targetWidth_ && height == targetHeight_) return true;
  ReleaseTarget();
  targetWidth_ = width;
  targetHeight_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  // Colour and depth need the same sample count and size, or the framebuffer is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  // A driver that cannot multisample this picture draws the world plainly rather than not at all.
  engine::Log::Warning("kurune: the display cannot draw with " + std::to_string(samples_) + " samples (framebuffer status " +
                       std::to_string(status) + "); anti-aliasing is off");
  ReleaseTarget();
  samples_ = 0;
  return false;
}

void DesktopWindow::ReleaseTarget() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  // Zeroed ids mean no target, which makes a second release harmless and forces PrepareTarget to
  // build anew.
  framebuffer_ = colour_ = depth_ = 0;
  targetWidth_ = targetHeight_ = 0;
}

void DesktopWindow::BeginWorld() {
  // A minimised window has no pixels to multisample; its frame is drawn plainly.
  const int w = pixelWidth(), h = pixelHeight();
  // Remembered for EndWorld, which must resolve only when this frame really went into the target.
  drawingWorld_ = samples_ > 0 && w > 0 && h > 0 && PrepareTarget(w, h);
  if (drawingWorld_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void DesktopWindow::EndWorld() {
  if (!drawingWorld_) return;
  drawingWorld_ = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Earlier drawing's errors are not the resolve's (GL keeps a few flags; a lost context keeps answering).
  for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag) {
  }
  // A multisample resolve needs source and destination rectangles of equal size. Only colour is
  // copied, so the world's depth values do not reach the window's depth buffer.
  glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  const GLenum resolved = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolved == GL_NO_ERROR) return;
  // Some drivers resolve only into a back buffer of the very same format; then the world goes plain.
  engine::Log::Warning("kurune: the display cannot resolve a multisampled picture into the window (GL error " +
                       std::to_string(resolved) + "); anti-aliasing is off");
  ReleaseTarget();
  samples_ = 0;
}

std::vector<uint8_t> DesktopWindow::ReadPixels() const {
  const int w = pixelWidth(), h = pixelHeight();
  const auto row = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK names a buffer of the window's own framebuffer, so EndWorld must have run before this
  // to unbind the multisampled one.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < h; ++y) {
    // GL delivers the bottom row first, so rows are swapped end for end: with h = 3, row 0 comes
    // from row 2 and row 2 from row 0.
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(h - 1 - y) * row], row);
  }
  return topDown;
}

}  // namespace app
