#include "services/hosts/DesktopHostPlayers.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/Log.h"

namespace LL {

namespace {

// A name that stays inside the directory: no separator, not "." or "..".
bool isPlainFileName(const std::string& name) {
    // "cat.png" passes; "art/cat.png", ".." and an empty name do not. An embedded NUL is refused
    // because a C string interface would cut the name short there.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// `object` must be a JSON object, which `playerOf` checks first. The pointer leads into the parsed
// document and is good only while that lives.
const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() ? &found->value : nullptr;
}

// The player of one entry, or what is wrong with it.
std::optional<DesktopHostPlayer> playerOf(const rapidjson::Value& entry, std::string& fault) {
    if (!entry.IsObject()) {
        fault = "is not an object";
        return std::nullopt;
    }
    const rapidjson::Value* id = memberOf(entry, "playerID");
    const rapidjson::Value* name = memberOf(entry, "name");
    const rapidjson::Value* score = memberOf(entry, "score");
    const rapidjson::Value* picture = memberOf(entry, "picture");
    if (id == nullptr || !id->IsString() || id->GetStringLength() == 0) {
        // Each fault is worded to follow "player 3" in the caller's warning.
        fault = "has no \"playerID\" text";
    } else if (name == nullptr || !name->IsString()) {
        // An empty name is accepted, unlike an empty playerID.
        fault = "has no \"name\" text";
    } else if (score == nullptr || !score->IsInt64()) {
        // 1200 passes, but 1200.0 is parsed as a double and fails, as does a number beyond 64
        // bits.
        fault = "has no whole \"score\"";
    } else if (picture != nullptr &&
               (!picture->IsString() ||
                !isPlainFileName({picture->GetString(), picture->GetStringLength()}))) {
        // Leaving "picture" out is fine, but a null or an empty string counts as a fault.
        fault = "has a \"picture\" that is not a file name in the same directory";
    } else {
        DesktopHostPlayer player;
        player.score.playerID.assign(id->GetString(), id->GetStringLength());
        player.score.name.assign(name->GetString(), name->GetStringLength());
        player.score.alias = player.score.name;
        player.score.value = score->GetInt64();
        player.score.formattedValue = std::to_string(player.score.value);
        if (picture != nullptr) {
            player.picture.assign(picture->GetString(), picture->GetStringLength());
        }
        return player;
    }
    return std::nullopt;
}

}  // namespace

std::vector<DesktopHostPlayer> readDesktopHostPlayers(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, so the offset in the parse warning matches
    // the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // An empty file lands here with a warning, while "[]" parses and gives an empty list silently.
    if (document.HasParseError()) {
        eng::logWarning("%s: not JSON (%s at byte %zu); no players loaded", path.c_str(),
                        rapidjson::GetParseError_En(document.GetParseError()),
                        document.GetErrorOffset());
        return {};
    }
    if (!document.IsArray()) {
        eng::logWarning("%s: not a list of players; no players loaded", path.c_str());
        return {};
    }
    std::vector<DesktopHostPlayer> players;
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        std::string fault;
        std::optional<DesktopHostPlayer> player = playerOf(document[i], fault);
        if (!player) {
            // Players are counted from 1 in the warning, so index 0 reads "player 1".
            eng::logWarning("%s: player %u %s; no players loaded", path.c_str(), i + 1,
                            fault.c_str());
            return {};
        }
        players.push_back(std::move(*player));
    }
    return players;
}

}  // namespace LL
