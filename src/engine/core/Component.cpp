/*
 * Gives a component short access to its game object and engine. Timed sequences and delayed calls
 * are kept by the engine under this component's pointer; nothing about them is stored here. Apart
 * from setEnabled and isActiveAndEnabled, which check for it, the calls that reach the object or
 * engine need gameObject_ to be set, so they must not be used before the component is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_->scene(); }
Engine* Component::engine() const { return gameObject_->engine(); }
Time& Component::time() const { return engine()->time(); }
Input& Component::input() const { return engine()->input(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the engine is told, so whatever it calls from here already reads the new value from
  // enabled().
  enabled_ = enabled;
  // Without an object there is no engine to reach; only the flag is kept.
  if (!gameObject_) return;
  if (enabled) {
    engine()->ComponentEnabled(this);
  } else {
    engine()->ComponentDisabled(this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

SequenceId Component::StartCoroutine(Routine routine) { return engine()->StartSequence(this, {}, std::move(routine)); }

SequenceId Component::StartCoroutine(std::string_view name, Routine routine) {
  return engine()->StartSequence(this, name, std::move(routine));
}

void Component::StopCoroutine(std::string_view name) { engine()->StopSequences(this, name); }
void Component::StopCoroutine(SequenceId id) { engine()->StopSequence(id); }
void Component::StopAllCoroutines() { engine()->StopAllSequences(this); }
bool Component::IsRunning(SequenceId id) const { return engine()->IsSequenceRunning(id); }

void Component::Invoke(std::string_view methodName, float delay) {
  // The -1 fills the place where InvokeRepeating passes its repeat rate.
  engine()->ScheduleInvoke(this, methodName, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
  engine()->ScheduleInvoke(this, methodName, delay, repeatRate);
}

void Component::CancelInvoke(std::string_view methodName) { engine()->CancelInvokes(this, methodName); }
void Component::CancelInvoke() { engine()->CancelAllInvokes(this); }
bool Component::IsInvoking(std::string_view methodName) const { return engine()->IsInvoking(this, methodName); }
bool Component::IsInvoking() const { return engine()->IsInvoking(this); }

// Walks this class's message table and stops at the first entry with the name. True means the name
// was found, not that the operation ran: an argument of the wrong type is logged and still returns
// true.
bool Component::Call(std::string_view name, const MessageArg& arg) {
  for (const MessageEntry& entry : Messages()) {
    if (entry.name != name) continue;
    if (!entry.call(*this, arg)) {
      Log::Error("message " + std::string(name) + " to " + this->name() + " has an argument of the wrong type");
    }
    return true;
  }
  return false;
}

}  // namespace engine
