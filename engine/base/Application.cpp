/*
 * Registers the one application object on construction and forgets it on destruction. The GL
 * context attributes live outside the object, so they can be set or read when none exists.
 */
#include "engine/base/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* gApplication = nullptr;
GLContextAttrs gContextAttrs;
}  // namespace

Application::Application() {
    assert(gApplication == nullptr && "only one application object may exist");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return gApplication;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return gContextAttrs;
}

bool Application::openURL(const std::string& url) {
    // Recorded before the handler runs, so the address is kept even when the handler answers
    // false.
    openedURLs_.push_back(url);
    return openURLHandler_ ? openURLHandler_(url) : false;
}

}  // namespace eng
