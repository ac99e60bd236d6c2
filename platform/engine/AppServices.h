// What the game asks of the application and the device: quit, open a web address, the package
// identifier and version text, the running platform, network reachability, pointer lock, the
// screen's size and its orientation.
// Headless, requests are logged and kept as state; a front end installs the real handlers.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PointerLock { None, Locked, Confined };
enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight
};

class AppServices {
public:
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Opened without a shell by the front end's handler; headless, only logged.
    void OpenAddress(std::string_view address);
    void SetAddressOpener(std::function<void(std::string_view)> opener) {
        opener_ = std::move(opener);
    }
    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

    const std::string& PackageId() const { return packageId_; }
    void SetPackageId(std::string id) { packageId_ = std::move(id); }
    const std::string& VersionText() const { return version_; }
    void SetVersionText(std::string version) { version_ = std::move(version); }
    std::string_view PlatformName() const { return platformName_; }
    // Tests and a phone build name the platform they stand for ("Android").
    void SetPlatformName(std::string name) { platformName_ = std::move(name); }

    bool IsNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // The per-user folder of the game's files (store, log, events); empty in tests that keep
    // everything in memory.
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

    PointerLock GetPointerLock() const { return pointerLock_; }
    void SetPointerLock(PointerLock lock) { pointerLock_ = lock; }

    // The device's screen orientation, as the front end last reported it.
    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    // The screen's size in pixels as the front end last reported it; 0 before any report.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // Takes a new size and turns the orientation to match it: landscape when the screen is at
    // least as wide as it is tall, else portrait. False when the size is the one already held.
    bool SetScreenSize(int width, int height);

private:
    bool quitRequested_ = false;
    std::function<void(std::string_view)> opener_;
    std::vector<std::string> opened_;
    std::string packageId_ = "com.fpsmissions.game";
    std::string version_ = "1.0";
    std::string platformName_ = "Linux";
    bool networkReachable_ = true;
    std::filesystem::path dataFolder_;
    PointerLock pointerLock_ = PointerLock::None;
    ScreenOrientation orientation_ = ScreenOrientation::Unknown;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace engine
