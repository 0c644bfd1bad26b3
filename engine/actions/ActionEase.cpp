/*
 * Bends the progress of one wrapped interval: the ease keeps the clock, and each `update` passes
 * the fraction through the subclass's `ease` before giving it to the inner action. The inner
 * action is started and stopped along with the ease but is driven only by `update`, never stepped.
 * `create` relies on `init` having stored a non-null inner action, which the other methods then
 * use unchecked. `clone` and `reverse` wrap a new inner action, and `reverse` answers null when
 * the inner one has no reverse.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Math.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

bool ActionEase::init(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    // The length is copied once, here; a later `setDuration` on the inner action does not change
    // how long the ease runs.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Needed although the inner action is never stepped: an `update` may depend on its target, as
    // `ActionFloat::update` does, which returns early without one.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may not be running, for instance when the ease was never started.
    if (inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Not every curve ends on 1: `EaseElasticOut` with period 0.3 would give about 1.0005.
    // `progressAt` returns exactly 1 at the end, so the equality test is reliable.
    inner_->update(t == 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::init(action);
}

// --- power curves ------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createObject<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const {
    // The inner action is cloned too, because it can run on only one target at a time and the two
    // eases must be able to run independently.
    return create(inner_->clone(), rate_);
}
EaseIn* EaseIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    // Stays an `EaseIn` with the reciprocal rate: rate 2 becomes 0.5, the curve `EaseOut` has at
    // rate 2.
    return back == nullptr ? nullptr : create(back, 1.0f / rate_);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createObject<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
EaseOut* EaseOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : create(back, 1.0f / rate_);
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createObject<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    // The curve is symmetric about its middle, ease(1 - t) = 1 - ease(t), so the rate is kept.
    return back == nullptr ? nullptr : create(back, rate_);
}
float EaseInOut::ease(float t) const {
    // Each half is a power curve scaled to half size, and both meet at 0.5. With rate 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) {
        return 0.5f * std::pow(doubled, rate_);
    }
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate_);
}

// --- back -------------------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createObject<EaseBackIn>(action);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    // The two back curves mirror each other, out(t) = 1 - in(1 - t), so reversing swaps the class.
    return back == nullptr ? nullptr : EaseBackOut::create(back);
}
float EaseBackIn::ease(float t) const {
    // Negative until t reaches about 0.63, with its lowest point near -0.1 at t = 0.42.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createObject<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseBackIn::create(back);
}
float EaseBackOut::ease(float t) const {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

// --- elastic ----------------------------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createObject<EaseElasticIn>(action, period);
}
bool EaseElasticIn::init(ActionInterval* action, float period) {
    // A zero period would divide by zero; fall back to the usual spring.
    period_ = period > 0.0f ? period : 0.3f;
    return ActionEase::init(action);
}
EaseElasticIn* EaseElasticIn::clone() const {
    return create(inner_->clone(), period_);
}
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseElasticOut::create(back, period_);
}
float EaseElasticIn::ease(float t) const {
    // Makes the start exact, as the formula leaves about -0.0005 at 0 with period 0.3, and holds
    // negative fractions from an outer ease at 0.
    if (t <= 0.0f) {
        return 0.0f;
    }
    // The quarter-period shift puts the sine at -1 when t = 1, which the leading minus turns into
    // 1.
    const float shift = period_ / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createObject<EaseElasticOut>(action, period);
}
bool EaseElasticOut::init(ActionInterval* action, float period) {
    // The test also catches negative and NaN periods, since `ease` divides by the period.
    period_ = period > 0.0f ? period : 0.3f;
    return ActionEase::init(action);
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseElasticIn::create(back, period_);
}
float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f) {
        return 0.0f;
    }
    const float shift = period_ / 4.0f;
    // The swing around 1 halves with every 0.1 of t: with period 0.3, t = 0.15 gives about 1.35
    // and t = 0.3 gives 0.875.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period_) + 1.0f;
}

// --- polynomials ------------------------------------------------------------------------------

EaseCubicIn* EaseCubicIn::create(ActionInterval* action) {
    return createObject<EaseCubicIn>(action);
}
EaseCubicIn* EaseCubicIn::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseCubicIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseCubicOut::create(back);
}
float EaseCubicIn::ease(float t) const {
    return t * t * t;
}

EaseCubicOut* EaseCubicOut::create(ActionInterval* action) {
    return createObject<EaseCubicOut>(action);
}
EaseCubicOut* EaseCubicOut::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseCubicOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseCubicIn::create(back);
}
float EaseCubicOut::ease(float t) const {
    const float u = t - 1.0f;
    // u runs from -1 to 0, so the cube climbs from -1 to 0 and adding 1 shifts it into range; t =
    // 0.5 gives 0.875.
    return u * u * u + 1.0f;
}

EaseQuadraticIn* EaseQuadraticIn::create(ActionInterval* action) {
    return createObject<EaseQuadraticIn>(action);
}
EaseQuadraticIn* EaseQuadraticIn::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseQuadraticIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseQuadraticOut::create(back);
}
float EaseQuadraticIn::ease(float t) const {
    return t * t;
}

EaseQuadraticOut* EaseQuadraticOut::create(ActionInterval* action) {
    return createObject<EaseQuadraticOut>(action);
}
EaseQuadraticOut* EaseQuadraticOut::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseQuadraticOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseQuadraticIn::create(back);
}
float EaseQuadraticOut::ease(float t) const {
    // 1 - (1 - t)^2 multiplied out; t = 0.5 gives 0.75.
    return -t * (t - 2.0f);
}

}  // namespace eng
