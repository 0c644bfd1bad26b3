// Checks the manifest against the code and the generated resource root.
//
//   bolo_content_check --repository DIR --resources DIR
//
// Prints every problem and exits 1 when there is any error; warnings alone exit 0.
#include "tools/checker/CheckContext.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    checker::CheckContext context;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--repository") == 0) {
            context.repository = argv[i + 1];
        } else if (std::strcmp(argv[i], "--resources") == 0) {
            context.resources = argv[i + 1];
        }
    }
    if (context.repository.empty() || context.resources.empty()) {
        std::fprintf(stderr, "usage: bolo_content_check --repository DIR --resources DIR\n");
        return 2;
    }
    context.manifestPath = context.repository + "/data/manifest";
    try {
        context.manifest = content::Manifest::read(context.manifestPath);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    checker::Report report;
    for (const auto& rule : checker::rules()) {
        rule.run(context, report);
    }
    for (const auto& warning : report.warnings()) {
        std::printf("warning: %s\n", warning.c_str());
    }
    for (const auto& error : report.errors()) {
        std::printf("error: %s\n", error.c_str());
    }
    std::printf("content check: %zu errors, %zu warnings\n", report.errors().size(),
                report.warnings().size());
    return report.ok() ? 0 : 1;
}
