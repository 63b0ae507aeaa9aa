// A soak of her patrol in the real school: the player hides behind the
// wardrobe of the staff room and stands still, out of her sight even when she
// searches that room; Kurune is switched on, and
// thirty minutes of game time run at the fixed frame step. She must stay on
// the navigation mesh, reach a new waypoint every so often, leave every state
// within what its timers allow, and set foot in every hall of the building.
// Her seconds per state are printed at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "SchoolFixture.h"
#include "content/SchoolStateClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/Waypoint.h"

using namespace engine;
using schooltest::School;

namespace {

constexpr float kSoakSeconds = 30.0f * 60.0f;
/// Behind the staff room's wardrobe, between it and the back wall.
const Vector3 kHidingPlace{49.0f, 1.04f, 0.65f};
/// How often she is checked against the navigation mesh, and how far off it she may stand (units).
constexpr float kMeshCheckPeriod = 2.0f;
constexpr float kMeshTolerance = 0.3f;
/// Units from a waypoint that count as having reached it.
constexpr float kWaypointReach = 1.0f;
/// Longest wait between two waypoints reached: a search, a walk of at most 20
/// units, the longest pause at a waypoint and a temper change on the way.
constexpr float kWaypointGap = 60.0f;

/// The longest one unbroken stretch of each state may last, from her timers: a
/// line is cut after 5 s, a temper change takes at most 10 s, the wild
/// look-around 4 s, a stalk point search gives up after 2 s, a glass door
/// after 4 s, a locker look 3 s and a window look at most 6 s, each with the
/// walk there. A state not listed must not last longer than kOtherStateLimit.
const std::map<AIState, float> kStateLimits = {
    {AIState::Dialogue, 6.0f},          {AIState::SwitchKuruneState, 11.0f}, {AIState::LookingAroundCrazy, 5.0f},
    {AIState::FindingSpot, 3.0f},       {AIState::BreakGlass, 8.0f},         {AIState::InteractingWithDoor, 15.0f},
    {AIState::InteractingWithSwitch, 15.0f}, {AIState::AroundLocker, 20.0f}, {AIState::LookInsideLocker, 20.0f},
    {AIState::LookThroughWindows, 30.0f}, {AIState::LookAround, 30.0f},      {AIState::Investigating, 60.0f},
    {AIState::LookAtCamera, 30.0f},     {AIState::Moving, 30.0f},
};
constexpr float kOtherStateLimit = 30.0f;

float Limit(AIState state) {
  // Her patrol may fill the whole run; it is held to the waypoint gap instead.
  if (state == AIState::Searching) return std::numeric_limits<float>::infinity();
  const auto it = kStateLimits.find(state);
  return it == kStateLimits.end() ? kOtherStateLimit : it->second;
}

struct Soak {
  Engine& engine;
  YandereController& her;
  std::vector<Waypoint*> waypoints;
  std::set<std::string> hallNames;

  std::set<std::string> hallsVisited;
  std::map<AIState, float> longestStretch;
  AIState state = AIState::Searching;
  float stateSince = 0.0f;
  const Waypoint* lastReached = nullptr;
  float lastReachedAt = 0.0f;
  float longestWaypointGap = 0.0f;
  int waypointsReached = 0;
  float nextMeshCheck = 0.0f;
  float worstOffMesh = 0.0f;
  float secondsInStaffRoom = 0.0f;
  int framesSeeingThePlayer = 0;

  float Now() const { return engine.time().time(); }
  Vector3 Feet() const { return her.transform()->position(); }

  void NoteState() {
    const AIState now = her.aI->currentState;
    const float stretch = Now() - stateSince;
    longestStretch[state] = std::max(longestStretch[state], stretch);
    if (now == state) return;
    state = now;
    stateSince = Now();
  }

  void NoteWhereSheLooks() {
    const CustomTag* tile = her.lastFloorTag.get();
    if (tile && tile->room && tile->room->roomType == RoomType::StaffRoom) secondsInStaffRoom += engine.time().deltaTime();
    if (her.aI->PlayerCanDetectAI()) ++framesSeeingThePlayer;
  }

  void NoteHall() {
    const CustomTag* tile = her.lastFloorTag.get();
    // A room may share a hall's name ("Main"); only the hall's own tiles count.
    if (tile && tile->aiFloorType == AIFloor::Hall && hallNames.contains(tile->Tag)) hallsVisited.insert(tile->Tag);
  }

