// The school is heard: its doors, lockers and the power lever carry clips, and
// the player has footstep clips for every kind of floor the school is built of.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "interaction/DynamicObject.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/CustomTag.h"

using namespace engine;

namespace {

// Loads the school once per test and inspects the clips assigned to its objects, without playing
// them. The fixture points the resources at this assets folder before the scene loads, then runs
// one frame so that the level exists. One test checks clips by the type of each DynamicObject, the
// other matches floor tags against the player's footstep entries.
std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }

struct SchoolSounds : ::testing::Test {
  // Declared before the engine, so it is built first and destroyed last and outlives everything
  // the engine logs.
  LogCapture log;
  Engine engine;

  void SetUp() override {
    Log::SetPrinting(false);
    engine.System<Resources>().SetRoot(Assets());
    engine.scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
    engine.scenes().LoadScene(content::kSchoolScene);
    engine.Frame();
  }
};

/// A clip worth hearing: named after what it is and long enough to be heard.
void ExpectClip(const AudioClipPtr& clip, const std::string& what, const std::string& owner) {
  // Ends only this helper, so the caller goes on to its next clip, and the null clip is not read
  // below.
  ASSERT_NE(clip, nullptr) << owner << " has no " << what;
  EXPECT_FALSE(clip->name().empty()) << owner << ": " << what;
  EXPECT_GE(clip->length(), 0.2f) << owner << ": " << clip->name();
  EXPECT_LE(clip->length(), 1.0f) << owner << ": " << clip->name();
}

}  // namespace

TEST_F(SchoolSounds, DoorsLockersAndTheLeverHaveTheirClips) {
  int doors = 0, levers = 0;
  for (DynamicObject* object : engine.FindObjectsOfType<DynamicObject>()) {
    const std::string& owner = object->name();
    if (object->dynamicType == Type_Dynamic::Door) {
      ++doors;
      ExpectClip(object->Open, "opening clip", owner);
      ExpectClip(object->Close, "closing clip", owner);
      ExpectClip(object->LockedTry, "locked clip", owner);
      ExpectClip(object->UnlockSound, "unlock clip", owner);
    } else if (object->dynamicType == Type_Dynamic::Lever) {
      ++levers;
      ExpectClip(object->LeverUpSound, "lever clip", owner);
    } else if (object->dynamicType == Type_Dynamic::Valve) {
      EXPECT_FALSE(object->valveTurnSounds.empty()) << owner << " turns without a sound";
    } else {
      // Every remaining type needs just the opening and closing clips; no lock sounds are asked of
      // it.
      ExpectClip(object->Open, "opening clip", owner);
      ExpectClip(object->Close, "closing clip", owner);
    }
  }
  // Without these counts a level with no doors or levers would pass unheard.
  EXPECT_GT(doors, 10);
  EXPECT_GE(levers, 1);
}

TEST_F(SchoolSounds, ThePlayerHasFootstepsForEveryFloorOfTheSchool) {
  const auto steps = engine.FindObjectsOfType<Footsteps>();
  ASSERT_EQ(steps.size(), 1u) << "one set of footsteps, or every step sounds twice";
  std::set<std::string> withClips;
  for (const Footsteps::footsteps& entry : steps[0]->m_Footsteps) {
    // An entry with a tag but no clips does not count as covering that floor.
    if (!entry.footstep.empty()) withClips.insert(entry.groundTag);
  }
  std::set<std::string> floorTags;
  // CustomTag only picks out the tiles; the tag compared is the one on their game object.
  for (CustomTag* tile : engine.FindObjectsOfType<CustomTag>()) floorTags.insert(tile->gameObject()->tag());
  ASSERT_FALSE(floorTags.empty());
  for (const std::string& tag : floorTags) {
    EXPECT_TRUE(withClips.contains(tag)) << "no footsteps for floors tagged " << tag;
  }
  EXPECT_NE(steps[0]->soundsGO.get(), nullptr);
}
