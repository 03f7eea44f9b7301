#pragma once
// The scene: owner of every scene object, and the frame loop that drives their components.
//
// One frame (step), in order:
//   1. systems' beginFrame (input is read)
//   2. onStart for components not yet started
//   3. systems' beforeUpdate (trigger contacts found since the last frame are delivered)
//   4. onUpdate   5. routines   6. onLateUpdate
//   7. systems' render (3D cameras, menu camera, overlay pass with onGui)
//   8. delayed and requested destructions; systems' endFrame
// Each phase walks a snapshot of the components in creation order: components created during a
// phase wait for the next frame, destroyed ones are skipped, and memory is freed only at the end.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {

class Scene;
class Camera;
class Light;
class Renderer;

// What the drawing module keeps per scene: the enabled cameras, lights and renderers on active
// objects, each in the order they were enabled. A scene torn down takes its lists with it.
struct RenderLists {
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Renderer*> renderers;
};

// An engine service that takes part in the frame (input, physics, drawing, audio).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void beginFrame(Scene&) {}
  virtual void beforeUpdate(Scene&) {}
  virtual void render(Scene&) {}
  virtual void endFrame(Scene&) {}
};

class Scene {
 public:
  Scene();
  ~Scene();  // destroys every object (onDestroy hooks run)
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene game code works in. The newest scene is current until another is made current.
  static Scene* current();
  void makeCurrent();

  // --- objects ---------------------------------------------------------------------------
  SceneObject* createObject(std::string name, Transform* parent = nullptr);
  // Destroys the object (and its children) at the end of this frame, or once delay seconds of
  // scaled time have passed. Handles to it stay valid until then.
  void destroy(SceneObject* object, float delay = 0.0f);
  void destroy(Component* component, float delay = 0.0f);
  // Destroys at once: hooks run now and handles empty now; memory is freed at the frame's end.
  void destroyImmediate(SceneObject* object);
  void destroyImmediate(Component* component);

  // "/Name" finds a root object; "A/B" finds B under an object named A; "Name" any object.
  // Only active objects are found.
  SceneObject* find(std::string_view path) const;
  SceneObject* findRoot(std::string_view name) const;
  std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  size_t objectCount() const;

  // --- frame loop ------------------------------------------------------------------------
  void step(float unscaledDelta);
  bool inFrame() const { return inFrame_; }
  // Runs onQuit on every component and asks the loop to stop.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  // The overlay pass calls this to run every active component's onGui.
  void runGuiHooks();
  // This scene's clock: each scene starts at frame 0 and time 0.
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // --- drawing lists ---------------------------------------------------------------------
  RenderLists& renderLists() { return renderLists_; }
  const RenderLists& renderLists() const { return renderLists_; }

  // --- systems ---------------------------------------------------------------------------
  template <class T>
  T* addSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // --- routines (used by Component) ------------------------------------------------------
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(const Component& owner);

 private:
  friend class SceneObject;
  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    Routine fn;
    Wait wait;
    float resumeAt = 0;
    int startedFrame = 0;
    bool stopped = false;
  };
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    float at;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };

  void registerComponent(Component& c) {
    order_.push_back(&c);
    if (c.frameHooks_) frameOrder_.push_back(&c);
  }
  template <class Fn>
  void forEachLive(Fn&& fn);
  template <class Fn>
  void forEachLiveWithFrameHooks(Fn&& fn);
  void runRoutines();
  void scheduleRoutine(RoutineEntry& r, Wait w);
  void processDestroys(bool everything);
  void killObject(SceneObject& object);
  void killComponent(Component& component);
  void collect();  // frees dead objects and components

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> order_;
  std::vector<Component*> frameOrder_;  // the part of order_ with per-frame hooks
  std::vector<RoutineEntry> routines_;
  std::vector<PendingDestroy> pending_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<SystemEntry> systems_;
  Time time_;
  RenderLists renderLists_;
  RoutineId nextRoutine_ = 1;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool needsCollect_ = false;
};

// Shorthands on the current scene, as game code uses them.
SceneObject* findObject(std::string_view path);
void destroy(SceneObject* object, float delay = 0.0f);
void destroy(Component* component, float delay = 0.0f);
void destroyImmediate(SceneObject* object);

}  // namespace engine
