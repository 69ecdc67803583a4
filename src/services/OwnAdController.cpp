/*
 * Reads a small text file from the promotion server, decides whether its number is new and, if so,
 * downloads one picture. Start runs CheckPromotion, which awaits ReadGameFile and then, for a new
 * number, LoadImageIntoTexture. The two pass their results through fields: the first leaves the
 * app id and the new-number flag, the second needs both and leaves the sprite. The number is
 * stored only by MarkShown, which the code that shows the popup has to call.
 */
#include "services/OwnAdController.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/net/WebRequest.hpp"

#include <charconv>
#include <filesystem>
#include <vector>

using engine::Debug;
using engine::WebRequest;

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

OwnAdController::PromotionFile OwnAdController::ParsePromotionFile(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Stops at the second non-empty line, so later text is ignored. With "7\r\ncom.a.b" the empty
    // piece between CR and LF is dropped, which leaves "7" and "com.a.b".
    while (start <= text.size() && lines.size() < 2) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    PromotionFile file;
    file.lineCount = static_cast<int>(lines.size());
    if (lines.empty()) return file;
    std::string_view first = lines[0];
    while (!first.empty() && (first.front() == ' ' || first.front() == '\t'))
        first.remove_prefix(1);
    while (!first.empty() && (first.back() == ' ' || first.back() == '\t'))
        first.remove_suffix(1);
    int number = 0;
    const char* end = first.data() + first.size();
    // The whole trimmed line must be a number that fits an int: "12" gives 12, while "12a", "+12"
    // or an overflowing value leaves number unset.
    if (const auto [ptr, ec] = std::from_chars(first.data(), end, number);
        ec == std::errc{} && ptr == end && !first.empty())
        file.number = number;
    if (lines.size() > 1) file.storeId = std::string(lines[1]);
    return file;
}

bool OwnAdController::IsAppId(std::string_view id) {
    if (id.empty() || id.size() > kMaxStoreIdLength) return false;
    int names = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = id.find('.', start);
        const std::string_view name =
            id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty name covers a leading, doubled or trailing dot. "com.a1" passes; "com..a" and
        // "com.1a" stop here, and "com" alone fails the count at the end.
        if (name.empty() || !IsLetter(name.front())) return false;
        for (const char c : name)
            if (!IsNameChar(c)) return false;
        ++names;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return names >= 2;
}

std::string OwnAdController::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        if (IsNameChar(c) || c == '-' || c == '.' || c == '~') {
            out += c;
            continue;
        }
        // char may be signed, and a byte above 127 would then give a negative table index. '/' is
        // 0x2F: the high half gives '2', the low half 'F', so "%2F" is added.
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::string OwnAdController::StoreLink() const {
    if (promoteAppBundleID.empty()) return {};
    return engine::Config::Get(kStoreSetting, kDefaultStore) +
           "?id=" + PercentEncode(promoteAppBundleID);
}

void OwnAdController::MarkShown() {
    isAdShown = true;
    // readNumber is set only for a number that differs from the stored one; without it the store
    // stays as it was.
    if (readNumber) engine::PlayerPrefs::SetInt(kPromoteNumberKey, *readNumber);
}

void OwnAdController::Awake() {
    if (!ClaimInstance()) return;
    serverURL = engine::Config::Get(kServerSetting, "");
}

void OwnAdController::Start() {
    StartCoroutine(CheckPromotion());
    engine::DontDestroyOnLoad(gameObject());
}

// A new number counts as seen only once its popup is shown (MarkShown), so a promotion whose
// picture never arrives comes back in the next run.
bool OwnAdController::CheckPromoteNumber(int number) {
    // HasKey comes first because GetInt falls back to 1: on a fresh install a promotion numbered 1
    // would otherwise count as already seen.
    if (engine::PlayerPrefs::HasKey(kPromoteNumberKey) &&
        engine::PlayerPrefs::GetInt(kPromoteNumberKey, 1) == number) {
        SettingsStore::SetInt(kOwnAdInstalledKey, 1);
        return false;
    }
    readNumber = number;
    SettingsStore::SetInt(kOwnAdInstalledKey, 0);
    return true;
}

engine::Routine OwnAdController::CheckPromotion() {
    co_await ReadGameFile();
    if (isPromoteNumberDifferent) co_await LoadImageIntoTexture();
    // Set last, after either routine has ended by any of its early exits, so a reader that sees it
    // true finds the other results final for this run.
    checked = true;
}

engine::Routine OwnAdController::ReadGameFile() {
    if (serverURL.empty()) co_return;
    const std::string url = serverURL + gameFilename;
    auto head = WebRequest::Head(url);
    head->SetTimeout(kHeadTimeoutSeconds);
    head->Send();
    co_await head->Wait();
    // A failed HEAD is only logged; the GET below is sent all the same and decides the outcome.
    if (!head->succeeded()) Debug::Log(url + " doesn't exist: " + head->error());

    auto request = WebRequest::Get(url);
    request->SetMaxBytes(kMaxFileBytes);
    request->SetTimeout(kRequestTimeoutSeconds);
    request->Send();
    co_await request->Wait();
    if (!request->succeeded()) {
        Debug::Log("Error .. " + request->error());
        co_return;
    }
    const PromotionFile file = ParsePromotionFile(request->text());
    if (file.lineCount == 0) co_return;
    isPromoteNumberDifferent = false;
    // The number is judged before the id. A new number with a missing or refused id still sets the
    // flag, but the id stays empty, so LoadImageIntoTexture returns at once and no ad counts as
    // loaded.
    if (file.number) isPromoteNumberDifferent = CheckPromoteNumber(*file.number);
    if (file.lineCount < 2) co_return;
    if (!IsAppId(file.storeId)) {
        Debug::LogWarning("the promotion names no app id");
        co_return;
    }
    promoteAppBundleID = file.storeId;
}

engine::Routine OwnAdController::LoadImageIntoTexture() {
    if (promoteAppBundleID.empty()) co_return;
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "promotion.png";
    auto request =
        WebRequest::Download(serverURL + PercentEncode(promoteAppBundleID) + ".png", file);
    request->SetMaxBytes(kMaxPictureBytes);
    request->SetTimeout(kRequestTimeoutSeconds);
    request->SetCheck([](const std::filesystem::path& part) {
        return engine::PngFile::CheckFile(part, kMaxPicture);
    });
    request->Send();
    co_await request->Wait();
    if (!request->succeeded()) {
        Debug::Log("Error .. " + request->error());
        co_return;
    }
    texture = engine::Sprite::LoadPng(file, kMaxPicture);
    // Decoding can fail even after a successful download, so the flag follows the sprite: when it
    // is true, texture is not null.
    isAdLoaded = texture != nullptr;
}
