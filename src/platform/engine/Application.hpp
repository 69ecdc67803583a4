#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Facts about the application and the device, and the few requests the game makes of the
// operating system.
class Application {
  public:
    // Folder of the stored settings and downloaded files; exists.
    static const std::string& persistentDataPath();
    // Folder for temporary files (shared images); exists.
    static const std::string& temporaryCachePath();
    // From the locale (LC_ALL, LC_MESSAGES, LANG), or the "device.language" setting.
    static SystemLanguage systemLanguage();
    static std::string deviceModel();
    static std::string operatingSystem();
    // The "device.internet" setting ("none" or "lan") when given, else whether any network
    // interface other than loopback is up.
    static NetworkReachability internetReachability();
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Opens http, https and mailto addresses with the desktop's handler; anything else is
    // refused. Returns whether it was handed over.
    static bool OpenURL(std::string_view url);
    static void Quit();
    static bool quitRequested() { return quit_; }
    // Minimises the window (the phone's "send to background").
    static void SendToBackground();

    // The runtime installs these.
    static void SetPaths(std::string persistent, std::string temporary);
    static void SetUrlOpener(std::function<bool(std::string_view)> opener);
    static void SetBackgroundHandler(std::function<void()> handler);
    static void ResetQuit() { quit_ = false; }
    static SystemLanguage LanguageFromLocale(std::string_view locale);

  private:
    static inline int targetFrameRate_ = 60;
    static inline bool quit_ = false;
};

} // namespace engine
