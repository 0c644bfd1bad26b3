/*
 * Turns a property-list descriptor into a flipbook asset that holds its sprite frames. Both ways
 * in, a file name or a dictionary already in memory, meet in initWithDictionary, where read checks
 * and copies the fields and loadFrames then resolves the frame names. Checking comes first, so a
 * rejected descriptor adds no sheet to the shared sprite-frame cache. frameNames_ and frames_ run
 * in parallel, and the sequences are index ranges into both.
 */
#include "engine/media/GafAsset.h"

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"

#include <cmath>

namespace eng {

namespace {

// Strings holding digits do not count. Infinities and NaN are refused too, because a NaN would
// slip through range tests such as "fps <= 0".
bool isNumber(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Byte:
        case Value::Type::Integer:
        case Value::Type::Float:
        case Value::Type::Double:
            return std::isfinite(value.asDouble());
        default:
            return false;
    }
}

// The result points into the map, so it is valid only as long as the map keeps that entry.
const Value* find(const ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

// A whole number in [low, high], or -1.
long long wholeNumberIn(const Value* value, long long low, long long high) {
    // -1 can stand for failure only because the callers pass a low bound of 0 or more.
    if (value == nullptr || !isNumber(*value)) {
        return -1;
    }
    const double number = value->asDouble();
    // 2.0 passes and 2.5 does not. The range is tested before the cast, since converting a double
    // that does not fit into an integer is undefined.
    if (number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return -1;
    }
    return static_cast<long long>(number);
}

}  // namespace

GafAsset::~GafAsset() = default;

GafAsset* GafAsset::create(const std::string& fileName) {
    return createObject<GafAsset>(fileName);
}

GafAsset* GafAsset::createWithDictionary(const ValueMap& descriptor, const std::string& fileName) {
    return createObjectWith(&GafAsset::initWithDictionary, descriptor, fileName);
}

bool GafAsset::init(const std::string& fileName) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) {
        mediaWarning("flipbook " + quoteForWarning(fileName) + ": file not found");
        return false;
    }
    const Value root = PropertyList::parse(files.getStringFromFile(path), fileName);
    if (root.isNull()) {
        return false;  // the property-list reader has said what is wrong
    }
    if (root.getType() != Value::Type::Map) {
        mediaWarning("flipbook " + quoteForWarning(fileName) + ": the root is not a dictionary");
        return false;
    }
    return initWithDictionary(root.asValueMap(), fileName);
}

bool GafAsset::initWithDictionary(const ValueMap& descriptor, const std::string& fileName) {
    // Set before loading, because loadFrames names the descriptor in its own warning.
    fileName_ = fileName;
    const std::string problem = read(descriptor);
    if (!problem.empty()) {
        mediaWarning("flipbook " + quoteForWarning(fileName) + ": " + problem);
        return false;
    }
    loadFrames();
    return true;
}

// Fields are filled in as they are checked, and the lists are appended to, so this expects a newly
// built asset. After a failure the fields read so far stay set.
std::string GafAsset::read(const ValueMap& descriptor) {
    const Value* fps = find(descriptor, "fps");
    if (fps == nullptr || !isNumber(*fps) || fps->asDouble() <= 0.0) {
        return "\"fps\" must be a number above 0";
    }
    fps_ = fps->asDouble();

    const Value* width = find(descriptor, "width");
    const Value* height = find(descriptor, "height");
    if (width == nullptr || height == nullptr || !isNumber(*width) || !isNumber(*height) ||
        width->asDouble() < 0.0 || height->asDouble() < 0.0) {
        return "\"width\" and \"height\" must be numbers of 0 or more";
    }
    size_ = Size(width->asFloat(), height->asFloat());

    const Value* sheets = find(descriptor, "sheets");
    if (sheets == nullptr || sheets->getType() != Value::Type::Vector) {
        return "\"sheets\" must be an array";
    }
    for (const Value& sheet : sheets->asValueVector()) {
        if (sheet.getType() != Value::Type::String || sheet.asString().empty()) {
            return "\"sheets\" must hold file names";
        }
        sheets_.push_back(sheet.asString());
    }

    const Value* frames = find(descriptor, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::Vector ||
        frames->asValueVector().empty()) {
        return "\"frames\" must be an array of at least one frame name";
    }
    for (const Value& frame : frames->asValueVector()) {
        if (frame.getType() != Value::Type::String || frame.asString().empty()) {
            return "\"frames\" must hold frame names";
        }
        frameNames_.push_back(frame.asString());
    }

    const Value* sequences = find(descriptor, "sequences");
    if (sequences == nullptr || sequences->getType() != Value::Type::Map) {
        return "\"sequences\" must be a dictionary";
    }
    // At least 1 here, as an empty frame list was refused above, so count - 1 is a valid upper
    // bound for "start".
    const auto count = static_cast<long long>(frameNames_.size());
    for (const auto& [name, entry] : sequences->asValueMap()) {
        const std::string where = "sequence " + quoteForWarning(name);
        if (entry.getType() != Value::Type::Map) {
            return where + " must be a dictionary";
        }
        // With 10 frames, "start" may be 0 to 9 and "end" 1 to 10. A missing or fractional value
        // comes back as -1, and start 3 with end 3 passes both ranges but fails the last test as
        // an empty sequence.
        const long long start = wholeNumberIn(find(entry.asValueMap(), "start"), 0, count - 1);
        const long long end = wholeNumberIn(find(entry.asValueMap(), "end"), 1, count);
        if (start < 0 || end < 0 || end <= start) {
            return where + " needs whole numbers \"start\" and \"end\" with 0 <= start < end <= " +
                   std::to_string(count);
        }
        sequences_.emplace(
            name, Sequence{static_cast<std::size_t>(start), static_cast<std::size_t>(end)});
    }
    return {};
}

void GafAsset::loadFrames() {
    SpriteFrameCache& cache = *SpriteFrameCache::getInstance();
    // The sheets go in first, since the names below are looked up in the cache alone.
    for (const std::string& sheet : sheets_) {
        // The cache warns about a sheet it cannot read.
        cache.addSpriteFramesWithFile(sheet);
    }
    std::size_t missing = 0;
    std::string firstMissing;
    for (const std::string& name : frameNames_) {
        SpriteFrame* frame = cache.findSpriteFrame(name);
        // The counter moves only for a missing frame, and its old value is 0 just once, so the
        // first missing name is the one kept.
        if (frame == nullptr && missing++ == 0) {
            firstMissing = name;
        }
        // A null is stored as well. Skipping it would shift later frames and break the indices
        // used by the sequences.
        frames_.emplace_back(frame);
    }
    if (missing > 0) {
        mediaWarning("flipbook " + quoteForWarning(fileName_) + ": " + std::to_string(missing) +
                     " frame(s) are in none of its sheets, the first " +
                     quoteForWarning(firstMissing));
    }
}

SpriteFrame* GafAsset::getFrame(std::size_t index) const {
    return index < frames_.size() ? frames_[index].get() : nullptr;
}

const GafAsset::Sequence* GafAsset::findSequence(const std::string& name) const {
    const auto found = sequences_.find(name);
    return found != sequences_.end() ? &found->second : nullptr;
}

}  // namespace eng
