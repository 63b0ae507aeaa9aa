#include "app/desktop/DesktopRunner.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <ostream>

#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/ControlBindings.h"
#include "app/desktop/SdlInput.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/input/InputScript.h"

namespace app {

namespace {
double SecondsSinceStart() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int RunHeadlessInstead(const Options& options, const std::string& reason, std::ostream& out, std::ostream& err) {
  if (!options.screenshotFile.empty()) {
    err << "kurune: " << reason << "; no screenshot can be taken without a window\n";
    return 1;
  }
  out << "kurune: " << reason << "; running the headless demo instead\n";
  Options headless = options;
  headless.mode = Mode::Headless;
  return RunHeadless(headless, out, err);
}

// Where the run's input comes from: a script when one is named, else the
// player's hands, except in a screenshot run, which stays idle so that its
// picture only depends on the seed.
struct InputChoice {
  std::unique_ptr<engine::ScriptedInput> script;
  std::unique_ptr<SdlInput> hands;
  std::unique_ptr<engine::InputRecorder> recorder;
  engine::InputSource* source = nullptr;
};

bool ChooseInput(const Options& options, engine::Engine& engine, InputChoice& choice, std::ostream& err) {
  if (!options.inputFile.empty()) {
    auto text = engine::ReadFile(options.inputFile);
    engine::InputScriptError error;
    auto events = text ? engine::ParseInputScript(*text, &error) : std::nullopt;
    if (!events) {
      err << "kurune: " << (text ? options.inputFile + ":" + std::to_string(error.line) + ": " + error.message
                                 : "cannot read input file " + options.inputFile)
          << "\n";
      return false;
    }
    choice.script = std::make_unique<engine::ScriptedInput>(std::move(*events));
    choice.source = choice.script.get();
  } else if (options.screenshotFile.empty()) {
    choice.hands = std::make_unique<SdlInput>();
    choice.hands->quickTimeShowing = [&engine] { return engine.Find(TouchButton::QuickLeft) != nullptr; };
    choice.source = choice.hands.get();
  }
  if (!options.recordFile.empty()) {
    choice.recorder = std::make_unique<engine::InputRecorder>(choice.source);
    choice.source = choice.recorder.get();
  }
  return true;
}

// A screenshot run stays silent: its voices keep the engine's fixed clock.
void StartSound(engine::Engine& engine, bool fixedStep, std::ostream& out) {
  if (fixedStep) return;
  std::string error;
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open(error);
  if (!audio) {
    out << "kurune: no audio device (" << error << "); playing silently\n";
    return;
  }
  engine.System<engine::AudioSystem>().SetBackend(std::move(audio));
}

// Returns false when the player closed the window.
bool PumpEvents(DesktopSession& session, SdlInput* hands) {
  const HudLayout layout = session.layout();
  const int pixelHeight = session.window().pixelHeight();
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      session.window().SetFullScreen(!session.window().fullScreen());
    }
    if (hands) hands->Handle(event, layout, pixelHeight);
  }
  return open;
}
}  // namespace

int RunDesktop(const Options& options, std::ostream& out, std::ostream& err) {
  const auto startedAt = std::chrono::steady_clock::now();
  std::string error;
  WindowSettings settings{options.windowWidth, options.windowHeight, options.fullScreen};
  std::unique_ptr<DesktopSession> session = DesktopSession::Open(settings, error);
  if (!session) return RunHeadlessInstead(options, error, out, err);

  const bool fixedStep = !options.screenshotFile.empty();
  engine::EngineOptions engineOptions;
  engineOptions.headless = false;
  engineOptions.seed = options.seed;
  engineOptions.paths = options.dataRoot.empty() ? engine::AppPaths::FromEnvironment(engine::Application::productName)
                                                 : engine::AppPaths::Under(options.dataRoot);
  if (!fixedStep) engineOptions.realClock = SecondsSinceStart;
  engine::Engine engine(engineOptions);
  InputChoice input;
  if (!ChooseInput(options, engine, input, err)) return 1;
  StartSound(engine, fixedStep, out);

  content::PrepareGame(engine);
  const std::string scene = options.scene.empty() ? kDesktopDefaultScene : options.scene;
  if (!engine.scenes().IsInBuild(scene)) {
    err << "kurune: there is no scene named '" << scene << "'\n";
    return 1;
  }
  engine.scenes().LoadScene(scene);
  session->BeginFrame(engine);
  engine.Frame(0.0f);  // the scene goes live before the first shown frame
  engine.SetInputSource(input.source);
  if (input.hands) input.hands->SetCursorCaptured(true);
  out << "kurune: playing " << scene << " in a window (F11 full screen, Left Alt frees the mouse, close the window to quit)\n";

  int frames = 0;
  const int lastFrame = options.frames ? *options.frames : (fixedStep ? 1 : 0);
  while (PumpEvents(*session, input.hands.get()) && !engine.application().quitRequested()) {
    session->BeginFrame(engine);
    engine.Frame();
    session->Draw(engine);
    ++frames;
    if (fixedStep && frames == lastFrame) {
      if (!WritePng(options.screenshotFile, session->Capture())) {
        err << "kurune: cannot write screenshot " << options.screenshotFile << "\n";
        return 1;
      }
      out << "kurune: screenshot of frame " << frames << " written to " << options.screenshotFile << "\n";
    }
    session->Present();
    if (frames == 1) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt).count();
      out << "kurune: first frame shown " << ms << " ms after start\n";
    }
    if (lastFrame > 0 && frames >= lastFrame) break;
  }
  if (input.recorder && !engine::WriteFileAtomic(options.recordFile, input.recorder->text())) {
    err << "kurune: cannot write input record " << options.recordFile << "\n";
    return 1;
  }
  out << "kurune: " << frames << " frames played\n";
  return 0;
}

}  // namespace app
