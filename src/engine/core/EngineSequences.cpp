// Timed sequences and delayed calls.
#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Follows the child links to the routine that is actually suspended: if A waits for B and B waits
// for C, the result is C.
Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

// Returns 0 when nothing was started; real ids begin at 1. A sequence without waits has already
// finished when its id is returned.
SequenceId Engine::StartSequence(Component* owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner->gameObject_->activeInHierarchy_ || owner->destroyRequested_) {
    Log::Error("sequence '" + std::string(name) + "' could not start: " + owner->name() + " is inactive");
    return 0;
  }
  auto entry = std::make_unique<SequenceEntry>();
  entry->id = nextSequenceId_++;
  entry->owner = owner;
  entry->ownerAlive = Ref<Component>(owner);
  entry->name = std::string(name);
  // The entry now owns the routine, and SweepSequences is what destroys it.
  entry->root = routine.Release();
  // Refers to the heap record, not the vector slot, so it stays valid if the routine starts more
  // sequences and the vector grows.
  SequenceEntry& started = *entry;
  sequences_.push_back(std::move(entry));
  // A sequence runs at once up to its first wait.
  Drive(started);
  // Copied out first, because the sweep frees the record of a sequence that has already finished.
  SequenceId id = started.id;
  if (sequencesRunning_ == 0) SweepSequences();
  return id;
}

void Engine::Drive(SequenceEntry& entry) {
  // A count and not a flag: a running sequence may start another, which is driven inside this
  // call.
  ++sequencesRunning_;
  Routine::Handle h = Innermost(entry.root);
  h.resume();
  // Runs the chain until it reaches a real wait, so moving into or out of a nested sequence costs
  // no frame. The test follows each resume because the body may have stopped its own sequence.
  while (!entry.stopped) {
    if (h.done()) {
      if (h == entry.root) {
        entry.finished = true;
        sweepNeeded_ = true;
        break;
      }
      // A nested sequence ended: its parent goes on at once.
      Routine::Handle parent = h.promise().parent;
      // The link is cleared before the frame is destroyed, so Innermost and DestroyChain cannot
      // follow it to freed memory.
      parent.promise().child = {};
      h.destroy();
      h = parent;
      h.resume();
      continue;
    }
    Routine::promise_type& promise = h.promise();
    if (std::holds_alternative<Routine::ChildWait>(promise.wait)) {
      // Cleared so that the parent, once its child has ended, is not taken to be asking for a
      // child again.
      promise.wait = std::monostate{};
      if (promise.child) h = promise.child;
      h.resume();  // start the nested sequence (or go on past an empty one)
      continue;
    }
    Arm(promise);
    break;
  }
  --sequencesRunning_;
}

// Notes when a wait began, for WaitIsOver to compare with. A wait of 0.5 s begun at time_ 2.0 gets
// the deadline 2.5; the waits on conditions need just the frame number.
void Engine::Arm(Routine::promise_type& p) const {
  p.armed = true;
  if (std::holds_alternative<WaitForFixedUpdate>(p.wait)) {
    // Counts the step in progress, so a wait begun inside a step waits for the next one.
    p.armedTick = time_.physicsSteps_ + (time_.inFixedTimeStep_ ? 1 : 0);
    return;
  }
  p.armedTick = static_cast<uint64_t>(time_.frameCount_);
  if (auto* w = std::get_if<WaitForSeconds>(&p.wait)) p.deadline = time_.time_ + w->seconds;
  if (auto* w = std::get_if<WaitForSecondsRealtime>(&p.wait)) p.deadline = time_.realTime_ + w->seconds;
}

bool Engine::WaitIsOver(Routine::promise_type& p, bool physicsStep) const {
  if (std::holds_alternative<WaitForFixedUpdate>(p.wait)) {
    // With 4 steps done, a wait begun inside the fifth has armedTick 5: 4 + 1 is not above 5, so
    // it sits out that step, and 5 + 1 lets it go in the sixth. One begun between steps has
    // armedTick 4 and goes in the fifth.
    return physicsStep && time_.physicsSteps_ + 1 > p.armedTick;
  }
  // Every other wait is checked once per frame, never in the frame it began.
  if (physicsStep || static_cast<uint64_t>(time_.frameCount_) <= p.armedTick) return false;
  // Absorbs rounding in the summed clocks, which could otherwise hold a wait back one more frame.
  // Zero seconds still waits for the next frame, because of the test above.
  constexpr double slack = 1e-9;
  return std::visit(
      [&](auto& w) -> bool {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, WaitForSeconds>) return time_.time_ + slack >= p.deadline;
        if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) return time_.realTime_ + slack >= p.deadline;
        if constexpr (std::is_same_v<W, WaitUntil>) return w.condition();
        if constexpr (std::is_same_v<W, WaitWhile>) return !w.condition();
        return true;  // NextFrame
      },
      p.wait);
}

