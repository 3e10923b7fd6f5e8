#pragma once

#include <string>
#include <vector>

namespace engine {

// The running application. The game's application delegate derives from it; while one exists,
// getInstance() answers it, otherwise a plain instance. The stand-in opens no browser: every URL
// it is asked to open is recorded for tests and reported as opened. Main thread only.
class Application {
public:
    enum class Platform { OS_LINUX, OS_ANDROID, OS_IPHONE, OS_IPAD };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Records url and answers true.
    bool openURL(const std::string& url);
    // Always Android: the game is built for the phone.
    Platform getTargetPlatform() const;

    // Every URL openURL was given in this process, whichever instance was asked, oldest first.
    static std::vector<std::string> getOpenedURLs();
    static void clearOpenedURLs();

    // Lifecycle hooks the host calls; the delegate overrides them.
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

private:
    struct Unregistered {};
    explicit Application(Unregistered) {}
};

}  // namespace engine
