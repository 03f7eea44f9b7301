#pragma once
// Every component type a template can name registers here once: its factory, the fields a
// template may configure, and its named message handlers. Each folder registers its own types
// in one table beside them (registerRenderComponents, registerCourseComponents, ...), with the
// template keys of each type documented at the table; a base is registered before the types
// that name it, and naming one that is not yet registered is a start-up error (problems()).
//
//   registry.define<clItem>("clItem")
//       .base<clMonoBase>()                      // inherits fields and messages
//       .field("pCollider", &clItem::pCollider)  // decoded by FieldCodec<M>
//       .message("NTF_BTN_PLAY", &clItem::NTF_BTN_PLAY);
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

using MessageHandler = std::function<void(Component&, const std::any&)>;
using FieldSetter = std::function<void(Component&, FieldReader&)>;

struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract bases
  std::map<std::string, FieldSetter, std::less<>> fields;
  std::unordered_map<std::string, MessageHandler> messages;
  std::vector<const ComponentType*> bases;
  std::string problem;  // why the registration is broken (a base not registered), else empty

  const FieldSetter* findField(std::string_view field) const;
  const MessageHandler* findMessage(std::string_view message) const;
  bool isA(const ComponentType& other) const;
};

template <class T>
class TypeBuilder;

class ComponentRegistry {
 public:
  static ComponentRegistry& global();

  template <class T>
  TypeBuilder<T> define(std::string name);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  std::vector<std::string> names() const;
  // Every broken registration, one line each; the program refuses to start while any is left.
  std::vector<std::string> problems() const;
  static void reportMissingBase(ComponentType& type, const std::type_info& base);

 private:
  ComponentType& slot(std::string name, std::type_index type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(&t) {}

  // Inherit the fields and messages of an already registered base type.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    if (const ComponentType* b = ComponentRegistry::global().find(std::type_index(typeid(B)))) {
      t_->bases.push_back(b);
    } else {
      ComponentRegistry::reportMissingBase(*t_, typeid(B));
    }
    return *this;
  }

  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    t_->fields[std::move(name)] = [member](Component& c, FieldReader& r) {
      FieldCodec<M>::read(r, static_cast<C&>(static_cast<T&>(c)).*member);
    };
    return *this;
  }

  // A field whose decoded value must also pass check: it answers why the value is refused, or
  // an empty text. A refused value is a load error like a badly typed one.
  template <class M, class C, class Check>
  TypeBuilder& field(std::string name, M C::*member, Check check) {
    static_assert(std::is_base_of_v<C, T>);
    t_->fields[std::move(name)] = [member, check](Component& c, FieldReader& r) {
      M& value = static_cast<C&>(static_cast<T&>(c)).*member;
      FieldCodec<M>::read(r, value);
      std::string why = check(value);
      if (!why.empty()) r.fail(why);
    };
    return *this;
  }

  template <class C>
  TypeBuilder& message(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    t_->messages[std::move(name)] = [fn](Component& c, const std::any&) {
      (static_cast<C&>(static_cast<T&>(c)).*fn)();
    };
    return *this;
  }

  // A handler with one argument gets the message's argument when it holds that type (or a
  // pointer to it); otherwise a default-made value.
  template <class C, class A>
  TypeBuilder& message(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    t_->messages[std::move(name)] = [fn](Component& c, const std::any& arg) {
      C& self = static_cast<C&>(static_cast<T&>(c));
      if (const D* v = std::any_cast<D>(&arg)) return (self.*fn)(*v);
      if constexpr (std::is_same_v<D, std::string>) {
        if (const char* const* p = std::any_cast<const char*>(&arg); p && *p) return (self.*fn)(D(*p));
      }
      if constexpr (!std::is_pointer_v<D>) {
        if (D* const* p = std::any_cast<D*>(&arg); p && *p) return (self.*fn)(**p);
        if (const D* const* p = std::any_cast<const D*>(&arg); p && *p) return (self.*fn)(**p);
      }
      D fallback{};
      (self.*fn)(fallback);
    };
    return *this;
  }

 private:
  ComponentType* t_;
};

template <class T>
TypeBuilder<T> ComponentRegistry::define(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentType& t = slot(std::move(name), std::type_index(typeid(T)));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    t.factory = [] { return std::unique_ptr<Component>(new T()); };
  return TypeBuilder<T>(t);
}

}  // namespace engine
