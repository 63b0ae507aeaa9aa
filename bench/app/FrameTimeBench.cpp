// Frame time of the desktop game: the engine's frame, the world and the HUD
// drawn, and the GL work finished, at 1280 x 720 and 640 x 360, in the test
// room and in the real school past its opening (its player standing where the game frees
// them, in the staff room with its light set on, and in the east hall looking
// down its length, the hall's light set on as the floor tiles switch it;
// and the same hall with every room's lights on at once, the worst case),
// each school view with the building's power off, as a game starts, and on;
// and the dark hall with the flashlight in hand, its beam on; and the staff
// room's three monitors in view with the power on, each showing a hall's
// security camera, which draws its own view into its channel every frame);
// and the main menu: its title over her figure across the room, and its
// difficulty page on Easy, her figure posed beside its controls).
// Each view runs on every core, and pinned to four (cores:4): the whole process,
// its renderer's worker threads included, held to the first four cores as
// `taskset -c 0-3` would, with the software renderer told it has four.
// Run it on a display, e.g.: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/app/bench_app
// Reports the average and the 99th percentile in ms, the engine's share (game_ms),
// the processor time the engine's share took on its own thread (game_cpu_ms: on a
// loaded machine game_ms also counts the time the thread waited for a core), the
// processor time of all threads per frame (cpu_ms), that of the main thread
// alone (main_ms: the game, and the drawing the renderer's workers wait for)
// and the cores it ran on.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/DesktopSession.h"
#include "content/MainMenu.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "content/SchoolHandLights.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Resources.h"
#include "game/Tutorial.h"
#include "kit/ItemSwitcher.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"
#include "level/Electricity.h"
#include "yandere/markup/AIRoom.h"

namespace {

/// Milliseconds of processor time of the process (all its threads: the
/// renderer's worker threads included) or of the calling thread alone: unlike
/// the wall clock, not inflated when other programs share the cores.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Holds every thread of the process, and those it starts later, to the first
/// `cores` cores, and tells llvmpipe (which counts the cores once a process) as
/// much when it next opens; undone when it goes. Zero cores: every core, as given.
class PinnedToCores {
 public:
  explicit PinnedToCores(int cores) {
    if (cores <= 0) return;
    sched_getaffinity(0, sizeof(all_), &all_);
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int core = 0; core < cores; ++core) CPU_SET(core, &first);
    PinEveryThread(first);
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 1);
    pinned_ = true;
  }
  PinnedToCores(const PinnedToCores&) = delete;
  PinnedToCores& operator=(const PinnedToCores&) = delete;
  ~PinnedToCores() {
    if (!pinned_) return;
    unsetenv("LP_NUM_THREADS");
    PinEveryThread(all_);
  }

 private:
  static void PinEveryThread(const cpu_set_t& set) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      sched_setaffinity(static_cast<pid_t>(std::stoi(task.path().filename().string())), sizeof(set), &set);
    }
  }
  cpu_set_t all_{};
  bool pinned_ = false;
};

/// Where the player stands while the frames are timed.
struct Spot {
  engine::Vector3 feet;
  float yaw = 0.0f;  // degrees, 0 looks along +z
};

struct View {
  const char* name;
  const char* scene;
  std::optional<Spot> spot;  // empty: where the scene puts the player
  bool everyRoomLit = false;
  /// The building's power restored: every light switch on.
  bool powerOn = false;
  /// The flashlight in hand and on.
  bool flashlightOn = false;
  /// Each monitor on a hall of its own: three security cameras drawing.
  bool monitorsOnThreeHalls = false;
  /// The menu's difficulty page open with Easy chosen.
  bool difficultyEasy = false;
};

const Spot kEastHallLookingWest{{62.0f, 1.1f, 14.0f}, -90.0f};
/// Before the three monitors above the staff room's door.
const Spot kBeforeTheMonitors{{52.0f, 1.1f, 8.4f}, 0.0f};
const View kViews[] = {
    {"TestRoom", content::kTestRoomScene},
    {"SchoolStart", content::kSchoolScene},
    {"SchoolStartPowerOn", content::kSchoolScene, std::nullopt, false, true},
    {"SchoolHall", content::kSchoolScene, kEastHallLookingWest},
    {"SchoolHallPowerOn", content::kSchoolScene, kEastHallLookingWest, false, true},
    {"SchoolHallEveryRoomLitPowerOn", content::kSchoolScene, kEastHallLookingWest, true, true},
    {"SchoolHallFlashlight", content::kSchoolScene, kEastHallLookingWest, false, false, true},
    {"SchoolMonitorsPowerOn", content::kSchoolScene, kBeforeTheMonitors, false, true, false, true},
    {"MainMenuTitle", content::kMainMenuScene},
    {"MainMenuDifficultyEasy", content::kMainMenuScene, std::nullopt, false, false, false, false, true},
};

