/*
 * Hides a node in one step; with no settings to copy, a clone is simply a new instance.
 */
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace eng
