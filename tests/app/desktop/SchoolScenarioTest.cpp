// The real school in a window under a private Xvfb, the player driven by held
// keys through the desktop's own bindings: from the chair to the staff room's
// closed door, out into the east hall and into the infirmary through its door.
// The pictures on the way must show the school at night (lit rooms, a dark
// hall with a lit doorway). The school does not carry the interaction ray and
// the HUD's key prompts yet, so the walk opens its doors as the game's door
// does when it is used; the prompt test (E at a closed door while "use" shows)
// runs once the level has them and says why it skips until then.
// Pictures go to the test's temporary folder; set KURUNE_SCREENSHOT_DIR to
// keep them (docs/screenshots/school-*.png came from there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "app/desktop/ControlBindings.h"
#include "app/desktop/DesktopSession.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "level/Electricity.h"
#include "player/camera/MouseLook.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

using apptest::DifferingPixels;
using apptest::Region;

/// The player's hands as the desktop maps them: held keys become the
/// joystick and the touch buttons, through the same bindings as SDL's keys.
class Hands : public engine::InputSource {
 public:
  std::set<KeyCode> held;
  void Feed(engine::Input& input, int, double) override {
    for (KeyCode key : {KeyCode::W, KeyCode::E}) input.SetKey(key, held.contains(key));
    input.SetJoystick(app::KeyboardJoystick(held, false));
    const std::set<std::string> buttons = app::HeldTouchButtons(held, false);
    for (const char* button : app::TouchButton::All) input.SetButton(button, buttons.contains(button));
  }
};

/// Shades of a picture, a little coarsened, from every seventh pixel.
std::size_t Shades(const app::Picture& p) {
  std::set<uint32_t> shades;
  for (std::size_t i = 0; i < p.pixels.size(); i += 4 * 7) {
    shades.insert(static_cast<uint32_t>(p.pixels[i] >> 2 << 12 | p.pixels[i + 1] >> 2 << 6 | p.pixels[i + 2] >> 2));
  }
  return shades.size();
}

double MeanBrightness(const app::Picture& p) { return apptest::MeanBrightness(p, apptest::Whole(p)); }

/// Pixels more than `levels` away from the picture's mean brightness: lit
/// surfaces, edges and texture, where a blank or flat picture has none.
int Structured(const app::Picture& p, double levels) {
  const double mean = MeanBrightness(p);
  int count = 0;
  for (std::size_t i = 0; i < p.pixels.size(); i += 4) {
    if (std::abs((p.pixels[i] + p.pixels[i + 1] + p.pixels[i + 2]) / 3.0 - mean) > levels) ++count;
  }
  return count;
}

/// Where the key prompts and the hint line sit: the lower half, away from the edges.
Region PromptArea(const app::Picture& p) { return {p.width / 8, p.height / 2, p.width * 3 / 4, p.height / 2}; }

class SchoolScenario : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    engine_->SetInputSource(&hands_);
    player_ = engine_->Find("FPSPLAYER");
    ASSERT_NE(player_, nullptr) << "the school has no player";
    schooltest::SkipOpening(*engine_);
    Step(30);  // the player settles on the floor
    UnlockDoorsAndRaisePower();
  }

  /// The walk is about the rooms, not the escape: every door opens and the rooms are lit.
  void UnlockDoorsAndRaisePower() {
    for (DynamicObject* door : engine_->FindObjectsOfType<DynamicObject>()) door->UnlockDoor();
    if (auto* power = engine_->FindObjectOfType<Electricity>()) power->SwitcherUp();
    Step(2);
  }

  void Keep(const app::Picture& picture, const std::string& name) { apptest::KeepPicture(folder_.path(), picture, name); }

  Vector3 Feet() const { return player_->transform()->position(); }
  /// Turns the player to look along the compass angle (0 is +z, 90 is +x), degrees.
  void Face(float yaw) {
    player_->transform()->setRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
    if (auto* look = player_->GetComponentInChildren<MouseLook>()) {
      look->playerOriginalRotation = player_->transform()->rotation();
      look->SetRotation({0.0f, 0.0f});
    }
  }
  /// Walks (W held, turned towards the spot) until the feet are within reach of it.
  bool WalkTo(float x, float z, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      const Vector3 at = Feet();
      const float dx = x - at.x, dz = z - at.z;
      if (std::hypot(dx, dz) < 0.25f) {
        hands_.held.erase(KeyCode::W);
        Step(10);
        return true;
      }
      Face(glm::degrees(std::atan2(dx, dz)));
      hands_.held.insert(KeyCode::W);
      Step(1);
    }
    hands_.held.erase(KeyCode::W);
    return false;
  }
  void ExpectALitView(const app::Picture& p, const std::string& where) {
    EXPECT_GT(MeanBrightness(p), 15.0) << where << " is not lit";
    EXPECT_LT(MeanBrightness(p), 120.0) << where << " is not night-dark";
    EXPECT_GT(Shades(p), 30u) << where << " is flat";
    EXPECT_GT(Structured(p, 10.0), kWidth * kHeight / 5) << where << " shows no surfaces";
  }
  /// The halls have only a few dim lamps of their own: dark, with a lit room through its door.
  void ExpectADarkHall(const app::Picture& p) {
    EXPECT_GT(MeanBrightness(p), 3.0) << "the hall is black";
    EXPECT_GT(Shades(p), 30u) << "the hall is flat";
    EXPECT_GT(Structured(p, 20.0), kWidth * kHeight / 50) << "no lit doorway shows from the hall";
  }

  /// The main door of a room of the layout.
  DynamicObject* DoorOf(const std::string& room) const {
    engine::GameObject* door = engine_->Find("door " + room + " 0");
    return door ? door->GetComponent<DynamicObject>() : nullptr;
  }
  /// Taps E: held for a few frames, as a hand would.
  void TapUse() {
    hands_.held.insert(KeyCode::E);
    Step(3);
    hands_.held.erase(KeyCode::E);
    Step(60);  // the door swings
  }

  enginetest::TempFolder folder_;
  Hands hands_;
  engine::GameObject* player_ = nullptr;
};