void Stand(engine::Engine& engine, const Spot& spot) {
  engine::GameObject* player = engine.Find("FPSPLAYER");
  if (!player) return;
  player->transform()->SetPositionAndRotation(spot.feet, engine::Quat::Euler(0.0f, spot.yaw, 0.0f));
}

void ShowThreeHalls(engine::Engine& engine) {
  auto* cctv = engine.FindObjectOfType<CCTVCameraSystem>();
  if (!cctv) return;
  for (CTVMonitor* monitor : engine.FindObjectsOfType<CTVMonitor>()) cctv->SwitchCameraForMonitor(*monitor, monitor->monitorIndex);
}

void LightEveryRoom(engine::Engine& engine) {
  for (AIRoom* room : engine.FindObjectsOfType<AIRoom>()) room->ToggleLights(true);
}

/// The flashlight in hand and on, as a loaded game restores it.
void TakeOutTheFlashlight(engine::Engine& engine) {
  auto* switcher = engine.FindObjectOfType<kit::ItemSwitcher>();
  if (!switcher) return;
  switcher->currentLightObject = content::kFlashlightHand;
  switcher->SelectItemAfterLoad(content::kFlashlightHand);
}

/// As a player clicks them: New game, then Easy.
void ChooseEasy(engine::Engine& engine) {
  if (engine::GameObject* newGame = engine.Find("NewGame")) newGame->GetComponent<engine::Button>()->Press();
  if (engine::GameObject* easy = engine.Find("Difficulty0")) easy->GetComponent<engine::Toggle>()->setIsOn(true);
}

void FrameTime(benchmark::State& state, const View& view) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const PinnedToCores pinned(static_cast<int>(state.range(2)));
  std::string error;
  auto session = app::DesktopSession::Open({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false}, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::RegisterScenes(engine);
  // A player who has seen the opening starts past it at the school's tutorial screen, and the chair lets go.
  engine.prefs().SetInt(Tutorial::kIntroPreference, 1);
  engine.scenes().LoadScene(view.scene);
  session->BeginFrame(engine);
  engine.Frame(0.0f);
  engine.Frame();  // everything starts: the player is tied to the chair
  if (auto* tutorial = engine.FindObjectOfType<Tutorial>()) {
    tutorial->StartGame();
    engine.RunSeconds(1.0f);
  }
  if (view.powerOn) {
    if (auto* power = engine.FindObjectOfType<Electricity>()) power->SwitcherUp();
  }
  if (view.flashlightOn) TakeOutTheFlashlight(engine);
  if (view.monitorsOnThreeHalls) ShowThreeHalls(engine);
  if (view.difficultyEasy) ChooseEasy(engine);
  using Clock = std::chrono::steady_clock;
  double gameMs = 0.0;  // of the timed frames: the engine's own frame, without drawing
  double gameCpuMs = 0.0;
  auto frame = [&] {
    const double cpuBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const auto start = Clock::now();
    session->BeginFrame(engine);
    engine.Frame();
    if (view.spot) Stand(engine, *view.spot);
    if (view.everyRoomLit) LightEveryRoom(engine);
    gameMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    gameCpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    session->Draw(engine);
  };
  // Warm up: shaders, textures and text are made on first use; the floor tiles switch the light sets.
  for (int i = 0; i < 30; ++i) {
    frame();
    session->Present();
  }
  std::vector<double> ms;
  gameMs = 0.0;
  gameCpuMs = 0.0;
  const double cpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    session->Present();
  }
  const double cpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const double mainMs = CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  std::sort(ms.begin(), ms.end());
  double sum = 0.0;
  for (double m : ms) sum += m;
  state.counters["avg_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
  state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(ms.size())))];
  state.counters["game_ms"] = ms.empty() ? 0.0 : gameMs / static_cast<double>(ms.size());
  state.counters["game_cpu_ms"] = ms.empty() ? 0.0 : gameCpuMs / static_cast<double>(ms.size());
  state.counters["cpu_ms"] = ms.empty() ? 0.0 : cpuMs / static_cast<double>(ms.size());
  state.counters["main_ms"] = ms.empty() ? 0.0 : mainMs / static_cast<double>(ms.size());
  cpu_set_t cores;
  sched_getaffinity(0, sizeof(cores), &cores);
  state.counters["cores"] = CPU_COUNT(&cores);
}

const bool kRegistered = [] {
  for (const View& view : kViews) {
    benchmark::RegisterBenchmark(view.name, FrameTime, view)
        ->ArgNames({"width", "height", "cores"})
        ->Args({1280, 720, 0})
        ->Args({640, 360, 0})
        ->Args({1280, 720, 4})
        ->Args({640, 360, 4})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(3.0);
  }
  return true;
}();

}  // namespace
