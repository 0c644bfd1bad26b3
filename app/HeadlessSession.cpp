/*
 * Builds a headless session and launches it as two separate steps, so that a caller can set the
 * clock, prepare the profile or attach a screen in between. The application belongs to the
 * harness, and the session keeps a plain pointer to it when it is the game.
 */
#include "app/HeadlessSession.h"

#include "app/ApplicationFactory.h"
#include "app/ResourceRoot.h"
#include "engine/files/FileUtils.h"

std::unique_ptr<HeadlessSession> makeHeadlessSession(const LaunchOptions& options,
                                                     std::optional<long> seed, std::string& error) {
    eng::testing::HarnessOptions settings;
    settings.frameSize =
        eng::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    settings.resourceRoot = resourceRootFor(options);
    settings.seed = seed;
    if (options.clockSeconds) {
        settings.clockStartSeconds = *options.clockSeconds;
    }
    std::unique_ptr<eng::Application> application = makeApplication(
        options.demo, false, options.level, DesktopCloud{options.cloudDir, options.cloudOffline});
    auto session = std::make_unique<HeadlessSession>();
    // The game, unless the demo runs: scripts reach its profile and its host.
    session->game = dynamic_cast<DesktopGame*>(application.get());
    // The cast above has to come before this move, which leaves `application` null.
    session->harness = std::make_unique<eng::testing::Harness>(std::move(application), settings);
    // Set before the launch, so the game starts on this profile. Without a name the writable path
    // stays as it was.
    if (!options.profileDir.empty()) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        if (!files.createDirectory(options.profileDir)) {
            error = "cannot make the profile directory " + options.profileDir;
            return nullptr;
        }
        files.setWritablePath(options.profileDir);
    }
    // The filter looks at the overlay source and the source at the game, hence this order; the
    // harness gets a plain pointer while the session owns the filter.
    if (session->game != nullptr) {
        session->overlay = std::make_unique<HostOverlaySource>(*session->game);
        session->overlayInput = std::make_unique<OverlayInputFilter>(*session->overlay);
        session->harness->setInputFilter(session->overlayInput.get());
    }
    return session;
}

std::string launchHeadlessSession(HeadlessSession& session) {
    if (session.harness->launch()) {
        return {};
    }
    if (session.game != nullptr && !session.game->getLaunchError().empty()) {
        return session.game->getLaunchError();
    }
    return "the application did not launch";
}
