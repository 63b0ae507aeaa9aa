// Her poses, one small function per state of her animator. Cycles (breathing,
// look-arounds) run on the state's own clock and strides on the distance she
// covers, so the same play always shows the same figure.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "yandere/ai/KuruneFigurePose.h"

namespace kurune_figure {
namespace {

using engine::Mathf::Lerp;

/// One full wave per unit of `cycles`.
float Wave(float cycles) { return std::sin(2.0f * engine::Mathf::PI * cycles); }
/// 0 at the start and end of a one-shot, 1 in its middle.
float Bump(float progress) { return std::sin(engine::Mathf::PI * engine::Mathf::Clamp01(progress)); }
/// 0 before `from`, 1 after `to`, eased between.
float Ease(float progress, float from, float to) {
  const float t = engine::Mathf::Clamp01((progress - from) / (to - from));
  return t * t * (3.0f - 2.0f * t);
}

LimbPose LerpLimb(const LimbPose& a, const LimbPose& b, float t) {
  return {Lerp(a.swing, b.swing, t), Lerp(a.spread, b.spread, t), Lerp(a.bend, b.bend, t), Lerp(a.twist, b.twist, t)};
}

/// Standing at rest: arms a little out from her skirt, the knife hand a little raised.
FigurePose Stand() {
  FigurePose p;
  p.armL = {4.0f, 8.0f, 12.0f, 0.0f};
  p.armR = {10.0f, 9.0f, 28.0f, 0.0f};
  p.legL.spread = p.legR.spread = 2.0f;
  p.headTilt = 5.0f;
  return p;
}

FigurePose Idle(const PoseClock& c) {
  FigurePose p = Stand();
  // A slow breath every four seconds lifts her chest and shoulders.
  const float breath = Wave(c.stateSeconds / 4.0f);
  p.spinePitch = -1.0f + 1.5f * breath;
  p.armL.spread += 1.5f * breath;
  p.armR.spread += 1.5f * breath;
  p.headPitch = 4.0f;
  return p;
}

/// One stride cycle: `legSwing` and `knee` for the legs, `armSwing` and
/// `elbow` for the free arm, `lean` and `bob` for her body.
struct Gait {
  float legSwing, knee, armSwing, elbow, lean, bob;
};

FigurePose Stride(const PoseClock& c, const Gait& g) {
  FigurePose p = Stand();
  const float s = Wave(c.gaitCycle);
  const float forwardMotion = std::cos(2.0f * engine::Mathf::PI * c.gaitCycle);
  p.legL.swing = g.legSwing * s;
  p.legR.swing = -g.legSwing * s;
  // The leg swinging through bends its knee; the one on the ground stays nearly straight.
  p.legL.bend = 6.0f + g.knee * std::max(0.0f, forwardMotion);
  p.legR.bend = 6.0f + g.knee * std::max(0.0f, -forwardMotion);
  p.armL.swing = -g.armSwing * s;
  p.armL.bend = g.elbow;
  // The knife arm swings less and stays bent.
  p.armR.swing = 10.0f + 0.5f * g.armSwing * s;
  p.armR.bend = std::max(g.elbow, 30.0f);
  p.spinePitch = g.lean;
  p.spineTurn = -5.0f * s;
  // Lowest with both feet apart, twice per cycle.
  p.hipsDrop = g.bob * (0.5f - 0.5f * std::cos(4.0f * engine::Mathf::PI * c.gaitCycle));
  return p;
}

FigurePose Walk(const PoseClock& c) { return Stride(c, {24.0f, 36.0f, 16.0f, 14.0f, 4.0f, 0.025f}); }
FigurePose Run(const PoseClock& c) { return Stride(c, {40.0f, 75.0f, 34.0f, 80.0f, 14.0f, 0.05f}); }

FigurePose LookAround(const PoseClock& c, float seconds, float reach) {
  FigurePose p = Idle(c);
  p.headTurn = reach * Wave(c.stateSeconds / seconds);
  p.spineTurn = 0.25f * p.headTurn;
  p.headPitch = 6.0f;
  return p;
}

FigurePose Searching(const PoseClock& c) {
  FigurePose p = LookAround(c, 2.4f, 50.0f);
  p.spinePitch = 8.0f;
  return p;
}
FigurePose LookingAround(const PoseClock& c) { return LookAround(c, 3.2f, 65.0f); }

/// Her head jerks about and tilts far over: the wild look.
FigurePose CrazyLook(const PoseClock& c) {
  FigurePose p = LookAround(c, 1.1f, 70.0f);
  p.headTilt = 28.0f * Wave(c.stateSeconds / 0.8f);
  p.spineLean = -6.0f * Wave(c.stateSeconds / 1.1f);
  p.armL.spread = p.armR.spread = 18.0f;
  return p;
}

/// Peeking out from her stalk point: `side` +1 leans to her right, -1 to her left.
FigurePose Stalk(const PoseClock& c, float side) {
  FigurePose p = Idle(c);
  p.spineLean = 24.0f * side;
  p.hipsShift = 0.05f * side;
  p.headTilt = 18.0f * side;
  p.headTurn = 10.0f * side;
  p.spinePitch = 6.0f;
  p.hipsDrop = 0.05f;
  p.legL.bend = p.legR.bend = 14.0f;
  p.legL.swing = p.legR.swing = 7.0f;
  return p;
}
FigurePose StalkRight(const PoseClock& c) { return Stalk(c, 1.0f); }
FigurePose StalkLeft(const PoseClock& c) { return Stalk(c, -1.0f); }

FigurePose Crouch(const PoseClock& c) {
  FigurePose p = Stand();
  p.hipsDrop = 0.40f;
  p.legL = {95.0f, 9.0f, 130.0f, 0.0f};
  p.legR = {95.0f, 9.0f, 130.0f, 0.0f};
  p.spinePitch = 34.0f + 1.5f * Wave(c.stateSeconds / 3.0f);
  p.headPitch = -28.0f;
  p.armL = {40.0f, 6.0f, 70.0f, 0.0f};
  p.armR = {45.0f, 8.0f, 60.0f, 0.0f};
  return p;
}

/// Bent over the player on the floor.
FigurePose LookingDown(const PoseClock& c) {
  FigurePose p = Idle(c);
  p.spinePitch = 32.0f;
  p.headPitch = 35.0f;
  p.hipsPitch = 6.0f;
  return p;
}

FigurePose LookingLocker(const PoseClock& c) {
  FigurePose p = Idle(c);
  p.spinePitch = 12.0f;
  p.headPitch = 12.0f;
  p.armL = {65.0f, -5.0f, 20.0f, 0.0f};
  return p;
}

/// Astride the player's back.
FigurePose Riding(const PoseClock& c) {
  FigurePose p = Stand();
  p.hipsDrop = 0.30f;
  p.legL = {70.0f, 30.0f, 95.0f, 0.0f};
  p.legR = {70.0f, 30.0f, 95.0f, 0.0f};
  p.spinePitch = 12.0f + 3.0f * Wave(c.stateSeconds / 1.2f);
  p.armL = {70.0f, -5.0f, 40.0f, 0.0f};
  return p;
}

/// Pulling the player along behind her.
FigurePose Dragging(const PoseClock& c) {
  FigurePose p = Walk(c);
  p.spinePitch = 14.0f;
  p.armL = {-35.0f, 10.0f, 10.0f, 0.0f};
  return p;
}

/// Her slide over a table: legs tucked, arms out.
FigurePose Jump(const PoseClock&) {
  FigurePose p = Stand();
  p.hipsDrop = 0.08f;
  p.legL = {65.0f, 6.0f, 95.0f, 0.0f};
  p.legR = {45.0f, 6.0f, 80.0f, 0.0f};
  p.spinePitch = 20.0f;
  p.armL = {20.0f, 45.0f, 15.0f, 0.0f};
  p.armR = {30.0f, 40.0f, 30.0f, 0.0f};
  return p;
}

/// Both hands at the player's throat.
FigurePose Choking(const PoseClock& c) {
  FigurePose p = Stand();
  p.armL = {82.0f, -12.0f, 25.0f, 0.0f};
  p.armR = {82.0f, -12.0f, 25.0f, 0.0f};
  p.spinePitch = 10.0f + 2.0f * Wave(c.stateSeconds / 0.5f);
  p.headPitch = 10.0f;
  return p;
}

/// Sinking to her knees.
FigurePose WeakenedFall(const PoseClock& c) {
  const float down = Ease(c.stateProgress, 0.1f, 0.5f);
  FigurePose p = Stand();
  p.hipsDrop = 0.42f * down;
  p.legL = {8.0f * down, 6.0f, 100.0f * down, 0.0f};
  p.legR = {8.0f * down, 6.0f, 100.0f * down, 0.0f};
  p.spinePitch = 28.0f * down;
  p.headPitch = 30.0f * down;
  p.armL.swing = p.armR.swing = 20.0f * down;
  return p;
}

/// Her free left hand reaches out to a door, a window or the player once.
FigurePose Reach(const PoseClock& c) {
  FigurePose p = Idle(c);
  const float out = Bump(c.stateProgress);
  p.armL = LerpLimb(p.armL, {80.0f, -5.0f, 10.0f, 0.0f}, out);
  p.spinePitch += 8.0f * out;
  return p;
}

/// Pounding on a door with her left fist.
FigurePose DoorBanging(const PoseClock& c) {
  FigurePose p = Idle(c);
  p.armL = {95.0f + 20.0f * Wave(c.stateSeconds / 0.4f), -5.0f, 45.0f, 0.0f};
  p.spinePitch = 8.0f;
  return p;
}

FigurePose Kick(const PoseClock& c) {
  FigurePose p = Stand();
  const float out = Bump(c.stateProgress);
  p.legR = {75.0f * out, 4.0f, 40.0f * (1.0f - out), 0.0f};
  p.spinePitch = -12.0f * out;
  p.armL.spread = 25.0f * out;
  return p;
}

/// Head thrown back, shoulders shaking.
FigurePose Laughing(const PoseClock& c) {
  FigurePose p = Idle(c);
  p.spinePitch = -10.0f + 4.0f * Wave(c.stateSeconds / 0.3f);
  p.headPitch = -22.0f;
  p.armL = {30.0f, -15.0f, 80.0f, 0.0f};
  return p;
}

// --- her knife arm ---------------------------------------------------------------

/// The knife held high over her shoulder, ready to come down.
LimbPose KnifeRaised() { return {125.0f, 15.0f, 55.0f, 0.0f}; }

FigurePose KnifeUp(const FigurePose& base, const PoseClock&) {
  FigurePose p = base;
  p.armR = KnifeRaised();
  p.headPitch = 6.0f;
  return p;
}

/// The knife pointed forward at the player's face.
FigurePose KnifeForward(const FigurePose& base, const PoseClock& c) {
  FigurePose p = base;
  p.armR = {95.0f, 18.0f, 45.0f + 4.0f * Wave(c.stateSeconds), 0.0f};
  return p;
}

/// The knife hidden behind her back.
FigurePose KnifeBack(const FigurePose& base, const PoseClock&) {
  FigurePose p = base;
  p.armR = {-35.0f, 6.0f, 50.0f, 0.0f};
  return p;
}

/// A slash across her body from `from` to `to`, her shoulders turning with it.
FigurePose Slash(const FigurePose& base, const PoseClock& c, const LimbPose& from, const LimbPose& to, float turn) {
  const float t = Ease(c.stateProgress, 0.15f, 0.6f);
  FigurePose p = base;
  p.armR = LerpLimb(from, to, t);
  p.spineTurn = Lerp(turn, -turn, t);
  return p;
}

FigurePose Slice1(const FigurePose& base, const PoseClock& c) {
  return Slash(base, c, {125.0f, 60.0f, 25.0f, 0.0f}, {40.0f, -35.0f, 10.0f, 0.0f}, 25.0f);
}
FigurePose Slice2(const FigurePose& base, const PoseClock& c) {
  return Slash(base, c, {50.0f, -45.0f, 15.0f, 0.0f}, {115.0f, 55.0f, 20.0f, 0.0f}, -25.0f);
}

/// Down from over her shoulder into the player.
FigurePose Stab(const FigurePose& base, const PoseClock& c) {
  const float t = Ease(c.stateProgress, 0.0f, 0.7f);
  FigurePose p = base;
  p.armR = LerpLimb(KnifeRaised(), {60.0f, 5.0f, 0.0f, 0.0f}, t);
  p.spinePitch = base.spinePitch + 15.0f * t;
  return p;
}

/// Raised as for a stab, and lowered again without striking.
FigurePose FakeStab(const FigurePose& base, const PoseClock& c) {
  FigurePose p = base;
  p.armR = LerpLimb(base.armR, KnifeRaised(), Bump(c.stateProgress));
  return p;
}

/// The knife waved at the player, her head to one side.
FigurePose Threaten(const FigurePose& base, const PoseClock& c) {
  FigurePose p = KnifeForward(base, c);
  p.armR.spread = 10.0f + 18.0f * Wave(c.stateSeconds / 0.8f);
  p.headTilt = 16.0f;
  return p;
}

FigurePose Angry(const FigurePose& base, const PoseClock& c) {
  FigurePose p = base;
  const float shake = Wave(c.stateSeconds / 0.25f);
  p.armL = {12.0f, 14.0f, 45.0f, 0.0f};
  p.armR = {12.0f, 14.0f, 45.0f, 0.0f};
  p.spinePitch = base.spinePitch + 10.0f + 3.0f * shake;
  p.headPitch = 16.0f;
  return p;
}

// --- the main menu's poses, one per difficulty ------------------------------------

/// Easy: shy and sweet, a hand at her chest, the little knife hanging forgotten at her side.
FigurePose EasyMode(const PoseClock& c) {
  FigurePose p = Idle(c);
  p.headTilt = 14.0f;
  p.headPitch = 8.0f;
  p.armL = {38.0f, -12.0f, 100.0f, 0.0f};
  return p;
}

/// Normal: the big knife waved at whoever chose her, her head to one side.
FigurePose NormalMode(const PoseClock& c) { return Threaten(Idle(c), c); }

/// Hard: the wild look, the knife high over her shoulder.
FigurePose HardMode(const PoseClock& c) { return KnifeUp(CrazyLook(c), c); }

/// Practice: peeking round at the player, the knife kept behind her back.
FigurePose PracticeMode(const PoseClock& c) { return KnifeBack(StalkRight(c), c); }

struct NamedPose {
  std::string_view state;
  FigurePose (*pose)(const PoseClock&);
};

constexpr std::array kBasePoses{
    NamedPose{"Idle", Idle},
    NamedPose{"Walk", Walk},
    NamedPose{"Run", Run},
    NamedPose{"Searching", Searching},
    NamedPose{"LookingAround", LookingAround},
    NamedPose{"CrazyLook", CrazyLook},
    NamedPose{"LookingAroundCrazy", CrazyLook},
    NamedPose{"Stalk_R", StalkRight},
    NamedPose{"Stalk_L", StalkLeft},
    NamedPose{"CrouchingHide", Crouch},
    NamedPose{"HideAndSeek", Crouch},
    NamedPose{"LookingDown", LookingDown},
    NamedPose{"LookingDownBroke", LookingDown},
    NamedPose{"LookingLocker", LookingLocker},
    NamedPose{"Riding", Riding},
    NamedPose{"Dragging", Dragging},
    NamedPose{"Jump", Jump},
    NamedPose{"Choking", Choking},
    NamedPose{"WeakenedFall", WeakenedFall},
    NamedPose{"Interact", Reach},
    NamedPose{"Push", Reach},
    NamedPose{"PushAngry", Reach},
    NamedPose{"BreakGlass", Reach},
    NamedPose{"ComeHere", Reach},
    NamedPose{"GiveGift", Reach},
    NamedPose{"YourKey", Reach},
    NamedPose{"DoorBanging", DoorBanging},
    NamedPose{"Kick", Kick},
    NamedPose{"Laughing", Laughing},
    NamedPose{"EasyMode", EasyMode},
    NamedPose{"NormalMode", NormalMode},
    NamedPose{"HardMode", HardMode},
    NamedPose{"PracticeMode", PracticeMode},
};



struct NamedUpperPose {
  std::string_view state;
  FigurePose (*pose)(const FigurePose&, const PoseClock&);
};

constexpr std::array kUpperPoses{
    NamedUpperPose{"Threat1", KnifeUp},
    NamedUpperPose{"AttackingNewIdle", KnifeForward},
    NamedUpperPose{"KnifeBack", KnifeBack},
    NamedUpperPose{"NewAttackSlice1", Slice1},
    NamedUpperPose{"NewAttackSlice2", Slice2},
    NamedUpperPose{"Stab", Stab},
    NamedUpperPose{"FakeStab", FakeStab},
    NamedUpperPose{"Threat", Threaten},
    NamedUpperPose{"Threat2", Threaten},
    NamedUpperPose{"Angry", Angry},
};

}  // namespace

FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t) {
  FigurePose p;
  p.hipsDrop = engine::Mathf::Lerp(a.hipsDrop, b.hipsDrop, t);
  p.hipsShift = engine::Mathf::Lerp(a.hipsShift, b.hipsShift, t);
  p.hipsPitch = engine::Mathf::Lerp(a.hipsPitch, b.hipsPitch, t);
  p.spinePitch = engine::Mathf::Lerp(a.spinePitch, b.spinePitch, t);
  p.spineLean = engine::Mathf::Lerp(a.spineLean, b.spineLean, t);
  p.spineTurn = engine::Mathf::Lerp(a.spineTurn, b.spineTurn, t);
  p.headPitch = engine::Mathf::Lerp(a.headPitch, b.headPitch, t);
  p.headTurn = engine::Mathf::Lerp(a.headTurn, b.headTurn, t);
  p.headTilt = engine::Mathf::Lerp(a.headTilt, b.headTilt, t);
  p.armL = LerpLimb(a.armL, b.armL, t);
  p.armR = LerpLimb(a.armR, b.armR, t);
  p.legL = LerpLimb(a.legL, b.legL, t);
  p.legR = LerpLimb(a.legR, b.legR, t);
  return p;
}

FigurePose BasePose(std::string_view state, const PoseClock& clock) {
  auto it = std::find_if(kBasePoses.begin(), kBasePoses.end(), [&](const NamedPose& p) { return p.state == state; });
  return it == kBasePoses.end() ? Idle(clock) : it->pose(clock);
}

FigurePose UpperBodyPose(std::string_view state, const FigurePose& base, const PoseClock& clock) {
  auto it =
      std::find_if(kUpperPoses.begin(), kUpperPoses.end(), [&](const NamedUpperPose& p) { return p.state == state; });
  return it == kUpperPoses.end() ? base : it->pose(base, clock);
}

bool IsRunningState(std::string_view state) { return state == "Run"; }

}  // namespace kurune_figure
