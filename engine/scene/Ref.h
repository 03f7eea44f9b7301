#pragma once
// Handles to scene objects and components that read as empty once the target is destroyed.
//
// Every engine object owns a shared life token; a Ref keeps the token and the raw pointer, and
// tests the token before every use. Destruction clears the token at the end of the frame (or at
// once for destroyImmediate), so game code can keep Refs across frames and ask "still alive?".
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool isAlive() const { return life_->alive; }

 protected:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets game code write `pTarget = nullptr`
  Ref(T* p) : ptr_(p) {   // NOLINT: a live pointer becomes a handle implicitly
    if (p) life_ = p->lifeToken();
  }
  Ref(std::shared_ptr<LifeToken> life, T* p) : life_(std::move(life)), ptr_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : life_(o.lifeToken()), ptr_(o.rawPointer()) {}  // NOLINT: upcast

  bool alive() const { return ptr_ && life_ && life_->alive; }
  explicit operator bool() const { return alive(); }
  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(alive() && "use of a destroyed or empty handle");
    return ptr_;
  }
  T& operator*() const {
    assert(alive() && "use of a destroyed or empty handle");
    return *ptr_;
  }
  // Compares targets; two handles to destroyed targets compare equal to empty.
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* p) const { return get() == p; }

  // The target as U, or empty when it is not one.
  template <class U>
  Ref<U> as() const {
    U* u = alive() ? dynamic_cast<U*>(ptr_) : nullptr;
    return u ? Ref<U>(life_, u) : Ref<U>();
  }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  T* rawPointer() const { return ptr_; }

 private:
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
