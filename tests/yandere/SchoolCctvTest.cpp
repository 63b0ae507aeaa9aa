// In the real school the staff room's monitors follow her: the player watching
// them from the chair's pad sees her hall come up on every screen, and she
// stares up into that hall's camera, which zooms onto her face before she
// comes running.
#include <gtest/gtest.h>

#include <algorithm>

#include "SchoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"
#include "level/Electricity.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/CustomTag.h"

using namespace engine;
using schooltest::School;

namespace {

/// On the middle hall of the ground floor, which camera 1 records.
const Vector3 kOnCameraOnesHall{30.0f, 0.0f, 14.0f};

// Sorted by monitorIndex so that monitors[0] is the same screen in every run; the checks on the
// dark start depend on which one comes first.
std::vector<CTVMonitor*> Monitors(const Engine& engine) {
  std::vector<CTVMonitor*> monitors = engine.FindObjectsOfType<CTVMonitor>();
  std::ranges::sort(monitors, {}, &CTVMonitor::monitorIndex);
  return monitors;
}

// Goes through the chain in order: power on, her hall's floor tag, the screens, her stare, the
// zoom, and the return to normal. Each stage is asserted before the next relies on it.
TEST_F(School, TheMonitorsFollowHerOntoCameraOneAndSheStaresIntoItBeforeRunningToThePlayer) {
  engine::Log::SetPrinting(false);
  auto* cctv = engine.FindObjectOfType<CCTVCameraSystem>();
  auto* power = engine.FindObjectOfType<Electricity>();
  auto* her = engine.FindObjectOfType<YandereController>();
  auto* player = engine.FindObjectOfType<PlayerController>();
  ASSERT_TRUE(cctv && power && her && player);
  const std::vector<CTVMonitor*> monitors = Monitors(engine);
  ASSERT_EQ(monitors.size(), 3u);
  ASSERT_EQ(cctv->cctvCams.size(), 6u);
  SkipOpening();

  // The dark start: the first monitor on camera 0, the others off.
  EXPECT_EQ(monitors[0]->camNam->text, cctv->cctvCams[0]->gameObject()->name());
  EXPECT_EQ(monitors[0]->currentMaterial->mainTexture(), cctv->channels[0]->name);
  for (size_t i = 1; i < monitors.size(); ++i) {
    EXPECT_FALSE(monitors[i]->hasPower);
    EXPECT_EQ(monitors[i]->currentMaterial->mainTexture(), "");
  }

  // The second and third monitors have no power until this, so they couldn't follow her onto
  // camera 1.
  power->SwitcherUp();
  const Footsteps* steps = player->GetComponent<Footsteps>();
  ASSERT_TRUE(steps && steps->lastFloorTag);
  ASSERT_EQ(steps->lastFloorTag->Tag, CustomTag::kStartTag) << "the player wakes on the Start pad";
  her->hasCountedDown = true;
  her->isActive = true;
  // A cooldown still running would hold off the stare that the second half waits for.
  her->mood->lookingAtCameraCoolDown = 0.0f;
  her->GetComponent<NavMeshAgent>()->Warp(kOnCameraOnesHall);
  her->SetState(AIState::Searching);

  // Both the index and the picture are compared, since a monitor could change its camera number
  // and still show the old texture.
  const auto allOnCameraOne = [&] {
    return std::ranges::all_of(monitors, [&](const CTVMonitor* each) {
      return each->currentCamera == 1 && each->currentMaterial->mainTexture() == cctv->cctvCams[1]->targetTexture->name;
    });
  };
  // Her floor tag still belongs to the place she was warped from; a moment of running lets it
  // change to the hall's, which names camera 1.
  engine.RunSeconds(0.2f);
  ASSERT_TRUE(her->lastFloorTag && her->lastFloorTag->cameraRecordTag == 1);
  float waited = 0.0f;
  while (!allOnCameraOne() && waited < 1.0f) {
    engine.Frame();
    waited += engine.time().deltaTime();
  }
  ASSERT_TRUE(allOnCameraOne()) << "the monitors did not follow her within 1 s";
  EXPECT_EQ(cctv->currentChannelsLive, 1);

  Camera& camera = *cctv->cctvCams[1];
  // The stare and the zoom both pass, so each is latched when seen instead of being read at the
  // end.
  bool stared = false, zoomed = false, zoomedOnHer = false, backToNormal = false;
  for (float t = 0.0f; t < 40.0f && !backToNormal; t += engine.time().deltaTime()) {
    engine.Frame();
    stared = stared || her->State() == AIState::LookAtCamera;
    // The aim is measured once, on the first frame of the zoom. A dot product above 0.97 means her
    // face is within about 14 degrees of the camera's centre line.
    if (camera.fieldOfView == 20.0f && !zoomed) {
      zoomed = true;
      const Vector3 face = her->settings.headPos ? her->settings.headPos->position() : her->transform()->position();
      zoomedOnHer = glm::dot(camera.transform()->forward(), Vec3::Normalized(face - camera.transform()->position())) > 0.97f;
    }
    // Needs the zoom first: she begins in Searching, which would otherwise count as back to normal
    // on the very first frame.
    backToNormal = zoomed && her->State() != AIState::LookAtCamera;
  }
  EXPECT_TRUE(stared) << "she never stared into camera 1";
  EXPECT_TRUE(zoomed) << "camera 1 never zoomed onto her";
  EXPECT_TRUE(zoomedOnHer) << "camera 1 zoomed elsewhere";
  ASSERT_TRUE(backToNormal);
  // One more frame lets the camera react to her having left the stare before its field of view is
  // read.
  engine.Frame();
  EXPECT_EQ(camera.fieldOfView, 60.0f);
  EXPECT_EQ(her->State(), AIState::Investigating) << "she runs to the player";
}

}  // namespace
