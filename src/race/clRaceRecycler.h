#pragma once
// Keeps the race engine, the racers and the interface from one race to the next. The game
// flow still destroys and creates the engine, and the engine still creates its racers and its
// interface from their templates on its first frame; with a recycler in the scene those calls
// take a kept object instead: mRetire hides it under the recycler, and mTake hands it back as
// the template made it (every transform's pose, every object's active flag and every
// component's enabled flag as first built, the renderers' colours and texts), with each
// clRecyclable component told to start afresh: its next frame is its first frame again.
//
// Without a recycler (tests that build a race by hand) the same calls instantiate and destroy.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

// A component that can be given a fresh start: it forgets the last race and runs its first-frame
// work again on its next frame.
class clRecyclable {
 public:
  virtual ~clRecyclable() = default;
  virtual void mRecycle() = 0;
};

class clRaceRecycler : public engine::Component {
 public:
  // The recycler of the current scene, or null.
  static clRaceRecycler* mCurrent();

  // A kept object of template aPath, fresh and active under aParent (*aReused set), or a new one.
  static engine::Ref<engine::SceneObject> mTake(const std::string& aPath,
                                                engine::Transform* aParent = nullptr,
                                                bool* aReused = nullptr);
  // Hides aObject for a later mTake of its template; destroys it when there is no recycler or
  // it was not taken from one.
  static void mRetire(engine::SceneObject& aObject);

  int mKeptCount() const;  // objects waiting to be taken

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  struct stPart {
    engine::Ref<engine::Transform> pTransform;
    engine::Vector3 pPosition, pScale;
    engine::Quaternion pRotation;
    bool pActive = true;
  };
  struct stComponent {
    engine::Ref<engine::Component> pComponent;
    bool pEnabled = true;
  };
  struct stLook {  // what a renderer showed when first built
    engine::Ref<engine::Component> pRenderer;
    engine::Color pColor;
    std::string pText;
  };
  struct stKept {
    std::string pPath;
    engine::Ref<engine::SceneObject> pObject;
    bool pWaiting = false;  // retired, not taken
    std::vector<stPart> pParts;
    std::vector<stComponent> pComponents;
    std::vector<stLook> pLooks;
  };

  static void mRecord(stKept& aKept);
  static void mRestore(stKept& aKept);
  stKept* mFind(const engine::SceneObject& aObject);

  std::vector<stKept> pKept;
};
