#pragma once
// Decoding of configured component fields from a template.
//
// FieldReader is a cursor on one value of a template file; FieldCodec<M>::read turns it into a
// member of type M. Codecs exist for numbers, text, enums, vectors, colours, rotations, lists,
// handles to objects and components inside the template ("@Path/To/Child:TypeName"), and
// references to other templates. Other modules add codecs for their own types by specialising
// FieldCodec. A value of the wrong shape records an error naming the file and the path.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class SceneObject;
class Transform;
class Component;
struct TemplateBuild;

class FieldReader {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isString() const { return kind() == Kind::String; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // Each read fails (recording an error) when the value has another shape.
  bool read(bool& out) const;
  bool read(int64_t& out) const;
  bool read(double& out) const;
  bool read(std::string& out) const;
  // Reads an array of exactly n numbers (or between min and max when given).
  bool readFloats(float* out, size_t minCount, size_t maxCount, size_t* count = nullptr) const;

  size_t size() const;  // elements of an array or members of an object
  FieldReader element(size_t index) const;
  bool has(std::string_view key) const;
  FieldReader member(std::string_view key) const;
  std::vector<std::string> keys() const;

  // Records an error at this value: "<file>: <path>: message".
  void fail(std::string_view message) const;
  bool failed() const;
  const std::string& path() const { return path_; }
  // The object whose component is being configured.
  SceneObject& owner() const;

  // A reference "@path[:Type]" inside the template, resolved once every object exists; assign
  // gets the target object and the type name and returns an error text, empty on success.
  using Assign = std::function<std::string(SceneObject& target, std::string_view typeName)>;
  void resolveLater(Assign assign) const;
  // Whether a template exists at this resource path.
  static bool templateExists(std::string_view resourcePath);

 private:
  friend struct TemplateBuild;
  FieldReader(const void* node, TemplateBuild* build, std::string path)
      : node_(node), build_(build), path_(std::move(path)) {}
  const void* node_;
  TemplateBuild* build_;
  std::string path_;
};

// Another template, named by its resource path ("Particles/PAR_GrabItem").
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

template <class M, class Enable = void>
struct FieldCodec;  // no codec for this member type: add a specialisation

template <>
struct FieldCodec<bool> {
  static void read(FieldReader& r, bool& out) { r.read(out); }
};

// A whole number that the member type T holds; out of its range is an error naming file and path.
template <class T>
bool readInRange(FieldReader& r, T& out) {
  int64_t v = 0;
  if (!r.read(v)) return false;
  using L = std::numeric_limits<T>;
  bool fits = std::is_signed_v<T> ? (v >= int64_t(L::min()) && (sizeof(T) >= 8 || v <= int64_t(L::max())))
                                  : (v >= 0 && (sizeof(T) >= 8 || uint64_t(v) <= uint64_t(L::max())));
  if (!fits) {
    r.fail(std::to_string(v) + " is outside the range " + std::to_string(L::min()) + " to " +
           std::to_string(L::max()));
    return false;
  }
  out = static_cast<T>(v);
  return true;
}

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void read(FieldReader& r, M& out) { readInRange(r, out); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static void read(FieldReader& r, M& out) {
    std::underlying_type_t<M> v{};
    if (readInRange(r, v)) out = static_cast<M>(v);
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void read(FieldReader& r, M& out) {
    double v = 0;
    if (!r.read(v)) return;
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<M>::max())) {
      r.fail("the number " + std::to_string(v) + " is outside the range of a " +
             (sizeof(M) == 4 ? "float" : "double"));
      return;
    }
    out = static_cast<M>(v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(FieldReader& r, std::string& out) { r.read(out); }
};

template <>
struct FieldCodec<Vector2> {
  static void read(FieldReader& r, Vector2& out) {
    float v[2];
    if (r.readFloats(v, 2, 2)) out = {v[0], v[1]};
  }
};

template <>
struct FieldCodec<Vector3> {
  static void read(FieldReader& r, Vector3& out) {
    float v[3];
    if (r.readFloats(v, 3, 3)) out = {v[0], v[1], v[2]};
  }
};

template <>
struct FieldCodec<Vector4> {
  static void read(FieldReader& r, Vector4& out) {
    float v[4];
    if (r.readFloats(v, 4, 4)) out = {v[0], v[1], v[2], v[3]};
  }
};

template <>
struct FieldCodec<Rect> {
  static void read(FieldReader& r, Rect& out) {
    float v[4];
    if (r.readFloats(v, 4, 4)) out = {v[0], v[1], v[2], v[3]};
  }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
  static void read(FieldReader& r, Color& out);
};

// [x, y, z] Euler angles in degrees, or [x, y, z, w] quaternion components.
template <>
struct FieldCodec<Quaternion> {
  static void read(FieldReader& r, Quaternion& out);
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(FieldReader& r, TemplateRef& out);
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void read(FieldReader& r, std::vector<E>& out) {
    if (!r.isArray()) {
      r.fail("expected a list");
      return;
    }
    out.clear();
    out.resize(r.size());  // sized first: deferred references keep element addresses
    for (size_t i = 0; i < out.size(); ++i) {
      FieldReader e = r.element(i);
      FieldCodec<E>::read(e, out[i]);
    }
  }
};

template <class E, size_t N>
struct FieldCodec<std::array<E, N>> {
  static void read(FieldReader& r, std::array<E, N>& out) {
    if (!r.isArray() || r.size() != N) {
      r.fail("expected a list of " + std::to_string(N));
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      FieldReader e = r.element(i);
      FieldCodec<E>::read(e, out[i]);
    }
  }
};

namespace detail {
// Finds a component of type T on target, by registered type name when one is given.
template <class T>
T* componentOn(SceneObject& target, std::string_view typeName);
std::string describeMissing(SceneObject& target, std::string_view typeName, std::string_view wanted);
// Starts a deferred reference from "@..." text; null leaves the handle empty.
bool beginReference(FieldReader& r);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static void read(FieldReader& r, Ref<T>& out) {
    out.reset();
    if (!detail::beginReference(r)) return;
    Ref<T>* slot = &out;
    r.resolveLater([slot](SceneObject& target, std::string_view typeName) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        if (!typeName.empty()) return "an object reference takes no component type";
        *slot = Ref<SceneObject>(&target);
      } else if constexpr (std::is_same_v<T, Transform>) {
        if (!typeName.empty()) return "a transform reference takes no component type";
        *slot = Ref<Transform>(&target.transform());
      } else {
        T* c = detail::componentOn<T>(target, typeName);
        if (!c) return detail::describeMissing(target, typeName, typeid(T).name());
        *slot = Ref<T>(c);
      }
      return {};
    });
  }
};

}  // namespace engine

namespace engine::detail {
const struct ComponentType* typeNamed(std::string_view name);
bool componentIs(const Component& c, const struct ComponentType& type);

template <class T>
T* componentOn(SceneObject& target, std::string_view typeName) {
  if (typeName.empty()) return target.getComponent<T>();
  const ComponentType* wanted = typeNamed(typeName);
  if (!wanted) return nullptr;
  for (auto& c : target.components())
    if (c->isAlive() && componentIs(*c, *wanted))
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
}  // namespace engine::detail
