#pragma once
// Her voice: picks her lines from the designers' tables, plays them through the
// lip-sync on her face, shows each as a subtitle, chains the lines that follow
// and keeps the short cooldowns that stop laughs and gasps piling up.
//
// Playing a table entry means: the subtitle shows its text, the lip-sync plays
// its clip, the sound director plays its background word (when it has one) and,
// where the operation says so, its linked line follows once she falls silent.
// Some operations play less: the clip only (laughs, gasps) or subtitle and clip.
//
// Times are seconds, counted down once per physics step.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "yandere/ai/LipSyncVoice.h"
#include "yandere/ai/VoiceTable.h"
#include "yandere/ai/YandereRoles.h"

namespace engine {
class Animator;
class LipSync;
class Text;
}  // namespace engine
class YandereAI;
class YandereController;
class YandereMoodController;
class YandereSounds;

class YandereFacialControl : public YandereFacialRole {
 public:
  // Fixed lines, by their place in their tables.
  static constexpr int kAreYouOk = 7;
  static constexpr int kFirstCalmLaugh = 12;
  static constexpr int kLastCalmLaugh = 15;
  static constexpr int kKillLine = 1;
  static constexpr int kThreatBeforeKeys = 1;
  static constexpr int kBloodyThreat = 2;
  /// Seconds before another found-you line; cleared only by SetFoundYouTimer.
  static constexpr float kFoundYouWait = 10.0f;
  static constexpr float kLaughWait = 3.0f;
  static constexpr float kFullLaughWait = 8.0f;
  static constexpr float kSurpriseWait = 5.0f;
  static constexpr const char* kLinkedVoiceSequence = "linkedVoice";
  static constexpr const char* kCrazySequence = "fullCrazy";

  // --- scene links ---
  engine::Ref<engine::LipSync> lipSync;
  engine::Ref<engine::Text> subTitle;
  // Taken from her object before the first frame.
  engine::Ref<YandereAI> aI;
  engine::Ref<YandereSounds> sounds;
  engine::Ref<YandereController> controller;

  // --- her lines (designer data; see UseVoices) ---
  std::vector<LipSyncVoice> voices;
  std::vector<LipSyncVoice> yandereTalking, takeHealth, sorry, iwontallow, introVoices, badEndingVoices, there,
      youAreInRoom, foundYou, notHere, dontHide, heyyou, iwillpunish, laughs, surprise, linkedVoices, angryVoice,
      countToTen;
  LipSyncVoice fullLaugh;
  LipSyncVoice notAllow;
  /// Her lines, below the asset folder, read before the first frame when the
  /// scene gave her none; empty reads nothing.
  std::string voiceFile = VoiceTable::kAssetPath;

  // --- cooldowns ---
  float delayBetweenNextVoice = 0.0f;
  float timeBeforeNextLaugh = 0.0f;
  float timeBeforeNextSurprise = 0.0f;
  float foundYouTimer = 0.0f;

  void Awake() override;
  void FixedUpdate() override;
  engine::MessageTable Messages() const override;

  /// Takes every table and single line that `table` has by its field name.
  void UseVoices(const VoiceTable& table);

  // Lines by number.
  void PlayVoiceNumber(int index) override;
  void PlaySorryNumber(int index) override;
  void PlayTakeHealth(int index) override;
  void PlayIWontAllowNumber(int index) override;
  void PlayIntroVoice(int index) override;
  void PlayBadEndingVoice(int index);
  void PlayCounting(int count) override;
  void PlayAreYouOk();

  // Lines by situation.
  void PlayYandereTalk() override;
  /// The first `voices` line whose text is `voiceLine`.
  void PlayVoice(const std::string& voiceLine);
  void PlayNotAllow();
  void IWillKillYou();
  void HeyYou(bool onlyTwo) override;
  void NotHere() override;
  void There() override;
  void PlayAreYouInTheRoom() override;
  void DontHide() override;
  void FoundYou(bool isForced) override;
  void PlayAngryVoice(int level, bool forced, bool notGiveKey) override;

  // Laughs and gasps.
  void PlayRandomLaugh() override;
  void PlayFullLaugh(bool force) override;
  void PlayFullThreat();
  void PlayFinalKillingSound() override;
  void PlayRandomLaughForce() override;
  void PlayRandomSurprise() override;
  void PlayerSurprisedForce();
  void PlayFullCrazy() override;

  void PlayWordBackground(int index);
  bool CheckIfCanSayVoice() const override { return delayBetweenNextVoice == 0.0f; }
  void SetDelayTimeBetweenVoice(float time) override { delayBetweenNextVoice = time; }
  void SetFoundYouTimer() override { foundYouTimer = 0.0f; }
  bool IsPlaying() const override;
  void StopLipSync() override;

 private:
  enum class FollowUp { None, Linked };

  /// The line at `index` of `table`; null (and a log line naming the table) when there is none.
  const LipSyncVoice* Entry(const std::vector<LipSyncVoice>& table, std::string_view tableName, int index) const;
  const LipSyncVoice* RandomEntry(const std::vector<LipSyncVoice>& table, std::string_view tableName) const;
  void PlayClip(const LipSyncVoice* line);
  void ShowAndPlay(const LipSyncVoice* line);
  void PlayEntry(const LipSyncVoice* line, FollowUp followUp);
  engine::Routine linkedVoice(int index);
  engine::Routine fullCrazy();

  bool Calm() const;
  bool AnyKeyUnlocked() const;
  float PlayerHealth() const;
  engine::Animator* Anim() const;
  YandereMoodController* Mood() const;
};
