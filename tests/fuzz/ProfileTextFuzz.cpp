// Any bytes as the text profile: loading must not crash. What loads is written back as a
// profile that reads completely and is written the same way again; a damaged one's bytes
// are kept as they were, with one warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/ProfileManager.h"

namespace {

// The profile as the store leaves it after loading and flushing.
std::string loadAndFlush(const std::string& directory) {
    LL::ProfileManager store(false, directory.c_str());
    store.getValue("EnergyCount");
    store.removeValue("");  // marks the store dirty without a change
    store.flush();
    return fuzz_support::readFile(store.profilePath());
}

bool readsCompletely(const std::string& path) {
    LL::Object root;
    LL::FileReader reader(path);
    return reader.Read(root) && !reader.EndedOpen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = fuzz_support::freshScratchDirectory();
    const std::string profile = directory + "Default.profile";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz_support::writeFile(profile, bytes);
    const bool damaged = !bytes.empty() && !readsCompletely(profile);

    const int warningsBefore = fuzz_support::warningsLogged();
    const std::string written = loadAndFlush(directory);
    // The selection file is written on the first launch only; a damaged profile adds one.
    if (fuzz_support::warningsLogged() - warningsBefore != (damaged ? 1 : 0)) {
        std::abort();
    }
    if (damaged && fuzz_support::readFile(profile + ".unreadable") != bytes) {
        std::abort();  // the damaged bytes were not kept as they were
    }
    if (!readsCompletely(profile)) {
        std::abort();  // the store wrote a profile its own reader cannot read
    }
    if (loadAndFlush(directory) != written) {
        std::abort();  // a second launch changed the profile
    }
    if (fuzz_support::warningsLogged() - warningsBefore != (damaged ? 1 : 0)) {
        std::abort();  // the rewritten profile was taken for damaged
    }
    return 0;
}
