/*
 * Builds a scene sized from the director's window size as it stands when init runs, so the
 * director needs its size first.
 */
#include "engine/nodes/Scene.h"

#include "engine/base/Director.h"

namespace eng {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::describe() const {
    return Node::describe();
}

}  // namespace eng
