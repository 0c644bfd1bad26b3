/*
 * A small additive synthesiser: tone, croak and noise each add one shaped layer to a shared sample
 * buffer, and note is built from two tones. Layers may sum beyond [-1, 1], so normalise belongs
 * after the last layer and before pcm16, which clips. Layers past the buffer's end are cut off.
 * Noise advances the generator state, so the order of noise calls affects the samples.
 */
#include "tools/content/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// The phase counts cycles, not radians, and only its fraction matters. The square is held to 0.7,
// which keeps it from overpowering the other shapes.
double waveAt(Sound::Wave wave, double phase) {
    const double t = phase - std::floor(phase);
    switch (wave) {
        case Sound::Wave::Sine:
            return std::sin(twoPi * t);
        case Sound::Wave::Square:
            return t < 0.5 ? 0.7 : -0.7;
        case Sound::Wave::Triangle:
            return 4 * std::abs(t - 0.5) - 1;
        case Sound::Wave::Saw:
            return 2 * t - 1;
    }
    return 0;
}

// The rise takes 5 ms and the release 10 ms, each capped at a fifth of the duration: a 12 ms burst
// gets 2.4 ms for both. The decay runs from the end of the rise and must not be zero.
double envelope(double t, double duration, double decay) {
    const double attack = std::min(0.005, duration * 0.2);
    if (t < attack) {
        return t / attack;
    }
    const double release = std::min(0.01, duration * 0.2);
    const double tail = t > duration - release ? (duration - t) / release : 1.0;
    return std::exp(-(t - attack) / decay) * tail;
}

}  // namespace

double noteFrequency(int n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// Holds at least one sample, even for zero seconds.
Sound::Sound(double seconds)
    : samples_(static_cast<std::size_t>(std::max(1.0, seconds * kSampleRate)), 0.0f) {}

// A linear congruential generator that relies on 32-bit wrap-around. It drops the weaker low 8
// bits and maps the other 24 to [-1, 1).
double Sound::random() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
}

// `at` must not be negative, since it becomes an unsigned index.
void Sound::tone(double at, double duration, double from, double to, double volume, Wave wave,
                 double decay) {
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = from + (to - from) * (t / duration);
        // Summing the phase step by step keeps a glide smooth. Multiplying the current frequency
        // by the time would bend the pitch twice as far.
        phase += frequency / kSampleRate;
        samples_[start + i] +=
            static_cast<float>(volume * envelope(t, duration, decay) * waveAt(wave, phase));
    }
}

void Sound::croak(double at, double duration, double pitch, double rate, double volume) {
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch arches up by 15% at the middle and returns. At a rate of 28, a 0.16 s croak
        // holds about 4.5 loudness pulses.
        const double bend = 1 + 0.15 * std::sin(std::numbers::pi * t / duration);
        phase += pitch * bend / kSampleRate;
        const double pulse = 0.5 + 0.5 * std::sin(twoPi * rate * t);
        const double body = 0.6 * waveAt(Wave::Saw, phase) + 0.4 * waveAt(Wave::Square, phase * 2);
        samples_[start + i] +=
            static_cast<float>(volume * envelope(t, duration, duration) * pulse * body);
    }
}

void Sound::noise(double at, double duration, double from, double to, double volume, double decay,
                  bool rising) {
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    double filtered = 0;
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = from + (to - from) * (t / duration);
        // The share of the gap to the new random value closed per sample: about 0.82 at 6000 Hz
        // but 0.11 at 400 Hz, which sounds duller and quieter.
        const double alpha = 1 - std::exp(-twoPi * cutoff / kSampleRate);
        filtered += alpha * (random() - filtered);
        // A rising noise swells and fades as half a sine and ignores `decay`.
        const double shape =
            rising ? std::sin(std::numbers::pi * t / duration) : envelope(t, duration, decay);
        samples_[start + i] += static_cast<float>(volume * shape * filtered * 2.5);
    }
}

void Sound::note(double at, double duration, double frequency, double volume) {
    tone(at, duration, frequency, frequency, volume * 0.7, Wave::Triangle, duration * 0.5);
    tone(at, duration, frequency * 2, frequency * 2, volume * 0.2, Wave::Sine, duration * 0.3);
}

void Sound::normalise(double peak) {
    float highest = 0;
    for (float s : samples_) {
        highest = std::max(highest, std::abs(s));
    }
    // Near silence is left alone, as the division below would blow it up.
    if (highest < 1e-6f) {
        return;
    }
    const float gain = static_cast<float>(peak) / highest;
    for (float& s : samples_) {
        s *= gain;
    }
}

void Sound::softenEdges(double seconds) {
    // Capped at half the length so the two fades never overlap. When the count is 0 the loop, and
    // with it the division, is skipped.
    const auto count =
        std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(count);
        samples_[i] *= gain;
        samples_[samples_.size() - 1 - i] *= gain;
    }
}

std::vector<std::int16_t> Sound::pcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Clamping first keeps the result within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        out[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767));
    }
    return out;
}

}  // namespace content
