/*
 * Holds the selected profile in memory and keeps its file in step. The pairs live in one of two
 * roots, an engine map for the binary form or a node tree for the text form, and `saveToBinary_`
 * picks which one is used. Getters and setters load the file on first use; changes mark the store
 * dirty, and `flush()` writes them. Before writing, the serialized pairs and the file's identity
 * are compared with what was last read or written, so an unchanged profile is not rewritten. A
 * file that reads incompletely has its bytes copied aside, because the next write would replace
 * it.
 */
#include "foundation/ProfileManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "foundation/FileReader.h"
#include "foundation/FileWriter.h"
#include "foundation/Format.h"
#include "foundation/Object.h"
#include "foundation/ProfileBinaryCodec.h"
#include "foundation/ProfileTextCodec.h"
#include "foundation/Value.h"
#include "foundation/Writer.h"

namespace LL {

namespace {

constexpr Format kProfileFormat{true, true, true, 1};
// What FileReader reports for a file it could not open; any other error is a parse error.
constexpr const char* kLoadFailure = "Failed to load file";
constexpr const char* kUnreadableSuffix = ".unreadable";

ProfileManager* sharedStore = nullptr;

std::string keyOf(const char* key) {
    return key == nullptr ? std::string() : std::string(key);
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    // `file_size` returns the largest possible number on failure, so `error` has to be tested
    // before that value reaches `resize()`.
    if (error || !in) {
        return false;
    }
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        return false;  // too large to hold: not a profile this store wrote
    }
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// Removes every pair of that name: lookups find the first, so a leftover second pair would
// come back once the first is gone.
void removeAll(Object& object, const std::string& name) {
    while (object.Has(name)) {
        object.Remove(name);
    }
}

// "Default" for a name that is no profile name, with a warning that tells where it came from.
std::string profileNameOrDefault(const std::string& name, const char* source) {
    if (ProfileManager::isProfileName(name)) {
        return name;
    }
    eng::logWarning("%s names no plain file name as the profile; using %s", source,
                    ProfileManager::kDefaultProfileName);
    return ProfileManager::kDefaultProfileName;
}

std::string unreadableCopyName(const std::string& path, int number) {
    return path + kUnreadableSuffix + (number == 1 ? std::string() : "." + std::to_string(number));
}

unsigned int toUnsigned(double number) {
    // The limits cover both int and unsigned int, and the test comes before the cast because
    // converting a number out of range is undefined. NaN, infinity and 5000000000 give 0;
    // 3000000000 passes unchanged.
    if (!std::isfinite(number) || number < -2147483648.0 || number > 4294967295.0) {
        return 0;
    }
    // Unsigned values are stored with the bits of an int, so -1 stands for 4294967295.
    return static_cast<unsigned int>(static_cast<std::int64_t>(number));
}

}  // namespace

ProfileManager::ProfileManager(bool saveToBinary, const char* profilesPath)
    : saveToBinary_(saveToBinary),
      profilesPath_(profilesPath == nullptr ? eng::FileUtils::getInstance().getWritablePath()
                                            : std::string(profilesPath)) {
    // Paths are built by plain concatenation, so the directory needs its slash; an empty path
    // stays empty and makes the names relative to the working directory.
    if (!profilesPath_.empty() && profilesPath_.back() != '/') {
        profilesPath_ += '/';
    }
    Object selection;
    FileReader::ReadFile(profilesPath_ + kSelectionFileName, selection);
    if (selection.Has(kSelectedProfileKey) && selection.Get(kSelectedProfileKey).IsValue() &&
        !selection.Get(kSelectedProfileKey).IsNull()) {
        const std::string named = selection.Get(kSelectedProfileKey).ToString();
        selectedProfileName_ = profileNameOrDefault(named, "the profile selection");
        // An accepted name leaves the selection file alone. A rejected one falls through, so the
        // file is rewritten with the default name.
        if (selectedProfileName_ == named) {
            return;
        }
    }
    selectedProfileName_ = kDefaultProfileName;
    writeSelection(selectedProfileName_);
}

bool ProfileManager::isProfileName(const std::string& name) {
    // ".." is refused anywhere in the name, so "a..b" fails as well; together with the separators
    // refused below this keeps the name a single path component.
    if (name.empty() || name.find("..") != std::string::npos || name == ".") {
        return false;
    }
    for (const char c : name) {
        // Bytes of 0x80 and above, as in UTF-8 text, would be negative where `char` is signed and
        // would then count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

ProfileManager::~ProfileManager() {
    flush();
}

bool ProfileManager::getSaveToBinary() const {
    return saveToBinary_;
}

const std::string& ProfileManager::getProfilesPath() const {
    return profilesPath_;
}

ProfileManager* ProfileManager::shared() {
    if (sharedStore == nullptr) {
        sharedStore = new ProfileManager(true, nullptr);
    }
    return sharedStore;
}

void ProfileManager::destroy() {
    delete sharedStore;
    sharedStore = nullptr;
}

std::string ProfileManager::profilePath() const {
    return profilesPath_ + selectedProfileName_ + kProfileExtension;
}

// ---- loading

void ProfileManager::load() {
    // A root that exists counts as loaded, even when its file was missing or damaged, so the disk
    // is read once until `selectProfileName()` drops the roots. The root of the other form stays
    // null.
    if (saveToBinary_) {
        if (binaryRoot_ == nullptr) {
            loadBinary();
        }
    } else if (textRoot_ == nullptr) {
        loadText();
    }
}

void ProfileManager::loadText() {
    textRoot_ = std::make_unique<Object>();
    const std::string path = profilePath();
    FileReader reader(path);
    const bool read = reader.Read(*textRoot_);
    if (read && !reader.EndedOpen()) {
        rememberStored(contents());
        return;
    }
    if (!read && reader.GetError() == kLoadFailure) {
        return;  // missing: an empty profile
    }
    // The root holds parsed pairs, not the file's bytes, so the file is read again for the copy;
    // if that fails, `bytes` stays empty and no copy is made.
    std::string bytes;
    readWholeFile(path, bytes);
    keepUnreadable(
        path, bytes,
        read ? "the text ends with objects or arrays still open" : reader.GetErrorReason(),
        reader.GetErrorOffset());
}

void ProfileManager::loadBinary() {
    binaryRoot_ = std::make_unique<eng::Value>(eng::ValueMap());
    const std::string path = profilePath();
    std::string bytes;
    if (!readWholeFile(path, bytes) || bytes.empty()) {
        return;
    }
    ProfileBinaryCodec::Fault fault;
    if (!ProfileBinaryCodec::decode(bytes, binaryRoot_->editValueMap(), &fault)) {
        keepUnreadable(path, bytes, std::string(fault.reason), fault.offset);
        return;
    }
    // Remembers the pairs encoded again, not the bytes read, because `writeProfile()` compares
    // encodings and a file may hold the same pairs in another layout, such as with a repeated key.
    rememberStored(contents());
}

// Gives the form in which two states of the profile are compared; the root in use must be loaded.
// Binary gives one nameless pair with the whole encoded file, which `writeProfile()` then writes
// as is. Text gives one pair per entry, sorted by name, so removing a pair and adding it again
// with the same value does not count as a change.
ProfileManager::Contents ProfileManager::contents() const {
    Contents pairs;
    if (saveToBinary_) {
        pairs.emplace_back(std::string(), ProfileBinaryCodec::encode(binaryRoot_->asValueMap()));
        return pairs;
    }
    pairs.reserve(textRoot_->GetCount());
    for (const Object::Pair& pair : *textRoot_) {
        Writer writer(*pair.second, kProfileFormat);
        writer.Write();
        pairs.emplace_back(pair.first, writer.GetResult());
    }
    // Stable: of two pairs with one name the first is the one lookups find.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return pairs;
}

// Device, inode, size and modification time together show whether the file is still the one last
// read or written; a missing file or a directory gives none.
std::optional<ProfileManager::FileIdentity> ProfileManager::identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{
        static_cast<std::uintmax_t>(status.st_dev), static_cast<std::uintmax_t>(status.st_ino),
        static_cast<std::intmax_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void ProfileManager::rememberStored(Contents current) {
    // Cleared first, so that nothing is claimed about a file that cannot be examined. The caller
    // must just have read or written the file, since its identity is taken now.
    stored_.reset();
    if (const std::optional<FileIdentity> file = identityOf(profilePath())) {
        stored_ = Stored{std::move(current), *file};
    }
}

bool ProfileManager::fileHolds(const Contents& current) const {
    // Equal contents are not enough: a file deleted or replaced by another program no longer
    // matches the remembered identity, and a dirty profile is then written again.
    return stored_ && stored_->contents == current && identityOf(profilePath()) == stored_->file;
}

// The next flush replaces the file with what could be read: the rest would be lost for good.
// The warning names the file, the reason and the byte, never the bytes themselves. A copy
// already kept holds the first damage seen and is never replaced.
void ProfileManager::keepUnreadable(const std::string& path, const std::string& bytes,
                                    const std::string& reason, std::size_t offset) const {
    if (bytes.empty()) {
        return;
    }
    const char* const format = "profile %s could not be read completely (%s at byte %zu); %s";
    for (int number = 1; number <= kMaxUnreadableCopies; ++number) {
        const std::string copy = unreadableCopyName(path, number);
        std::error_code error;
        // `symlink_status` does not follow links, so a link whose target is gone still counts as a
        // taken name and is not written through.
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) {
            std::string kept;
            if (readWholeFile(copy, kept) && kept == bytes) {
                eng::logWarning(format, path.c_str(), reason.c_str(), offset,
                                ("its bytes were already kept as " + copy).c_str());
                return;
            }
            continue;
        }
        FileWriter writer(copy);
        const std::string outcome = writer.WriteText(bytes)
                                        ? "kept its bytes as " + copy
                                        : "no copy was kept: " + writer.GetError();
        eng::logWarning(format, path.c_str(), reason.c_str(), offset, outcome.c_str());
        return;
    }
    eng::logWarning(format, path.c_str(), reason.c_str(), offset,
                    "no copy was kept: every name for one is taken");
}

// ---- writing

void ProfileManager::writeSelection(const std::string& name) {
    const std::string path = profilesPath_ + kSelectionFileName;
    Object selection;
    // Read first so that other pairs in the selection file survive; the old name is then removed
    // to leave a single pair under the key.
    FileReader::ReadFile(path, selection);
    removeAll(selection, kSelectedProfileKey);
    selection.Add(kSelectedProfileKey, Value(Value::ValueType::String, name));
    FileWriter writer(path);
    if (!writer.Write(selection, kProfileFormat)) {
        eng::logWarning("profile selection not saved: %s", writer.GetError().c_str());
    }
}

bool ProfileManager::writeProfile() {
    Contents current = contents();
    if (fileHolds(current)) {
        return true;
    }
    // Forgotten before writing, because a failed write leaves it unclear what the file holds; the
    // next flush then cannot skip the write.
    stored_.reset();
    FileWriter writer(profilePath());
    // The binary form's contents are the encoded file itself.
    const bool written = saveToBinary_ ? writer.WriteText(current.front().second)
                                       : writer.Write(*textRoot_, kProfileFormat);
    // Logged once per run of failures: the first one sets the flag and a success clears it, so
    // repeated flushes to a full disk do not fill the log.
    if (!written && !writeFailureLogged_) {
        eng::logWarning("profile not saved, will retry on the next flush: %s",
                        writer.GetError().c_str());
    }
    writeFailureLogged_ = !written;
    if (written) {
        rememberStored(std::move(current));
    }
    return written;
}

void ProfileManager::flush() {
    if (!dirty_) {
        return;
    }
    // The roots are null after `selectProfileName()` dropped them, and `writeProfile()` uses the
    // root without a test.
    load();
    if (writeProfile()) {
        dirty_ = false;
    }
}

void ProfileManager::selectProfileName(const std::string& name, bool keepData) {
    // Must run before the name changes, or the pending changes would go into the new profile's
    // file.
    flush();
    selectedProfileName_ = profileNameOrDefault(name, "selectProfileName");
    stored_.reset();
    writeSelection(selectedProfileName_);
    // With `keepData` the pairs in memory replace whatever the new profile's file held; without it
    // the second flush loads that file.
    if (!keepData) {
        textRoot_.reset();
        binaryRoot_.reset();
    }
    // Forces the flush to do its work: it writes the kept pairs under the new name, or creates the
    // file when the selected profile has none yet.
    dirty_ = true;
    flush();
}

// ---- setters

void ProfileManager::setValue(const eng::Value& value, const std::string& key) {
    // Loaded before the change, so that the new value joins the pairs already in the file instead
    // of replacing them all at the next write.
    load();
    if (saveToBinary_) {
        binaryRoot_->editValueMap().insert_or_assign(key, value);
        dirty_ = true;
        return;
    }
    std::unique_ptr<Node> node = ProfileTextCodec::toNode(value);
    // The conversion comes before the removal, so a value without a text form leaves the old pair
    // and the dirty flag as they were.
    if (node == nullptr) {
        return;
    }
    removeAll(*textRoot_, key);
    textRoot_->Add(key, std::move(node));
    dirty_ = true;
}

void ProfileManager::setValue(const eng::Value& value, const char* key) {
    setValue(value, keyOf(key));
}
void ProfileManager::setValue(const int& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const int& value, const std::string& key) {
    setValue(eng::Value(value), key);
}
void ProfileManager::setValue(const unsigned int& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const unsigned int& value, const std::string& key) {
    setValue(eng::Value(value), key);
}
void ProfileManager::setValue(const bool& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const bool& value, const std::string& key) {
    setValue(eng::Value(value), key);
}
// Without this overload a string literal would pick the `bool` one, as the language prefers
// converting a pointer to `bool` over building a `std::string`.
void ProfileManager::setValue(const char* value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const char* value, const std::string& key) {
    setValue(eng::Value(value), key);
}
void ProfileManager::setValue(const std::string& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const std::string& value, const std::string& key) {
    setValue(eng::Value(value), key);
}
void ProfileManager::setValue(const float& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const float& value, const std::string& key) {
    setValue(eng::Value(value), key);
}
void ProfileManager::setValue(const double& value, const char* key) {
    setValue(eng::Value(value), keyOf(key));
}
void ProfileManager::setValue(const double& value, const std::string& key) {
    setValue(eng::Value(value), key);
}

void ProfileManager::removeValue(const std::string& key) {
    load();
    if (saveToBinary_) {
        binaryRoot_->editValueMap().erase(key);
    } else {
        removeAll(*textRoot_, key);
    }
    // Set even when the key was absent; if the file is known to hold the same pairs,
    // `writeProfile()` skips the write.
    dirty_ = true;
}

void ProfileManager::removeValue(const char* key) {
    removeValue(keyOf(key));
}

// ---- getters

const eng::Value* ProfileManager::binaryEntry(const std::string& key, eng::Value::Type type) {
    load();
    const eng::ValueMap& map = binaryRoot_->asValueMap();
    const auto found = map.find(key);
    // No conversion between types: an entry of type Integer is missing to `getDoubleValue()`. The
    // text form has one number type, so there any numeric getter finds it.
    if (found == map.end() || found->second.getType() != type) {
        return nullptr;
    }
    // Points into the map, so it holds only until the entry is changed or removed or the roots are
    // dropped.
    return &found->second;
}

const Object& ProfileManager::loadedTextRoot() {
    load();
    return *textRoot_;
}

namespace {

// The top-level node under `key` when it is a value of `type`.
const Value* textValue(const Object& root, const std::string& key, Value::ValueType type) {
    if (!root.Has(key)) {
        return nullptr;
    }
    const Node& node = root.Get(key);
    if (!node.IsValue() || node.AsValue().GetValueType() != type) {
        return nullptr;
    }
    return &node.AsValue();
}

constexpr Value::ValueType kNumber = Value::ValueType::Number;
constexpr Value::ValueType kBool = Value::ValueType::Bool;
constexpr Value::ValueType kString = Value::ValueType::String;

// Arguments are evaluated before the call, so callers must test for null themselves while building
// `result`. When nothing is found the answer is a value-initialized `Result`: 0, false or an empty
// string.
template <class Result>
Result answer(bool* missing, bool found, Result result) {
    if (missing != nullptr) {
        *missing = !found;
    }
    return found ? result : Result();
}

}  // namespace

int ProfileManager::getIntValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::Integer);
        return answer(missing, entry != nullptr, entry != nullptr ? entry->asInt() : 0);
    }
    const Value* node = textValue(loadedTextRoot(), key, kNumber);
    return answer(missing, node != nullptr, node != nullptr ? node->ToInt() : 0);
}

