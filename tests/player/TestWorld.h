#pragma once
// A headless engine over a data folder of its own, with the process-wide
// settings store set back to its first-touch state, and hands that press keys
// and touch buttons in the next frame. Shared by the player and game tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/Configuration/ConfigManager.h"
#include "persistence/Corvane/FileWriteQueue.h"

namespace playertest {

using Corvane::Configuration::ConfigManager;

/// Presses and releases what the test asks for at the start of the next frame.
class Hands : public engine::InputSource {
 public:
  void Down(std::string name) { next_.emplace_back(std::move(name), true); }
  void Up(std::string name) { next_.emplace_back(std::move(name), false); }
  void Feed(engine::Input& input, int, double) override {
    for (const auto& [name, down] : next_) input.SetNamed(name, down);
    next_.clear();
  }

 private:
  std::vector<std::pair<std::string, bool>> next_;
};

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("kurune-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root);
    engine::Log::SetPrinting(false);
    StartEngine();
  }
  void TearDown() override {
    StopEngine();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  /// A new run of the game over the same data folder: nothing kept in memory.
  void StartEngine() {
    ConfigManager::Reset();
    engine::EngineOptions options;
    options.paths = engine::AppPaths::Under(root);
    Corvane::UseApplicationFolders(options.paths);
    game = std::make_unique<engine::Engine>(options);
    game->SetInputSource(&hands);
  }
  void StopEngine() {
    game.reset();
    Corvane::FileWriteQueue::DrainAll();
  }

  std::filesystem::path ConfigFile() const { return root / "data" / "Data" / "GameConfig.cfg"; }
  std::string ConfigText() {
    ConfigManager::WaitForWrites();
    return engine::ReadFile(ConfigFile()).value_or("<missing>");
  }
  void WriteConfig(const std::string& text) {
    std::filesystem::create_directories(ConfigFile().parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(ConfigFile(), text));
  }
  /// Presses `name` in the next frame and lets it go in the one after.
  void Tap(const std::string& name) {
    hands.Down(name);
    game->Frame();
    hands.Up(name);
    game->Frame();
  }

  std::filesystem::path root;
  Hands hands;
  std::unique_ptr<engine::Engine> game;
  engine::LogCapture log;
};

}  // namespace playertest
