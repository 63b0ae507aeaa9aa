/*
 * Turns snapshots of Kurune's mind into lines of JSON and streams them to a file. Follow hooks a
 * callback into her watch, and from then on the watch drives the writing, with the engine's clock
 * supplying step and time. Open comes first, Follow after each frame, and Close last to learn
 * whether the lines were written.
 */
#include "app/MindTrace.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "yandere/ai/YandereMindWatch.h"

namespace app {

namespace {
using Json = nlohmann::ordered_json;

Json Point(const engine::Vector3& v) { return Json::array({v.x, v.y, v.z}); }

// Keyed by name, so a name that appears twice keeps its last value.
Json Cooldowns(const std::vector<YandereMind::Cooldown>& cooldowns) {
  Json running = Json::object();
  for (const YandereMind::Cooldown& c : cooldowns) running[std::string(c.name)] = c.seconds;
  return running;
}

Json Path(const std::vector<engine::Vector3>& corners) {
  Json path = Json::array();
  for (const engine::Vector3& corner : corners) path.push_back(Point(corner));
  return path;
}

Json Sight(const YandereMind& mind) {
  return {{"eyes", Point(mind.eyes)},           {"forward", Point(mind.eyesForward)},
          {"playerHead", Point(mind.playerHead)}, {"lineOfSight", mind.lineOfSight},
          {"seen", mind.seen},                    {"fieldOfView", mind.fieldOfView}, {"sightHalfAngle", mind.sightHalfAngle},
          {"seeDistance", mind.seeDistance}};
}

// A noise that never was becomes JSON null, so the key is still present in the line.
Json Noise(const std::optional<YandereMind::Noise>& noise) {
  if (!noise) return nullptr;
  return {{"at", Point(noise->at)},         {"time", noise->time},         {"running", noise->running},
          {"nearRange", noise->nearRange}, {"runRange", noise->runRange}, {"heard", noise->heard}};
}

Json Tile(const std::optional<YandereMind::Tile>& tile) {
  if (!tile) return nullptr;
  return {{"name", tile->name}, {"tag", tile->tag}, {"kind", FloorKindName(tile->kind)}, {"flag", TileFlagName(tile->flag)}};
}
}  // namespace

// The ordered JSON type keeps keys in the order they are set here, so lines from different runs
// can be compared as text. Optional parts are written as null and not left out.
Json MindLine(const YandereMind& mind, uint64_t step, double time) {
  Json line;
  line["step"] = step;
  line["time"] = time;
  line["state"] = AIStateName(mind.state);
  line["prevState"] = AIStateName(mind.prevState);
  line["temper"] = KuruneStateName(mind.temper);
  line["anger"] = mind.angerLevel;
  line["tempAnger"] = mind.tempAnger;
  line["difficulty"] = DifficultyName(mind.difficulty);
  line["cooldowns"] = Cooldowns(mind.cooldowns);
  line["position"] = Point(mind.position);
  line["path"] = Path(mind.pathCorners);
  line["destination"] = mind.destination ? Point(*mind.destination) : Json(nullptr);
  line["sight"] = Sight(mind);
  line["noise"] = Noise(mind.lastNoise);
  line["playerRoom"] = mind.playerRoom.empty() ? Json(nullptr) : Json(mind.playerRoom);
  line["floorTile"] = Tile(mind.floorTile);
  return line;
}

// The callback holds `this`, so it has to be removed while the watch still exists.
MindTrace::~MindTrace() {
  if (watch_) watch_->onStep = nullptr;
}

bool MindTrace::Open(const std::string& file) {
  out_.open(file, std::ios::out | std::ios::trunc);
  return out_.is_open();
}

void MindTrace::Follow(engine::Engine& engine) {
  // Follow relies on the reference turning false once her object is gone; that is what lets a
  // rebuilt Kurune be picked up.
  if (watch_) return;
  YandereMindWatch* watch = engine.FindObjectOfType<YandereMindWatch>();
  if (!watch) return;
  watch_ = watch;
  foundHer_ = true;
  const engine::Time& time = engine.time();
  // The clock is captured by reference, so the engine must outlive this callback.
  watch->onStep = [this, &time](const YandereMind& mind) {
    out_ << MindLine(mind, time.physicsStepCount(), time.timeAsDouble()).dump() << '\n';
  };
}

bool MindTrace::Close() {
  // Flushing first pushes buffered lines out, so that a full disk shows in good() before the file
  // is closed.
  out_.flush();
  const bool written = out_.good();
  out_.close();
  return written;
}

}  // namespace app
