/*
 * Reports on the machine and passes outward requests on. Language and reachability take a
 * configured value first and ask the system only when there is none. Paths and handlers live in
 * one process-wide state that is read at each call, so a later setter replaces the earlier value.
 * OpenURL checks the address, then uses the installed opener or starts xdg-open.
 */
#include "platform/engine/Application.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {
namespace {
struct AppState {
    std::string persistent = ".";
    std::string temporary = ".";
    std::function<bool(std::string_view)> opener;
    std::function<void()> background;
};
// Created on first use, so the accessors also work during static initialisation.
AppState& S() {
    static AppState s;
    return s;
}

bool SpawnXdgOpen(std::string_view url) {
    // The argument vector needs a writable, null-terminated string, which a string_view does not
    // promise. No shell is involved, so the address arrives as a single argument.
    std::string arg(url);
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // A thread waits for it, so no zombie stays however long it runs.
    std::thread([pid] {
        // A signal may interrupt the wait, in which case it is simply repeated.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Means the program was started, not that it managed to open the address.
    return true;
}
} // namespace

const std::string& Application::persistentDataPath() {
    return S().persistent;
}
const std::string& Application::temporaryCachePath() {
    return S().temporary;
}

// The getters return references to these strings, so a reference kept from before sees the new
// path.
void Application::SetPaths(std::string persistent, std::string temporary) {
    S().persistent = std::move(persistent);
    S().temporary = std::move(temporary);
}

SystemLanguage Application::LanguageFromLocale(std::string_view loc) {
    // "pt_BR.UTF-8" splits into the language "pt" and the region "BR"; with no underscore the
    // region stays empty.
    const std::string_view lang = loc.substr(0, loc.find_first_of("_.@"));
    const std::string_view region =
        loc.find('_') == std::string_view::npos
            ? std::string_view{}
            : loc.substr(loc.find('_') + 1,
                         loc.find_first_of(".@", loc.find('_')) - loc.find('_') - 1);
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry table[] = {
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},    {"vi", SystemLanguage::Vietnamese},
    };
    // Handled outside the table because the region selects the script; a bare "zh" or an unlisted
    // region gives plain Chinese.
    if (lang == "zh") {
        if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    for (const auto& e : table)
        if (lang == e.code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    const std::string configured = Config::Get("device.language", "");
    if (!configured.empty()) return LanguageFromLocale(configured);
    // The order follows the POSIX precedence for messages. Empty variables are skipped, and the
    // first filled one decides even if it maps to Unknown, as "C" does.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

std::string Application::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "desktop";
    return std::string("desktop ") + u.machine;
}

std::string Application::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

NetworkReachability Application::internetReachability() {
    const std::string configured = Config::Get("device.internet", "");
    if (configured == "none") return NetworkReachability::NotReachable;
    // Any configured value other than "none" counts as connected.
    if (!configured.empty()) return NetworkReachability::ReachableViaLocalAreaNetwork;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // An entry may have no address, hence the null check, and loopback is up even on an isolated
    // machine. Nothing is sent, so the answer tells of an active interface, not of a working
    // connection.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

bool Application::OpenURL(std::string_view url) {
    // Tested before the opener is chosen, so an installed opener is held to the same three
    // schemes.
    const bool allowed =
        url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:");
    if (!allowed) {
        Debug::LogWarning("refused to open an address that is not http, https or mailto");
        return false;
    }
    Debug::Log("open url: " + std::string(url));
    if (S().opener) return S().opener(url);
    return SpawnXdgOpen(url);
}

void Application::Quit() {
    // Only raises the flag; the call returns and nothing is torn down here.
    quit_ = true;
}

void Application::SendToBackground() {
    // Does nothing until a handler is installed.
    if (S().background) S().background();
}

void Application::SetUrlOpener(std::function<bool(std::string_view)> opener) {
    // An empty function brings back xdg-open.
    S().opener = std::move(opener);
}

void Application::SetBackgroundHandler(std::function<void()> handler) {
    S().background = std::move(handler);
}

} // namespace engine
