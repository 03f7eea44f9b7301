/*
 * Ties a scene's audio sources to one backend. installAudio() picks a device or the null backend,
 * adds the system and adopts the sources enabled before it; later ones join by themselves in
 * onEnable(). After that endFrame() drives advance(), which updates the backend and ticks the
 * sources. System and sources point at each other, so whichever is destroyed first has to unhook
 * itself.
 */
#include "engine/audio/AudioSetup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : makeNullAudioBackend()) {}

// Sources may outlive the system; with system_ cleared, their destructors do not reach into a list
// that is gone.
AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    s->voice_.reset();  // voices belong to the backend's device: let go of them first
    s->system_ = nullptr;
  }
}

void AudioSystem::endFrame(Scene& scene) {
  if (!suspended_) advance(scene.time().unscaledDeltaTime);
}

void AudioSystem::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  backend_->setSuspended(suspended);
  log(suspended ? "Sound paused: the window is minimised" : "Sound goes on");
}

// Walks a copy and looks each pointer up again before using it, so a source that leaves during the
// walk is skipped, and one that joins waits for the next call.
void AudioSystem::advance(double seconds) {
  backend_->update(seconds);
  std::vector<AudioSource*> list = sources_;
  for (AudioSource* s : list)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->tick(seconds);
}

// A null in the template is a valid empty clip, while a path that loads nothing is reported as a
// failed field; out is empty in both cases.
void FieldCodec<std::shared_ptr<AudioClip>>::read(FieldReader& r, std::shared_ptr<AudioClip>& out) {
  out.reset();
  if (r.isNull()) return;
  std::string path;
  if (!r.read(path)) return;
  out = AudioClip::load(path);
  if (!out) r.fail("no audio clip \"" + path + "\"");
}

// Template keys:
//   AudioSource  clip (a resource path), loop, volume (0..1), pitch, mute, playOnAwake
void registerAudioComponents() {
  ComponentRegistry::global()
      .define<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake);
}

namespace {
bool toldSilent = false;  // the log says once per process that the game runs silent
}
QUORVANE_PROCESS_STATE(toldSilent) { toldSilent = false; }

AudioSystem& installAudio(Scene& scene, AudioOptions options) {
  // A second call returns the existing system and ignores the new options.
  if (AudioSystem* s = AudioSystem::of(scene)) return *s;
  std::unique_ptr<AudioBackend> backend;
  std::string why;
  if (options.headless) {
    why = "headless run";
  } else {
    backend = makeDeviceAudioBackend(&why, options.identity);
  }
  if (!backend) {
    if (!toldSilent) log("Audio: " + why + ", running silent");
    toldSilent = true;
    backend = makeNullAudioBackend();
  }
  AudioSystem& system = *scene.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  system.adoptSources(scene);
  return system;
}

namespace {
// Parents come before children, and a dead or inactive object cuts off its whole subtree.
void collectSources(Transform& t, std::vector<AudioSource*>& out) {
  SceneObject& o = t.object();
  if (!o.isAlive() || !o.activeInHierarchy()) return;
  for (AudioSource* s : o.getComponents<AudioSource>())
    if (s->isActiveAndEnabled()) out.push_back(s);
  for (Transform* child : t.children()) collectSources(*child, out);
}
}  // namespace

void AudioSystem::adoptSources(Scene& scene) {
  std::vector<AudioSource*> found;
  for (SceneObject* root : scene.roots()) collectSources(root->transform(), found);
  // A source that already has a system is passed over, so adopting twice does not list it twice
  // and tick it twice a frame.
  for (AudioSource* s : found)
    if (!s->system_) {
      s->system_ = this;
      sources_.push_back(s);
    }
}

}  // namespace engine
