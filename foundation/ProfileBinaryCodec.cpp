/*
 * Turns a map of engine values into the bytes of a binary profile and back. Encoding appends the
 * magic, then walks the map recursively, giving each value a header followed by its payload.
 * Decoding walks the same layout with one read position and stops at the first fault, which clears
 * a shared flag that ends the loops of the enclosing containers. Both directions count depth from
 * 0 at the root map and refuse a container at the same limit: the writer puts a none in its place,
 * the reader reports a fault.
 */
#include "foundation/ProfileBinaryCodec.h"

#include <cstring>
#include <limits>
#include <utility>

namespace LL {

namespace {

// These numbers are stored in files, so changing one makes existing profiles read wrongly. The
// 8-bit underlying type matches the single tag byte of a header.
enum Tag : std::uint8_t {
    kUnknown = 0,
    kMap = 1,
    kVector = 2,
    kString = 3,
    kInteger = 4,
    kFloat = 5,
    kDouble = 6,
    kBoolean = 7,
};

constexpr std::size_t kHeaderSize = 8;

// One use per instance: `magic()`, then `map()` for the root, then `take()`, which moves the bytes
// out and so must come last. The calls only append, hence a header's count has to be known before
// its payload is written.
class Encoder {
public:
    std::string take() { return std::move(bytes_); }

    void magic() { bytes_.append(ProfileBinaryCodec::kMagic); }

    // `depth` counts the containers around the record, the root map included.
    void record(const eng::Value& value, int depth) {
        switch (value.getType()) {
            case eng::Value::Type::None:
                header(0, kUnknown);
                break;
            case eng::Value::Type::Byte:
            case eng::Value::Type::Integer:
                header(0, kInteger);
                integer(static_cast<std::uint32_t>(value.asInt()), 4);
                break;
            case eng::Value::Type::Float: {
                const float number = value.asFloat();
                std::uint32_t bits = 0;
                // `memcpy` takes the bit pattern, where a cast would convert the number: 1.0 is
                // 0x3F800000 and is written as 00 00 80 3F.
                std::memcpy(&bits, &number, sizeof bits);
                header(0, kFloat);
                integer(bits, 4);
                break;
            }
            case eng::Value::Type::Double: {
                const double number = value.asDouble();
                std::uint64_t bits = 0;
                std::memcpy(&bits, &number, sizeof bits);
                header(0, kDouble);
                integer(bits, 8);
                break;
            }
            case eng::Value::Type::Boolean:
                header(0, kBoolean);
                bytes_.push_back(value.asBool() ? '\1' : '\0');
                break;
            case eng::Value::Type::String: {
                const std::string text = value.asString();
                // A longer text is dropped whole, because a shortened count would make the reader
                // take the remaining bytes for the next record.
                if (!fits(text.size())) {
                    header(0, kUnknown);
                    break;
                }
                header(text.size(), kString);
                scrambled(text);
                break;
            }
            case eng::Value::Type::Vector: {
                const eng::ValueVector& vector = value.asValueVector();
                if (!fits(vector.size())) {
                    header(0, kUnknown);
                    break;
                }
                // `tooDeep()` has already written the none header when it returns true, so writing
                // anything more here would shift the records that follow.
                if (tooDeep(depth)) {
                    break;
                }
                header(vector.size(), kVector);
                for (const eng::Value& element : vector) {
                    record(element, depth + 1);
                }
                break;
            }
            case eng::Value::Type::Map:
                map(value.asValueMap(), depth);
                break;
            case eng::Value::Type::IntKeyMap: {
                if (tooDeep(depth)) {
                    break;
                }
                const eng::ValueMapIntKey& entries = value.asIntKeyMap();
                header(entries.size(), kMap);
                for (const auto& [key, element] : entries) {
                    entry(std::to_string(key), element, depth + 1);
                }
                break;
            }
        }
    }

    // Serves the root, with depth 0, as well as nested maps. With a limit of 256 the deepest
    // container written has depth 255; one at depth 256 becomes a none.
    void map(const eng::ValueMap& entries, int depth) {
        if (!fits(entries.size())) {
            header(0, kUnknown);
            return;
        }
        if (tooDeep(depth)) {
            return;
        }
        header(entries.size(), kMap);
        for (const auto& [key, element] : entries) {
            entry(key, element, depth + 1);
        }
    }

private:
    static bool fits(std::size_t count) {
        return count <= std::numeric_limits<std::uint32_t>::max();
    }

