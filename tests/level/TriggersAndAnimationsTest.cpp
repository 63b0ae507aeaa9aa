// The small trigger and animation components the level is dressed with.
#include "TrapRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "kit/BreakableWindow.h"
#include "kit/ScareEffects.h"
#include "level/AnimationEvent.h"
#include "level/AnimationPlayEvent.h"
#include "level/AnimationSoundEvents.h"
#include "level/AnimationUpdate.h"
#include "level/BreakSelf.h"
#include "level/DestroyParticle.h"
#include "level/InteractAnimation.h"
#include "level/InteractAudio.h"
#include "level/Jumpscare.h"
#include "level/TriggerAnimation.h"
#include "level/TriggerEvent.h"
#include "level/TriggerSound.h"

using namespace leveltest;

namespace {

/// Counts the messages it gets.
struct Listener : engine::Component {
  // Both counters start at 0, so the tests compare them with absolute numbers.
  int destroyEvents = 0, opens = 0;
  void DestroyEvent() { ++destroyEvents; }
  void Open() { ++opens; }
  // SendMessage reaches a component by text, so a method can be called that way only if it has an
  // entry here. The array is static and therefore outlives the call that hands it out.
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {engine::Message<&Listener::DestroyEvent>("DestroyEvent"),
                                                 engine::Message<&Listener::Open>("Open")};
    return table;
  }
};

// The clip becomes the component's default and is also added to its list, which is what lets a
// test look up its state by name, as in (*animation)["Wave"]. The length is in seconds of game
// time, and the tests choose their waiting times around it.
engine::Animation* Clip(engine::GameObject& object, const std::string& name, float length) {
  auto* animation = object.AddComponent<engine::Animation>();
  animation->clip = std::make_shared<engine::AnimationClip>(name, length);
  animation->AddClip(animation->clip);
  return animation;
}

// Both modes go through the same walk: in, in again without leaving, out, in. Once must count 1
// and stay there; MoreTimes must count 1 and then 2, because only leaving arms it again.
TEST_F(Traps, TriggerEventFiresOnceOrAgainAfterThePlayerLeaves) {
  for (TriggerEvent::modes mode : {TriggerEvent::modes::Once, TriggerEvent::modes::MoreTimes}) {
    const bool again = mode == TriggerEvent::modes::MoreTimes;
    SCOPED_TRACE(again ? "MoreTimes" : "Once");
    // Each mode gets a new volume, so what the first one remembers about having fired can't leak
    // into the second pass.
    auto* trigger = Volume<TriggerEvent>("TriggerEvent", {5, 0.5f, 5});
    trigger->Mode = mode;
    int fired = 0;
    // The listener refers to a counter that lives for one pass of the loop, so the trigger must
    // not fire after that pass. The direct calls below keep to that.
    trigger->triggerEvent.AddListener([&fired] { ++fired; });
    trigger->OnTriggerEnter(Capsule());
    // A second entry with no exit between must not count in either mode.
    trigger->OnTriggerEnter(Capsule());
    EXPECT_EQ(fired, 1);
    trigger->OnTriggerExit(Capsule());
    trigger->OnTriggerEnter(Capsule());
    EXPECT_EQ(fired, again ? 2 : 1);
  }
}

