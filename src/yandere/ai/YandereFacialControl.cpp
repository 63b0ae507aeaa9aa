/*
 * Turns requests for her speech into a line from the voice tables, then into subtitle text, a
 * lip-sync clip, a background word and sometimes a following line. Lookups go through Entry, which
 * yields null for a bad index, and the playing helpers ignore null, so a missing line costs a log
 * message and no sound. Awake must run first, since it finds the components and may load the
 * tables. FixedUpdate then runs down the cooldowns and clears the subtitle during silence. Forced
 * variants skip the checks for current speech, and mood, player health and unlocked keys steer the
 * choice of laughs and threats.
 */
#include "yandere/ai/YandereFacialControl.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/LipSync.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/VoiceTable.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YandereSounds.h"

namespace {

constexpr const char* kAngryTrigger = "Angry";
constexpr const char* kLaughingTrigger = "Laughing";
constexpr const char* kThreatTrigger = "Threat";
constexpr const char* kBloodyThreatTrigger = "Threat2";

// Stops at exactly zero, because CheckIfCanSayVoice and PlayRandomSurprise compare their timers
// with 0.0f by equality. A timer of 0.01 with a step of 0.02 becomes 0, not -0.01, and a negative
// timer is brought back to 0 as well.
void CountDown(float& timer, float step) { timer = timer > 0.0f ? std::max(0.0f, timer - step) : 0.0f; }

/// The entry of the angry table for an anger level.
int AngryEntryFor(int level, bool notGiveKey) {
  // The tests run from the highest level down, so notGiveKey matters only for levels 1 and 2.
  // Level 2 with notGiveKey gives entry 3, level 3 gives entry 2 with or without it, and level 0
  // gives entry 0. Entry 1 is never returned: it is kKillLine, which IWillKillYou plays.
  if (level > 3) return 4;
  if (level == 3) return 2;
  if (notGiveKey && level > 0) return 3;
  return 0;
}

}  // namespace

void YandereFacialControl::Awake() {
  aI = GetComponent<YandereAI>();
  sounds = GetComponent<YandereSounds>();
  controller = GetComponent<YandereController>();
  if (!lipSync) lipSync = GetComponentInChildren<engine::LipSync>();
  if (!lipSync) engine::Log::Error(name() + ": YandereFacialControl has no lipSync; her lines stay silent");
  if (!subTitle) engine::Log::Warning(name() + ": YandereFacialControl has no subTitle; her lines show no text");
  // Only the voices list decides whether the file is read: if the scene filled it, the other lists
  // stay as the scene left them. When the load gives no table, nothing is replaced.
  if (voices.empty() && !voiceFile.empty()) {
    if (auto table = VoiceTable::Load(engine()->System<engine::Resources>().root() / voiceFile)) UseVoices(*table);
  }
}

void YandereFacialControl::FixedUpdate() {
  const float step = time().fixedDeltaTime();
  CountDown(timeBeforeNextLaugh, step);
  CountDown(timeBeforeNextSurprise, step);
  CountDown(delayBetweenNextVoice, step);
  // The text stays up as long as the clip sounds and is wiped on the first physics step that finds
  // her silent, so the methods that show a line never have to clear it.
  if (!IsPlaying() && subTitle) subTitle->text.clear();
}

engine::MessageTable YandereFacialControl::Messages() const {
  // Her animations call these at their keyframes.
  static const engine::MessageEntry table[] = {
      engine::Message<&YandereFacialControl::PlayRandomLaugh>("PlayRandomLaugh"),
      engine::Message<&YandereFacialControl::PlayRandomLaughForce>("PlayRandomLaughForce"),
      engine::Message<&YandereFacialControl::PlayFullLaugh>("PlayFullLaugh"),
      engine::Message<&YandereFacialControl::PlayFullThreat>("PlayFullThreat"),
      engine::Message<&YandereFacialControl::PlayFinalKillingSound>("PlayFinalKillingSound"),
      engine::Message<&YandereFacialControl::PlayerSurprisedForce>("PlayerSurprisedForce"),
      engine::Message<&YandereFacialControl::PlayVoiceNumber>("PlayVoiceNumber"),
      engine::Message<&YandereFacialControl::PlayWordBackground>("PlayWordBackground"),
  };
  // The quoted names are what the animation keyframes call, so renaming a method must leave its
  // string unchanged or the keyframe no longer reaches it.
  return table;
}

