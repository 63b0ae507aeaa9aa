/*
 * Drives hall cameras, the render textures they draw into and the monitors that show them, and
 * checks that pictures, labels and lamps agree. A channel is a texture that one camera at a time
 * draws into, while several monitors may show it. The fixture wires three of each under one
 * CCTVCameraSystem, together with the power and a figure for the cameras to follow. A test calls
 * Start for the first frame, then switches the power, uses a monitor or moves her to another tile.
 * ExpectEveryScreenTrue then compares what the monitors claim with what the cameras do.
 */
#include <set>

#include "MechanismRig.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"
#include "yandere/markup/CustomTag.h"

using namespace leveltest;

namespace {

constexpr int kCameras = 3;
constexpr int kMonitors = 3;

/// The power with three hall cameras, their lamps and spots, and three monitors; only the first has power.
class Cctv : public Mechanisms {
 protected:
  // Wires the objects but runs no frame, so that the lists are full before Start() lets the
  // components run.
  void SetUp() override {
    Mechanisms::SetUp();
    BuildLevelWithoutFrame();
    engine::Engine::BuildScope scope(*game);
    power = m->gameObject()->AddComponent<Electricity>();
    her = game->CreateGameObject("Kurune")->AddComponent<StandInYandere>();
    her->state = 1;
    system = game->CreateGameObject("CCTV")->AddComponent<CCTVCameraSystem>();
    system->active = std::make_shared<engine::Material>("Recording");
    system->disable = std::make_shared<engine::Material>("Idle");
    auto& world = game->System<engine::RenderWorld>();
    for (int i = 0; i < kCameras; ++i) {
      engine::GameObject* object = game->CreateGameObject("Hall " + std::string(1, static_cast<char>('A' + i)));
      // The cameras rest at different angles, yaw 0, 90 and 180 with a pitch of 20, so a return to
      // rest cannot be mistaken for a reset to no rotation.
      object->transform()->setLocalEulerAngles({20.0f, 90.0f * static_cast<float>(i), 0.0f});
      system->cctvCams.emplace_back(object->AddComponent<engine::Camera>());
      system->camLights.emplace_back(game->CreateGameObject("Lamp", object->transform())->AddComponent<engine::MeshRenderer>());
      system->camLookAtPosition.emplace_back(game->CreateGameObject("Spot", object->transform())->transform());
      tiles.push_back(game->CreateGameObject("Tile")->AddComponent<CustomTag>());
      // Tile i records into camera i. Moving her to a tile is how the tests choose which camera
      // the monitors should follow.
      tiles.back()->cameraRecordTag = i;
    }
    for (int i = 0; i < kMonitors; ++i) {
      // One channel for each monitor. The names matter, since the tests compare a screen's texture
      // with a camera's target by name.
      system->channels.push_back(world.CreateRenderTexture("Channel " + std::to_string(i), 256, 256));
      engine::GameObject* object = game->CreateGameObject("Monitor " + std::to_string(i));
      auto* monitor = object->AddComponent<CTVMonitor>();
      monitor->monitorIndex = i;
      monitor->hasPower = i == 0;
      // Each monitor has its own material, because going dark changes the colour and texture of
      // the material itself.
      monitor->currentMaterial = std::make_shared<engine::Material>("Screen " + std::to_string(i));
      monitor->camNam = game->CreateGameObject("Name", object->transform())->AddComponent<engine::TextMesh>();
      monitor->noPower = game->CreateGameObject("NoSignal", object->transform());
      monitor->source = object->AddComponent<engine::AudioSource>();
      monitor->clickSound = engine::AudioClip::Silent("monitor_click", 0.1f);
      screens.push_back(monitor);
    }
  }

  void Start() { game->Frame(); }
  engine::Camera& Cam(int i) const { return *system->cctvCams[static_cast<size_t>(i)]; }
  CTVMonitor& Screen(int i) const { return *screens[static_cast<size_t>(i)]; }
  // Gives an empty name when the monitor shows no picture, which is how the tests recognise a dark
  // screen.
  std::string Texture(int monitor) const { return Screen(monitor).currentMaterial->mainTexture(); }
  bool Runs(int camera) const { return Cam(camera).enabled(); }
  // Compares the material pointer with the system's recording material, so a copy with the same
  // name would count as unlit.
  bool LampLit(int camera) const { return system->camLights[static_cast<size_t>(camera)]->sharedMaterial() == system->active; }
  void Step(int monitor) { Screen(monitor).UseObject(); }