    // A container the reader would refuse is written as none: the file stays readable and
    // only that container is lost.
    bool tooDeep(int depth) {
        if (depth < ProfileBinaryCodec::kMaxDepth) {
            return false;
        }
        header(0, kUnknown);
        return true;
    }

    void entry(const std::string& key, const eng::Value& element, int depth) {
        // A key too long for its length field cannot be written; dropping the entry keeps
        // the file readable, while the map's count was taken before: write a stand-in.
        if (!fits(key.size())) {
            integer(0, 4);
            header(0, kUnknown);
            return;
        }
        integer(key.size(), 4);
        scrambled(key);
        record(element, depth);
    }

    void header(std::uint64_t count, Tag tag) {
        integer(count, 4);
        bytes_.push_back(static_cast<char>(tag));
        bytes_.append(3, '\0');
    }

    void integer(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }

    // The mask leaves the length unchanged, so the count written earlier stays right, and applying
    // it a second time restores the text: 'A' (0x41) is stored as 0xE6.
    void scrambled(const std::string& text) {
        for (const char c : text) {
            bytes_.push_back(
                static_cast<char>(static_cast<std::uint8_t>(c) ^ ProfileBinaryCodec::kMask));
        }
    }

    std::string bytes_;
};

// Reads from a view it does not own, so the bytes must outlive it. `position_` moves forward only
// after `available()` has confirmed the bytes, which keeps it from passing the end.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

    const ProfileBinaryCodec::Fault& fault() const { return fault_; }

    // What the record holds, or none on a fault in the record itself; on a fault further in,
    // containers keep what was read. Either way `complete_` turns false. `depth` counts the
    // containers around the record, the root map included.
    eng::Value record(int depth) {
        // Kept so that a depth fault points at the container's header rather than behind it.
        const std::size_t start = position_;
        std::uint32_t count = 0;
        std::uint8_t tag = 0;
        if (!header(count, tag)) {
            return {};
        }
        if ((tag == kMap || tag == kVector) && depth >= ProfileBinaryCodec::kMaxDepth) {
            fail("containers are nested too deeply", start);
            return {};
        }
        switch (tag) {
            case kMap:
                return eng::Value(map(count, depth));
            case kVector:
                return eng::Value(vector(count, depth));
            case kString: {
                std::string text;
                if (!scrambled(count, text)) {
                    return {};
                }
                return eng::Value(std::move(text));
            }
            case kInteger: {
                std::uint64_t bits = 0;
                if (!integer(bits, 4)) {
                    return {};
                }
                return eng::Value(static_cast<int>(static_cast<std::uint32_t>(bits)));
            }
            case kFloat: {
                std::uint64_t bits = 0;
                if (!integer(bits, 4)) {
                    return {};
                }
                // Narrowed first, because `memcpy` of four bytes out of the 64-bit variable would
                // take the wrong half on a big-endian machine.
                const std::uint32_t narrow = static_cast<std::uint32_t>(bits);
                float number = 0;
                std::memcpy(&number, &narrow, sizeof number);
                return eng::Value(number);
            }
            case kDouble: {
                std::uint64_t bits = 0;
                if (!integer(bits, 8)) {
                    return {};
                }
                double number = 0;
                std::memcpy(&number, &bits, sizeof number);
                return eng::Value(number);
            }
            case kBoolean: {
                std::uint64_t flag = 0;
                if (!integer(flag, 1)) {
                    return {};
                }
                return eng::Value(flag != 0);
            }
            // A none, or a tag this reader does not know. The header is already consumed and
            // `complete_` stays true, so the caller stores a none and goes on with the next
            // record.
            default:
                return {};
        }
    }

