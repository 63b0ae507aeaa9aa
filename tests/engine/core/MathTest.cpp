/*
 * Pins down the conventions of the vector, rotation, scalar and colour maths, with angles in
 * degrees, and the behaviour of the seeded random generator. Vectors are compared through
 * ExpectNear, rotations mostly by the angle between them, because one turn can be written in more
 * than one way. The generator is one shared state, so each Random test seeds it before drawing;
 * otherwise its results would depend on the tests run before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
// Compares axis by axis, so a failure names the component that is off. The default tolerance suits
// vectors of about unit length; the Euler check in degrees passes a wider one.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

// Each axis gets a quarter turn, so a flipped sign shows up as the opposite vector and not as a
// small error.
TEST(Math, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
  for (Vector3 angles : {Vector3{10, 20, 30}, Vector3{350, 180, 5}, Vector3{45, 270, 0}, Vector3{0, 0, 0}}) {
    Quaternion q = Quat::Euler(angles);
    Vector3 back = Quat::EulerAngles(q);
    // The rotations are compared and not the three numbers, since different Euler triples can
    // describe the same turn.
    EXPECT_LT(Quat::Angle(q, Quat::Euler(back)), 1e-2f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The upper bound is exclusive: a rounding residue just below zero must not be wrapped to
      // 360 itself.
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // -30 wraps to -30 + 360 = 330.
  ExpectNear(Quat::EulerAngles(Quat::Euler(-30, 0, 0)), {330, 0, 0}, 1e-2f);
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
  Quaternion q = Quat::LookRotation({1, 0, 1});
  ExpectNear(q * Vec3::forward, Vec3::Normalized({1, 0, 1}));
  ExpectNear(q * Vec3::up, Vec3::up);
  EXPECT_NEAR(Quat::EulerAngles(q).y, 45.0f, 1e-3f);
  // A zero vector has no direction to face, so the result is exactly the identity and not NaN.
  EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::identity);
  // Here forward is parallel to the up direction, their cross product is zero, and the sideways
  // axis has to come from somewhere else.
  ExpectNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);  // straight up still works
}

TEST(Math, RotateTowardsAndSlerpStopAtTheTarget) {
  Quaternion from = Quat::identity;
  Quaternion to = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(from, to, 30), from), 30.0f, 1e-2f);
  // The two are 90 degrees apart, so a step of 500 must land on the target and not swing past it.
  EXPECT_LT(Quat::Angle(Quat::RotateTowards(from, to, 500), to), 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Slerp(from, to, 0.5f), from), 45.0f, 1e-2f);
  EXPECT_LT(Quat::Angle(Quat::Slerp(from, to, 2.0f), to), 1e-3f);  // t is clamped
}

TEST(Math, AnglesAndMovesBetweenVectors) {
  EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::right), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::back), 180.0f, 1e-3f);
  // Dividing by the zero length would give NaN; the angle is defined as 0 instead.
  EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::forward), 0.0f);
  // The sign is taken around the last argument: seen about up, left lies a negative yaw away from
  // forward.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90.0f, 1e-4f);
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
}

struct FloatCase {
  float in;
  float expected;
};

TEST(Math, RoundingTakesHalvesToTheEvenNeighbour) {
  // The halves 2.5 and -2.5 go towards zero but 3.5 goes away from it, which tells this rule from
  // plain truncation or rounding up. For -0.5 a negative zero also passes, as it compares equal to
  // 0.
  for (FloatCase c : {FloatCase{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.4f, 0}, {1.6f, 2}, {-0.5f, 0}}) {
    EXPECT_EQ(Mathf::Round(c.in), c.expected) << c.in;
  }
  EXPECT_EQ(Mathf::RoundToInt(4.5f), 4);
}

TEST(Math, ClampAngleBringsAnglesIntoRangeFirst) {
  // Full turns come off before the limits apply: -370 + 360 = -10 and 400 - 360 = 40 both fit,
  // while 100 needs no turn removed and is cut to 60.
  EXPECT_FLOAT_EQ(Mathf::ClampAngle(-370.0f, -60.0f, 60.0f), -10.0f);
  EXPECT_FLOAT_EQ(Mathf::ClampAngle(400.0f, -60.0f, 60.0f), 40.0f);
  EXPECT_FLOAT_EQ(Mathf::ClampAngle(100.0f, -60.0f, 60.0f), 60.0f);
  // The plain difference is 10 - 350 = -340; the short way round is -340 + 360 = 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -5.0f, 2.0f), -2.0f);
}

TEST(Math, ColoursInterpolateEveryChannel) {
  // The alphas differ, 1 for black and 0 for the other colour, so mid.a = 0.5 shows that alpha is
  // blended too.
  Color mid = Color::Lerp(Color::black(), Color{1, 0.5f, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.25f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
}

TEST(Random, AShuffleIsAPermutationThatTheSeedRepeatsAndEveryOrderCanAppear) {
  const std::vector<int> sorted{0, 1, 2};
  std::set<std::vector<int>> orders;
  // Three elements have 3 * 2 * 1 = 6 orders. Sixty fixed seeds leave ample room for all of them
  // to turn up and keep the outcome the same on each run.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Random::InitState(seed);
    std::vector<int> list = sorted;
    Random::Shuffle(list);
    Random::InitState(seed);
    std::vector<int> again = sorted;
    Random::Shuffle(again);
    EXPECT_EQ(list, again);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), sorted.begin()));
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
  std::vector<int> empty;
  Random::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(Random, ASetBackStateReplaysTheDrawsAndADamagedOneChangesNothing) {
  Random::InitState(11);
  // Moves the generator away from its start, so a SetState that merely seeded with 11 again would
  // replay the wrong numbers.
  for (int i = 0; i < 30; ++i) Random::Range(0, 100);
  const std::string state = Random::State();
  std::vector<int> drawn;
  for (int i = 0; i < 20; ++i) drawn.push_back(Random::Range(0, 1000));
  ASSERT_TRUE(Random::SetState(state));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), drawn[static_cast<size_t>(i)]);
  EXPECT_EQ(Random::seed(), 11u);

  const std::string before = Random::State();
  // Nothing at all, too few numbers, one number too many and no number: each must be refused as a
  // whole, so the text has to be checked before the current state is touched.
  for (const std::string& damaged : {std::string(), std::string("11 1 2 3"), state + " 5", std::string("x")}) {
    EXPECT_FALSE(Random::SetState(damaged));
    EXPECT_EQ(Random::State(), before);
  }
}

TEST(Random, TheSameSeedGivesTheSameRunAndRangesHoldTheirBounds) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 4));
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 4), first[i]);
  for (int v : first) {
    // The integer form leaves out its upper bound, so 0 to 4 gives 0 to 3; the float form below
    // may reach it. Equal integer bounds give that one value.
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 4);
  }
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    // The small allowance covers rounding in the length of a point on the surface.
    EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-5f);
  }
}
