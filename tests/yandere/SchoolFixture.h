#pragma once
// The real school, read from its layout file and built into a scene of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../content/SchoolOpening.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "yandere/markup/AIRoom.h"

namespace schooltest {

inline std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }
inline std::filesystem::path LayoutFile() { return Assets() / content::kSchoolLayoutFile; }

struct School : ::testing::Test {
  /// Every line from the scene's creation on.
  engine::LogCapture log;
  engine::Engine engine;
  content::SchoolLayout layout;

  void SetUp() override {
    content::SchoolLayoutLoad load = content::LoadSchoolLayout(LayoutFile());
    ASSERT_TRUE(load.layout) << load.error;
    layout = *load.layout;
    // Her animators, voice and sound tables are read from the asset folder as the level wakes.
    engine.System<engine::Resources>().SetRoot(Assets());
    engine.scenes().AddToBuild(content::kSchoolScene,
                               [this](engine::Scene& scene) { content::BuildSchoolFrom(scene, layout); });
    engine.scenes().LoadScene(content::kSchoolScene);
    BeforeFirstFrame();
    engine.Frame();
  }
  /// What a run sets on the built level before anything in it starts (the difficulty ...).
  virtual void BeforeFirstFrame() {}

  void SkipOpening() { schooltest::SkipOpening(engine); }

  std::vector<AIRoom*> Rooms() const { return engine.FindObjectsOfType<AIRoom>(); }
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : Rooms()) {
      if (room->roomName == name) return room;
    }
    return nullptr;
  }
};

}  // namespace schooltest