unsigned int ProfileManager::getUIntValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::Integer);
        return answer(missing, entry != nullptr, entry != nullptr ? entry->asUnsignedInt() : 0u);
    }
    const Value* node = textValue(loadedTextRoot(), key, kNumber);
    // Goes through `double`, because an int could not hold 3000000000; `toUnsigned()` then also
    // maps a stored -1 to 4294967295.
    return answer(missing, node != nullptr, node != nullptr ? toUnsigned(node->ToDouble()) : 0u);
}

bool ProfileManager::getBoolValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::Boolean);
        return answer(missing, entry != nullptr, entry != nullptr && entry->asBool());
    }
    const Value* node = textValue(loadedTextRoot(), key, kBool);
    return answer(missing, node != nullptr, node != nullptr && node->ToBool());
}

std::string ProfileManager::getStringValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::String);
        return answer(missing, entry != nullptr,
                      entry != nullptr ? entry->asString() : std::string());
    }
    const Value* node = textValue(loadedTextRoot(), key, kString);
    return answer(missing, node != nullptr, node != nullptr ? node->ToString() : std::string());
}

float ProfileManager::getFloatValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::Float);
        return answer(missing, entry != nullptr, entry != nullptr ? entry->asFloat() : 0.0f);
    }
    const Value* node = textValue(loadedTextRoot(), key, kNumber);
    return answer(missing, node != nullptr,
                  node != nullptr ? static_cast<float>(node->ToDouble()) : 0.0f);
}

