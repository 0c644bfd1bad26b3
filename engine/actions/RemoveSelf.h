#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Removes the node from its parent, by default with cleanup (which stops its actions, this
// one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    RemoveSelf* clone() const override { return create(cleanup_); }
    // A removal cannot be undone by an action.
    RemoveSelf* reverse() const override { return nullptr; }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace eng