// Three kinds of volume stand apart at x = 5, 8 and 12 and are entered by direct calls, so no
// physics step decides who touches what. The crate's box plays the wrong visitor, and Capsule()
// gives the player's collider.
TEST_F(Traps, PlayerVolumesPlayTheirAnimationsAndSoundsForThePlayerOnly) {
  engine::GameObject* crate = game->CreateGameObject("crate");
  auto* box = crate->AddComponent<engine::BoxCollider>();
  auto* sound = Volume<TriggerAnimSound>("TriggerAnimSound", {5, 0.5f, 5});
  sound->m_Sound = engine::AudioClip::Silent("creak", 1.0f);
  // The clip sits on the volume's own object, and no field of the component is pointed at it,
  // unlike the jumpscare below, which is given its AnimationObject.
  engine::Animation* swing = Clip(*sound->gameObject(), "Swing", 1.0f);
  // No sound is set here on purpose: entering this volume must end in a log line.
  auto* silent = Volume<TriggerSound>("TriggerSound", {8, 0.5f, 5});
  auto* jump = Volume<Jumpscare>("Jumpscare", {12, 0.5f, 5});
  jump->AnimationObject = Clip(*jump->gameObject(), "Lunge", 1.0f);
  jump->AnimationSound = engine::AudioClip::Silent("scream", 1.0f);
  jump->effects = game->CreateGameObject("ScareHolder")->AddComponent<kit::ScareEffects>();
  game->Frame();

  sound->OnTriggerEnter(*box);
  EXPECT_FALSE(swing->isPlaying()) << "it waits for the player, not for anything";
  sound->OnTriggerEnter(Capsule());
  EXPECT_TRUE(swing->isPlaying());
  EXPECT_EQ(TimesPlayed("creak"), 1);
  EXPECT_FALSE(sound->GetComponent<engine::Collider>()->enabled()) << "the volume is spent";
  // Emptying the log first means the line looked for next can only come from the entry that
  // follows.
  log.Clear();
  silent->OnTriggerEnter(Capsule());
  EXPECT_TRUE(log.Contains("TriggerSound: Sound not specified for - TriggerSound"));

  jump->OnTriggerEnter(Capsule());
  // The second entry comes while the first fright is still running; a scream count of 2 would show
  // that the volume had fired again.
  jump->OnTriggerEnter(Capsule());
  EXPECT_TRUE(jump->AnimationObject->isPlaying());
  EXPECT_EQ(TimesPlayed("scream"), 1) << "a fright happens once";
  EXPECT_TRUE(jump->effects->isScared());
  // 32 s is one second short of the 33 s named in the message, so the effect must still be on.
  game->RunSeconds(32.0f);
  EXPECT_TRUE(jump->effects->isScared()) << "33 s of shaking";
}

// Three objects cover the endings of a played clip: the valve hands on a message and stays, the
// flag swings without end, and the door destroys itself.
TEST_F(Traps, AnimationPlayEventPlaysInItsWrapModeOnceAndThenHandsOnOrGoes) {
  engine::GameObject* water = game->CreateGameObject("Water");
  auto* drained = water->AddComponent<Listener>();
  engine::GameObject* valve = game->CreateGameObject("Valve");
  auto* play = valve->AddComponent<AnimationPlayEvent>();
  play->m_animation = Clip(*valve, "Turn", 0.5f);
  play->animationName = "Turn";
  play->wrapMode = AnimationPlayEvent::wrapModes::Once;
  play->destroyAfterPlay = true;
  // With this set, the end of the clip sends DestroyEvent to the water instead of removing the
  // valve. The test relies on that, since it calls play again afterwards.
  play->sendMessageDestroy = true;
  play->sendMessageObject = water;
  game->Frame();
  game->SendMessage(valve, "PlayAnimation");
  // The clip lasts 0.5 s. After 0.4 s no message may have gone out; the next 0.2 s bring the total
  // to 0.6 s, past the end, and exactly one must have arrived.
  game->RunSeconds(0.4f);
  EXPECT_EQ(drained->destroyEvents, 0);
  game->RunSeconds(0.2f);
  EXPECT_EQ(drained->destroyEvents, 1);
  // One second is twice the clip's length, so a second run would have had time to finish and raise
  // the count to 2.
  play->PlayAnimation();
  game->RunSeconds(1.0f);
  EXPECT_EQ(drained->destroyEvents, 1) << "it plays once";

  engine::GameObject* flag = game->CreateGameObject("Flag");
  auto* wave = flag->AddComponent<AnimationPlayEvent>();
  wave->m_animation = Clip(*flag, "Wave", 0.5f);
  wave->animationName = "Wave";
  wave->wrapMode = AnimationPlayEvent::wrapModes::PingPong;
  wave->PlayAnimation();
  // The component has its own wrapModes enum, so this checks that the choice was carried over to
  // the engine's setting on the named state.
  EXPECT_EQ((*wave->m_animation)["Wave"]->wrapMode, engine::WrapMode::PingPong);
  // 3 s is six times the 0.5 s clip; one that played only once would have stopped long before.
  game->RunSeconds(3.0f);
  EXPECT_TRUE(wave->m_animation->isPlaying()) << "back and forth without end";

  engine::GameObject* door = game->CreateGameObject("Door");
  auto* slam = door->AddComponent<AnimationPlayEvent>();
  slam->m_animation = Clip(*door, "Slam", 0.3f);
  slam->animationName = "Slam";
  // sendMessageDestroy is left alone here, so the component's own object is what has to go.
  slam->destroyAfterPlay = true;
  // The Ref turns false once the object is destroyed. The plain door pointer could not tell, and
  // neither it nor slam may be used after the wait.
  engine::Ref<engine::GameObject> alive = door;
  slam->PlayAnimation();
  // 0.5 s leaves 0.2 s after the end of the 0.3 s clip for the removal to happen.
  game->RunSeconds(0.5f);
  EXPECT_FALSE(alive) << "without a message it removes its own object";
}

