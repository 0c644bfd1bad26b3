#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A mono sound being built: samples in [-1, 1] at `kSampleRate`.
class Sound {
public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { Sine, Square, Triangle, Saw };

    explicit Sound(double seconds);

    // A tone gliding from `from` to `to` Hz, with a quick attack and an exponential decay
    // (`decay` is the time to fall to about a third).
    void tone(double at, double duration, double from, double to, double volume,
              Wave wave = Wave::Sine, double decay = 0.15);
    // A tone whose loudness wobbles `rate` times a second: croaks and buzzes.
    void croak(double at, double duration, double pitch, double rate, double volume);
    // Noise through a one-pole low-pass whose cut-off glides from `from` to `to` Hz.
    void noise(double at, double duration, double from, double to, double volume,
               double decay = 0.1, bool rising = false);
    // A plucked note for melodies.
    void note(double at, double duration, double frequency, double volume);

    // Scales the peak to `peak` (silence stays silent).
    void normalise(double peak = 0.85);
    // A few milliseconds of fade at both ends, so that no file starts or stops with a click.
    void softenEdges(double seconds = 0.004);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<std::int16_t> pcm16() const;

    // Noise is drawn from this seed, so the same recipe gives the same samples.
    void seed(std::uint32_t value) { state_ = value == 0 ? 1 : value; }

private:
    double random();
    std::vector<float> samples_;
    std::uint32_t state_ = 1;
};

// The frequency of MIDI note `n` (69 = 440 Hz).
double noteFrequency(int n);

}  // namespace content