void YandereFacialControl::UseVoices(const VoiceTable& table) {
  // Pairs a table name with a pointer to the member it fills, so one loop serves all the lists. A
  // new list needs a row here to be loaded from the file.
  const std::pair<const char*, std::vector<LipSyncVoice> YandereFacialControl::*> lists[] = {
      {"voices", &YandereFacialControl::voices},
      {"yandereTalking", &YandereFacialControl::yandereTalking},
      {"takeHealth", &YandereFacialControl::takeHealth},
      {"sorry", &YandereFacialControl::sorry},
      {"iwontallow", &YandereFacialControl::iwontallow},
      {"introVoices", &YandereFacialControl::introVoices},
      {"badEndingVoices", &YandereFacialControl::badEndingVoices},
      {"there", &YandereFacialControl::there},
      {"youAreInRoom", &YandereFacialControl::youAreInRoom},
      {"foundYou", &YandereFacialControl::foundYou},
      {"notHere", &YandereFacialControl::notHere},
      {"dontHide", &YandereFacialControl::dontHide},
      {"heyyou", &YandereFacialControl::heyyou},
      {"iwillpunish", &YandereFacialControl::iwillpunish},
      {"laughs", &YandereFacialControl::laughs},
      {"surprise", &YandereFacialControl::surprise},
      {"linkedVoices", &YandereFacialControl::linkedVoices},
      {"angryVoice", &YandereFacialControl::angryVoice},
      {"countToTen", &YandereFacialControl::countToTen},
  };
  for (const auto& [listName, member] : lists) {
    // A list found in the table replaces the old one whole; a missing one keeps its present lines
    // and logs a warning.
    if (table.tables.contains(listName))
      this->*member = table.Table(listName);
    else
      engine::Log::Warning(name() + ": the voice table has no " + listName + " lines");
  }
  fullLaugh = table.Line("fullLaugh");
  notAllow = table.Line("notAllow");
}

// --- playing ---------------------------------------------------------------

const LipSyncVoice* YandereFacialControl::Entry(const std::vector<LipSyncVoice>& table, std::string_view tableName,
                                                int index) const {
  // The result points into the vector itself, so it must be used before that list is replaced or
  // resized. The index is tested as signed before the cast, which keeps a negative one from
  // turning into a huge unsigned value.
  if (index >= 0 && index < static_cast<int>(table.size())) return &table[static_cast<size_t>(index)];
  engine::Log::Error(name() + ": no line " + std::to_string(index) + " in " + std::string(tableName) + " (it has " +
                     std::to_string(table.size()) + ")");
  return nullptr;
}

const LipSyncVoice* YandereFacialControl::RandomEntry(const std::vector<LipSyncVoice>& table,
                                                      std::string_view tableName) const {
  // The upper bound is exclusive, so a table of 3 draws 0, 1 or 2. An empty table has no valid
  // index, so Entry logs it and returns null.
  return Entry(table, tableName, engine::Random::Range(0, static_cast<int>(table.size())));
}

// Leaves the subtitle alone, which is why laughs and gasps played through here show no text of
// their own.
void YandereFacialControl::PlayClip(const LipSyncVoice* line) {
  if (!line || !lipSync) return;
  lipSync->Play(line->clip);
}

// Subtitle and lip-sync are independent: lacking one does not hold back the other.
void YandereFacialControl::ShowAndPlay(const LipSyncVoice* line) {
  if (!line) return;
  if (subTitle) subTitle->text = line->voiceline;
  PlayClip(line);
}

void YandereFacialControl::PlayEntry(const LipSyncVoice* line, FollowUp followUp) {
  if (!line) return;
  ShowAndPlay(line);
  PlayWordBackground(line->indexBack);
  // A negative linkedVoice ends the chain. Otherwise it is an index into linkedVoices, whichever
  // table the current line came from.
  if (followUp == FollowUp::Linked && line->linkedVoice >= 0)
    StartCoroutine(kLinkedVoiceSequence, linkedVoice(line->linkedVoice));
}