  void NoteWaypoint() {
    for (const Waypoint* point : waypoints) {
      const Vector3 at = point->transform()->position();
      const Vector3 offset = Feet() - at;
      if (point == lastReached || std::abs(offset.y) > 1.0f || Vec3::Magnitude({offset.x, 0, offset.z}) > kWaypointReach)
        continue;
      lastReached = point;
      lastReachedAt = Now();
      ++waypointsReached;
      return;
    }
    longestWaypointGap = std::max(longestWaypointGap, Now() - lastReachedAt);
  }

  void CheckOnMesh(const NavMesh& mesh) {
    if (Now() < nextMeshCheck) return;
    nextMeshCheck = Now() + kMeshCheckPeriod;
    // Over a table she rides her own slide between the link's ends.
    if (her.MoveAcrossNavMeshesStarted) return;
    NavMeshHit hit;
    const float off = mesh.SamplePosition(Feet(), hit, 2.0f, NavMesh::AllAreas)
                          ? Vec3::Distance(hit.position, Feet())
                          : 2.0f;
    worstOffMesh = std::max(worstOffMesh, off);
  }
};

TEST_F(School, SheKeepsPatrollingEveryHallForHalfAnHourWhileThePlayerHidesInTheStaffRoom) {
  engine::Log::SetPrinting(false);
  auto* player = engine.FindObjectOfType<PlayerController>();
  auto* her = engine.FindObjectOfType<YandereController>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(her, nullptr);
  const NavMesh& mesh = engine.System<NavigationSystem>().navMesh();
  ASSERT_TRUE(mesh.isBaked());

  SkipOpening();
  player->transform()->setPosition(kHidingPlace);
  engine.RunSeconds(1.0f);  // the player settles on the staff room's floor
  const Footsteps* steps = player->GetComponent<Footsteps>();
  ASSERT_TRUE(steps && steps->currentRoom);
  ASSERT_EQ(steps->currentRoom->roomType, RoomType::StaffRoom) << "the hiding place lies in the staff room";

  Soak soak{engine, *her, engine.FindObjectsOfType<Waypoint>(), {}};
  // The halls of the building; the yard behind the exit door is the player's way out, not her beat.
  for (const content::LayoutHall& hall : layout.halls)
    if (hall.kind == content::HallKind::Hall) soak.hallNames.insert(hall.name);
  soak.stateSince = soak.lastReachedAt = soak.Now();
  soak.state = her->aI->currentState;
  const float end = soak.Now() + kSoakSeconds;
  while (soak.Now() < end) {
    engine.Frame();
    soak.NoteState();
    soak.NoteHall();
    soak.NoteWhereSheLooks();
    soak.NoteWaypoint();
    soak.CheckOnMesh(mesh);
  }
  soak.NoteState();

  std::printf("Kurune's seconds per state over %.0f s:\n", kSoakSeconds);
  for (const std::string& line : her->GetComponent<content::SchoolStateClock>()->Table())
    std::printf("  %s\n", line.c_str());
  std::printf("%d waypoints reached, the longest wait %.1f s; %zu of %zu halls; at most %.2f off the mesh; "
              "%.0f s in the staff room\n",
              soak.waypointsReached, soak.longestWaypointGap, soak.hallsVisited.size(), soak.hallNames.size(),
              soak.worstOffMesh, soak.secondsInStaffRoom);

  EXPECT_GT(soak.secondsInStaffRoom, 0.0f) << "she never searched the room the player hides in";
  EXPECT_EQ(soak.framesSeeingThePlayer, 0) << "the player behind the wardrobe was in her sight";
  EXPECT_GT(player->GetHealth(), 0.0f) << "the hidden player was never reached";
  EXPECT_LE(soak.worstOffMesh, kMeshTolerance) << "she left the navigation mesh";
  EXPECT_LE(soak.longestWaypointGap, kWaypointGap) << "she stopped reaching new waypoints";
  for (const auto& [state, stretch] : soak.longestStretch)
    EXPECT_LE(stretch, Limit(state)) << AIStateName(state) << " lasted " << stretch << " s at a stretch";
  for (const std::string& hall : soak.hallNames)
    EXPECT_TRUE(soak.hallsVisited.contains(hall)) << "she never set foot in the hall " << hall;
}

}  // namespace
