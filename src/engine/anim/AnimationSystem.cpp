#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"

namespace engine {

namespace {
template <class T>
void DropDestroyed(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& ref) { return !ref.get(); }), list.end());
}

// Walks by index over the entries present at the start: an event may wake new
// components, which join the list and run from the next frame.
template <class T, class F>
void ForEachRunning(std::vector<Ref<T>>& list, F&& run) {
  DropDestroyed(list);
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    T* component = list[i].get();
    if (component && !component->destroyRequested() && component->isActiveAndEnabled()) run(*component);
  }
}
}  // namespace

void AnimationSystem::Add(Animator* animator) { animators_.emplace_back(animator); }
void AnimationSystem::Add(Animation* animation) { animations_.emplace_back(animation); }
void AnimationSystem::Add(LookAtIK* lookAt) { lookAts_.emplace_back(lookAt); }

void AnimationSystem::Animate(float deltaTime) {
  ForEachRunning(animators_, [&](Animator& animator) { animator.Advance(deltaTime); });
  ForEachRunning(animations_, [&](Animation& animation) { animation.Advance(deltaTime); });
}

void AnimationSystem::LookAtPass() {
  ForEachRunning(animators_, [](Animator& animator) { animator.RunLookAtPass(); });
  ForEachRunning(lookAts_, [](LookAtIK& lookAt) { lookAt.Solve(); });
}

}  // namespace engine
