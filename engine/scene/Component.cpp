/*
 * Passes a component's questions about its object on to that object, and its routine calls to the
 * scene that runs them. enabled_ holds the setting, while enabledHookOn_ records that an onDisable
 * is still owed.
 */
#include "engine/scene/Component.h"

#include <typeindex>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::compareTag(std::string_view tag) const { return object_->compareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && isAlive() && !object_->constructing_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is being built or torn down only the flag changes and no hook runs.
  if (!isAlive() || destroying_ || object_->constructing_) return;
  if (enabled) {
    if (object_->activeInHierarchy()) object_->activateComponent(*this);
  } else if (enabledHookOn_) {
    // Cleared before the call, so an onDisable that destroys this component does not get called
    // again from killComponent.
    enabledHookOn_ = false;
    onDisable();
  }
}

RoutineId Component::startRoutine(Routine routine) {
  return object_->scene().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { object_->scene().stopRoutine(id); }
void Component::stopAllRoutines() { object_->scene().stopRoutinesOf(*this); }

const ComponentType* Component::componentType() const {
  // A separate flag is needed because null is a valid result: an unregistered type is searched for
  // once too.
  if (!typeLooked_) {
    type_ = ComponentRegistry::global().find(std::type_index(typeid(*this)));
    typeLooked_ = true;
  }
  return type_;
}

}  // namespace engine
