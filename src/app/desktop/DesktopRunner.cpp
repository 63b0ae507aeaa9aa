/*
 * Runs the game in a desktop window, from the parsed options to an exit code. RunDesktop builds
 * the engine, lets StartWindow merge the settings file, the options and the remembered window,
 * then opens the session, chooses an input source and loads the scene. Each turn of its loop pumps
 * events, steps the engine, draws, takes any picture asked for and presents. A screenshot run
 * takes the same path, but without the real clock, sound or the player's hands, and it leaves the
 * remembered window alone. When no window can be opened, the run falls back to the headless demo.
 */
#include "app/desktop/DesktopRunner.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/HeadlessRunner.h"
#include "app/RunSetup.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/MindOverlay.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/ControlBindings.h"
#include "app/desktop/SdlInput.h"
#include "bot/PlayerBot.h"
#include "content/GameStateHash.h"
#include "content/PublisherPanels.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "persistence/ConfigHandler.h"
#include "persistence/Corvane/Configuration/ConfigFormat.h"
#include "persistence/Corvane/Helper/Parser.h"
#include "player/bindings/QualityIndex.h"

namespace app {

namespace {
// Handed to the engine as its real clock in runs that take no screenshot. The counter is divided
// by its own frequency, which gives seconds.
double SecondsSinceStart() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The caller's options stay as they are; only a copy is switched to headless mode. A screenshot
// run fails instead, since the file it was asked for could not be made.
int RunHeadlessInstead(const Options& options, const std::string& reason, std::ostream& out, std::ostream& err) {
  if (!options.screenshotFile.empty()) return Fail(err, reason + "; no screenshot can be taken without a window");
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
  std::unique_ptr<bot::PlayerBot> bot;
  // Points into one of the owners above, so this struct must live as long as the engine reads
  // input from it. Null means an idle run.
  engine::InputSource* source = nullptr;
};

// The first match wins: a script file, then the bot, then the player's hands. A screenshot run
// with neither script nor bot leaves the source null. Returns false only when the script cannot be
// read or parsed, with the reason already reported.
bool ChooseInput(const Options& options, engine::Engine& engine, InputChoice& choice, std::ostream& err) {
  if (!options.inputFile.empty()) {
    auto text = engine::ReadFile(options.inputFile);
    engine::InputScriptError error;
    std::vector<engine::ScriptPreference> preferences;
    auto events = text ? engine::ParseInputScript(*text, &error, &preferences) : std::nullopt;
    if (!events) {
      // Both failures end up here with no events. If the file was read, the message carries the
      // script's file and line; otherwise it says that the file could not be read.
      Fail(err, text ? options.inputFile + ":" + std::to_string(error.line) + ": " + error.message
                     : "cannot read input file " + options.inputFile);
      return false;
    }
    // The script's own preferences go in first, and the run's options are applied after them
    // further down.
    ApplyScriptPreferences(engine.prefs(), preferences);
    choice.script = std::make_unique<engine::ScriptedInput>(std::move(*events));
    ClickWidgetsOf(engine, *choice.script);
    choice.source = choice.script.get();
  } else if (options.bot) {
    choice.bot = std::make_unique<bot::PlayerBot>(engine, options.skill);
    choice.source = choice.bot.get();
  } else if (options.screenshotFile.empty()) {
    choice.hands = std::make_unique<SdlInput>();
    // Looked up afresh each time it is asked, so it follows the scene as it changes. Both
    // callbacks hold the engine by reference and must not be called once it is gone.
    choice.hands->quickTimeShowing = [&engine] { return engine.Find(TouchButton::QuickLeft) != nullptr; };
    choice.hands->controlAt = [&engine](glm::vec2 point) { return OnScreenControlAt(engine, point); };
    choice.source = choice.hands.get();
  }
  ApplyRunPreferences(options, engine.prefs());
  if (!options.recordFile.empty()) {
    // The recorder wraps whichever source was chosen and takes its place, so the engine reads
    // through it. Preferences are recorded after they have been applied, so the record holds the
    // values this run really starts with.
    choice.recorder = std::make_unique<engine::InputRecorder>(choice.source);
    RecordRunPreferences(*choice.recorder, engine.prefs());
    choice.source = choice.recorder.get();
  }
  return true;
}

// A screenshot run stays silent: its voices keep the engine's fixed clock.
void StartSound(engine::Engine& engine, const Options& options, bool fixedStep, std::ostream& out) {
  if (fixedStep) return;
  std::string error;
  // A run kept under --data keeps its made sounds there too, away from the user's cache.
  std::unique_ptr<SdlAudio> audio =
      options.dataRoot.empty() ? SdlAudio::Open(error)
                               : SdlAudio::Open(error, std::filesystem::path(options.dataRoot) / "cache" / "sounds");
  // A missing audio device does not end the run; the engine just gets no backend from here.
  if (!audio) {
    out << "kurune: no audio device (" << error << "); playing silently\n";
    return;
  }
  engine.System<engine::AudioSystem>().SetBackend(std::move(audio));
}

constexpr const char* kWindowIcon = "Icons/App/kurune-64";
// The HUD speaks the game's first language.
constexpr const char* kScreenshotSaved = "截图已保存：";      // "Screenshot saved: "
constexpr const char* kScreenshotNotSaved = "截图未能保存";  // "The screenshot could not be saved"

using Corvane::Configuration::ConfigManager;

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;
constexpr const char* kGraphicSection = "Graphic";
constexpr const char* kAntialiasingKey = "Antialiasing";
constexpr const char* kVSyncKey = "VSync";

// The settings file a level reads: the one the menu chose, else the default.
std::string SettingsFile(engine::Engine& engine) {
  std::string name = ConfigHandler().ConfigName;
  // The preference replaces the default name only when it is set and passes the plain file name
  // check. The result is then resolved under the game's data path.
  const engine::PlayerPrefs& prefs = engine.prefs();
  if (prefs.HasKey(ConfigHandler::kConfigPreference) && engine::IsPlainFileName(prefs.GetString(ConfigHandler::kConfigPreference)))
    name = prefs.GetString(ConfigHandler::kConfigPreference);
  return ConfigManager::GetFileAndPath(ConfigManager::FilePath::GameDataPath, name);
}

// The whole number of a "Graphic" key; nothing (with a log line when it is unreadable) otherwise.
std::optional<int> GraphicEntry(const Corvane::Configuration::ConfigSections& sections, const std::string& file, const char* key) {
  auto section = sections.find(kGraphicSection);
  // A missing section or key is normal and passes without a word. Only an entry that is there but
  // does not convert gets a log line.
  if (section == sections.end()) return std::nullopt;
  auto entry = section->second.find(key);
  if (entry == section->second.end()) return std::nullopt;
  std::optional<int> value = Corvane::Helper::Parser::Convert<int>(entry->second);
  if (!value) engine::Log::Error("kurune: " + file + ": [Graphic] " + key + " \"" + entry->second + "\" is not a whole number; left out");
  return value;
}

// The quality the settings file asks for goes to the engine, as the options screen would apply it.
void ApplySettingsFile(engine::Engine& engine) {
  const std::string file = SettingsFile(engine);
  std::optional<std::string> text = engine::ReadFile(file);
  // Without a settings file the engine keeps the quality it already has.
  if (!text) return;
  Corvane::Configuration::ConfigSections sections;
  std::vector<std::string> keys;
  Corvane::Configuration::ReadConfigText(*text, sections, keys);
  engine::QualitySettings& quality = engine.System<engine::RenderWorld>().quality;
  // The antialiasing entry is an index that has to be translated into a sample count, while the
  // VSync entry is used as it stands. A key that is missing or unreadable leaves its setting
  // unchanged.
  if (auto entry = GraphicEntry(sections, file, kAntialiasingKey)) quality.setAntiAliasing(QualityIndex::AntialiasingSamples(*entry));
  if (auto count = GraphicEntry(sections, file, kVSyncKey)) quality.setVSyncCount(*count);
}

// A remembered side; nothing when missing or out of range.
std::optional<int> RememberedSide(const engine::PlayerPrefs& prefs, const char* key) {
  if (!prefs.HasKey(key)) return std::nullopt;
  const int side = prefs.GetInt(key);
  // Both ends belong to the range: 64 and 16384 pass, while 63 is dropped with a warning.
  if (side >= kSmallestSide && side <= kLargestSide) return side;
  engine::Log::Warning(std::string("kurune: the remembered window side ") + key + " = " + std::to_string(side) + " is out of range; left out");
  return std::nullopt;
}

// What the window's own keys asked for this frame.
struct WindowRequests {
  bool open = true;         // false when the player closed the window
  bool screenshot = false;  // F12
};

bool KeyDown(const SDL_Event& event, SDL_Keycode key) {
  // Key repeats are ignored, otherwise holding F11 would flip full screen back and forth.
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == key && !event.key.repeat;
}

WindowRequests PumpEvents(DesktopSession& session, SdlInput* hands, MindOverlay& overlay) {
  // Read once before the loop, so the whole batch of events is placed by the same layout, even if
  // F11 changes the window midway.
  const HudLayout layout = session.layout();
  const int pixelHeight = session.window().pixelHeight();
  SDL_Event event;
  WindowRequests requests;
  while (SDL_PollEvent(&event)) {
    // The queue is still drained after a quit event; the caller acts on the answer once the loop
    // is done.
    if (event.type == SDL_QUIT) requests.open = false;
    if (KeyDown(event, SDLK_F11)) session.window().SetFullScreen(!session.window().fullScreen());
    if (KeyDown(event, SDLK_F12)) requests.screenshot = true;
    overlay.HandleKey(event);
    // Null when a script or the bot plays, and in a screenshot run. The window's own keys above
    // still work then.
    if (hands) hands->Handle(event, layout, pixelHeight);
  }
  return requests;
}

// The window shows the icon the desktop's menu shows.
void ShowIcon(DesktopWindow& window, engine::Engine& engine) {
  const std::shared_ptr<const engine::Sprite> icon = engine.System<engine::Resources>().LoadSprite(kWindowIcon);
  // A missing sprite is passed over quietly, while one whose file cannot be decoded is logged
  // below. Neither stops the run.
  if (!icon) return;
  if (std::optional<Picture> picture = ReadImage(icon->path)) {
    window.SetIcon(*picture);
  } else {
    engine::Log::Warning("kurune: the window icon " + icon->path.string() + " does not read as a picture");
  }
}

// F12: the frame just drawn goes to the pictures folder, and the player is told
// in a notification (and on the terminal, for scenes without a HUD).
void TakeScreenshot(const DesktopSession& session, engine::Engine& engine, std::ostream& out) {
  const std::filesystem::path file = ScreenshotFile(engine.options().paths.pictures, std::time(nullptr));
  if (!WritePng(file, session.Capture())) {
    engine::Log::Error("kurune: cannot write the screenshot " + file.string());
    // The manager may not exist in the current scene, so the log line above is written in either
    // case.
    if (VELK_GameManager::instance) VELK_GameManager::instance->WarningMessage(kScreenshotNotSaved);
    return;
  }
  out << "kurune: screenshot written to " << file.string() << "\n";
  // The notification shows just the file name; the full path goes to the terminal.
  if (VELK_GameManager::instance) VELK_GameManager::instance->AddMessage(kScreenshotSaved + file.filename().string());
}
}  // namespace

// The settings file has to be applied first, because the antialiasing and VSync values put into
// the window settings are read back from the engine's quality.
WindowSettings StartWindow(const Options& options, engine::Engine& engine) {
  ApplySettingsFile(engine);
  const engine::QualitySettings& quality = engine.System<engine::RenderWorld>().quality;
  WindowSettings settings{options.windowWidth, options.windowHeight, options.fullScreen, quality.antiAliasing(), quality.vSyncCount()};
  const engine::PlayerPrefs& prefs = engine.prefs();
  const std::optional<int> width = RememberedSide(prefs, ScreenPref::Width), height = RememberedSide(prefs, ScreenPref::Height);
  // A size given in the options beats the remembered one, and the remembered sides count only as a
  // pair. With 1280 and 20 stored, 20 is out of range, so the width is ignored too and the
  // options' size stands.
  if (!options.windowSizeGiven && width && height) {
    settings.width = *width;
    settings.height = *height;
  }
  if (!options.fullScreenGiven && prefs.HasKey(ScreenPref::FullScreen)) settings.fullScreen = prefs.GetInt(ScreenPref::FullScreen) != 0;
  return settings;
}

// Writes the same three keys that StartWindow reads at the next start.
void RememberWindow(const DesktopWindow& window, engine::PlayerPrefs& prefs) {
  prefs.SetInt(ScreenPref::Width, window.windowedWidth());
  prefs.SetInt(ScreenPref::Height, window.windowedHeight());
  prefs.SetInt(ScreenPref::FullScreen, window.fullScreen() ? 1 : 0);
}

int RunDesktop(const Options& options, std::ostream& out, std::ostream& err) {
  const auto startedAt = std::chrono::steady_clock::now();
  // Naming a screenshot file is what makes a run fixed-step; the flag steers the clock, the sound,
  // the frame limit and whether the window is remembered.
  const bool fixedStep = !options.screenshotFile.empty();
  std::optional<engine::EngineOptions> engineOptions = EngineOptionsOf(options, false, err);
  if (!engineOptions) return 1;
  if (!fixedStep) engineOptions->realClock = SecondsSinceStart;
  engine::Engine engine(*engineOptions);
  content::PrepareGame(engine);
  const std::string scene = options.scene.empty() ? kDesktopDefaultScene : options.scene;
  // Checked before the window opens, so a mistyped scene name fails without one flashing up.
  if (!engine.scenes().IsInBuild(scene)) return Fail(err, "there is no scene named '" + scene + "'");

  std::string error;
  // StartWindow needs a live engine for its preferences and quality, so the engine is built before
  // the window.
  std::unique_ptr<DesktopSession> session = DesktopSession::Open(StartWindow(options, engine), error);
  if (!session) return RunHeadlessInstead(options, error, out, err);
  // The menu's privacy and contact buttons open the game's own pages; no adverts.
  const content::PublisherPanelsInstalled publisher(engine, LogFileOf(options, true));
  ShowIcon(session->window(), engine);
  InputChoice input;
  if (!ChooseInput(options, engine, input, err)) return 1;
  StartSound(engine, options, fixedStep, out);

  engine.scenes().LoadScene(scene);
  session->BeginFrame(engine);
  engine.Frame(0.0f);  // the scene goes live before the first shown frame
  if (!engine.scenes().buildFailure().empty()) return Fail(err, "");
  CarryDifficulty(options);
  // Set only after the zero-length frame above, so a script, bot or recorder is first read in a
  // frame that counts.
  engine.SetInputSource(input.source);
  if (input.hands) input.hands->SetCursorCaptured(true);
  out << "kurune: playing " << scene << " in a window (F11 full screen, F12 screenshot, F3 Kurune's mind, Left Alt frees the mouse, close the window to quit)\n";

  MindOverlay overlay(options.debugOverlay);
  int frames = 0;
  // Zero means no limit. A screenshot run without a frame count stops after 1 frame; with a count
  // of 120 it pictures frame 120 and stops there.
  const int lastFrame = options.frames ? *options.frames : (fixedStep ? 1 : 0);
  // Events are pumped before each frame, so the engine sees fresh input. Closing the window ends
  // the loop before another frame is run, and so does a quit asked for by the game.
  for (WindowRequests asked; (asked = PumpEvents(*session, input.hands.get(), overlay)).open && !engine.application().quitRequested();) {
    session->BeginFrame(engine);
    engine.Frame();
    if (!engine.scenes().buildFailure().empty()) return Fail(err, "");
    session->Draw(engine);
    overlay.Draw(engine, session->window());
    // Taken after the overlay has been drawn and before the frame is presented.
    if (asked.screenshot) TakeScreenshot(*session, engine, out);
    ++frames;
    if (fixedStep && frames == lastFrame) {
      if (!WritePng(options.screenshotFile, session->Capture())) return Fail(err, "cannot write screenshot " + options.screenshotFile);
      out << "kurune: screenshot of frame " << frames << " written to " << options.screenshotFile << "\n";
    }
    session->Present();
    if (frames == 1) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt).count();
      out << "kurune: first frame shown " << ms << " ms after start\n";
    }
    // The test for a positive limit matters: with 0, the second half would be true after the first
    // frame and end an open-ended run.
    if (lastFrame > 0 && frames >= lastFrame) break;
  }
  // The record is written once, after the loop has ended normally; a failure to write it turns the
  // run into an error.
  if (input.recorder && !engine::WriteFileAtomic(options.recordFile, input.recorder->text())) {
    return Fail(err, "cannot write input record " + options.recordFile);
  }
  // A screenshot run leaves the player's window as it was.
  if (!fixedStep) RememberWindow(session->window(), engine.prefs());
  out << "kurune: " << frames << " frames played\n";
  out << "kurune: state hash " << content::GameStateHashText(engine) << "\n";
  return 0;
}

}  // namespace app
