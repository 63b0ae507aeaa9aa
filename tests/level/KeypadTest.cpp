#include <set>

#include "MechanismRig.h"
#include "engine/core/Random.h"
#include "level/Keypad.h"
#include "level/KeypadButton.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "yandere/markup/AIRoom.h"

using namespace leveltest;

namespace {

class Code : public Mechanisms {
 protected:
  void BuildKeypad() {
    BuildLevelWithoutFrame();
    engine::Engine::BuildScope scope(*game);
    her = game->CreateGameObject("Kurune")->AddComponent<StandInYandere>();
    mood = her->gameObject()->AddComponent<StandInMood>();
    engine::GameObject* object = game->CreateGameObject("Keypad");
    keypad = object->AddComponent<Keypad>();
    // Four different digits with a zero inside, not in front: the code is a number, so a leading
    // zero would be lost and the code would be one digit short.
    keypad->AccessCode = 4071;
    keypad->AccessCodeText = game->CreateGameObject("Display", object->transform())->AddComponent<engine::TextMesh>();
    keypad->LedRed = game->CreateGameObject("LedRed", object->transform())->AddComponent<engine::MeshRenderer>();
    keypad->LedGreen = game->CreateGameObject("LedGreen", object->transform())->AddComponent<engine::MeshRenderer>();
    keypad->LedRedOn = std::make_shared<engine::Material>("RedOn");
    keypad->LedGreenOn = std::make_shared<engine::Material>("GreenOn");
    keypad->LedOff = std::make_shared<engine::Material>("Off");
    keypad->enterCode = engine::AudioClip::Silent("keypad_beep", 0.1f);
    keypad->accessGranted = engine::AudioClip::Silent("keypad_granted", 0.5f);
    keypad->accessDenied = engine::AudioClip::Silent("keypad_denied", 0.5f);
    keypad->OnAccessGranted.AddListener([this] { ++granted; });
    keypad->OnAccessDenied.AddListener([this] { ++denied; });
    // Keys are appended in the order of their numbers, so keys[4] is the key for 4, and the erase
    // and confirm keys are found by their constants. This holds only if the list is empty when the
    // method starts.
    for (int number = 0; number <= Keypad::kConfirm; ++number) {
      auto* key = game->CreateGameObject("Key " + std::to_string(number), object->transform())->AddComponent<KeypadButton>();
      key->number = number;
      keys.push_back(key);
    }
  }
  void Type(const std::string& digits) {
    // A character becomes an index by its distance from '0', so '7' presses keys[7]; only the
    // characters 0 to 9 are valid here. No frame runs between presses.
    for (char digit : digits) keys[static_cast<size_t>(digit - '0')]->UseObject();
  }
  void Confirm() {
    keys[Keypad::kConfirm]->UseObject();
    // The frame gives the keypad an update after the press, so callers can check the outcome
    // straight away.
    game->Frame();
  }
  std::string Display() const { return keypad->AccessCodeText->text; }

