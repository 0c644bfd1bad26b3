// Any bytes as the profile selection file, and as a name handed to `selectProfileName`:
// the selected name is always a plain file name, every file stays inside the profiles
// directory, and the selection reads back the same on the next launch without a warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFiles.h"
#include "foundation/ProfileManager.h"

namespace {

void requirePlainName(const LL::ProfileManager& store, const std::string& directory) {
    const std::string& name = store.getSelectedProfileName();
    if (!LL::ProfileManager::isProfileName(name) ||
        store.profilePath() != directory + name + LL::ProfileManager::kProfileExtension) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& base = fuzz_support::freshScratchDirectory();
    const std::string directory = base + "profiles/";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::create_directory(directory);
    fuzz_support::writeFile(directory + LL::ProfileManager::kSelectionFileName, bytes);

    std::string selected;
    {
        LL::ProfileManager store(false, directory.c_str());
        requirePlainName(store, directory);
        selected = store.getSelectedProfileName();
        store.setValue(1, "A");
    }
    const int warningsBefore = fuzz_support::warningsLogged();
    {
        LL::ProfileManager store(false, directory.c_str());
        if (store.getSelectedProfileName() != selected ||
            fuzz_support::warningsLogged() != warningsBefore) {
            std::abort();  // the selection as written does not read back as it was taken
        }
        store.selectProfileName(bytes, false);
        requirePlainName(store, directory);
        const bool plain = LL::ProfileManager::isProfileName(bytes);
        if (store.getSelectedProfileName() != (plain ? bytes : std::string("Default"))) {
            std::abort();
        }
    }
    if (fuzz_support::listing(base) != "profiles\n") {
        std::abort();  // a file was written outside the profiles directory
    }
    return 0;
}
