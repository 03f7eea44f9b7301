/*
 * Plays keyframed states on an object's child transforms and reads those states from templates.
 * build() turns the public state list into hashes, layers and bound transforms that share indices
 * with it, so the lookups and advance() rebuild when the number of states changes. Each advance()
 * steps every layer's clock, fires due events and starts automatic fades, then applyPose() writes
 * one combined pose. play() and crossFade() only alter the layer that owns the state, and event
 * handlers may call them in the middle of a step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// Hashes the bytes of the name with 32-bit unsigned wraparound, then reinterprets the result as
// int, so hashes may be negative. The cast to uint8_t makes bytes above 127 hash alike whether
// char is signed or not.
int Animator::stringToHash(std::string_view s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

namespace {
// A path without a dot belongs to "Base Layer"; "Arms.Wave.Fast" gives "Arms", since only the
// first dot counts.
std::string_view layerOf(std::string_view path) {
  size_t dot = path.find('.');
  return dot == std::string_view::npos ? std::string_view("Base Layer") : path.substr(0, dot);
}
// Everything after the first dot, or the whole path when there is none: "Arms.Wave.Fast" gives
// "Wave.Fast".
std::string_view shortOf(std::string_view path) {
  size_t dot = path.find('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}
// Relies on the keys being in time order, which readKeys enforces for templates; states filled
// from code must keep to it as well.
float keysEnd(const std::vector<AnimKey>& k) { return k.empty() ? 0 : k.back().time; }

// Needs at least one key. Times outside the keys hold the first or last value. Two keys at the
// same time make a jump: with keys at 0, 1, 1 and 2, t = 1 still gives the first key at 1, and
// anything later blends from the second.
Vector3 sampleLinear(const std::vector<AnimKey>& k, float t) {
  if (t <= k.front().time) return k.front().value;
  for (size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float u = span > 0 ? (t - k[i - 1].time) / span : 1;
      return Vector3::lerp(k[i - 1].value, k[i].value, u);
    }
  return k.back().value;
}
// Same search as sampleLinear, but the Euler angles become quaternions before blending, so a turn
// between two keys takes the spherical path and not a per-axis one.
Quaternion sampleRotation(const std::vector<AnimKey>& k, float t) {
  if (t <= k.front().time) return Quaternion::euler(k.front().value);
  for (size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float u = span > 0 ? (t - k[i - 1].time) / span : 1;
      return Quaternion::slerp(Quaternion::euler(k[i - 1].value), Quaternion::euler(k[i].value), u);
    }
  return Quaternion::euler(k.back().value);
}
}  // namespace

void Animator::onCreate() { build(); }

// Starts from nothing: running clocks and fades are dropped, and every layer is back at its first
// listed state. The rest pose is whatever the transforms hold at this moment.
void Animator::build() {
  built_ = true;
  bound_.clear();
  compiled_.clear();
  layers_.clear();
  std::map<std::string, int> byPath;
  for (const AnimState& s : states) {
    Compiled c;
    c.hash = stringToHash(s.name);
    c.shortHash = stringToHash(shortOf(s.name));
    std::string_view ln = layerOf(s.name);
    int li = layerIndex(ln);
    if (li < 0) {
      layers_.emplace_back();
      layers_.back().name = std::string(ln);
      li = static_cast<int>(layers_.size()) - 1;
      // The state being compiled has not been pushed yet, so the current size is the index it will
      // get.
      layers_[li].current = static_cast<int>(compiled_.size());
    }
    c.layer = li;
    c.length = s.length;
    for (const AnimTrack& t : s.tracks) {
      // The length can only grow here: a state with length 1.5 and a last rotation key at 2 runs
      // for 2 seconds, so no key is cut off.
      c.length = std::max({c.length, keysEnd(t.position), keysEnd(t.rotation), keysEnd(t.scale)});
      auto it = byPath.find(t.path);
      if (it == byPath.end()) {
        Transform* tr = t.path.empty() ? &transform() : transform().find(t.path);
        if (!tr) {
          log("WARNING: Animator on '" + object().name() + "': no child '" + t.path + "' for state '" +
              s.name + "'");
          // The missing track still takes a slot, because trackTarget is indexed in step with the
          // state's tracks; applyPose skips the -1.
          c.trackTarget.push_back(-1);
          continue;
        }
        // One Bound per distinct path, shared by all states that name it, so that their samples
        // meet in the same slot and can be blended.
        Bound b{tr, tr->localPosition(), tr->localScale(), tr->localRotation(), false, false, false};
        bound_.push_back(b);
        it = byPath.emplace(t.path, static_cast<int>(bound_.size()) - 1).first;
      }
      c.trackTarget.push_back(it->second);
      Bound& bd = bound_[it->second];
      // These flags gather over all states, not just the playing one, and decide which properties
      // applyPose may write.
      bd.animPos |= !t.position.empty();
      bd.animRot |= !t.rotation.empty();
      bd.animScl |= !t.scale.empty();
    }
    compiled_.push_back(c);
  }
}

int Animator::layerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Tries full paths before short names, so "Base Layer.Idle" cannot be shadowed by another state's
// short name. When several layers share a short name, the first listed state wins.
int Animator::findState(int hash) const {
  if (!built_ || compiled_.size() != states.size()) const_cast<Animator*>(this)->build();
  for (size_t i = 0; i < compiled_.size(); ++i)
    if (compiled_[i].hash == hash) return static_cast<int>(i);
  for (size_t i = 0; i < compiled_.size(); ++i)
    if (compiled_[i].shortHash == hash) return static_cast<int>(i);
  return -1;
}

bool Animator::hasState(int hash) const { return findState(hash) >= 0; }

// Cancels any fade on the layer and restarts the state even if it is already playing. The pose is
// applied at once, so it shows before the next advance().
void Animator::play(int hash, float normalizedTime) {
  int s = findState(hash);
  if (s < 0) {
    log("WARNING: Animator on '" + object().name() + "': no state with hash " + std::to_string(hash));
    return;
  }
  Layer& l = layers_[compiled_[s].layer];
  l.current = s;
  l.previous = -1;
  l.fading = l.fromFrozen = false;
  l.fade = l.fadeElapsed = 0;
  l.time = mathf::clamp01(normalizedTime) * compiled_[s].length;
  // Time in the state counts from the entry point: entering a 2 s clip at 0.5 sets elapsed to 1,
  // and an exitTime of 1.5 is then half a second away at normal speed.
  l.elapsed = l.time;
  applyPose();
}

// Sets up the fade without touching the transforms; the next applyPose shows it. A duration of
// zero or less goes to play(), which also keeps l.fade above zero for the divisions by it.
void Animator::crossFade(int hash, float duration) {
  int s = findState(hash);
  if (s < 0) {
    log("WARNING: Animator on '" + object().name() + "': no state with hash " + std::to_string(hash));
    return;
  }
  Layer& l = layers_[compiled_[s].layer];
  if (duration <= 0) {
    play(hash);
    return;
  }
  if (l.current == s && !l.fading) return;  // already there
  if (l.fading) {
    // Mid-fade: the new fade starts from exactly what the layer shows now.
    l.frozenPos = l.lastPos;
    l.frozenRot = l.lastRot;
    l.frozenScl = l.lastScl;
    l.frozenMark = l.lastMark;
    l.fromFrozen = true;
    l.previous = -1;
  } else {
    l.fromFrozen = false;
    // The old state keeps its own clock in prevTime, so it goes on moving while it fades out.
    l.previous = l.current;
    l.prevTime = l.time;
  }
  l.fading = true;
  l.current = s;
  l.time = 0;
  l.elapsed = 0;
  l.fade = duration;
  l.fadeElapsed = 0;
}

int Animator::currentStateHash(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current < 0) return 0;
  return compiled_[layers_[layer].current].hash;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].fading;
}

// The two sides of a fade add up to 1: 0.1 s into a 0.4 s fade the new state has 0.25 and the old
// one 0.75. A fade that started from a frozen pose has no previous state, so the states behind
// that pose report 0.
float Animator::stateWeight(int hash) const {
  int s = findState(hash);
  if (s < 0) return 0;
  const Layer& l = layers_[compiled_[s].layer];
  float w = l.fading ? mathf::clamp01(l.fadeElapsed / l.fade) : 1.0f;
  if (l.current == s) return w;
  if (l.previous == s) return 1 - w;
  return 0;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current < 0) return 0;
  float len = compiled_[layers_[layer].current].length;
  return len > 0 ? layers_[layer].time / len : 0;
}

void Animator::onUpdate() { advance(object().scene().time().deltaTime); }

void Animator::advance(float dt) {
  // States set from code after creation are picked up here.
  if (!built_ || compiled_.size() != states.size()) build();
  for (Layer& l : layers_) stepLayer(l, dt);
  applyPose();
}

// Moves one layer on by a frame: clock, events, automatic transition, then fade progress. The
// clock is stored before the events fire, so that a handler which plays another state has the last
// word.
void Animator::stepLayer(Layer& l, float dt) {
  if (l.current < 0) return;
  const AnimState& st = states[l.current];
  float step = dt * speed * st.speed;
  float len = compiled_[l.current].length;
  float from = l.time;
  float to = from + step;
  bool wrapped = false;
  if (len > 0) {
    if (st.loop) {
      if (to >= len) {
        wrapped = true;
        // The overshoot carries into the next round: in a 2 s clip, 1.9 plus a step of 0.3 gives
        // 0.2.
        to = std::fmod(to, len);
      }
    } else {
      to = std::min(to, len);
    }
  }
  l.time = to;
  float before = l.elapsed;
  l.elapsed += step;
  int current = l.current;
  if (step > 0) fireEvents(l.current, from, to, wrapped);
  // Fires on the step that crosses exitTime, so once per stay: with exitTime 2, a step from 1.9 to
  // 2.1 triggers it and the one after does not. elapsed is used because time wraps in a loop. The
  // check on current gives way when an event handler has already changed the state.
  if (l.current == current && !st.next.empty() && before < st.exitTime && l.elapsed >= st.exitTime) {
    crossFade(stringToHash(st.next), st.fade);
    // Leaves the new fade at weight 0 for this frame, so the pose starts from the old state.
    return;
  }
  if (l.fading) {
    if (l.previous >= 0) {
      const AnimState& ps = states[l.previous];
      float plen = compiled_[l.previous].length;
      // The outgoing state advances at its own speed but fires no events; only the current state
      // does.
      l.prevTime += dt * speed * ps.speed;
      if (plen > 0) l.prevTime = ps.loop ? std::fmod(l.prevTime, plen) : std::min(l.prevTime, plen);
    }
    // Fade progress follows the animator's speed and not the state's: at speed 2 a fade of 0.3
    // takes 0.15 s of frame time.
    l.fadeElapsed += dt * speed;
    if (l.fadeElapsed >= l.fade) {
      l.fading = l.fromFrozen = false;
      l.previous = -1;
    }
  }
}

void Animator::fireEvents(int s, float from, float to, bool wrapped) {
  // Copies: a handler may change the animator (play another state) while we walk.
  std::vector<AnimEvent> due;
  for (const AnimEvent& e : states[s].events) {
    // The interval excludes its start and includes its end, so an event on a frame boundary
    // belongs to one step only. After a wrap from 1.9 to 0.2 it splits in two: events later than
    // 1.9 or up to 0.2 are due.
    bool hit = wrapped ? (e.time > from || e.time <= to) : (e.time > from && e.time <= to);
    // The interval leaves out its start, so an event at time 0 needs this test to fire when the
    // state begins.
    if (from == 0 && e.time == 0 && !wrapped) hit = true;
    if (hit) due.push_back(e);
  }
  Ref<Animator> self(this);
  for (const AnimEvent& e : due) {
    // An earlier handler may have destroyed the animator or switched its object off; the remaining
    // events are then dropped.
    if (!self || !object().activeInHierarchy()) return;
    object().sendMessage(e.name, std::any(e.argument));
  }
}

// Builds the pose in arrays, starting from the rest pose and letting each layer write over the
// result of those before it, then sets the transforms once at the end. Nothing accumulates from
// frame to frame.
void Animator::applyPose() {
  if (bound_.empty()) return;
  std::vector<Vector3> pos(bound_.size()), scl(bound_.size());
  std::vector<Quaternion> rot(bound_.size());
  for (size_t i = 0; i < bound_.size(); ++i) {
    pos[i] = bound_[i].bindPos;
    scl[i] = bound_[i].bindScale;
    rot[i] = bound_[i].bindRot;
  }
  std::vector<uint8_t> touched(bound_.size() * 3);
  for (Layer& l : layers_) {
    if (l.current < 0) continue;
    float w = l.fading ? mathf::clamp01(l.fadeElapsed / l.fade) : 1.0f;
    // What each state of the fade shows for a property: its sample, or the pose beneath.
    auto sample = [&](int s, float t, std::vector<Vector3>& P, std::vector<Quaternion>& R,
                      std::vector<Vector3>& S, std::vector<uint8_t>& mark) {
      const AnimState& st = states[s];
      for (size_t k = 0; k < st.tracks.size(); ++k) {
        // The marks hold three flags per bound transform, at b * 3 for position, + 1 for rotation
        // and + 2 for scale.
        int b = compiled_[s].trackTarget[k];
        if (b < 0) continue;
        const AnimTrack& tr = st.tracks[k];
        if (!tr.position.empty()) P[b] = sampleLinear(tr.position, t), mark[b * 3] = 1;
        if (!tr.rotation.empty()) R[b] = sampleRotation(tr.rotation, t), mark[b * 3 + 1] = 1;
        if (!tr.scale.empty()) S[b] = sampleLinear(tr.scale, t), mark[b * 3 + 2] = 1;
      }
    };
    // Both sides of a fade start from the pose beneath this layer. If only one state animates a
    // property, the blend therefore runs between its sample and the lower layers' value.
    std::vector<Vector3> cp = pos, cs = scl;
    std::vector<Quaternion> cr = rot;
    std::vector<uint8_t> cm(bound_.size() * 3);
    sample(l.current, l.time, cp, cr, cs, cm);
    std::vector<uint8_t> layerMark(bound_.size() * 3);
    if (l.fading) {
      std::vector<Vector3> pp = pos, ps = scl;
      std::vector<Quaternion> pr = rot;
      std::vector<uint8_t> pm(bound_.size() * 3);
      // The snapshot is indexed by bound transform, so it is only used when its size matches the
      // present bindings.
      if (l.fromFrozen && l.frozenMark.size() == pm.size()) {
        for (size_t b = 0; b < bound_.size(); ++b) {
          // Unmarked properties were not shown by this layer when the fade began, so they keep
          // following the layers beneath and not a stale copy.
          if (l.frozenMark[b * 3]) pp[b] = l.frozenPos[b];
          if (l.frozenMark[b * 3 + 1]) pr[b] = l.frozenRot[b];
          if (l.frozenMark[b * 3 + 2]) ps[b] = l.frozenScl[b];
        }
        pm = l.frozenMark;
      } else if (l.previous >= 0) {
        sample(l.previous, l.prevTime, pp, pr, ps, pm);
      }
      for (size_t b = 0; b < bound_.size(); ++b) {
        for (int k = 0; k < 3; ++k) layerMark[b * 3 + k] = cm[b * 3 + k] || pm[b * 3 + k];
        if (layerMark[b * 3]) pos[b] = Vector3::lerp(pp[b], cp[b], w), touched[b * 3] = 1;
        if (layerMark[b * 3 + 1]) rot[b] = Quaternion::slerp(pr[b], cr[b], w), touched[b * 3 + 1] = 1;
        if (layerMark[b * 3 + 2]) scl[b] = Vector3::lerp(ps[b], cs[b], w), touched[b * 3 + 2] = 1;
      }
    } else {
      for (size_t b = 0; b < bound_.size(); ++b) {
        for (int k = 0; k < 3; ++k) layerMark[b * 3 + k] = cm[b * 3 + k];
        if (cm[b * 3]) pos[b] = cp[b], touched[b * 3] = 1;
        if (cm[b * 3 + 1]) rot[b] = cr[b], touched[b * 3 + 1] = 1;
        if (cm[b * 3 + 2]) scl[b] = cs[b], touched[b * 3 + 2] = 1;
      }
    }
    // What this layer shows now, for a fade that may start from it.
    l.lastPos = pos;
    l.lastRot = rot;
    l.lastScl = scl;
    l.lastMark = layerMark;
  }
  for (size_t b = 0; b < bound_.size(); ++b) {
    // A property that some state animates is written even while no playing state touches it; it
    // then returns to its rest value.
    Transform* t = bound_[b].transform;
    // Only properties some state animates are written, so code may move the others freely.
    bool animPos = bound_[b].animPos, animRot = bound_[b].animRot, animScl = bound_[b].animScl;
    if (animPos) t->setLocalPosition(pos[b]);
    if (animRot) t->setLocalRotation(rot[b]);
    if (animScl) t->setLocalScale(scl[b]);
  }
}

// ---- template codec ---------------------------------------------------------------------------

namespace {
void readKeys(FieldReader& r, std::vector<AnimKey>& out) {
  if (!r.isArray()) {
    r.fail("expected a list of [time, x, y, z] keys");
    return;
  }
  // Clearing first makes a key list replace what the track held.
  out.clear();
  for (size_t i = 0; i < r.size(); ++i) {
    FieldReader e = r.element(i);
    float v[4];
    if (!e.readFloats(v, 4, 4)) return;
    // Equal times pass, which allows a sudden jump between two values; going backwards would break
    // the search in the samplers and the length taken from the last key.
    if (!out.empty() && v[0] < out.back().time) {
      e.fail("key times must not go backwards");
      return;
    }
    out.push_back({v[0], {v[1], v[2], v[3]}});
  }
}
}  // namespace

// Settings absent from the template keep the defaults of AnimState. A tracks or events value that
// is not a list ends the read, while an unknown key calls fail and the loop goes on.
void FieldCodec<AnimState>::read(FieldReader& r, AnimState& out) {
  if (!r.isObject()) {
    r.fail("expected an animation state object");
    return;
  }
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "name")
      m.read(out.name);
    else if (k == "length")
      FieldCodec<float>::read(m, out.length);
    else if (k == "loop")
      m.read(out.loop);
    else if (k == "speed")
      FieldCodec<float>::read(m, out.speed);
    else if (k == "next")
      m.read(out.next);
    else if (k == "exitTime")
      FieldCodec<float>::read(m, out.exitTime);
    else if (k == "fade")
      FieldCodec<float>::read(m, out.fade);
    else if (k == "tracks") {
      if (!m.isArray()) {
        m.fail("expected a list of tracks");
        return;
      }
      for (size_t i = 0; i < m.size(); ++i) {
        FieldReader t = m.element(i);
        AnimTrack tr;
        for (const std::string& tk : t.keys()) {
          FieldReader tv = t.member(tk);
          if (tk == "path")
            tv.read(tr.path);
          else if (tk == "position")
            readKeys(tv, tr.position);
          else if (tk == "rotation")
            readKeys(tv, tr.rotation);
          else if (tk == "scale")
            readKeys(tv, tr.scale);
          else
            tv.fail("unknown track setting '" + tk + "'");
        }
        out.tracks.push_back(std::move(tr));
      }
    } else if (k == "events") {
      if (!m.isArray()) {
        m.fail("expected a list of events");
        return;
      }
      for (size_t i = 0; i < m.size(); ++i) {
        FieldReader e = m.element(i);
        AnimEvent ev;
        for (const std::string& ek : e.keys()) {
          FieldReader ev2 = e.member(ek);
          if (ek == "time")
            FieldCodec<float>::read(ev2, ev.time);
          else if (ek == "name")
            ev2.read(ev.name);
          else if (ek == "argument")
            ev2.read(ev.argument);
          else
            ev2.fail("unknown event setting '" + ek + "'");
        }
        // The name is the message that fireEvents sends, so an event without one could reach no
        // handler.
        if (ev.name.empty()) e.fail("an event needs a name");
        out.events.push_back(std::move(ev));
      }
    } else {
      m.fail("unknown animation state setting '" + k + "'");
    }
  }
  if (out.name.empty()) r.fail("an animation state needs a name (\"Layer.State\")");
}

}  // namespace engine
