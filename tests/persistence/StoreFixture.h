/*
 * Shares the setup of the store tests. SetUp makes a folder, points the application folders at it
 * and then resets the static store members, so nothing carries over from the test before. TearDown
 * drains the queued writes and only then deletes the folder.
 */
#pragma once
// Every store test runs in its own temporary folder, with both process-wide
// stores set back to their first-touch state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/Configuration/ConfigManager.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

namespace persistencetest {

using Corvane::Configuration::ConfigManager;
using Corvane::JsonManager::JsonManager;
using Corvane::JsonManager::JsonObject;

inline std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kurune-store-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
  const char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return pattern;
}

// A static member added to JsonManager has to be reset here too, or its value leaks into the next
// test.
inline void ResetStores() {
  JsonManager::folderPath.clear();
  JsonManager::fullPath.clear();
  JsonManager::enableDebug = false;
  JsonManager::enableEncryption = false;
  JsonManager::pathSet = false;
  JsonManager::DimensionalArray = JsonObject::object();
  JsonManager::jsonString.clear();
  JsonManager::cipherKey.clear();
  ConfigManager::Reset();
}

// An unreadable file gives a marker text, so a comparison fails visibly instead of throwing.
inline std::string Slurp(const std::filesystem::path& file) { return engine::ReadFile(file).value_or("<missing>"); }

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTemporaryFolder();
    Corvane::UseApplicationFolders(engine::AppPaths::Under(root));
    ResetStores();
    engine::Log::SetPrinting(false);  // the tests read the lines they expect
  }
  void TearDown() override {
    // A write still queued could otherwise run while the folder is being deleted.
    Corvane::FileWriteQueue::DrainAll();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::string SavesFolder() const { return (root / "data").string() + "/Data/SavedGame/"; }
  std::string DataFolder() const { return (root / "data").string() + "/Data/"; }

  std::filesystem::path root;
};

}  // namespace persistencetest
