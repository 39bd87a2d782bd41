#include "foundation/sound/BackgroundMusic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

#if __has_include("engine/audio/AudioSource.h")
#include "engine/audio/AudioSource.h"
#define QM_HAS_AUDIO 1
#endif

BackgroundMusic* BackgroundMusic::Find() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt ? rt->findFirst<BackgroundMusic>(true) : nullptr;
}

void BackgroundMusic::awake() {
  if (!gameObject().parent()) gameObject().dontDestroyOnLoad();
#ifdef QM_HAS_AUDIO
  source_ = getComponent<engine::AudioSource>();
  if (!source_) source_ = &gameObject().addComponent<engine::AudioSource>();
#endif
  auto& store = engine::prefs();
  if (store.hasKey("music_enabled") && store.getInt("music_enabled") == 0) setMuted(true);
}

void BackgroundMusic::start() {
#ifdef QM_HAS_AUDIO
  if (source_ && clip) {
    source_->clip = clip;
    source_->loop = true;
    source_->music = true;
    source_->play();
  }
#endif
}

void BackgroundMusic::setMuted(bool m) {
#ifdef QM_HAS_AUDIO
  if (source_) source_->setMute(m);
#else
  (void)m;
#endif
}
bool BackgroundMusic::muted() const {
#ifdef QM_HAS_AUDIO
  return source_ && source_->mute();
#else
  return false;
#endif
}
void BackgroundMusic::setVolume(float v) {
#ifdef QM_HAS_AUDIO
  if (source_) source_->setVolume(v);
#else
  (void)v;
#endif
}
float BackgroundMusic::volume() const {
#ifdef QM_HAS_AUDIO
  return source_ ? source_->volume() : 1.f;
#else
  return 1.f;
#endif
}
