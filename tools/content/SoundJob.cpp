/*
 * Renders the listed sounds and music as Ogg Vorbis files and one notification sound as WAV. One
 * position runs through both lists and on to the notification, so a part can take any of them.
 */
#include "tools/content/AudioFiles.h"
#include "tools/content/Jobs.h"
#include "tools/content/Manifest.h"
#include "tools/content/Options.h"
#include "tools/content/SoundRecipes.h"

namespace content {

namespace {

// FNV-1a over the name's bytes, so a file keeps its serial from run to run.
std::uint32_t serialOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

}  // namespace

void runSounds(const Options& options) {
    const Manifest manifest = Manifest::read(options.get("manifest"));
    const std::string& root = options.get("root");
    const Options::Part part = options.part();
    std::size_t position = 0;
    for (const auto& list : {manifest.sounds, manifest.music}) {
        for (const auto& name : list) {
            // The position advances for skipped names too, so every part numbers the sounds alike.
            if (part.takes(position++)) {
                writeOggVorbis(root + "/share/" + name + ".ogg", makeSound(name), serialOf(name));
            }
        }
    }
    if (part.takes(position)) {
        // The notification's sound name; the host is not handed it, but it ships.
        writeWav(root + "/media/push_notification.wav", makeSound("push_notification"));
    }
}

}  // namespace content
