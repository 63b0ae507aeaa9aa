// A game killed while it saves must never leave a save that fails to load: the
// writer is killed at random points of a save loop, and the save on disk must
// always read back whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "StoreFixture.h"

using namespace persistencetest;

namespace {
constexpr int kTrials = 12;
constexpr int kObjects = 300;

void BuildSave(int turn) {
  JsonManager::ClearArray();
  (void)JsonManager::UpdateArray("turn", turn);
  JsonObject objects = JsonObject::object();
  for (int i = 0; i < kObjects; ++i) {
    objects["object" + std::to_string(i)] = {{"position", engine::Vector3(i, 0.5f * i, -i)}, {"enabled", i % 2 == 0}};
  }
  (void)JsonManager::UpdateArray("objects", objects);
}

// Saves in a loop, telling the parent after each finished save. Never returns.
[[noreturn]] void SaveForever(int progress) {
  for (int turn = 0;; ++turn) {
    BuildSave(turn);
    if (!JsonManager::SerializeJsonData("Save0", false)) ::_exit(2);
    const char done = 'x';
    if (::write(progress, &done, 1) != 1) ::_exit(3);
  }
}

// Runs the writer until it finished `saves` saves, waits a little more by
// spinning (never sleeping), then kills it.
void KillWriterAfter(int saves, int spin) {
  int progress[2];
  ASSERT_EQ(::pipe(progress), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(progress[0]);
    SaveForever(progress[1]);
  }
  ::close(progress[1]);
  char done;
  for (int i = 0; i < saves; ++i) ASSERT_EQ(::read(progress[0], &done, 1), 1);
  volatile int spun = 0;
  while (spun < spin) spun = spun + 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(progress[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;
}

// Removes the temporary files of writes that were cut off; their count.
int RemoveUnfinishedWrites(const std::string& folder) {
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp") == std::string::npos) continue;
    std::filesystem::remove(entry.path());
    ++removed;
  }
  return removed;
}

class CrashSafety : public StoreTest, public ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(CrashSafety, AWriterKilledMidSaveNeverLeavesADamagedSave) {
  JsonManager::enableEncryption = GetParam();
  JsonManager::cipherKey = "0123456789abcdef0123456789abcdef";
  std::mt19937 random(GetParam() ? 11 : 5);
  int killedMidWrite = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const int saves = 1 + static_cast<int>(random() % 4);
    KillWriterAfter(saves, static_cast<int>(random() % 3'000'000));
    JsonManager::jsonString.clear();
    ASSERT_TRUE(JsonManager::DeserializeData("Save0")) << "trial " << trial;
    const JsonObject save = JsonManager::Json();
    ASSERT_TRUE(save.is_object()) << "trial " << trial;
    EXPECT_GE(save["turn"].get<int>(), saves - 1) << "trial " << trial;
    EXPECT_EQ(save["objects"].size(), static_cast<std::size_t>(kObjects)) << "trial " << trial;
    killedMidWrite += RemoveUnfinishedWrites(SavesFolder());
  }
  // How often the kill landed while a temporary file was open, for the record.
  RecordProperty("killedMidWrite", killedMidWrite);
}

INSTANTIATE_TEST_SUITE_P(SaveStore, CrashSafety, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Encrypted") : std::string("Plain");
                         });