// Takes an index rather than a line pointer because the lookup happens after the wait, when the
// table may have been replaced. The wait covers whatever the lip-sync is playing, so another line
// started meanwhile delays this one. It plays with FollowUp::Linked, so a linked line can lead to
// a further one.
engine::Routine YandereFacialControl::linkedVoice(int index) {
  co_await engine::WaitWhile([this] { return IsPlaying(); });
  PlayEntry(Entry(linkedVoices, "linkedVoices", index), FollowUp::Linked);
}

void YandereFacialControl::PlayWordBackground(int index) {
  // A negative index means the line has no background word, which is normal and therefore not
  // logged.
  if (index < 0) return;
  if (SoundManager* director = SoundManager::instance)
    director->PlayWordsBackGround(index);
  else
    engine::Log::Warning(name() + ": no SoundManager to play background word " + std::to_string(index));
}

// Without a lip-sync she counts as silent, so waits for silence end and unforced lines are not
// held back.
bool YandereFacialControl::IsPlaying() const { return lipSync && lipSync->IsPlaying(); }

void YandereFacialControl::StopLipSync() {
  if (lipSync) lipSync->Stop();
}

// --- lines by number -------------------------------------------------------

void YandereFacialControl::PlayVoiceNumber(int index) { PlayEntry(Entry(voices, "voices", index), FollowUp::Linked); }
void YandereFacialControl::PlaySorryNumber(int index) { PlayEntry(Entry(sorry, "sorry", index), FollowUp::Linked); }
void YandereFacialControl::PlayTakeHealth(int index) {
  PlayEntry(Entry(takeHealth, "takeHealth", index), FollowUp::Linked);
}
void YandereFacialControl::PlayIWontAllowNumber(int index) {
  PlayEntry(Entry(iwontallow, "iwontallow", index), FollowUp::Linked);
}
void YandereFacialControl::PlayIntroVoice(int index) {
  PlayEntry(Entry(introVoices, "introVoices", index), FollowUp::Linked);
}
void YandereFacialControl::PlayBadEndingVoice(int index) {
  PlayEntry(Entry(badEndingVoices, "badEndingVoices", index), FollowUp::Linked);
}
// The count is used directly as the index, so 0 selects the first entry.
void YandereFacialControl::PlayCounting(int count) { ShowAndPlay(Entry(countToTen, "countToTen", count)); }
void YandereFacialControl::PlayAreYouOk() { ShowAndPlay(Entry(voices, "voices", kAreYouOk)); }

// --- lines by situation ----------------------------------------------------

void YandereFacialControl::PlayYandereTalk() {
  PlayEntry(RandomEntry(yandereTalking, "yandereTalking"), FollowUp::Linked);
}

// Needs an exact match of the whole text, including case and punctuation. Neither the background
// word nor the linked line of the match is played.
void YandereFacialControl::PlayVoice(const std::string& voiceLine) {
  auto found = std::find_if(voices.begin(), voices.end(),
                            [&](const LipSyncVoice& line) { return line.voiceline == voiceLine; });
  if (found == voices.end()) {
    engine::Log::Warning(name() + ": no voices line reads \"" + voiceLine + "\"");
    return;
  }
  ShowAndPlay(&*found);
}

void YandereFacialControl::PlayNotAllow() { PlayEntry(&notAllow, FollowUp::None); }
void YandereFacialControl::IWillKillYou() { PlayEntry(Entry(angryVoice, "angryVoice", kKillLine), FollowUp::None); }

void YandereFacialControl::HeyYou(bool onlyTwo) {
  // Capping at the table size keeps the draw in range when there are fewer than two lines: with
  // one line, onlyTwo still draws from that one.
  const int count = onlyTwo ? std::min<int>(2, static_cast<int>(heyyou.size())) : static_cast<int>(heyyou.size());
  PlayEntry(Entry(heyyou, "heyyou", engine::Random::Range(0, count)), FollowUp::None);
}

void YandereFacialControl::NotHere() { PlayEntry(RandomEntry(notHere, "notHere"), FollowUp::None); }

