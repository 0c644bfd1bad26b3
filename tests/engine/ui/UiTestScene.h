#pragma once

#include "engine/base/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/PlatformInput.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {

// A widget that writes its hooks and reports into a shared log, e.g. "b pressed",
// "b releaseUp", "b callback ENDED", "b selector ENDED", "b click".
class RecordingWidget : public Widget {
public:
    static RecordingWidget* create(std::vector<std::string>* log, const std::string& label,
                                   const Size& size);
    bool initWithLog(std::vector<std::string>* log, const std::string& label, const Size& size);

    // The legacy selector form.
    void onSelector(Ref* sender, TouchEventType type);

protected:
    void onPressStateChangedToNormal() override { record("normal"); }
    void onPressStateChangedToPressed() override { record("pressed"); }
    void onPressStateChangedToDisabled() override { record("disabled"); }
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    void record(const std::string& what) { log_->push_back(label_ + " " + what); }

    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

const char* touchEventName(Widget::TouchEventType type);

// A running scene on a fresh director, fingers fed through the platform entry in design units.
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene();
    ~UiTestScene() override;

    static constexpr float kFrame = 1.0f / 60.0f;

    void frames(int count = 1);

    // Fingers at design points.
    void down(const Vec2& point, int id = 1);
    void moveTo(const Vec2& point, int id = 1);
    void up(const Vec2& point, int id = 1);
    void cancel(int id = 1);

    // A widget of the given size centred at `center` in `parent`, touch enabled.
    RecordingWidget* addButton(Node* parent, const std::string& label, const Vec2& center,
                               const Size& size = Size(40.0f, 40.0f));
    // A swallowing listener on `node` that claims every touch and logs "<label> began" etc.
    EventListenerTouchOneByOne* listenBehind(Node* node, const std::string& label);

    std::vector<std::string> takeLog();

    PlatformInput input;
    std::vector<std::string> log;
    Scene* scene = nullptr;
};

}  // namespace eng::test