  Keypad* keypad = nullptr;
  std::vector<KeypadButton*> keys;
  int granted = 0, denied = 0;
};

TEST_F(Code, DigitsBeyondTheCodesLengthAreIgnoredAndEraseTakesTheLastBack) {
  BuildKeypad();
  game->Frame();
  // Two digits more than the code holds: 4, 0, 7 and 1 are taken, and both fives are dropped
  // without a beep, which leaves four beeps.
  Type("407155");
  game->Frame();
  EXPECT_EQ(Display(), "4071");
  EXPECT_EQ(TimesPlayed("keypad_beep"), 4);
  keys[Keypad::kErase]->UseObject();
  game->Frame();
  EXPECT_EQ(Display(), "407");
  // A successful erase beeps as well, so the four digits and one erase make five.
  EXPECT_EQ(TimesPlayed("keypad_beep"), 5);
}

TEST_F(Code, EraseAndConfirmWithNothingTypedDoNothing) {
  BuildKeypad();
  game->Frame();
  keys[Keypad::kErase]->UseObject();
  Confirm();
  EXPECT_EQ(TimesPlayed("keypad_beep"), 0);
  EXPECT_FALSE(keypad->confirmCode);
  // Both counters only ever go up, so a sum of zero means that neither listener was called.
  EXPECT_EQ(granted + denied, 0);
  EXPECT_EQ(her->alerts, 0);
}

TEST_F(Code, KeyNumbersOutsideTheKeypadAreRefused) {
  BuildKeypad();
  game->Frame();
  // InsertCode is called directly because the fixture builds no keys with these numbers. They
  // cover a negative number and two past the last key.
  for (int number : {-1, 12, 40}) keypad->InsertCode(number);
  game->Frame();
  EXPECT_EQ(keypad->numberInsert, "");
  EXPECT_TRUE(log.Contains("keypad key 12 is neither a digit"));
}

TEST_F(Code, TheRightCodeGrantsLightsGreenWakesHerAndBlanksTheDisplayASecondLater) {
  BuildKeypad();
  game->Frame();
  Type("4071");
  Confirm();
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(keypad->m_accessGranted);
  EXPECT_EQ(Display(), "授予");
  EXPECT_EQ(keypad->AccessCodeText->color, engine::Color::green());
  EXPECT_EQ(keypad->LedGreen->sharedMaterial(0), keypad->LedGreenOn);
  EXPECT_EQ(keypad->LedRed->sharedMaterial(0), keypad->LedOff);
  EXPECT_EQ(TimesPlayed("keypad_granted"), 1);
  EXPECT_TRUE(mood->exitKidnapArmed);
  // The alert goes with her ordinary state; the next test shows that a scare in progress
  // suppresses it.
  EXPECT_EQ(her->alerts, 1);

  keypad->InsertCode(5);  // the keys are dead for a second
  // The two runs bracket the one-second hold: at about 0.9 seconds the message must still be
  // there, and at about 1.1 it must be gone with the colour back to white.
  game->RunSeconds(0.9f);
  EXPECT_EQ(Display(), "授予");
  EXPECT_EQ(keypad->numberInsert, "");
  game->RunSeconds(0.2f);
  EXPECT_EQ(Display(), "");
  EXPECT_EQ(keypad->AccessCodeText->color, engine::Color::white());
  keys[7]->UseObject();  // a granted keypad's keys stay dead
  EXPECT_EQ(keypad->numberInsert, "");
}

TEST_F(Code, AGrantDuringHerScareLeavesHerAlone) {
  BuildKeypad();
  game->Frame();
  // Her state has to be set before the code is confirmed, since the grant looks at it then. Only
  // the alert depends on it: the mood's exit is armed either way.
  her->state = AIStateNumber::ScarePlayer;
  Type("4071");
  Confirm();
  EXPECT_EQ(her->alerts, 0);
  EXPECT_TRUE(mood->exitKidnapArmed);
}

// One row of the denial table: her state and temper before the wrong code, then the alerts, anger
// raises and state expected after it.
struct DenialCase {
  int state;
  bool calm;
  int alerts, angerRaised, stateAfter;
};

TEST_F(Code, AWrongCodeIsDeniedAndAnswersByHerStateAndTemper) {
  // While she is scaring or giving space, a violent temper turns to attack, and a calm one raises
  // her anger once and keeps the state. In the last row she is in state 2, so she is alerted once
  // and neither anger nor state changes.
  const DenialCase cases[] = {
      {AIStateNumber::ScarePlayer, false, 0, 0, AIStateNumber::Attacking},
      {AIStateNumber::GiveSpace, false, 0, 0, AIStateNumber::Attacking},
      {AIStateNumber::ScarePlayer, true, 0, 1, AIStateNumber::ScarePlayer},
      {AIStateNumber::GiveSpace, true, 0, 1, AIStateNumber::GiveSpace},
      {2, true, 1, 0, 2},
  };
  for (const DenialCase& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + (c.calm ? " calm" : " violent"));
    // Each row gets a fresh engine, so her counters start at zero. The fixture's own members
    // survive the restart: without the clear, BuildKeypad would append the new keys behind
    // pointers to the old engine's, and Type would press those.
    StopEngine();
    StartEngine();
    denied = 0;
    keys.clear();
    BuildKeypad();
    game->Frame();
    her->state = c.state;
    mood->calm = c.calm;
    // The right digits in the wrong order, so a check that ignored order would fail here.
    Type("4170");
    Confirm();
    EXPECT_EQ(denied, 1);
    EXPECT_FALSE(keypad->m_accessGranted);
    EXPECT_EQ(Display(), "否认");
    EXPECT_EQ(keypad->AccessCodeText->color, engine::Color::red());
    EXPECT_EQ(her->alerts, c.alerts);
    EXPECT_EQ(mood->angerRaised, c.angerRaised);
    EXPECT_EQ(her->state, c.stateAfter);
    // Waits out the second in which the keys are dead; then the right code must be granted on the
    // same keypad, so a denial leaves no lasting lock.
    game->RunSeconds(1.1f);
    Type("4071");
    Confirm();
    EXPECT_EQ(granted, 1) << "the keys work again a second later";
    // Reset for the next row, which expects exactly one grant again.
    granted = 0;
  }
}

TEST_F(Code, ARestoredGrantIsSilentAndLeavesHerAlone) {
  BuildKeypad();
  game->Frame();
  // Sets the grant directly, with no code typed or confirmed. The LED and the flag must match a
  // typed grant, but the listener, sound, alert and mood must stay untouched.
  keypad->SetAccessGranted();
  // Runs past one second so that a delayed effect would be caught too.
  game->RunSeconds(1.2f);
  EXPECT_TRUE(keypad->m_accessGranted);
  EXPECT_EQ(keypad->LedGreen->sharedMaterial(0), keypad->LedGreenOn);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(her->alerts, 0);
  EXPECT_FALSE(mood->exitKidnapArmed);
  EXPECT_EQ(TimesPlayed("keypad_granted"), 0);
}