    // The root: a map record and nothing else.
    bool root(eng::ValueMap& out) {
        std::uint32_t count = 0;
        std::uint8_t tag = 0;
        if (!header(count, tag)) {
            return false;
        }
        if (tag != kMap) {
            fail("the root is not a map", 0);
            return false;
        }
        out = map(count, 0);
        // `map()` returns whatever it could read, so this flag is what tells a whole root from a
        // partial one.
        return complete_;
    }

private:
    // Called at most once per decode, since the container loops end as soon as `complete_` is
    // false; the reported fault is therefore the first one.
    void fail(std::string_view reason, std::size_t at) {
        complete_ = false;
        fault_ = {reason, at};
    }

    eng::ValueMap map(std::uint32_t count, int depth) {
        eng::ValueMap entries;
        // The count is not trusted for reserving: a cut-short file may claim billions.
        for (std::uint32_t i = 0; i < count && complete_; ++i) {
            std::uint64_t length = 0;
            std::string key;
            if (!integer(length, 4) || !scrambled(length, key)) {
                break;
            }
            eng::Value element = record(depth + 1);
            // A none after a fault means the record itself gave nothing, so its key is left out. A
            // partly read container is not null and is kept, and the loop then ends on
            // `complete_`.
            if (!complete_ && element.isNull()) {
                break;
            }
            entries.insert_or_assign(std::move(key), std::move(element));
        }
        return entries;
    }

    eng::ValueVector vector(std::uint32_t count, int depth) {
        eng::ValueVector elements;
        for (std::uint32_t i = 0; i < count && complete_; ++i) {
            eng::Value element = record(depth + 1);
            if (!complete_ && element.isNull()) {
                break;
            }
            elements.push_back(std::move(element));
        }
        return elements;
    }

    bool header(std::uint32_t& count, std::uint8_t& tag) {
        if (!available(kHeaderSize)) {
            return false;
        }
        std::uint64_t value = 0;
        integer(value, 4);
        count = static_cast<std::uint32_t>(value);
        tag = static_cast<std::uint8_t>(bytes_[position_]);
        position_ += 4;  // the tag and three reserved bytes
        return true;
    }

    bool integer(std::uint64_t& value, int width) {
        if (!available(static_cast<std::size_t>(width))) {
            return false;
        }
        value = 0;
        for (int i = 0; i < width; ++i) {
            // The step through `std::uint8_t` matters where `char` is signed: 0x80 would otherwise
            // widen to a negative number and set all the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[position_ + i]))
                     << (8 * i);
        }
        position_ += static_cast<std::size_t>(width);
        return true;
    }

    bool scrambled(std::uint64_t length, std::string& text) {
        // Checked before `resize()`, so a false length of billions fails without that much memory
        // being claimed.
        if (!available(length)) {
            return false;
        }
        text.resize(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>(static_cast<std::uint8_t>(bytes_[position_ + i]) ^
                                        ProfileBinaryCodec::kMask);
        }
        position_ += text.size();
        return true;
    }

    bool available(std::uint64_t size) {
        // Compares with the bytes left, a difference that cannot wrap because `position_` stays
        // within the size. With 20 bytes and position 14, a request for 8 exceeds the 6 left and
        // fails at 14.
        if (size > bytes_.size() - position_) {
            fail("the data is cut short", position_);
            return false;
        }
        return true;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool complete_ = true;
    ProfileBinaryCodec::Fault fault_;
};

}  // namespace

std::string ProfileBinaryCodec::encode(const eng::ValueMap& root) {
    Encoder encoder;
    encoder.magic();
    encoder.map(root, 0);
    return encoder.take();
}

bool ProfileBinaryCodec::decode(std::string_view bytes, eng::ValueMap& root, Fault* fault) {
    root.clear();
    // Input shorter than the magic gives a shorter `substr`, which compares unequal, so short and
    // empty input ends here with an empty root.
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        if (fault != nullptr) {
            *fault = {"it does not start with PROFILEDAT", 0};
        }
        return false;
    }
    // The decoder counts offsets from the byte after the magic, so its fault at 14 is reported as
    // 24.
    Decoder decoder(bytes.substr(kMagic.size()));
    if (decoder.root(root)) {
        return true;
    }
    if (fault != nullptr) {
        *fault = {decoder.fault().reason, kMagic.size() + decoder.fault().offset};
    }
    return false;
}

}  // namespace LL