  /// What every label and picture must hold after any operation.
  void ExpectEveryScreenTrue() const {
    // Collects the textures in use. Inserting one a second time reports false, which means two
    // cameras would draw over each other in the same channel.
    std::set<const engine::RenderTexture*> drawn;
    for (int c = 0; c < kCameras; ++c) {
      const engine::RenderTexture* target = Cam(c).targetTexture.get();
      // A camera without a channel is skipped here, so tests that care whether it runs or has its
      // lamp lit check that themselves.
      if (!target) continue;
      EXPECT_TRUE(drawn.insert(target).second) << target->name << " has two cameras";
      EXPECT_EQ(Runs(c), system->activeCams[static_cast<size_t>(c)]) << "camera " << c;
      EXPECT_EQ(LampLit(c), Runs(c)) << "camera " << c;
    }
    for (int i = 0; i < kMonitors; ++i) {
      const CTVMonitor& monitor = Screen(i);
      if (!monitor.hasPower) continue;
      const engine::Camera& shown = Cam(monitor.currentCamera);
      EXPECT_EQ(monitor.camNam->text, shown.gameObject()->name()) << "monitor " << i;
      // The label must be right even for a camera without power, but the picture is compared just
      // for powered ones, since the others leave the screen black.
      if (system->activeCams[static_cast<size_t>(monitor.currentCamera)]) {
        // Stops this helper before the null texture is read on the next line. The calling test
        // still goes on after the failure.
        ASSERT_TRUE(shown.targetTexture) << "monitor " << i;
        EXPECT_EQ(Texture(i), shown.targetTexture->name) << "monitor " << i;
      }
    }
  }

