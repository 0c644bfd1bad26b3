/*
 * Declares an instant action that keeps no state of its own, so a clone is simply a newly created
 * one.
 */
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace eng
