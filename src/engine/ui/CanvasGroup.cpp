/*
 * Answers whether an object may be hit or used by climbing from it through its parents and asking
 * the enabled groups on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class Flag>
bool EveryGroup(const GameObject& object, Flag flag) {
  for (const GameObject* go = &object; go; go = go->ParentObject()) {
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      // One refusal settles the answer; a disabled group has no say, and an object with no groups
      // is allowed.
      if (group->enabled() && !flag(*group)) return false;
    }
  }
  return true;
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return EveryGroup(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return EveryGroup(object, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace engine