double ProfileManager::getDoubleValue(const std::string& key, bool* missing) {
    if (saveToBinary_) {
        const eng::Value* entry = binaryEntry(key, eng::Value::Type::Double);
        return answer(missing, entry != nullptr, entry != nullptr ? entry->asDouble() : 0.0);
    }
    const Value* node = textValue(loadedTextRoot(), key, kNumber);
    return answer(missing, node != nullptr, node != nullptr ? node->ToDouble() : 0.0);
}

// In the binary form the reference points into the map; in the text form it points to
// `returnSlot_`, which the next `getValue()` call overwrites, so copy the value to keep it. A
// stored none counts as missing in both forms.
const eng::Value& ProfileManager::getValue(const std::string& key, bool* missing) {
    load();
    const eng::Value* found = nullptr;
    if (saveToBinary_) {
        const eng::ValueMap& map = binaryRoot_->asValueMap();
        const auto entry = map.find(key);
        if (entry != map.end() && !entry->second.isNull()) {
            found = &entry->second;
        }
    } else if (textRoot_->Has(key)) {
        returnSlot_ = ProfileTextCodec::toValue(static_cast<const Object&>(*textRoot_).Get(key));
        if (!returnSlot_.isNull()) {
            found = &returnSlot_;
        }
    }
    if (missing != nullptr) {
        *missing = found == nullptr;
    }
    if (found == nullptr) {
        returnSlot_ = eng::Value();
        return returnSlot_;
    }
    return *found;
}

// The `const char*` versions turn a null key into the empty key through `keyOf()` and otherwise
// behave as the versions above.
int ProfileManager::getIntValue(const char* key, bool* missing) {
    return getIntValue(keyOf(key), missing);
}
unsigned int ProfileManager::getUIntValue(const char* key, bool* missing) {
    return getUIntValue(keyOf(key), missing);
}
bool ProfileManager::getBoolValue(const char* key, bool* missing) {
    return getBoolValue(keyOf(key), missing);
}
std::string ProfileManager::getStringValue(const char* key, bool* missing) {
    return getStringValue(keyOf(key), missing);
}
float ProfileManager::getFloatValue(const char* key, bool* missing) {
    return getFloatValue(keyOf(key), missing);
}
double ProfileManager::getDoubleValue(const char* key, bool* missing) {
    return getDoubleValue(keyOf(key), missing);
}
const eng::Value& ProfileManager::getValue(const char* key, bool* missing) {
    return getValue(keyOf(key), missing);
}

}  // namespace LL
