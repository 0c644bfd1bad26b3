/*
 * Fetches a friend's picture and makes it an icon. request() sends the facebook id along as the
 * tag, and onResponse() uses that tag to find the friends again, so no friend pointer is held
 * while the network works.
 */
#include "services/FriendPicture.h"

#include <cstdio>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/network/HttpClient.h"
#include "engine/network/UrlEncoding.h"
#include "engine/nodes/Sprite.h"
#include "services/FacebookFriend.h"
#include "services/ParseManager.h"

namespace LL {

namespace {

std::string& serviceBase() {
    // Built on first call, so it does not depend on the order in which globals are initialised.
    static std::string base = BOLO_GRAPH_SERVICE_URL;
    return base;
}

}  // namespace

const std::string& FriendPicture::getServiceBase() {
    return serviceBase();
}

void FriendPicture::setServiceBase(std::string base) {
    serviceBase() = std::move(base);
}

std::string FriendPicture::urlFor(const std::string& facebookId) {
    // With kSide at 100 the text takes 29 characters, and two ints of the greatest length still
    // fit.
    char query[64];
    std::snprintf(query, sizeof query, "/picture?width=%i&height=%i", kSide, kSide);
    return serviceBase() + "/" + eng::percentEncodePathSegment(facebookId) + query;
}

void FriendPicture::request(const std::string& facebookId) {
    if (facebookId.empty()) {
        return;
    }
    eng::HttpClient::getInstance()->send({urlFor(facebookId), facebookId, &onResponse});
}

void FriendPicture::onResponse(const eng::HttpResponse& response) {
    if (!response.succeeded) {
        eng::logWarning("the picture of friend %s was not loaded: %s", response.tag.c_str(),
                        response.errorText.c_str());
        return;
    }
    // The decoder warns, naming the friend, about data it cannot read. The image and the
    // texture are autoreleased; the sprite keeps the texture.
    eng::Image* image =
        eng::Image::createWithImageData(response.body, "picture of friend " + response.tag);
    if (image == nullptr || image->isEmpty()) {
        return;
    }
    eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
    eng::Sprite* sprite = texture != nullptr ? eng::Sprite::createWithTexture(texture) : nullptr;
    if (sprite == nullptr) {
        return;
    }
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    // The visible area need not start at zero: origin (0, 40) and size 320 by 480 give (160, 280).
    sprite->setPosition(director->getVisibleOrigin() +
                        eng::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    // The list is read now, not at request time: a friend gone since then is simply not found, and
    // entries with the same id share one sprite.
    for (FacebookFriend* person : ParseManager::shared()->getFriendsData()) {
        if (person != nullptr && person->getFacebookId() == response.tag) {
            person->setIcon(sprite);
        }
    }
}

}  // namespace LL