  CCTVCameraSystem* system = nullptr;
  std::vector<CTVMonitor*> screens;
  std::vector<CustomTag*> tiles;
};

TEST_F(Cctv, AtTheStartTheFirstMonitorShowsCameraZeroAndTheOthersAreDark) {
  Start();
  // -1 means the follow has not put the monitors on any camera yet.
  EXPECT_EQ(system->currentChannelsLive, -1);
  EXPECT_EQ(system->activeCams, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Screen(0).camNam->text, "Hall A");
  EXPECT_EQ(Screen(0).camNam->color, engine::Color::green());
  EXPECT_EQ(Texture(0), "Channel 0");
  EXPECT_EQ(Screen(0).currentMaterial->color(), engine::Color::white());
  EXPECT_FALSE(Screen(0).noPower->activeSelf());
  EXPECT_TRUE(Runs(0));
  EXPECT_FALSE(Runs(1));
  EXPECT_FALSE(LampLit(1));
  for (int i = 1; i < kMonitors; ++i) {
    EXPECT_EQ(Screen(i).currentMaterial->color(), engine::Color::black());
    EXPECT_EQ(Texture(i), "");
    // A monitor without power hides the no-signal sign too. The sign belongs to a powered monitor
    // that is tuned to a dead camera.
    EXPECT_FALSE(Screen(i).noPower->activeSelf());
    EXPECT_FALSE(Screen(i).camNam->gameObject()->activeSelf());
  }
  ExpectEveryScreenTrue();
}

TEST_F(Cctv, SteppingAPoweredMonitorClicksAndWrapsPastTheLastCamera) {
  Start();
  power->SwitcherUp();
  // The steps start from camera 0, so the third one passes the last index, 2, and comes round to
  // 0.
  const std::vector<std::pair<int, std::string>> steps = {{1, "Hall B"}, {2, "Hall C"}, {0, "Hall A"}, {1, "Hall B"}};
  for (const auto& [camera, label] : steps) {
    Step(0);
    EXPECT_EQ(Screen(0).currentCamera, camera);
    EXPECT_EQ(Screen(0).camNam->text, label);
    EXPECT_EQ(Screen(0).camNam->color, engine::Color::green());
    ExpectEveryScreenTrue();
  }
  game->Frame();
  EXPECT_EQ(TimesPlayed("monitor_click"), 4);
}

TEST_F(Cctv, AMonitorWithoutPowerIgnoresTheUse) {
  Start();
  Step(1);
  game->Frame();
  EXPECT_EQ(Screen(1).currentCamera, 0);
  EXPECT_EQ(TimesPlayed("monitor_click"), 0);
  EXPECT_EQ(Texture(1), "");
}

TEST_F(Cctv, AnUnpoweredCameraShowsRedBlackAndNoSignalAndDoesNotRun) {
  Start();
  Step(0);  // in the power cut only camera 0 has power
  EXPECT_EQ(Screen(0).camNam->text, "Hall B");
  EXPECT_EQ(Screen(0).camNam->color, engine::Color::red());
  EXPECT_EQ(Screen(0).currentMaterial->color(), engine::Color::black());
  EXPECT_EQ(Texture(0), "");
  EXPECT_TRUE(Screen(0).noPower->activeSelf());
  EXPECT_FALSE(Runs(1));
  EXPECT_FALSE(LampLit(1));
  // Camera 0 still has power, so the shared check below holds only if it has given up its channel
  // as well as stopped.
  EXPECT_FALSE(Runs(0)) << "no monitor shows camera 0 any more";
  ExpectEveryScreenTrue();
  // The index form refuses a camera without power.
  system->SwitchCameraForMonitor(Screen(0), 2);
  // Stepping may land on a dead camera, as it did above, but a switch by index to camera 2 leaves
  // the monitor on camera 1.
  EXPECT_EQ(Screen(0).currentCamera, 1);
}

TEST_F(Cctv, ASharedChannelThatMovesOnLeavesEveryLabelTrue) {
  Start();
  power->SwitcherUp();
  // All three start on camera 0: the first owns it, the others share its channel.
  EXPECT_EQ(Texture(1), "Channel 0");
  EXPECT_EQ(Texture(2), "Channel 0");
  struct Move {
    int monitor;
    std::vector<int> cameras;  // what each monitor shows afterwards
  };
  // Each row continues from the state the row before it left, so the rows cannot be reordered or
  // removed singly. The expected cameras are listed by monitor, 0 to 2.
  const std::vector<Move> moves = {
      {1, {0, 1, 0}},  // takes its own channel for camera 1
      {2, {0, 1, 1}},  // shares monitor 1's channel
      {1, {0, 2, 1}},  // its channel moves to camera 2; monitor 2 takes its own back for camera 1
      {0, {1, 2, 1}},  // shares monitor 2's channel; its own stays with camera 0, which keeps running
      {2, {1, 2, 2}},  // shares monitor 1's channel; camera 1 keeps monitor 2's channel for monitor 0
  };
  for (const Move& move : moves) {
    Step(move.monitor);
    for (int i = 0; i < kMonitors; ++i) EXPECT_EQ(Screen(i).currentCamera, move.cameras[static_cast<size_t>(i)]) << i;
    ExpectEveryScreenTrue();
  }
  // The monitors now stand on 1, 2 and 2. Nobody shows camera 0, yet it keeps the first monitor's
  // channel and goes on running.
  EXPECT_TRUE(Runs(0)) << "the channel a sharer left keeps its camera running";
}

TEST_F(Cctv, LosingThePowerLeavesTheFirstMonitorOnCameraZeroAndBringsEveryMonitorBack) {
  Start();
  power->SwitcherUp();
  // Before the cut the monitors are spread out: the first on camera 1, the second two steps on at
  // camera 2, the third still on camera 0.
  Step(0);
  Step(1);
  Step(1);
  power->SwitcherDown();
  EXPECT_EQ(system->activeCams, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Screen(0).currentCamera, 0);
  EXPECT_EQ(Screen(0).camNam->color, engine::Color::green());
  // The name is read from camera 0 and not fixed as Channel 0, because after sharing the camera
  // may hold another monitor's channel.
  EXPECT_EQ(Texture(0), Cam(0).targetTexture->name);
  for (int i = 1; i < kMonitors; ++i) {
    EXPECT_FALSE(Screen(i).hasPower);
    EXPECT_EQ(Texture(i), "");
    EXPECT_FALSE(Screen(i).noPower->activeSelf());
  }
  EXPECT_FALSE(Runs(1));
  EXPECT_FALSE(Runs(2));
  ExpectEveryScreenTrue();

  power->SwitcherUp();
  // The second monitor kept its choice of camera 2 through the cut and shows it again without
  // being used.
  EXPECT_EQ(Screen(1).currentCamera, 2);
  EXPECT_EQ(Screen(1).camNam->text, "Hall C");
  EXPECT_TRUE(Screen(1).camNam->gameObject()->activeSelf());
  EXPECT_TRUE(Runs(2));
  ExpectEveryScreenTrue();
}

TEST_F(Cctv, TheMonitorsFollowHerEverySecondOntoPoweredCamerasOnly) {
  Start();
  power->SwitcherUp();
  struct Beat {
    const char* what;
    int tile;
    bool powered;
    int live;  // currentChannelsLive after the beat
    int shown;  // the camera every monitor shows, -1 when they keep what they had
  };
  const std::vector<Beat> beats = {
      {"on camera 1's hall", 1, true, 1, 1},
      {"still there: no repeat after the player stepped away", 1, true, 1, -1},
      {"into a power cut on camera 2's hall", 2, false, -1, -1},
      {"the power back", 2, true, 2, 2},
  };
  for (const Beat& beat : beats) {
    SCOPED_TRACE(beat.what);
    if (beat.powered && power->IsPowerOff()) power->SwitcherUp();
    if (!beat.powered && !power->IsPowerOff()) power->SwitcherDown();
    her->tile = tiles[static_cast<size_t>(beat.tile)];
    // Moves the first monitor away when nothing should follow her. Otherwise a repeated switch to
    // the same camera would look the same as no switch.
    if (beat.shown < 0) Step(0);
    std::vector<int> before;
    // Taken after the step above, so the follow is measured against the player's latest choice.
    for (const CTVMonitor* each : screens) before.push_back(each->currentCamera);
    // Slightly more than the one-second interval of the follow, so each row gets at least one
    // chance to act.
    game->RunSeconds(1.05f);
    EXPECT_EQ(system->currentChannelsLive, beat.live);
    for (int i = 0; i < kMonitors; ++i) {
      if (!Screen(i).hasPower) continue;
      EXPECT_EQ(Screen(i).currentCamera, beat.shown < 0 ? before[static_cast<size_t>(i)] : beat.shown) << i;
    }
    ExpectEveryScreenTrue();
  }
}

TEST_F(Cctv, ATileRecordingIntoAMissingCameraIsLoggedOnceAndSkipped) {
  Start();
  power->SwitcherUp();
  // The fixture has cameras 0 to 2, so 7 points at none of them.
  tiles[0]->cameraRecordTag = 7;
  her->tile = tiles[0];
  // Long enough for about three rounds of the follow, while the log must still hold a single
  // message.
  game->RunSeconds(3.1f);
  EXPECT_EQ(system->currentChannelsLive, -1);
  EXPECT_EQ(log.Count("records into camera 7"), 1);
}

TEST_F(Cctv, ACameraHerStareTurnedGoesBackToRestOnceItEnds) {
  Start();
  engine::Camera& camera = Cam(1);
  const engine::Quaternion rest = camera.transform()->localRotation;
  EXPECT_EQ(system->ChannelCamera(1), &camera);
  EXPECT_EQ(system->CamLookAtPosition(1), system->camLookAtPosition[1].get());
  // kCameras is one past the last index and must give null.
  EXPECT_EQ(system->ChannelCamera(kCameras), nullptr);
  game->RunSeconds(1.1f);  // the follow has found her
  her->state = AIStateNumber::LookAtCamera;
  camera.transform()->LookAt({0.0f, 0.0f, 10.0f});
  camera.fieldOfView = 20.0f;
  // While she stares at the camera, a frame must leave both the turned head and the narrowed view
  // alone.
  game->Frame();
  EXPECT_EQ(camera.fieldOfView, 20.0f);
  EXPECT_NE(engine::Quaternion(camera.transform()->localRotation), rest);
  // Once she leaves that state, one frame restores the view to 60 and the rotation to this
  // camera's own rest.
  her->state = AIStateNumber::Attacking;
  game->Frame();
  EXPECT_EQ(camera.fieldOfView, 60.0f);
  EXPECT_EQ(engine::Quaternion(camera.transform()->localRotation), rest);
}

}  // namespace
