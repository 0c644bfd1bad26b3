#pragma once

#include <memory>
#include <utility>

namespace eng {

// A weak view of an owner's life: answers whether the owner is still there. Copies are cheap,
// may be held anywhere and may outlive the owner; the answer is only meaningful on the owner's
// thread (the main thread for nodes).
class LifeToken {
public:
    // A token of no owner: never alive.
    LifeToken() = default;

    bool isAlive() const { return alive_ != nullptr && *alive_; }
    explicit operator bool() const { return isAlive(); }

private:
    friend class Lifetime;
    explicit LifeToken(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}

    std::shared_ptr<const bool> alive_;
};

// The owner's side of its tokens. `end()` turns every token handed out so far dead at once; the
// tokens handed out after it belong to a new life. The flag is made on the first request of a
// life, so an owner that never hands a token out costs nothing.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { end(); }

    LifeToken token() {
        if (alive_ == nullptr) {
            alive_ = std::make_shared<bool>(true);
        }
        return LifeToken(alive_);
    }

    void end() {
        if (alive_ != nullptr) {
            *alive_ = false;
            alive_.reset();
        }
    }

private:
    std::shared_ptr<bool> alive_;
};

// Wraps `function` so that a call runs it only while `token` is alive; a call after the owner's
// end does nothing. The wrapper answers nothing, so it suits the game's void callbacks.
template <class Function>
auto guarded(LifeToken token, Function function) {
    return [token = std::move(token), function = std::move(function)](auto&&... arguments) {
        if (token.isAlive()) {
            function(std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

}  // namespace eng
