// Pictures of the escape's mechanisms in the real school, drawn in a window
// under a private Xvfb with Kurune asleep: a dark classroom whose switch asks
// for the power, the solved electric puzzle lit beside the lever, the keypad
// granting the code, and a board showing its digit. Pictures go to the test's
// temporary folder; set KURUNE_SCREENSHOT_DIR to keep them
// (docs/screenshots/escape-*.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../content/AimAt.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/render/MeshRenderer.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Keypad.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "level/LightSwitch.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "../../content/SchoolOpening.h"

namespace {

using apptest::DifferingPixels;
using engine::Vector3;

/// Pixels of `r` whose colour is close to `colour` (each channel within `tolerance`).
int PixelsNear(const app::Picture& p, apptest::Region r, int red, int green, int blue, int tolerance) {
  // Both loops stop before the region's far edges, so an empty region gives 0. Nothing is clipped
  // here: the region must lie wholly inside the picture.
  int count = 0;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      // Pixels are stored row by row, four bytes each, and the fourth byte is never compared. In a
      // picture 960 wide, x = 10, y = 2 starts at byte (2 * 960 + 10) * 4 = 7720.
      const uint8_t* px = &p.pixels[static_cast<std::size_t>((y * p.width + x) * 4)];
      if (std::abs(px[0] - red) <= tolerance && std::abs(px[1] - green) <= tolerance && std::abs(px[2] - blue) <= tolerance) ++count;
    }
  }
  return count;
}

// Fixture that opens the school, holds Kurune inactive and keeps the player and the electricity
// for the tests. Each test then sets its mechanism going, places the player with Look, draws,
// keeps the picture and counts pixels in it.
class EscapePictures : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    // Without a window there is no engine, and the members below stay null.
    if (!engine_) return;
    player_ = engine_->Find("FPSPLAYER");
    ASSERT_NE(player_, nullptr);
    schooltest::SkipOpening(*engine_);
    engine_->FindObjectOfType<YandereController>()->isActive = false;
    power_ = engine_->FindObjectOfType<Electricity>();
    ASSERT_NE(power_, nullptr);
    Step(10);
  }

  // Puts the player's feet at one point with the view on another, then runs three frames. A failed
  // aim ends only this helper, not the test that called it.
  void Look(Vector3 feet, Vector3 target) {
    ASSERT_TRUE(contenttest::AimAt(*engine_, *player_, feet, target));
    Step(3);
  }
  void Keep(const app::Picture& picture, const std::string& name) { apptest::KeepPicture(folder_.path(), picture, name); }
  // Gives the first room with that exact name, or null when none has it.
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : engine_->FindObjectsOfType<AIRoom>())
      if (room->roomName == name) return room;
    return nullptr;
  }
  void SolvePuzzle() {
    ElectricPuzzle& puzzle = *power_->electricPuzzle;
    for (int i = 0; i < ElectricPuzzle::kSwitchCount; ++i) {
      // puzzlePair holds switch indexes in the order of use: if its first entry is 2, switches[2]
      // is used first. The frames between uses let each one play out before the next.
      puzzle.switches[static_cast<size_t>(puzzle.puzzlePair[static_cast<size_t>(i)])]->UseObject();
      Step(20);
    }
    Step(30);
  }

  enginetest::TempFolder folder_;
  engine::GameObject* player_ = nullptr;
  Electricity* power_ = nullptr;
};

TEST_F(EscapePictures, ADarkClassroomsSwitchAsksForThePower) {
  AIRoom* room = Room("A1");
  ASSERT_NE(room, nullptr);
  const Vector3 at = room->lightSwitch->transform()->position();
  const Vector3 inward = room->door.front()->transform()->forward();
  // The view point is 1.2 units from the switch along the front door's forward, at the room's own
  // height: a switch at x = 10 with inward.x = -1 puts the feet at x = 8.8.
  Look({at.x + inward.x * 1.2f, room->transform()->position().y, at.z + inward.z * 1.2f}, at);
  // Taken before the switch is used, from the same spot, so that the hint line can be found as the
  // difference between the two pictures.
  const app::Picture before = Draw();
  room->lightSwitch->GetComponent<LightSwitch>()->UseObject();
  Step(20);
  const app::Picture picture = Draw();
  Keep(picture, "escape-dark-classroom.png");
  EXPECT_EQ(engine_->FindObjectOfType<VELK_GameManager>()->HintText->text, "你需要恢复储藏室的电源。");
  EXPECT_LT(apptest::MeanBrightness(picture, apptest::Whole(picture)), 30.0) << "the classroom is not dark";
  // The compared area is x 120 to 839 and y 270 to 404, the band just below the middle of the
  // picture.
  EXPECT_GT(DifferingPixels(before, picture, {kWidth / 8, kHeight / 2, kWidth * 3 / 4, kHeight / 4}), 400) << "no hint line shows";
}

