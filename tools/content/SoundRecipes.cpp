/*
 * Turns a sound's name into samples. Each recipe allocates a Sound long enough for its layers,
 * then mixes gliding tones and filtered noise into it. makeSound finds the recipe in a table, runs
 * it, sets the peak and fades the edges. Because the peak is set afterwards, volumes inside a
 * recipe matter only relative to each other. A new Sound starts with the same noise state, so a
 * name renders the same samples on every run.
 */
#include "tools/content/SoundRecipes.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace content {

namespace {

using W = Sound::Wave;

// A 12 ms noise click marks the start, over a sine that falls to 80% of its pitch.
Sound tap(double pitch) {
    Sound s(0.09);
    s.noise(0, 0.012, 6000, 3000, 0.5, 0.004);
    s.tone(0, 0.08, pitch, pitch * 0.8, 0.6, W::Sine, 0.02);
    return s;
}

// The steep fall makes the pop: pop(700) glides from 700 to 245 Hz in 0.12 s.
Sound pop(double pitch) {
    Sound s(0.18);
    s.tone(0, 0.12, pitch, pitch * 0.35, 0.8, W::Sine, 0.04);
    s.noise(0, 0.03, 4000, 1500, 0.3, 0.01);
    return s;
}

// Croaks start 0.2 s apart and last 0.16 s, which leaves a 40 ms gap. Every second one is 10%
// lower, so ribbit(110, 3) croaks at 110, 99 and 110 Hz.
Sound ribbit(double pitch, int croaks) {
    Sound s(0.2 + 0.22 * croaks);
    for (int i = 0; i < croaks; ++i) {
        s.croak(0.02 + i * 0.2, 0.16, pitch * (i % 2 == 0 ? 1.0 : 0.9), 28, 0.7);
    }
    return s;
}

// The extra 0.3 s holds the last clap's tail: claps(8, 0.13) makes 1.34 s, and its last burst ends
// at about 0.99 s.
Sound claps(int count, double spacing) {
    Sound s(count * spacing + 0.3);
    for (int i = 0; i < count; ++i) {
        // A crowd: each clap is a few slightly offset bursts.
        for (int k = 0; k < 3; ++k) {
            // The 60 ms bursts start 11 ms apart and so overlap, with starting cut-offs of 2500,
            // 2800 and 3100 Hz.
            s.noise(i * spacing + k * 0.011, 0.06, 2500 + 300 * k, 1200, 0.45, 0.02);
        }
    }
    return s;
}

// Takes MIDI note numbers and starts one every `step` seconds. Notes ring for `length`, so they
// overlap when it exceeds the step. The last note ends one step before the buffer does: two notes
// at 0.05 and 0.2 end at 0.25 s of 0.3 s.
Sound chime(std::initializer_list<int> notes, double step, double length = 0.35) {
    Sound s(step * static_cast<double>(notes.size()) + length);
    int i = 0;
    for (int n : notes) {
        s.note(i * step, length, noteFrequency(n), 0.6);
        // A sine one octave up, at a quarter of the note's volume, brightens it.
        s.tone(i * step, length, noteFrequency(n + 12), noteFrequency(n + 12), 0.15, W::Sine, 0.1);
        ++i;
    }
    return s;
}

// The rising form swells and fades over the whole duration, so the decay of 0.1 passed here has no
// effect.
Sound whoosh(double duration, double from, double to) {
    Sound s(duration);
    s.noise(0, duration, from, to, 0.8, 0.1, true);
    return s;
}

// The noise decay follows the length: splash(0.6) decays over 0.18 s, while the low plop at the
// start stays 80 ms.
Sound splash(double duration) {
    Sound s(duration);
    s.noise(0, duration, 5000, 400, 0.9, duration * 0.3);
    s.tone(0, 0.08, 300, 120, 0.3, W::Sine, 0.03);
    return s;
}

Sound thud(double pitch) {
    Sound s(0.22);
    s.tone(0, 0.2, pitch, pitch * 0.5, 0.9, W::Sine, 0.06);
    s.noise(0, 0.04, 1200, 300, 0.3, 0.015);
    return s;
}

// Two falling square tones, the second lower and starting 10 ms after the first ends.
Sound wrong() {
    Sound s(0.4);
    s.tone(0, 0.16, 220, 200, 0.5, W::Square, 0.1);
    s.tone(0.17, 0.2, 165, 140, 0.5, W::Square, 0.12);
    return s;
}

Sound slap(double pitch) {
    Sound s(0.25);
    s.noise(0, 0.05, 3000, 800, 0.8, 0.02);
    s.tone(0, 0.18, pitch, pitch * 0.5, 0.7, W::Triangle, 0.05);
    return s;
}

// Noise opens from 600 to 2000 Hz while the tone rises by half its pitch, as in swim(400) from 400
// to 600 Hz.
Sound swim(double pitch) {
    Sound s(0.35);
    s.noise(0, 0.3, 600, 2000, 0.5, 0.1, true);
    s.tone(0.05, 0.2, pitch, pitch * 1.5, 0.25, W::Sine, 0.1);
    return s;
}

// Ticks are 50 ms long and start 0.12 s apart, so tick(2) takes 0.34 s including its tail.
Sound tick(int count) {
    Sound s(count * 0.12 + 0.1);
    for (int i = 0; i < count; ++i) {
        s.tone(i * 0.12, 0.05, 1800, 1700, 0.5, W::Square, 0.01);
    }
    return s;
}

Sound buzzer() {
    Sound s(0.6);
    // Both tones fall by 10 Hz and stay 7 Hz apart, so they beat roughly seven times a second.
    s.tone(0, 0.55, 140, 130, 0.6, W::Saw, 0.4);
    s.tone(0, 0.55, 147, 137, 0.4, W::Square, 0.4);
    return s;
}

Sound fanfare() {
    Sound s(1.3);
    // A rising major chord in MIDI notes. The first three overlap the next by 20 ms, and the
    // fourth is held from 0.42 to 1.22 s, inside the 1.3 s buffer.
    const int notes[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) {
        s.tone(i * 0.14, i == 3 ? 0.8 : 0.16, noteFrequency(notes[i]), noteFrequency(notes[i]), 0.5,
               W::Saw, i == 3 ? 0.5 : 0.12);
        s.tone(i * 0.14, i == 3 ? 0.8 : 0.16, noteFrequency(notes[i] - 12),
               noteFrequency(notes[i] - 12), 0.3, W::Square, i == 3 ? 0.5 : 0.12);
    }
    return s;
}

// A looping track: a bass line and chords under an arpeggio, `bars` bars of four beats.
Sound music(int tempo, const std::vector<int>& roots, int seedNote) {
    // The tempo is in beats per minute and must be above zero. There is one bar per root, so 100
    // with eight roots gives 0.6 s beats and a track of 19.2 s.
    const double beat = 60.0 / tempo;
    const int bars = static_cast<int>(roots.size());
    Sound s(bars * 4 * beat);
    for (int bar = 0; bar < bars; ++bar) {
        const int root = roots[static_cast<std::size_t>(bar)];
        const double start = bar * 4 * beat;
        // The bass plays an octave below the root and stops at 0.9 of the beat, so repeated notes
        // stay separate.
        for (int b = 0; b < 4; ++b) {
            s.tone(start + b * beat, beat * 0.9, noteFrequency(root - 12), noteFrequency(root - 12),
                   0.35, W::Triangle, beat * 0.6);
        }
        // Semitone steps of a major chord, up to the octave and back, in eight half-beat notes
        // that fill the bar. `seedNote` is a transposition in semitones, not a random seed: 12
        // puts the arpeggio an octave above the root. The last note ends at 3.95 beats, so nothing
        // is cut off where the track loops.
        const int chord[] = {0, 4, 7, 12, 7, 4, 0, 4};
        for (int k = 0; k < 8; ++k) {
            s.note(start + k * beat / 2, beat * 0.45, noteFrequency(root + seedNote + chord[k]),
                   0.25);
        }
        // Off-beat hats keep it moving.
        for (int b = 0; b < 4; ++b) {
            s.noise(start + (b + 0.5) * beat, 0.03, 8000, 6000, 0.12, 0.01);
        }
    }
    return s;
}

// The table is built once, on the first call. It holds functions, so a sound is rendered only when
// asked for. Keys must match the requested names exactly, including the hyphen in "frog-swim1". A
// name entered twice would keep just one recipe, with no error.
const std::map<std::string, std::function<Sound()>>& recipes() {
    static const std::map<std::string, std::function<Sound()>> table = {
        {"music_menu",
         [] {
             return music(100, {60, 65, 67, 60, 57, 65, 67, 60}, 12);
         }},
        {"music_gameplay",
         [] {
             return music(132, {62, 62, 65, 67, 62, 62, 60, 67}, 12);
         }},
        {"universal_tap_1", [] { return tap(1400); }},
        {"universal_tap_2", [] { return tap(1150); }},
        {"popup_in", [] { return whoosh(0.25, 800, 4000); }},
        {"new_rank_claps", [] { return claps(8, 0.13); }},
        {"prize_gems_claim",
         [] {
             return chime({84, 88}, 0.05, 0.2);
         }},
        {"achievement_claim",
         [] {
             return chime({72, 76, 79, 84}, 0.09);
         }},
        {"cards_drag", [] { return whoosh(0.2, 1500, 3000); }},
        {"cards_drop", [] { return thud(220); }},
        {"grid_box_in", [] { return thud(320); }},
        {"grid_box_on", [] { return chime({81}, 0.05, 0.2); }},
        {"timer_stop", [] { return buzzer(); }},
        {"new_grid", [] { return whoosh(0.3, 400, 2500); }},
        {"universal_ribbit_1", [] { return ribbit(130, 2); }},
        {"universal_ribbit_2", [] { return ribbit(160, 1); }},
        {"universal_ribbit_3", [] { return ribbit(110, 3); }},
        {"universal_ribbit_4", [] { return ribbit(190, 2); }},
        {"universal_pop", [] { return pop(700); }},
        {"boss_sumo_1", [] { return slap(160); }},
        {"boss_sumo_2", [] { return slap(120); }},
        {"frog_eat",
         [] {
             Sound s = pop(300);
             // Mixing never lengthens a sound: this gulp runs from 0.08 to 0.16 s and has to fit
             // in the 0.18 s that pop allocated.
             s.tone(0.08, 0.08, 500, 300, 0.4, W::Sine, 0.03);
             return s;
         }},
        {"slide_the_frog_swipe", [] { return whoosh(0.22, 1000, 5000); }},
        {"wrong", [] { return wrong(); }},
        {"toys_shop_drop_1", [] { return thud(260); }},
        {"toys_shop_drop_2", [] { return thud(230); }},
        {"toys_shop_drop_3", [] { return thud(200); }},
        {"toys_shop_drop_4", [] { return thud(290); }},
        {"jumps_lily_ball_jump",
         [] {
             Sound s(0.3);
             s.tone(0, 0.25, 300, 900, 0.6, W::Sine, 0.2);
             return s;
         }},
        {"jumps_lily_splash", [] { return splash(0.6); }},
        {"jumps_lily_step_1", [] { return pop(380); }},
        {"jumps_lily_step_2", [] { return pop(340); }},
        {"paint_the_frog_splat_1", [] { return splash(0.3); }},
        {"paint_the_frog_splat_2", [] { return splash(0.35); }},
        {"space_jelly_tap",
         [] {
             Sound s(0.3);
             // The two sines keep a ratio of 1.5 through the whole glide, 900 to 1350 Hz at the
             // start and 300 to 450 Hz at the end.
             s.tone(0, 0.25, 900, 300, 0.6, W::Sine, 0.1);
             s.tone(0, 0.25, 1350, 450, 0.2, W::Sine, 0.1);
             return s;
         }},
        {"candy_shop_pop_1", [] { return pop(900); }},
        {"candy_shop_pop_2", [] { return pop(1000); }},
        {"candy_shop_pop_3", [] { return pop(800); }},
        {"under_water_swipe", [] { return swim(400); }},
        {"under_water_candy_pop", [] { return pop(1200); }},
        {"port_correct",
         [] {
             return chime({76, 83}, 0.07, 0.25);
         }},
        {"frog-swim1", [] { return swim(300); }},
        {"frog-swim2", [] { return swim(360); }},
        {"toy1",
         [] {
             return chime({79, 84}, 0.06, 0.2);
         }},
        {"toy2",
         [] {
             return chime({81, 86}, 0.06, 0.2);
         }},
        {"toy3",
         [] {
             return chime({83, 88}, 0.06, 0.2);
         }},
        {"toy4",
         [] {
             return chime({84, 91}, 0.06, 0.2);
         }},
        {"boss_hockey_swipe", [] { return whoosh(0.25, 1500, 6000); }},
        {"boss_hockey_goal",
         [] {
             Sound s = claps(5, 0.12);
             // The horn fits under the claps, whose buffer is 5 * 0.12 + 0.3 = 0.9 s long.
             s.tone(0, 0.6, 880, 880, 0.3, W::Square, 0.5);
             return s;
         }},
        {"boss_hockey_hit", [] { return slap(400); }},
        {"boss_mechanic_pick", [] { return tick(2); }},
        {"boss_mechanic_put",
         [] {
             Sound s = thud(180);
             s.tone(0.02, 0.06, 2000, 1800, 0.3, W::Square, 0.01);
             return s;
         }},
        {"boss_bamboo_jump",
         [] {
             Sound s(0.35);
             s.tone(0, 0.3, 250, 700, 0.6, W::Triangle, 0.2);
             return s;
         }},
        {"level_done",
         [] {
             return chime({72, 76, 79}, 0.08, 0.4);
         }},
        {"level_add_time",
         [] {
             return chime({84, 91}, 0.06, 0.3);
         }},
        {"hint_on",
         [] {
             return chime({79, 76}, 0.1, 0.3);
         }},
        {"prize_in", [] { return whoosh(0.3, 600, 3000); }},
        {"prize_open",
         [] {
             Sound s = chime({72, 76, 79, 84, 88}, 0.05, 0.4);
             s.noise(0, 0.2, 6000, 2000, 0.25, 0.1);
             return s;
         }},
        {"prize_energy_claim",
         [] {
             return chime({77, 81, 84}, 0.06, 0.3);
         }},
        {"cards_bonus",
         [] {
             return chime({72, 79, 84}, 0.1, 0.4);
         }},
        {"cards_bonus_add", [] { return chime({88}, 0.05, 0.2); }},
        {"score_screen", [] { return fanfare(); }},
        {"score_up", [] { return tick(1); }},
        {"star1", [] { return chime({76}, 0.05, 0.4); }},
        {"star2", [] { return chime({79}, 0.05, 0.4); }},
        {"star3", [] { return chime({84}, 0.05, 0.5); }},
        {"best_score_fall",
         [] {
             Sound s(0.6);
             s.tone(0, 0.4, 1200, 300, 0.5, W::Sine, 0.3);
             // The landing thump comes 20 ms after the falling tone has ended.
             s.tone(0.42, 0.15, 140, 80, 0.7, W::Sine, 0.05);
             return s;
         }},
        {"main_screen_frog_tap", [] { return ribbit(150, 1); }},
        {"toys_fall",
         [] {
             Sound s(0.8);
             for (int i = 0; i < 4; ++i) {
                 // Each toy falls an octave and starts 40 Hz above the one before: 220 to 110 Hz,
                 // then 260 to 130 Hz, up to 340 to 170 Hz.
                 s.tone(i * 0.15, 0.14, 220 + 40 * i, 110 + 20 * i, 0.6, W::Sine, 0.05);
             }
             return s;
         }},
        {"score_screen_kids",
         [] {
             return chime({72, 76, 79, 84, 79, 84}, 0.1, 0.3);
         }},
        {"push_notification",
         [] {
             return chime({84, 79}, 0.12, 0.3);
         }},
    };
    return table;
}

}  // namespace

// Renders afresh on each call and returns the finished sound by value; nothing but the recipe
// table is kept.
Sound makeSound(const std::string& name) {
    const auto& table = recipes();
    const auto found = table.find(name);
    if (found == table.end()) {
        throw std::runtime_error("no recipe for the sound \"" + name + "\"");
    }
    Sound sound = found->second();
    // The rfind from position 0 is a prefix test. Names beginning with "music_" peak at 0.6 and
    // all others at 0.85, so a track named differently would come out louder.
    sound.normalise(name.rfind("music_", 0) == 0 ? 0.6 : 0.85);
    // The fade comes after the scaling and only lowers samples, so the chosen peak is never
    // exceeded.
    sound.softenEdges();
    return sound;
}

}  // namespace content
