/*
 * Brings up SDL, SDL_ttf, the window and the two renderers in that order, then serves one frame at
 * a time. BeginFrame writes the window's state into the engine's Screen and remembers it; Draw
 * compares the Screen with that memory after the engine's frame, so a difference counts as the
 * game's request and reaches the window before anything is drawn.
 */
#include "app/desktop/DesktopSession.h"

#include <SDL_ttf.h>

#include "engine/core/Engine.h"

namespace app {

std::unique_ptr<DesktopSession> DesktopSession::Open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<DesktopSession> session(new DesktopSession());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after success: a failed Open destroys the half-built session, and the destructor then
  // shuts down just what was started.
  session->sdlStarted_ = true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  session->ttfStarted_ = true;
  session->window_ = DesktopWindow::Open(settings, error);
  if (!session->window_) return nullptr;
  session->scene_ = std::make_unique<SceneRenderer>();
  session->hud_ = std::make_unique<HudRenderer>();
  if (!session->scene_->Init(error) || !session->hud_->Init(error)) return nullptr;
  session->fullScreenSet_ = settings.fullScreen;
  session->offeredSizes_ = session->window_->OfferedSizes(engine::Screen().resolutions());
  return session;
}

DesktopSession::~DesktopSession() {
  // GL objects go before their context, the context before SDL.
  hud_.reset();
  scene_.reset();
  window_.reset();
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) SDL_Quit();
}

void DesktopSession::BeginFrame(engine::Engine& engine) {
  const HudLayout canvas = layout();
  screenSet_ = {canvas.canvasWidth, canvas.canvasHeight};
  fullScreenSet_ = window_->fullScreen();
  engine::Screen& screen = engine.System<engine::RenderWorld>().screen;
  screen.SetResolution(screenSet_.width, screenSet_.height, fullScreenSet_);
  if (screen.resolutions() != offeredSizes_) screen.setResolutions(offeredSizes_);
}

void DesktopSession::ApplyRequests(engine::Engine& engine) {
  engine::RenderWorld& world = engine.System<engine::RenderWorld>();
  const engine::Screen& screen = world.screen;
  // Full screen goes first, because the size test below reads the window's new state: leaving full
  // screen with a new size resizes, entering it does not.
  if (screen.fullScreen() != fullScreenSet_) window_->SetFullScreen(screen.fullScreen());
  // A size the game asked for is a window size in pixels (the options menu's resolutions).
  if (engine::Resolution{screen.width(), screen.height()} != screenSet_ && !window_->fullScreen()) {
    window_->Resize(screen.width(), screen.height());
  }
  window_->SetVSync(world.quality.vSyncCount());
  window_->SetAntiAliasing(world.quality.antiAliasing());
}

void DesktopSession::Draw(engine::Engine& engine) {
  ApplyRequests(engine);
  // Read after the requests are applied, so both renderers get the size the window has now.
  const int w = window_->pixelWidth(), h = window_->pixelHeight();
  window_->BeginWorld();
  scene_->Draw(engine, w, h);
  window_->EndWorld();
  hud_->Draw(engine, w, h);
}

Picture DesktopSession::Capture() const {
  return {window_->pixelWidth(), window_->pixelHeight(), window_->ReadPixels()};
}

}  // namespace app