TEST_F(EscapePictures, TheSolvedPuzzleGlowsBesideTheLeverWithThePowerOn) {
  SolvePuzzle();
  power_->SwitcherUp();
  ElectricPuzzle& puzzle = *power_->electricPuzzle;
  ASSERT_TRUE(puzzle.puzzleSolved);
  const Vector3 panel = puzzle.transform()->position();
  // The aim is one unit to the panel's -z side. Measured from the feet, the aim lies about 81
  // degrees from +z and the panel about 47, so the panel stands some 34 degrees off the centre of
  // the view.
  Look({panel.x - 1.3f, 0.0f, panel.z - 1.2f}, panel + Vector3(0, 0, -1.0f));
  const app::Picture picture = Draw();
  Keep(picture, "escape-lit-puzzle.png");
  const apptest::Region all = apptest::Whole(picture);
  // The red and yellow ranges cannot overlap: red takes green values up to 100, yellow only from
  // 170.
  EXPECT_GT(PixelsNear(picture, all, 255, 40, 25, 60), 10) << "no red LED";
  EXPECT_GT(PixelsNear(picture, all, 40, 128, 255, 70), 10) << "no blue LED";
  EXPECT_GT(PixelsNear(picture, all, 255, 230, 25, 60), 10) << "no yellow LED";
}

TEST_F(EscapePictures, TheKeypadGrantsTheCodeInGreen) {
  SolvePuzzle();
  power_->SwitcherUp();
  auto* keypad = engine_->FindObjectOfType<Keypad>();
  ASSERT_NE(keypad, nullptr);
  // The code goes in one digit at a time from the left: 4831 is entered as 4, 8, 3, 1, and the
  // confirm key follows as a separate entry.
  for (char digit : std::to_string(keypad->AccessCode)) keypad->InsertCode(digit - '0');
  keypad->InsertCode(Keypad::kConfirm);
  Step(2);
  ASSERT_EQ(keypad->AccessCodeText->text, "授予");
  const Vector3 at = keypad->transform()->position();
  Look({at.x, 0.0f, at.z + 0.75f}, at + Vector3(0, 0.08f, 0));
  const app::Picture picture = Draw();
  Keep(picture, "escape-keypad-granted.png");
  // Counts pixels with red up to 95, green from 185 and blue up to 120.
  EXPECT_GT(PixelsNear(picture, apptest::Whole(picture), 25, 255, 50, 70), 200) << "no green display or lamp";
}

TEST_F(EscapePictures, ALockedRoomsBoardShowsItsDigit) {
  SolvePuzzle();
  power_->SwitcherUp();
  auto* letters = engine_->FindObjectOfType<LettersPuzzleManager>();
  ASSERT_NE(letters, nullptr);
  const LettersPuzzleBoard* board = letters->boardsIndexChosen[0].get();
  ASSERT_NE(board, nullptr);
  AIRoom* room = Room(board->roomName);
  for (const auto& door : room->door) door->dynamicObj->UnlockDoor();
  const Vector3 at = board->transform()->position();
  const Vector3 front = -board->transform()->forward();  // the slots read along their forward, into the wall
  Look({at.x + front.x * 4.0f, room->transform()->position().y, at.z + front.z * 4.0f}, at);
  // Classrooms are lit with the hall before them: as if the player had come in from there.
  AIRoomManager& rooms = *AIRoomManager::instance;
  // Sets list their rooms as indexes into lightControlRooms, so the board's room is found by
  // comparing pointers. The search does not stop at a match: a room listed in two sets would
  // switch to both in turn.
  for (size_t set = 0; set < rooms.roomsSets.size(); ++set)
    for (int index : rooms.roomsSets[set].roomsIndexs)
      if (rooms.lightControlRooms[static_cast<size_t>(index)].get() == room) rooms.SwitchSets(static_cast<int>(set));
  Step(3);
  const app::Picture picture = Draw();
  Keep(picture, "escape-board-digit.png");
  // Chalk counts as red and green from 145 up with blue from 135 to 245, so pure white is left
  // out.
  EXPECT_GT(PixelsNear(picture, apptest::Whole(picture), 200, 200, 190, 55), 300) << "no chalk digit shows";
}

}  // namespace