void Engine::ResumeSequences(bool physicsStep) {
  // Sequences started while resuming wait for the next pass; nothing is swept
  // until the pass is over, whatever a condition or a sequence stops.
  ++sequencesRunning_;
  // The count stays good as an index limit because new entries go to the end and no sweep can
  // shorten the list during the pass.
  std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceEntry& entry = *sequences_[i];
    if (entry.stopped || entry.finished) continue;
    Routine::promise_type& waiting = Innermost(entry.root).promise();
    // Most sequences wait for frames: a physics step passes them by cheaply.
    if (physicsStep != std::holds_alternative<WaitForFixedUpdate>(waiting.wait)) continue;
    // The owner may be gone without having stopped its sequences, so the reference is checked
    // before the routine gets to use it.
    if (!entry.ownerAlive) {
      entry.stopped = true;
      sweepNeeded_ = true;
      continue;
    }
    if (WaitIsOver(waiting, physicsStep)) Drive(entry);
  }
  --sequencesRunning_;
  SweepSequences();
}

// Stopping just marks an entry. When the stop comes from inside a running sequence, the routine
// goes on to its next suspension and its memory is freed later, by the sweep after the outermost
// pass.
void Engine::SweepSequences() {
  if (sequencesRunning_ > 0 || !sweepNeeded_) return;  // never destroy a sequence that is running
  sweepNeeded_ = false;
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& entry) {
    if (!entry->stopped && !entry->finished) return false;
    Routine::DestroyChain(entry->root);
    return true;
  });
}

void Engine::StopSequences(const Component* owner, std::string_view name) {
  for (auto& entry : sequences_) {
    // Sequences without a name cannot be stopped this way, even by asking for an empty name.
    if (entry->owner == owner && !entry->name.empty() && entry->name == name) entry->stopped = true;
  }
  sweepNeeded_ = true;
  SweepSequences();
}

void Engine::StopSequence(SequenceId id) {
  for (auto& entry : sequences_) {
    if (entry->id == id) entry->stopped = true;
  }
  sweepNeeded_ = true;
  SweepSequences();
}

void Engine::StopAllSequences(const Component* owner) {
  for (auto& entry : sequences_) {
    if (entry->owner == owner) entry->stopped = true;
  }
  sweepNeeded_ = true;
  SweepSequences();
}

bool Engine::IsSequenceRunning(SequenceId id) const {
  for (const auto& entry : sequences_) {
    // A stopped entry may still be in the list awaiting the sweep, so being found is not enough.
    // Unknown ids, 0 included, are not running.
    if (entry->id == id) return !entry->stopped && !entry->finished;
  }
  return false;
}

int Engine::runningSequenceCount() const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                        [](const auto& e) { return !e->stopped && !e->finished; }));
}

void Engine::ScheduleInvoke(Component* owner, std::string_view name, float delay, float repeatRate) {
  MessageTable table = owner->Messages();
  // The name is checked when the call is asked for, so a wrong one is logged here and not when it
  // would fall due.
  bool known = std::any_of(table.begin(), table.end(), [&](const MessageEntry& e) { return e.name == name; });
  if (!known) {
    Log::Error("Trying to Invoke method: " + owner->name() + "." + std::string(name) + " couldn't be called.");
    return;
  }
  auto entry = std::make_unique<InvokeEntry>();
  entry->owner = owner;
  entry->ownerAlive = Ref<Component>(owner);
  entry->name = std::string(name);
  // A negative delay counts as none.
  entry->due = time_.time_ + std::max(0.0f, delay);
  entry->repeatRate = repeatRate;
  entry->order = nextInvokeOrder_++;
  invokes_.push_back(std::move(entry));
}

void Engine::RunInvokes() {
  constexpr double slack = 1e-9;
  // Due calls are picked before the first one runs, so a call scheduled by another waits for the
  // next frame even without a delay. The pointers hold because cancelling marks records and the
  // erase comes at the end.
  std::vector<InvokeEntry*> due;
  for (auto& entry : invokes_) {
    if (!entry->done && entry->due <= time_.time_ + slack) due.push_back(entry.get());
  }
  std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (InvokeEntry* entry : due) {
    if (entry->done) continue;  // cancelled by an earlier call
    Component* owner = entry->ownerAlive.get();
    if (!owner || owner->destroyRequested_) {
      entry->done = true;
      continue;
    }
    if (entry->repeatRate > 0.0f) {
      // Moved on before the call, so a cancel from inside it still ends the repetition. The rate
      // is added to the due time and not to the clock, which avoids drift: due at 1.0 with rate
      // 0.5 and run at 1.2, the next is due at 1.5. After a long frame, missed repeats are made up
      // one per frame.
      entry->due += entry->repeatRate;
    } else {
      entry->done = true;
    }
    owner->Call(entry->name);
  }
  std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->done; });
}

void Engine::CancelInvokes(const Component* owner, std::string_view name) {
  for (auto& entry : invokes_) {
    // Marked and not erased, because RunInvokes may be walking these records.
    if (entry->owner == owner && entry->name == name) entry->done = true;
  }
}

void Engine::CancelAllInvokes(const Component* owner) {
  for (auto& entry : invokes_) {
    if (entry->owner == owner) entry->done = true;
  }
}

bool Engine::IsInvoking(const Component* owner, std::string_view name) const {
  // During its own call a single delayed call is already done and does not count, while a
  // repeating one does.
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const auto& e) { return !e->done && e->owner == owner && e->name == name; });
}

bool Engine::IsInvoking(const Component* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& e) { return !e->done && e->owner == owner; });
}

}  // namespace engine
