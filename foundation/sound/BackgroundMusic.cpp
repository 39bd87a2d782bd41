/*
 * Plays one looping clip through the audio source on its own object. awake has to run first
 * because it finds or adds that source; after that the clip and start may come in either order,
 * and the later of the two begins playback.
 */
#include "foundation/sound/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

BackgroundMusic* BackgroundMusic::Find() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt ? rt->findFirst<BackgroundMusic>(true) : nullptr;
}

void BackgroundMusic::awake() {
  if (!gameObject().parent()) gameObject().dontDestroyOnLoad();
  source_ = getComponent<engine::AudioSource>();
  if (!source_) source_ = &gameObject().addComponent<engine::AudioSource>();
  auto& store = engine::prefs();
  // A missing key leaves the music audible; only a stored 0 mutes it.
  if (store.hasKey("music_enabled") && store.getInt("music_enabled") == 0) setMuted(true);
}

void BackgroundMusic::start() {
  started_ = true;
  startPlaying();
}

void BackgroundMusic::setClip(std::shared_ptr<const engine::AudioClip> c) {
  clip = std::move(c);
  // Before start the clip is only stored, and start plays it. Later calls restart playback at
  // once, unless the component is inactive.
  if (started_ && isActiveAndEnabled()) startPlaying();
}

void BackgroundMusic::startPlaying() {
  if (source_ && clip) {
    source_->clip = clip;
    source_->loop = true;
    source_->music = true;
    source_->play();
  }
}

void BackgroundMusic::setMuted(bool m) {
  if (source_) source_->setMute(m);
}

bool BackgroundMusic::muted() const { return source_ && source_->mute(); }
void BackgroundMusic::setVolume(float v) {
  if (source_) source_->setVolume(v);
}
float BackgroundMusic::volume() const { return source_ ? source_->volume() : 1.f; }
