/*
 * Plays a fixed sine tone by queueing samples on an SDL audio device that is open only while
 * needed. PlayTone opens the device and fills the queue, ServiceTone has to be called again until
 * it returns nothing, and CloseTone gives up the device and the audio subsystem. They share one
 * ToneState, which has no lock.
 */
#include "platform/backend/sdl/tone.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace platform::sdl {

namespace {

constexpr int kSampleRate = 22050;
constexpr double kFrequency = 880.0;
constexpr int kToneMs = 120;
constexpr int kTailMs = 80;        // silence after the tone, so closing never cuts it short
constexpr int kFadeSamples = 220;  // 10 ms in and out, against clicks
constexpr double kVolume = 0.25;
constexpr std::int64_t kPollMs = 40;
constexpr Uint16 kBufferSamples = 1024;
constexpr int kMsPerSecond = 1000;

// `available` also means that an audio subsystem reference is held, which CloseTone has to give
// back. A `device` of 0 means none is open.
struct ToneState {
    bool initTried = false;
    bool available = false;
    SDL_AudioDeviceID device = 0;
};

ToneState& T() {
    static ToneState state;
    return state;
}

std::vector<Sint16> ToneSamples() {
    // This gives 2646 samples of tone and 1764 of silence, 200 ms together.
    const int tone = kSampleRate * kToneMs / kMsPerSecond;
    const int tail = kSampleRate * kTailMs / kMsPerSecond;
    std::vector<Sint16> samples(static_cast<std::size_t>(tone + tail), 0);
    for (int i = 0; i < tone; ++i) {
        double gain = kVolume;
        // At sample 110 the gain is half of kVolume, 0.125, and the same holds 110 samples before
        // the tone's end.
        if (i < kFadeSamples) gain *= static_cast<double>(i) / kFadeSamples;
        if (tone - i < kFadeSamples) gain *= static_cast<double>(tone - i) / kFadeSamples;
        const double phase = 2.0 * std::numbers::pi * kFrequency * i / kSampleRate;
        samples[static_cast<std::size_t>(i)] =
            static_cast<Sint16>(std::sin(phase) * gain * 32767.0);
    }
    return samples;
}

// The first outcome is kept, failure included, until CloseTone resets the state.
bool Available() {
    ToneState& t = T();
    if (t.initTried) return t.available;
    t.initTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No output device: do not try to open one (which is also where ALSA would complain).
    if (SDL_GetNumAudioDevices(0) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    t.available = true;
    return true;
}

}  // namespace

void PlayTone(unsigned) {
    if (!Available()) return;
    ToneState& t = T();
    if (!t.device) {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kBufferSamples;
        t.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!t.device) return;
    }
    const std::vector<Sint16> samples = ToneSamples();
    // A beep during another is appended to the queue, so the two sound one after the other.
    SDL_QueueAudio(t.device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    // SDL opens a device paused; without this call the queue would never drain.
    SDL_PauseAudioDevice(t.device, 0);
}

std::optional<std::int64_t> ServiceTone() {
    ToneState& t = T();
    if (!t.device) return std::nullopt;
    // An empty queue means the samples were handed over, not yet heard. One buffer lasts about 46
    // ms, which the 80 ms of trailing silence covers.
    if (SDL_GetQueuedAudioSize(t.device) > 0) return kPollMs;
    SDL_CloseAudioDevice(t.device);
    t.device = 0;
    return std::nullopt;
}

void CloseTone() {
    ToneState& t = T();
    if (t.device) SDL_CloseAudioDevice(t.device);
    if (t.available) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    t = ToneState{};
}

}  // namespace platform::sdl
