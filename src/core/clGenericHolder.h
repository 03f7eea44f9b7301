#pragma once
// A scene object kept together with its transform and the components the game reaches on it:
// the mesh renderer, the animation component and the game component of type T.
// A holder is made empty, assigned once, and dropped (never re-assigned).
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

template <class T>
class clGenericHolder {
 public:
  engine::Ref<engine::SceneObject> pObject;
  engine::Transform* pTransform = nullptr;
  engine::Ref<engine::MeshRenderer> pMeshRender;
  engine::Ref<engine::Animator> pAnimation;
  engine::Ref<T> pScript;

  // Stores the object and looks up its transform, mesh renderer, animation and T, in that order.
  void mAssign(engine::SceneObject& aObject) {
    pObject = &aObject;
    pTransform = &aObject.transform();
    pMeshRender = aObject.getComponent<engine::MeshRenderer>();
    pAnimation = aObject.getComponent<engine::Animator>();
    pScript = aObject.getComponent<T>();
  }
};