void YandereFacialControl::There() {
  if (!IsPlaying()) ShowAndPlay(RandomEntry(there, "there"));
}

void YandereFacialControl::PlayAreYouInTheRoom() {
  if (!IsPlaying()) PlayEntry(RandomEntry(youAreInRoom, "youAreInRoom"), FollowUp::None);
}

void YandereFacialControl::DontHide() {
  // The calm temper coaxes (lines 0 and 3); the violent one snarls (lines 1 and 2).
  const bool firstOfPair = engine::Random::Range(0, 2) == 0;
  // Four lines are needed for both tempers to have their full choice. With firstOfPair false, for
  // example, calm gives 3 and violent gives 2.
  const int index = Calm() ? (firstOfPair ? 0 : 3) : (firstOfPair ? 1 : 2);
  PlayEntry(Entry(dontHide, "dontHide", index), FollowUp::None);
}

void YandereFacialControl::FoundYou(bool isForced) {
  // Done before the early returns, so the controller learns that the player has seen her even when
  // no line is spoken.
  if (controller && aI && aI->playerLookingAt()) controller->playerKnows = true;
  if (IsPlaying() && !isForced) return;
  // Placed between the two checks, so the detection sound still plays when foundYouTimer holds
  // back her spoken line. A forced call passes both checks and sets the timer again.
  if (SoundManager* director = SoundManager::instance) director->PlayRandomAIDetectedSound();
  if (foundYouTimer > 0.0f && !isForced) return;
  foundYouTimer = kFoundYouWait;
  PlayEntry(RandomEntry(foundYou, "foundYou"), FollowUp::None);
}

// A call turned away because she is speaking has no effect at all: no trigger, no line and no
// added anger. When it goes through, the line is chosen from the level passed in, and the mood's
// anger rises afterwards if canGetAngry permits.
void YandereFacialControl::PlayAngryVoice(int level, bool forced, bool notGiveKey) {
  if (IsPlaying() && !forced) return;
  if (engine::Animator* anim = Anim()) anim->SetTrigger(kAngryTrigger);
  PlayEntry(Entry(angryVoice, "angryVoice", AngryEntryFor(level, notGiveKey)), FollowUp::None);
  YandereMoodController* mood = Mood();
  if (!mood)
    engine::Log::Warning(name() + ": PlayAngryVoice has no mood controller; her anger stays as it is");
  else if (mood->canGetAngry)
    mood->IncreaseAngerNumber();
}

// --- laughs and gasps ------------------------------------------------------

void YandereFacialControl::PlayRandomLaugh() {
  if (timeBeforeNextLaugh > 0.0f) return;
  const bool hunting = aI && (aI->currentState == AIState::FoundYou || aI->currentState == AIState::Attacking);
  // While hunting, one call in four leaves the plain laugh: an eighth of all calls go to the full
  // threat and an eighth to the full laugh. This path returns before the short laugh cooldown is
  // set; PlayFullLaugh sets its own longer one.
  if (engine::Random::Range(0, 4) == 0 && hunting) {
    if (engine::Random::Range(0, 2) == 0)
      PlayFullThreat();
    else
      PlayFullLaugh(false);
    return;
  }
  timeBeforeNextLaugh = kLaughWait;
  if (!IsPlaying()) PlayClip(RandomEntry(laughs, "laughs"));
}

void YandereFacialControl::PlayFullLaugh(bool force) {
  if (!force && timeBeforeNextLaugh > 0.0f) return;
  // Set before the check for current speech, so an attempt made while she is talking also starts
  // the 8 second wait. PlayRandomLaugh reads the same timer, so its short laughs pause too.
  timeBeforeNextLaugh = kFullLaughWait;
  if (!force && IsPlaying()) return;
  if (Calm()) {
    // The + 1 makes the last calm laugh reachable under the exclusive bound: the draw is 12 to 15.
    // These are ordinary voices entries, so they bring a subtitle and any linked line, unlike the
    // clip-only laugh below.
    PlayVoiceNumber(engine::Random::Range(kFirstCalmLaugh, kLastCalmLaugh + 1));
    return;
  }
  if (engine::Animator* anim = Anim()) anim->SetTrigger(kLaughingTrigger);
  PlayClip(&fullLaugh);
}

