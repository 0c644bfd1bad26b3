#pragma once

#include <string>

namespace eng {
struct HttpResponse;
}  // namespace eng

namespace LL {

// The profile picture of a friend, fetched from the social network's public graph service
// through the engine's network client. The picture becomes the icon of every loaded friend
// (`LL::ParseManager::shared()->getFriendsData()`) with that facebook id.
class FriendPicture {
public:
    static constexpr int kSide = 100;

    // The graph service's base address: the build setting until replaced (tests point it at
    // their own files or loopback server).
    static const std::string& getServiceBase();
    static void setServiceBase(std::string base);

    // Base + "/<id>/picture?width=100&height=100", the id percent-encoded so that it stays
    // one path segment whatever it holds.
    static std::string urlFor(const std::string& facebookId);

    // Asks for the picture; the answer arrives on the main thread. An empty id asks nothing.
    static void request(const std::string& facebookId);

    // A successful answer decoded into a sprite centred in the visible area and set as the
    // icon of the friends whose facebook id is the answer's tag. Anything else changes
    // nothing.
    static void onResponse(const eng::HttpResponse& response);
};

}  // namespace LL
