// Pictures of the staff room's monitors in the real school, drawn in a window
// under a private Xvfb with Kurune still: the three halls' cameras on the
// three screens, a screen that steps on to another camera, and a camera zoomed
// onto her face. Pictures go to the test's temporary folder; set
// KURUNE_SCREENSHOT_DIR to keep them (docs/screenshots/cctv-*.png came from there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../content/AimAt.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"
#include "level/Electricity.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "yandere/ai/YandereController.h"
#include "../../content/SchoolOpening.h"

namespace {

using engine::Vector3;

/// Spread of the brightness over a region: a flat colour has none.
double BrightnessSpread(const app::Picture& p, apptest::Region r) {
  const double mean = apptest::MeanBrightness(p, r);
  double sum = 0.0;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const uint8_t* px = &p.pixels[static_cast<std::size_t>((y * p.width + x) * 4)];
      const double d = (px[0] + px[1] + px[2]) / 3.0 - mean;
      sum += d * d;
    }
  }
  return std::sqrt(sum / (r.width * r.height));
}

class CctvPictures : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    player_ = engine_->Find("FPSPLAYER");
    her_ = engine_->FindObjectOfType<YandereController>();
    cctv_ = engine_->FindObjectOfType<CCTVCameraSystem>();
    ASSERT_TRUE(player_ && her_ && cctv_);
    schooltest::SkipOpening(*engine_);
    her_->isActive = false;
    monitors_ = engine_->FindObjectsOfType<CTVMonitor>();
    std::ranges::sort(monitors_, {}, &CTVMonitor::monitorIndex);
    ASSERT_EQ(monitors_.size(), 3u);
    Step(10);
    engine_->FindObjectOfType<Electricity>()->SwitcherUp();
    // Her at the spot below camera 1, looking up into it.
    const Vector3 spot = cctv_->camLookAtPosition[1]->position();
    her_->GetComponent<engine::NavMeshAgent>()->Warp(spot);
    her_->transform()->LookAt({Camera(1).transform()->position().x, spot.y, spot.z});
    Step(80);  // the monitors have followed her onto camera 1
    // The three screens on the first three halls.
    for (int i = 0; i < 3; ++i) cctv_->SwitchCameraForMonitor(*monitors_[static_cast<size_t>(i)], i);
    const Vector3 middle = monitors_[1]->transform()->position();
    ASSERT_TRUE(contenttest::AimAt(*engine_, *player_, {middle.x, 0.0f, middle.z - 3.6f}, middle));
    Step(5);
  }

  engine::Camera& Camera(int index) const { return *cctv_->cctvCams[static_cast<size_t>(index)]; }
  /// Where a monitor's screen lies in the window (top-left origin), shrunk a little inside its edges.
  apptest::Region ScreenRegion(int monitor) const {
    const engine::Bounds box = monitors_[static_cast<size_t>(monitor)]->GetComponent<engine::MeshRenderer>()->bounds();
    const engine::Camera& eye = *engine::Camera::main(*engine_);
    const Vector3 low = eye.WorldToScreenPoint({box.min.x, box.min.y, box.min.z});
    const Vector3 high = eye.WorldToScreenPoint({box.max.x, box.max.y, box.min.z});
    const int x0 = static_cast<int>(std::min(low.x, high.x)), x1 = static_cast<int>(std::max(low.x, high.x));
    const int y0 = kHeight - static_cast<int>(std::max(low.y, high.y)), y1 = kHeight - static_cast<int>(std::min(low.y, high.y));
    const int inset = (x1 - x0) / 10;
    return {x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset};
  }
  void Keep(const app::Picture& picture, const std::string& name) { apptest::KeepPicture(folder_.path(), picture, name); }

  enginetest::TempFolder folder_;
  engine::GameObject* player_ = nullptr;
  YandereController* her_ = nullptr;
  CCTVCameraSystem* cctv_ = nullptr;
  std::vector<CTVMonitor*> monitors_;
};

TEST_F(CctvPictures, TheMonitorsShowTheHallsAndFollowAZoomAndAStep) {
  const app::Picture halls = Draw();
  for (int i = 0; i < 3; ++i) {
    const apptest::Region screen = ScreenRegion(i);
    ASSERT_GT(screen.width, 40) << "monitor " << i << " is not in view";
    EXPECT_GT(BrightnessSpread(halls, screen), 6.0) << "monitor " << i << " shows a flat colour";
  }

  engine::Camera& camera = Camera(1);
  her_->SetState(AIState::LookAtCamera);  // the camera stays turned while she stares
  camera.transform()->LookAt(her_->settings.headPos->position());
  camera.fieldOfView = 20.0f;
  Step(2);
  const app::Picture zoomed = Draw();
  Keep(zoomed, "cctv-staffroom.png");
  const apptest::Region second = ScreenRegion(1);
  EXPECT_GT(apptest::DifferingPixels(halls, zoomed, second), second.width * second.height / 5) << "the zoom did not show";

  monitors_[0]->UseObject();  // camera 0 to camera 1: the first screen shows her face too
  Step(2);
  const app::Picture stepped = Draw();
  const apptest::Region first = ScreenRegion(0);
  EXPECT_GT(apptest::DifferingPixels(zoomed, stepped, first), first.width * first.height / 5) << "the stepped screen did not change";
}

TEST_F(CctvPictures, AnUnlockedDoorsTitleShowsBesideItsUsePrompt) {
  const DynamicNode* node = nullptr;
  for (const DynamicNode* each : engine_->FindObjectsOfType<DynamicNode>()) {
    if (each->door && each->door->name().find("Registry") != std::string::npos &&
        (!node || each->transform()->position().z < node->transform()->position().z))
      node = each;
  }
  ASSERT_NE(node, nullptr);
  node->door->UnlockDoor();
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_, {52.0f, 0.0f, 10.0f}, node->transform()->position()));
  Step(3);
  auto* hud = engine_->FindObjectOfType<VELK_GameManager>();
  ASSERT_TRUE(hud->InteractInfoUI->activeInHierarchy());
  const app::Picture titled = Draw();
  Keep(titled, "door-title.png");
  hud->InteractInfoUI->SetActive(false);
  const app::Picture bare = Draw();
  EXPECT_GT(apptest::DifferingPixels(titled, bare, {kWidth / 4, 0, kWidth / 2, kHeight}), 150) << "no title shows";
}

}  // namespace
