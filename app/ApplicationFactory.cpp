#include "app/ApplicationFactory.h"

#include "app/DemoApplication.h"

#include <cstdio>

std::unique_ptr<eng::Application> makeApplication() {
    return std::make_unique<DemoApplication>([](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    });
}
