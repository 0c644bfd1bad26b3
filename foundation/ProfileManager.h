#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace LL {

class Object;

// The player's persistent key/value store: one file per named profile in a profiles
// directory, and a selection file "ProfileManagerConfig.json" naming the current profile.
// The profile file ("<name>.profile") is a data-tree text document or, when constructed for
// binary, the "PROFILEDAT" form; the form is fixed at construction.
//
// Changes stay in memory, marked dirty, until `flush()` (or destruction). A flush replaces
// the file atomically — temporary file, sync, rename, sync of the directory — so a crash at
// any moment leaves the old profile or the new one. A flush that cannot write keeps the
// store dirty, so the next flush tries again; the first failure in a row is logged. A flush
// whose data equals the file's, key for key (setting a key again to its value only moves it
// to the end), leaves the file alone, as long as the file is still the one this store last
// read or wrote.
//
// Missing files read as empty profiles. A profile that cannot be read completely — one the
// reader stops in, or a text that ends with objects or arrays still open — loads what was
// read before the fault, and its bytes are kept beside it as "<name>.profile.unreadable"
// before anything overwrites them, with one warning naming the file, the reason and the
// byte where reading stopped. A kept copy is never replaced: other damaged bytes go to
// ".unreadable.2" and on, up to `kMaxUnreadableCopies` copies.
//
// A profile name is a plain file name (see `isProfileName`); a selection file or a
// `selectProfileName` naming anything else selects "Default", with one warning.
//
// Getters answer 0, false, "", 0.0 or none and set `*missing` when the key is absent or holds
// another kind; they never add a key. In the text form any number serves the numeric
// getters; in the binary form the kind must match exactly (integer for int and unsigned).
class ProfileManager {
public:
    static constexpr const char* kSelectionFileName = "ProfileManagerConfig.json";
    static constexpr const char* kSelectedProfileKey = "SelectedProfile";
    static constexpr const char* kDefaultProfileName = "Default";
    static constexpr const char* kProfileExtension = ".profile";
    static constexpr int kMaxUnreadableCopies = 5;

    // Not empty, no path separator, no "..", no control character: a name that stays a file
    // inside the profiles directory.
    static bool isProfileName(const std::string& name);

    // A null path means the engine's writable directory. Resolves the selected profile,
    // writing the selection file when it names none; the profile itself is read on first use.
    ProfileManager(bool saveToBinary, const char* profilesPath);
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    virtual bool getSaveToBinary() const;
    // Ends with '/' unless empty.
    virtual const std::string& getProfilesPath() const;
    // Flushes.
    virtual ~ProfileManager();

    // The process-wide store: binary form in the writable directory.
    static ProfileManager* shared();
    static void destroy();

    const std::string& getSelectedProfileName() const { return selectedProfileName_; }
    std::string profilePath() const;

    void setValue(const int& value, const char* key);
    void setValue(const int& value, const std::string& key);
    // Stored as an integer with the same bits.
    void setValue(const unsigned int& value, const char* key);
    void setValue(const unsigned int& value, const std::string& key);
    void setValue(const bool& value, const char* key);
    void setValue(const bool& value, const std::string& key);
    // A null text is stored as "".
    void setValue(const char* value, const char* key);
    void setValue(const char* value, const std::string& key);
    void setValue(const std::string& value, const char* key);
    void setValue(const std::string& value, const std::string& key);
    void setValue(const float& value, const char* key);
    void setValue(const float& value, const std::string& key);
    void setValue(const double& value, const char* key);
    void setValue(const double& value, const std::string& key);
    // The text form cannot hold none or byte values: setting one changes nothing.
    void setValue(const eng::Value& value, const char* key);
    void setValue(const eng::Value& value, const std::string& key);

    int getIntValue(const char* key, bool* missing = nullptr);
    int getIntValue(const std::string& key, bool* missing = nullptr);
    unsigned int getUIntValue(const char* key, bool* missing = nullptr);
    unsigned int getUIntValue(const std::string& key, bool* missing = nullptr);
    bool getBoolValue(const char* key, bool* missing = nullptr);
    bool getBoolValue(const std::string& key, bool* missing = nullptr);
    std::string getStringValue(const char* key, bool* missing = nullptr);
    std::string getStringValue(const std::string& key, bool* missing = nullptr);
    float getFloatValue(const char* key, bool* missing = nullptr);
    float getFloatValue(const std::string& key, bool* missing = nullptr);
    double getDoubleValue(const char* key, bool* missing = nullptr);
    double getDoubleValue(const std::string& key, bool* missing = nullptr);
    // Any kind but none. The reference stays valid until the next `getValue` or change.
    const eng::Value& getValue(const char* key, bool* missing = nullptr);
    const eng::Value& getValue(const std::string& key, bool* missing = nullptr);

    // Marks the store dirty even when the key was absent.
    void removeValue(const char* key);
    void removeValue(const std::string& key);

    // Writes the profile when dirty.
    void flush();

    // Flushes, records `name` (or "Default" for a name that is no profile name) in the
    // selection file and makes it current. Without
    // `keepData` the new profile's file is loaded (and written back); with it the current
    // data is written under the new name.
    void selectProfileName(const std::string& name, bool keepData);

private:
    void load();
    void loadText();
    void loadBinary();
    void keepUnreadable(const std::string& path, const std::string& bytes,
                        const std::string& reason, std::size_t offset) const;
    void writeSelection(const std::string& name);
    bool writeProfile();
    // The data in a form that two profiles holding the same keys and values share, whatever
    // their order: the encoded binary form, or the text form's pairs written one by one in
    // name order.
    using Contents = std::vector<std::pair<std::string, std::string>>;
    Contents contents() const;
    // Remembers `current` as the contents of the profile file now on disk.
    void rememberStored(Contents current);
    // Whether the file is still the one last read or written and held `current`.
    bool fileHolds(const Contents& current) const;
    const eng::Value* binaryEntry(const std::string& key, eng::Value::Type type);
    const Object& loadedTextRoot();

    bool saveToBinary_ = false;
    std::string profilesPath_;
    eng::Value returnSlot_;
    std::string selectedProfileName_ = kDefaultProfileName;
    bool dirty_ = false;
    std::unique_ptr<Object> textRoot_;
    std::unique_ptr<eng::Value> binaryRoot_;
    // Set after a failed write is logged, cleared by the next good one.
    bool writeFailureLogged_ = false;
    // What the profile file held when last read completely or written, and which file that
    // was (its size, modification time and inode); none when unknown.
    struct FileIdentity {
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::intmax_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    struct Stored {
        Contents contents;
        FileIdentity file;
    };
    static std::optional<FileIdentity> identityOf(const std::string& path);
    std::optional<Stored> stored_;
};

}  // namespace LL
