// The school's Kurune is her prefab, wired to what her mind looks up: the
// player, the level's waypoints and stalk points, her voice with its subtitle
// line, her footsteps and the sound director. Woken for a while, she reports
// no missing link, and her clock says where the time went.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "SchoolFixture.h"
#include "content/PlaySummary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LipSync.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YandereSounds.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/WaypointGroup.h"

using namespace engine;
using schooltest::School;

namespace {

TEST_F(School, KurunesMindFindsThePlayerHerGroupsHerVoiceAndTheSoundDirector) {
  auto* her = engine.FindObjectOfType<YandereController>();
  ASSERT_NE(her, nullptr);
  auto* player = engine.FindObjectOfType<PlayerController>();
  EXPECT_EQ(her->aI->player.get(), player);
  EXPECT_EQ(her->playerChar.get(), player);
  EXPECT_EQ(her->settings.playerHead.get(), player->playerHeadPos.get());
  ASSERT_TRUE(her->aI->Waypoints && her->aI->stalkPoints);
  EXPECT_FALSE(her->aI->Waypoints->Waypoints.empty());
  EXPECT_FALSE(her->aI->stalkPoints->StalkPoints.empty());

  auto* face = her->GetComponent<YandereFacialControl>();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(her->facial.get(), face);
  EXPECT_TRUE(face->lipSync && face->subTitle);
  EXPECT_FALSE(face->voices.empty()) << "her lines come from the voice table";
  auto* sounds = her->GetComponent<YandereSounds>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(sounds->source && sounds->footR && sounds->footL);
  EXPECT_FALSE(sounds->stepSounds.empty());

  ASSERT_NE(SoundManager::instance, nullptr);
  EXPECT_EQ(SoundManager::instance->aicontroller.get(), her);
  EXPECT_TRUE(SoundManager::instance->mainBackGroundSound) << "the director's clips come from its table";
  EXPECT_NE(GameData::instance, nullptr);

  const content::LayoutPlace* intro = layout.FindPlace("YandereIntroPos");
  ASSERT_NE(intro, nullptr);
  EXPECT_LT(Vec3::Distance(intro->at, her->transform()->position()), 0.5f) << "she wakes in front of the chair";
  EXPECT_TRUE(her->settings.goAndResetPoint && her->settings.getUpFromSleepPosition);

  SkipOpening();
  bool atAStart = false;
  for (const std::string& start : layout.yandereStarts) {
    const content::LayoutPlace* place = layout.FindPlace(start);
    atAStart = atAStart || (place && Vec3::Distance(place->at, her->transform()->position()) < 0.5f);
  }
  EXPECT_TRUE(atAStart) << "past the opening the game manager's spawner puts her at one of her start places";
  engine.RunSeconds(20.0f);
  for (const char* missing : {"not found on creation", "is not set", " has no ", "no SoundManager"})
    EXPECT_FALSE(log.Contains(missing)) << "a wiring gap: a line with \"" << missing << "\"";

  // Her clock counted the run: twenty seconds of patrol from the chair's hand-back on,
  // broken at most by a door on her way.
  const std::vector<std::string> table = content::KuruneStateTable(engine);
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table[0].rfind("Searching ", 0), 0u) << table[0];
  float seconds = 0.0f, share = 0.0f, longest = 0.0f;
  ASSERT_EQ(std::sscanf(table[0].c_str(), "Searching %f s %f %%, longest %f s", &seconds, &share, &longest), 3) << table[0];
  EXPECT_GE(seconds, 19.5f) << table[0];
  EXPECT_GE(share, 95.0f) << table[0];
  EXPECT_GE(longest, 10.0f) << "long unbroken stretches: " << table[0];
  for (size_t row = 1; row < table.size(); ++row) {
    EXPECT_TRUE(table[row].rfind("InteractingWithDoor ", 0) == 0 || table[row].find(" 0.0 s") != std::string::npos)
        << "only a door breaks her patrol: " << table[row];
  }
}

}  // namespace