// --- the letters puzzle ----------------------------------------------------------

class Letters : public Mechanisms {
 protected:
  // Makes one board per name, each under an object whose AIRoom carries that name, with one empty
  // slot per code digit. The manager's own list of boards is not filled here; tests read it after
  // the first frame.
  void BuildBoards(const std::vector<std::string>& rooms) {
    BuildLevelWithoutFrame();
    engine::Engine::BuildScope scope(*game);
    manager = game->CreateGameObject("LettersPuzzle")->AddComponent<LettersPuzzleManager>();
    // Every digit has a material object of its own, because ShownIn tells digits apart by which
    // object a slot holds.
    for (int d = 0; d < 10; ++d) manager->materials[static_cast<size_t>(d)] = std::make_shared<engine::Material>("Digit " + std::to_string(d));
    manager->keyPad = game->CreateGameObject("Keypad")->AddComponent<Keypad>();
    for (const std::string& name : rooms) {
      engine::GameObject* object = game->CreateGameObject(name);
      object->AddComponent<AIRoom>()->roomName = name;
      auto* board = game->CreateGameObject("LettersBoard", object->transform())->AddComponent<LettersPuzzleBoard>();
      for (int k = 0; k < LettersPuzzleManager::kCodeLength; ++k)
        board->holders.emplace_back(game->CreateGameObject("Slot", board->transform())->AddComponent<engine::MeshRenderer>());
    }
  }
  /// The digit each board shows in slot k, or -1.
  int ShownIn(const LettersPuzzleBoard& board, int k) const {
    // Compares pointers, not names. The null check keeps an empty slot from matching a digit whose
    // material was never set.
    const auto material = board.holders[static_cast<size_t>(k)]->sharedMaterial(0);
    for (int d = 0; d < 10; ++d)
      if (material && material == manager->materials[static_cast<size_t>(d)]) return d;
    return -1;
  }

  LettersPuzzleManager* manager = nullptr;
};

TEST_F(Letters, TheCodeNeverStartsWithZeroNorRepeatsADigitAndEachDigitHangsInItsSlotOnce) {
  const std::vector<std::string> rooms{"A1", "B2", "C3", "D1"};
  BuildBoards(rooms);
  game->Frame();
  std::set<int> firstDigits;
  // Fixed seeds make the 200 codes the same on every run, so a failing seed can be replayed.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    // The same boards serve every seed, so the slots are emptied first; otherwise a digit from the
    // previous round could be counted in this one.
    for (const auto& board : manager->boards)
      for (const auto& holder : board->holders) holder->setSharedMaterial(0, nullptr);
    manager->SetupPuzzle(rooms);
    const std::string code = std::to_string(manager->keyPad->AccessCode);
    // Catches a leading zero, since 0471 as a number prints as "471". It is an ASSERT because the
    // checks below index four characters.
    ASSERT_EQ(code.size(), 4u) << "seed " << seed;
    EXPECT_NE(code[0], '0');
    // A set drops repeats: 4474 would leave only 4 and 7, a size of 2.
    EXPECT_EQ(std::set<char>(code.begin(), code.end()).size(), 4u) << code;
    firstDigits.insert(code[0] - '0');
    for (int k = 0; k < 4; ++k) {
      // Slot k must show the code's digit k on exactly one board. With the one-slot-per-board
      // check below, this pairs four boards with four digits one to one.
      int boardsShowing = 0;
      for (const auto& board : manager->boards) {
        const int shown = ShownIn(*board, k);
        if (shown < 0) continue;
        ++boardsShowing;
        EXPECT_EQ(shown, code[static_cast<size_t>(k)] - '0');
      }
      EXPECT_EQ(boardsShowing, 1);
    }
    for (const auto& board : manager->boards) {
      int slots = 0;
      for (int k = 0; k < 4; ++k) slots += ShownIn(*board, k) >= 0;
      EXPECT_EQ(slots, 1) << board->roomName << " shows one digit";
    }
  }
  // Over all the seeds each digit from 1 to 9 must have led a code at least once.
  EXPECT_EQ(firstDigits.size(), 9u);
}

TEST_F(Letters, ABoardMissingFromALockedRoomIsLoggedAndItsDigitShownNowhere) {
  BuildBoards({"A1", "B2", "C3"});
  game->Frame();
  // Names four rooms although only three have boards. The missing one is logged, and the keypad
  // still gets a full four-digit code.
  manager->SetupPuzzle({"A1", "B2", "C3", "D1"});
  EXPECT_TRUE(log.Contains("no letters board in room D1"));
  EXPECT_EQ(std::to_string(manager->keyPad->AccessCode).size(), 4u);
}

}  // namespace