// Two components on one figure are checked: one turns a named animation event into messages to
// other objects, the other turns it into sounds.
TEST_F(Traps, AnimationEventsRelayMessagesAndPlaySoundsEveryTimeOrOnce) {
  engine::GameObject* door = game->CreateGameObject("Door");
  auto* opened = door->AddComponent<Listener>();
  engine::GameObject* figure = game->CreateGameObject("Figure");
  auto* relay = figure->AddComponent<AnimationEvent>();
  // Two entries share the name Reach, and both are to be sent. NobodyListens has no entry in
  // Listener's table and must do no harm, while Other must stay silent. If it went out too, opens
  // would be 2 instead of 1.
  relay->AnimationEvents = {{"Reach", door, "Open"}, {"Reach", door, "NobodyListens"}, {"Other", door, "Open"}};
  auto* onSteps = figure->AddComponent<AnimationSoundEvents>();
  // Gasp appears twice, once with a clip in Once mode and once with no clip. The empty entry must
  // neither fail nor add to the count.
  onSteps->SoundEvents = {{"Step", engine::AudioClip::Silent("step", 0.1f), AnimationSoundEvents::SoundMode::Default},
                         {"Gasp", engine::AudioClip::Silent("gasp", 0.1f), AnimationSoundEvents::SoundMode::Once},
                         {"Gasp", nullptr, AnimationSoundEvents::SoundMode::Default}};
  game->Frame();
  // The event name travels as the message's argument and is passed as a std::string, not as a bare
  // literal.
  game->SendMessage(figure, "SendEvent", std::string("Reach"));
  EXPECT_EQ(opened->opens, 1);
  // Three rounds give 3 steps, as Default plays each time, but 1 gasp, as Once is used up in the
  // first round.
  for (int i = 0; i < 3; ++i) {
    onSteps->EventPlaySound("Step");
    onSteps->EventPlaySound("Gasp");
  }
  EXPECT_EQ(TimesPlayed("step"), 3);
  EXPECT_EQ(TimesPlayed("gasp"), 1);
}