TEST_F(SchoolScenario, ThePlayerLeavesTheStaffRoomWalksTheHallAndEntersTheInfirmary) {
  ASSERT_TRUE(WalkTo(52.0f, 9.5f)) << "the player did not reach the staff room door";
  Face(0.0f);
  Step(2);
  const app::Picture staffRoom = Draw();
  Keep(staffRoom, "school-staffroom-door.png");
  ExpectALitView(staffRoom, "the staff room");

  // The door swings into the room: the player waits clear of the leaf.
  ASSERT_NE(DoorOf("Registry"), nullptr);
  DoorOf("Registry")->UseObject(false);
  Step(60);
  ASSERT_TRUE(WalkTo(52.0f, 14.0f)) << "the open staff room door did not let the player out";
  ASSERT_TRUE(WalkTo(45.0f, 13.6f)) << "the player did not get along the hall";
  Face(180.0f);
  ASSERT_NE(DoorOf("Infirmary"), nullptr);
  DoorOf("Infirmary")->UseObject(false);
  Step(60);

  // Back along the hall: its lamps are the rooms', seen through the open door.
  ASSERT_TRUE(WalkTo(55.0f, 15.2f));
  Face(-150.0f);
  Step(2);
  const app::Picture hall = Draw();
  Keep(hall, "school-hall.png");
  ExpectADarkHall(hall);

  ASSERT_TRUE(WalkTo(44.0f, 13.6f));
  ASSERT_TRUE(WalkTo(44.0f, 8.0f)) << "the open infirmary door did not let the player in";
  Face(180.0f);
  Step(2);
  const app::Picture infirmary = Draw();
  Keep(infirmary, "school-infirmary.png");
  ExpectALitView(infirmary, "the infirmary");
  EXPECT_GT(DifferingPixels(staffRoom, infirmary, {0, 0, kWidth, kHeight}), kWidth * kHeight / 10) << "two rooms drew the same picture";
}

TEST_F(SchoolScenario, AtAClosedDoorTheUsePromptShowsInTheHudAndEOpensTheDoor) {
  auto* hud = engine_->FindObjectOfType<VELK_GameManager>();
  if (!hud || !engine_->FindObjectOfType<InteractManager>() || !hud->InteractUI) {
    GTEST_SKIP() << "the school carries no interaction ray and HUD prompts yet (no InteractManager and game manager "
                    "with its InteractUI in the level): the use prompt cannot show";
  }
  DynamicObject* door = DoorOf("Registry");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(WalkTo(52.0f, 10.4f));
  Face(0.0f);
  Step(5);
  ASSERT_TRUE(hud->InteractUI->activeInHierarchy()) << "aiming at the closed staff room door shows no use prompt";
  const app::Picture prompted = Draw();
  Keep(prompted, "school-room-hint.png");
  hud->InteractUI->SetActive(false);
  const app::Picture plain = Draw();
  hud->InteractUI->SetActive(true);
  EXPECT_GT(DifferingPixels(prompted, plain, PromptArea(prompted)), kWidth * kHeight / 2000) << "the prompt drew nothing";
  EXPECT_EQ(DifferingPixels(prompted, plain, {0, 0, kWidth, kHeight / 4}), 0) << "hiding the prompt changed the world";

  ASSERT_TRUE(WalkTo(52.0f, 9.4f));  // clear of the leaf's swing
  Face(0.0f);
  TapUse();
  EXPECT_TRUE(door->isOpened) << "E at the door did not open it";
}

}  // namespace
