/*
 * Keeps the game's view of sounding effects and the music track, and passes changes on to a
 * replaceable backend. Effects live in a list sorted by id; lookups search it by halving, and an
 * id that is absent counts as stopped. Methods update the engine's own state before they call the
 * backend, because a backend may call back into `effectFinished` during that call. Volumes and
 * preloaded names are remembered so that `setBackend` can replay them to a newcomer.
 */
#include "engine/media/AudioEngine.h"

#include "engine/media/AudioRecorder.h"
#include "engine/media/MediaWarning.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {

// Effects that sound at once on a device (it has 32 channels) and more.
constexpr std::size_t kEffectsReserved = 64;
// Longer names still play; the request grows once for them.
constexpr std::size_t kFileNameReserved = 64;

// NaN has to be tested first, because `std::clamp` would hand it through unchanged.
float clampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

std::unique_ptr<AudioBackend> orRecorder(std::unique_ptr<AudioBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<AudioRecorder>();
}

}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(orRecorder(std::move(backend))) {
    backend_->attach(*this);
    effects_.reserve(kEffectsReserved);
    request_.file.reserve(kFileNameReserved);
}

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Both stops must run while `backend_` is still the old device, since they are what silences
    // it. `lastEffectId_` is left alone, so ids given out before the change are not reused
    // straight away for effects on the new backend.
    stopAllEffects();
    stopBackgroundMusic();
    backend_ = orRecorder(std::move(backend));
    backend_->attach(*this);
    // A new backend starts at full volume, so the current volumes have to be sent even if nobody
    // changes them again.
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
    for (const std::string& file : preloaded_) {
        backend_->preload(file);
    }
}

int AudioEngine::nextEffectId() {
    // Ids run for ever in practice; after INT_MAX they start again at 1, skipping live ones.
    do {
        // With the last id at INT_MAX and effects 1 and 2 still live, the loop tries 1, 2 and then
        // settles on 3. Restarting at 1 keeps 0 free as the answer for "not played".
        lastEffectId_ = lastEffectId_ == INT_MAX ? 1 : lastEffectId_ + 1;
    } while (findEffect(lastEffectId_) != effects_.end());
    return lastEffectId_;
}

AudioEngine::Effects::iterator AudioEngine::firstEffectFrom(int id) {
    // Relies on `effects_` being sorted by id. With ids 3, 5 and 9, asking for 6 gives the
    // position of 9, and asking for 10 gives the end, which are also the right places to insert.
    return std::lower_bound(effects_.begin(), effects_.end(), id,
                            [](const Effect& effect, int key) { return effect.id < key; });
}

AudioEngine::Effects::iterator AudioEngine::findEffect(int id) {
    const auto found = firstEffectFrom(id);
    return found != effects_.end() && found->id == id ? found : effects_.end();
}

AudioEngine::Effects::const_iterator AudioEngine::findEffect(int id) const {
    // Borrows the non-const search, which only reads the list; the result turns back into a const
    // iterator.
    return const_cast<AudioEngine*>(this)->findEffect(id);
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    if (file.empty()) {
        mediaWarning("audio: an effect without a file name was not played");
        return 0;
    }
    request_.file.assign(file);
    request_.loop = loop;
    request_.pitch = clampOr(pitch, 0.5f, 2.0f, 1.0f);
    request_.pan = clampOr(pan, -1.0f, 1.0f, 0.0f);
    request_.gain = clampOr(gain, 0.0f, 1.0f, 1.0f);
    const int id = nextEffectId();
    // New ids only grow until they wrap around, so this nearly always appends.
    effects_.insert(firstEffectFrom(id), Effect{id, false});
    // The effect is listed before the backend hears of it, so an end reported from inside this
    // call finds its entry. The recorder may also report another effect's end here, which erases
    // from `effects_`; no iterator may be held across the call. `request_` is overwritten by the
    // next start, so a backend must copy what it wants to keep.
    backend_->startEffect(id, request_);
    return id;
}

void AudioEngine::stopEffect(int id) {
    const auto found = findEffect(id);
    if (found != effects_.end()) {
        // Erased first, so a finish reported by the backend during the stop finds nothing and is
        // ignored.
        effects_.erase(found);
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    // Detached first: a backend that reports a finish while stopping must not disturb this.
    const Effects stopping = std::move(effects_);
    // A moved-from vector has no promised content, hence the fresh one. Its reserved room went
    // with the move and has to be reserved again.
    effects_ = Effects();
    effects_.reserve(kEffectsReserved);
    for (const Effect& effect : stopping) {
        backend_->stopEffect(effect.id);
    }
}

void AudioEngine::pauseEffect(int id) {
    const auto found = findEffect(id);
    if (found != effects_.end() && !found->paused) {
        found->paused = true;
        backend_->setEffectPaused(id, true);
    }
}

void AudioEngine::resumeEffect(int id) {
    const auto found = findEffect(id);
    if (found != effects_.end() && found->paused) {
        found->paused = false;
        backend_->setEffectPaused(id, false);
    }
}

void AudioEngine::pauseAllEffects() {
    // Walks a copy of the ids, so an effect that ends during the loop cannot invalidate it;
    // `pauseEffect` ignores an id that has gone.
    for (int id : getActiveEffectIds()) {
        pauseEffect(id);
    }
}

void AudioEngine::resumeAllEffects() {
    for (int id : getActiveEffectIds()) {
        resumeEffect(id);
    }
}

AudioState AudioEngine::getEffectState(int id) const {
    const auto found = findEffect(id);
    if (found == effects_.end()) {
        return AudioState::Stopped;
    }
    return found->paused ? AudioState::Paused : AudioState::Playing;
}

std::vector<int> AudioEngine::getActiveEffectIds() const {
    std::vector<int> ids;
    ids.reserve(effects_.size());
    for (const Effect& effect : effects_) {
        ids.push_back(effect.id);
    }
    return ids;
}

void AudioEngine::setEffectsVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

// The backend has already ended the sound, so it is not called again. A late report for a stopped
// effect finds no entry and does nothing.
void AudioEngine::effectFinished(int id) {
    const auto found = findEffect(id);
    if (found != effects_.end()) {
        effects_.erase(found);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        mediaWarning("audio: background music without a file name was not played");
        return;
    }
    // No check for the same file: asking for the track that already plays starts it over, and a
    // paused track is replaced by a playing one.
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = AudioState::Playing;
    backend_->startMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    // Without a track the backend gets no call, so stopping twice sends one `stopMusic`.
    if (musicState_ == AudioState::Stopped) {
        return;
    }
    musicFile_.clear();
    musicLoop_ = false;
    musicState_ = AudioState::Stopped;
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    // Pausing while stopped leaves no mark, so a track started later plays at once.
    if (musicState_ == AudioState::Playing) {
        musicState_ = AudioState::Paused;
        backend_->setMusicPaused(true);
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ == AudioState::Paused) {
        musicState_ = AudioState::Playing;
        backend_->setMusicPaused(false);
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preload(const std::string& file) {
    // `insert` reports false for a name already in the set, so repeated preloads reach the backend
    // once. The set also feeds the replay in `setBackend`.
    if (file.empty() || !preloaded_.insert(file).second) {
        return;
    }
    backend_->preload(file);
}

}  // namespace eng
