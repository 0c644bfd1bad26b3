#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs an inner action along a curve of time. The curves are the usual ones; at the end the
// inner action always gets exactly 1, so the eased action lands where the plain one would.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);

    ActionEase* clone() const override = 0;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    // The eased fraction for `t` in [0, 1); overshooting curves leave [0, 1].
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// An ease with a power.
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    EaseRateAction() = default;

    float rate_ = 2.0f;
};

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    float ease(float t) const override;
};

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Slow at both ends.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Backs up a little before going.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Overshoots a little and comes back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// A spring's swing with the given period, growing towards the end.
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override;

private:
    float period_ = 0.3f;
};

// A spring's swing with the given period, settling at the end.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override;

private:
    float period_ = 0.3f;
};

// t^3.
class EaseCubicIn : public ActionEase {
public:
    static EaseCubicIn* create(ActionInterval* action);
    EaseCubicIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// 1 - (1 - t)^3.
class EaseCubicOut : public ActionEase {
public:
    static EaseCubicOut* create(ActionInterval* action);
    EaseCubicOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// t^2.
class EaseQuadraticIn : public ActionEase {
public:
    static EaseQuadraticIn* create(ActionInterval* action);
    EaseQuadraticIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// 1 - (1 - t)^2.
class EaseQuadraticOut : public ActionEase {
public:
    static EaseQuadraticOut* create(ActionInterval* action);
    EaseQuadraticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace eng
