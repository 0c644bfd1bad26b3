#pragma once

namespace LL {

// Listener of the friends' score backend. Both callbacks do nothing unless overridden.
class ParseManagerDelegate {
public:
    virtual void loginInfo(bool /*loggedIn*/) {}
    virtual void friendsLoaded() {}

protected:
    ~ParseManagerDelegate() = default;
};

}  // namespace LL