// An unhurt player never gets the bloody threat; a hurt one gets it half the time. Otherwise the
// line is entry 1 while no key is unlocked, and entry 0 or 1 afterwards. The animation trigger is
// set before the line is looked up, so the gesture does not depend on the table having it.
void YandereFacialControl::PlayFullThreat() {
  if (IsPlaying()) return;
  engine::Animator* anim = Anim();
  if (PlayerHealth() < 100.0f && engine::Random::Range(0, 2) == 0) {
    if (anim) anim->SetTrigger(kBloodyThreatTrigger);
    PlayEntry(Entry(iwillpunish, "iwillpunish", kBloodyThreat), FollowUp::Linked);
    return;
  }
  // Before any door is unlocked she only warns; the harder threat comes once the player makes progress.
  const int index = AnyKeyUnlocked() ? engine::Random::Range(0, 2) : kThreatBeforeKeys;
  if (anim) anim->SetTrigger(kThreatTrigger);
  PlayEntry(Entry(iwillpunish, "iwillpunish", index), FollowUp::Linked);
}

// Three times in four it is the full laugh, otherwise the bloody threat. There is no check for
// current speech or cooldown, so the call goes ahead even in the middle of another line.
void YandereFacialControl::PlayFinalKillingSound() {
  if (engine::Random::Range(0, 4) < 3)
    PlayClip(&fullLaugh);
  else
    PlayEntry(Entry(iwillpunish, "iwillpunish", kBloodyThreat), FollowUp::Linked);
}

void YandereFacialControl::PlayRandomLaughForce() { PlayClip(RandomEntry(laughs, "laughs")); }

void YandereFacialControl::PlayRandomSurprise() {
  // Relies on CountDown landing on exactly zero. The wait restarts even if she is speaking and the
  // gasp itself is skipped.
  if (timeBeforeNextSurprise != 0.0f) return;
  timeBeforeNextSurprise = kSurpriseWait;
  if (!IsPlaying()) PlayClip(RandomEntry(surprise, "surprise"));
}

void YandereFacialControl::PlayerSurprisedForce() { PlayClip(RandomEntry(surprise, "surprise")); }

void YandereFacialControl::PlayFullCrazy() { StartCoroutine(kCrazySequence, fullCrazy()); }

// CrazyLook is switched off only after the gasp has ended, so the look lasts as long as the sound.
engine::Routine YandereFacialControl::fullCrazy() {
  PlayerSurprisedForce();
  co_await engine::WaitWhile([this] { return IsPlaying(); });
  if (engine::Animator* anim = Anim()) anim->SetBool(YandereController::Param::CrazyLook, false);
}

// --- what she reads ----------------------------------------------------------

bool YandereFacialControl::Calm() const {
  const YandereMoodController* mood = Mood();
  return mood && mood->kuruneState == KuruneState::Yandere;
}

bool YandereFacialControl::AnyKeyUnlocked() const {
  const DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
  if (!keys) {
    engine::Log::Warning(name() + ": no door-and-key manager; threats count no key as unlocked");
    return false;
  }
  return keys->GetNumberOfKeysUnlocked() > 0;
}

float YandereFacialControl::PlayerHealth() const {
  const PlayerController* player = aI ? aI->player.get() : nullptr;
  const HealthManager* health = player ? player->hm.get() : nullptr;
  if (!health) {
    engine::Log::Warning(name() + ": no player health to read; threats take the player as unhurt");
    // Full health makes the below-100 test in PlayFullThreat fail, so a missing link rules out the
    // bloody threat.
    return 100.0f;
  }
  return health->Health;
}

// Prefers the animator the controller uses and falls back to one on her own object. The result can
// be null, so callers test it before setting a trigger.
engine::Animator* YandereFacialControl::Anim() const {
  if (controller && controller->anim) return controller->anim.get();
  return GetComponent<engine::Animator>();
}

YandereMoodController* YandereFacialControl::Mood() const { return GetComponent<YandereMoodController>(); }