// The radio is used four times, twice as a switch and twice in Once mode, and the music box twice.
// No frame runs between the uses, so the results come from the calls themselves.
TEST_F(Traps, InteractAudioSwitchesItsSoundAndInteractAnimationPlaysOnce) {
  engine::GameObject* radio = game->CreateGameObject("Radio");
  auto* audio = radio->AddComponent<InteractAudio>();
  audio->audioS = radio->AddComponent<engine::AudioSource>();
  // A minute of music can't run out during the test, so only a use can stop it.
  audio->audioS->clip = engine::AudioClip::Silent("music", 60.0f);
  audio->audioType = InteractAudio::AudioType::Switch;
  audio->switchSound = engine::AudioClip::Silent("click", 0.1f);
  game->Frame();
  audio->UseObject();
  EXPECT_TRUE(audio->isPlaying);
  EXPECT_TRUE(audio->audioS->isPlaying());
  audio->UseObject();
  EXPECT_FALSE(audio->isPlaying);
  EXPECT_FALSE(audio->audioS->isPlaying());
  // The click belongs to the switching, not to the music: it sounds on the way on and on the way
  // off.
  EXPECT_EQ(TimesPlayed("click"), 2);
  // The type changes while the music is off. The first use then starts it for the second time in
  // all, and the next must leave it running, so the count stays at 2.
  audio->audioType = InteractAudio::AudioType::Once;
  audio->UseObject();
  audio->UseObject();
  EXPECT_TRUE(audio->audioS->isPlaying());
  EXPECT_EQ(TimesPlayed("music"), 2) << "switched on, then started once: Once never restarts a playing sound";

  engine::GameObject* box = game->CreateGameObject("MusicBox");
  auto* lid = box->AddComponent<InteractAnimation>();
  lid->AnimationObject = Clip(*box, "Lid", 1.0f);
  lid->Animation = "Lid";
  // At speed 2 the 1 s clip is over after 0.5 s, and the 0.55 s wait below lies just past that. At
  // normal speed it would still be playing.
  lid->animationSpeed = 2.0f;
  lid->AnimationAudio = engine::AudioClip::Silent("lid", 0.2f);
  lid->Interact();
  lid->Interact();
  EXPECT_FLOAT_EQ((*lid->AnimationObject)["Lid"]->speed, 2.0f);
  EXPECT_EQ(TimesPlayed("lid"), 1);
  game->RunSeconds(0.55f);
  EXPECT_FALSE(lid->AnimationObject->isPlaying()) << "twice as fast";
}

// Two timers share one clock: the particle is due at 1.5 s and the pane at 2 s. At 1.4 s both must
// be whole, and at 1.4 + 0.7 = 2.1 s both must be done.
TEST_F(Traps, APaneBreaksItselfAfterTwoSecondsAndAParticleGoesAfterItsTime) {
  engine::GameObject* pane = game->CreateGameObject("Pane");
  auto* window = pane->AddComponent<kit::BreakableWindow>();
  pane->AddComponent<BreakSelf>();
  engine::GameObject* splash = game->CreateGameObject("Splash");
  splash->AddComponent<DestroyParticle>()->destroyAfter = 1.5f;
  engine::Ref<engine::GameObject> alive = splash;
  game->RunSeconds(1.4f);
  EXPECT_FALSE(window->isBroken());
  EXPECT_TRUE(alive);
  game->RunSeconds(0.7f);
  EXPECT_TRUE(window->isBroken());
  EXPECT_FALSE(alive);
}

// The builder adds states to the layer named last, so Idle and Wave belong to layer 0 and Aim to
// layer 1, whose weight the mouse button drives.
TEST_F(Traps, AnimationUpdateGivesEachStateAButtonAndWeighsThePoseWhileTheMouseIsHeld) {
  engine::AnimatorControllerBuilder builder("Figure");
  builder.Layer("Base").State("Idle", 1.0f, true).State("Wave", 1.0f, true).Layer("Arms").State("Aim", 1.0f, true);
  engine::GameObject* figure = game->CreateGameObject("Figure");
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->setController(builder.Build());
  // Starting from 0 proves that the weight of 1 seen later comes from the held button.
  animator->SetLayerWeight(1, 0.0f);
  auto* tool = figure->AddComponent<AnimationUpdate>();
  tool->animations = {"Idle", "Wave"};
  tool->delayWeight = 0.5f;
  game->Frame();
  // An assertion, not an expectation, because the next line indexes the second button.
  ASSERT_EQ(tool->buttons.size(), 2u);
  tool->buttons[1]->onClick.Invoke();
  // The click is checked through the state being blended towards, without running a frame to let
  // the change finish.
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Wave"));

  hands.Down("Mouse0");
  game->Frame();
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  hands.Up("Mouse0");
  game->Frame();
  // With a delayWeight of 0.5 each frame after the release halves the value: 1 becomes 0.5 in the
  // first frame and 0.25 in the second, which the layer's weight then shows.
  EXPECT_FLOAT_EQ(tool->current, 0.5f);
  game->Frame();
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f) << "halfway back each frame";
}

}  // namespace
