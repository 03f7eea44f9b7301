#pragma once
// Keyframe animation of a scene object's child transforms, organised in states addressed by the
// hash of their path ("Base Layer.BoiaIdle"): the part before the first '.' names the layer.
// Each layer plays one state at a time; play() switches at once, crossFade() blends from the
// current pose to the new state over a duration in seconds. Layers apply in the order they first
// appear: a later layer overrides the properties its states animate and leaves the others.
// Named events at clip times call sendMessage(name, argument) on the animator's object.
//
//   { "type": "Animator", "speed": 1, "states": [
//       { "name": "Base Layer.BoiaIdle", "loop": true, "length": 2,
//         "tracks": [ { "path": "Body/ArmL", "rotation": [[0, 0, 0, 10], [1, 0, 0, -10], [2, 0, 0, 10]] },
//                     { "path": "Body", "position": [[0, 0, 0, 0], [1, 0, 0.1, 0], [2, 0, 0, 0]] } ],
//         "events": [ { "time": 1.0, "name": "mEventBounce", "argument": "" } ] } ] }
// Keys are [time, x, y, z]: positions and scales interpolate linearly, rotations (Euler degrees)
// spherically. A track path is relative to the animator's object ("" is the object itself).
// The first state listed for a layer is where that layer starts. A state may hand over by itself:
// "next": "Base Layer.Other", "exitTime": 2, "fade": 0.3 cross-fades after 2 s in the state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct AnimKey {
  float time = 0;
  Vector3 value;
};

struct AnimTrack {
  std::string path;
  std::vector<AnimKey> position, rotation, scale;  // rotation keys hold Euler angles
};

struct AnimEvent {
  float time = 0;
  std::string name;
  std::string argument;
};

struct AnimState {
  std::string name;  // full path, "Layer.State"
  float length = 0;  // seconds; 0 takes the last key's time
  bool loop = true;
  float speed = 1;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
  // An automatic transition: after `exitTime` seconds in this state, cross-fade to `next`.
  std::string next;
  float exitTime = 0;
  float fade = 0.25f;
};

class Animator : public Component {
 public:
  std::vector<AnimState> states;
  float speed = 1.0f;

  static int stringToHash(std::string_view name);

  // Starts the state at once (normalizedTime 0..1 into the clip). Unknown hashes are logged.
  void play(int stateHash, float normalizedTime = 0.0f);
  void play(std::string_view stateName) { play(stringToHash(stateName)); }
  // Blends from what the state's layer shows now to the new state over `duration` seconds.
  void crossFade(int stateHash, float duration);
  void crossFade(std::string_view stateName, float duration) { crossFade(stringToHash(stateName), duration); }

  bool hasState(int stateHash) const;
  // The state playing (or being faded to) on the layer of index `layer`, 0 when none.
  int currentStateHash(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  // The weight of a state in its layer's pose now: 1 playing alone, 0..1 during a fade, 0 else.
  float stateWeight(int stateHash) const;
  float normalizedTime(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view layerName) const;

  // Advances by dt seconds (before speed) and applies the pose; the frame loop calls it.
  void advance(float dt);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Bound {
    Transform* transform = nullptr;
    Vector3 bindPos, bindScale;
    Quaternion bindRot;
    bool animPos = false, animRot = false, animScl = false;
  };
  struct Compiled {
    int hash = 0, shortHash = 0, layer = 0;
    float length = 0;
    std::vector<int> trackTarget;  // index into bound_ per track, -1 when missing
  };
  struct Layer {
    std::string name;
    int current = -1, previous = -1;
    float time = 0, prevTime = 0;
    float elapsed = 0;  // seconds in the current state, not wrapped
    float fade = 0, fadeElapsed = 0;
    bool fading = false;
    // A fade that starts during another one blends from the pose shown at that moment.
    bool fromFrozen = false;
    std::vector<Vector3> frozenPos, frozenScl, lastPos, lastScl;
    std::vector<Quaternion> frozenRot, lastRot;
    std::vector<uint8_t> frozenMark, lastMark;
  };
  void build();
  int findState(int hash) const;
  void stepLayer(Layer& l, float dt);
  void fireEvents(int state, float from, float to, bool wrapped);
  void applyPose();

  std::vector<Bound> bound_;
  std::vector<Compiled> compiled_;
  std::vector<Layer> layers_;
  bool built_ = false;
};

template <>
struct FieldCodec<AnimState> {
  static void read(FieldReader& r, AnimState& out);
};

}  // namespace engine
