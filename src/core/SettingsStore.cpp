#include "core/SettingsStore.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/text/Md5.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kCheckSuffix = "_encryption_check";
constexpr std::string_view kUsedKeySuffix = "_used_key";

constexpr std::string_view kIntWord = "int";
constexpr std::string_view kFloatWord = "float";
constexpr std::string_view kStringWord = "string";

// Built-in digest texts; quillfang.ini may replace them with texts of the same lengths.
constexpr std::string_view kPrivateKeySetting = "settings.private_key";
constexpr std::string_view kBuiltInPrivateKey = "qf-Tallow-Heron-7341";
constexpr std::array<std::string_view, 3> kListKeySettings = {"settings.key0", "settings.key1",
                                                              "settings.key2"};
constexpr std::array<std::string_view, 3> kBuiltInListKeys = {"Nock8Vey", "Quiver3Z", "Yew5Barb"};
static_assert(kBuiltInPrivateKey.size() == 20);
static_assert(kBuiltInListKeys[0].size() == 8 && kBuiltInListKeys[1].size() == 8 &&
              kBuiltInListKeys[2].size() == 8);

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The configured text of setting, or builtIn when it is unset or of another length. A wrong
// text is reported once (by name only) until the setting changes.
std::string DigestText(std::size_t slot, std::string_view setting, std::string_view builtIn) {
    static std::mutex mutex;
    static std::array<std::size_t, 4> reportedHash{};
    std::string text = engine::Config::Get(setting, builtIn);
    if (CharacterCount(text) == builtIn.size()) return text;
    const std::size_t hash = std::hash<std::string>{}(text);
    std::lock_guard lock(mutex);
    if (reportedHash[slot] != hash) {
        reportedHash[slot] = hash;
        engine::Debug::LogWarning("settings: " + std::string(setting) + " must be " +
                                  std::to_string(builtIn.size()) +
                                  " characters long; using the built-in text");
    }
    return std::string(builtIn);
}

std::string DigestInput(std::string_view typeWord, std::size_t index, std::string_view valueText) {
    std::string input(typeWord);
    input += '_';
    input += DigestText(0, kPrivateKeySetting, kBuiltInPrivateKey);
    input += '_';
    input += DigestText(index + 1, kListKeySettings[index], kBuiltInListKeys[index]);
    input += '_';
    input += valueText;
    return input;
}

std::string Companion(std::string_view key, std::string_view suffix) {
    std::string name(key);
    name += suffix;
    return name;
}

std::string IntText(int value) {
    return std::to_string(value);
}

// floor(value * 1000) in single precision, written as "%.7G" in the C locale would write it.
std::string FloatText(float value) {
    const float scaled = std::floor(value * 1000.0f);
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(scaled), std::chars_format::general, 7);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The value text of key as stored, with its type word; nullopt for an absent key.
std::optional<std::pair<std::string_view, std::string>> StoredValueText(std::string_view key) {
    switch (engine::PlayerPrefs::TypeOf(key)) {
    case engine::PlayerPrefs::Type::Int:
        return std::pair{kIntWord, IntText(engine::PlayerPrefs::GetInt(key, 0))};
    case engine::PlayerPrefs::Type::Float:
        return std::pair{kFloatWord, FloatText(engine::PlayerPrefs::GetFloat(key, 0.0f))};
    case engine::PlayerPrefs::Type::String:
        return std::pair{kStringWord, engine::PlayerPrefs::GetString(key, "")};
    case engine::PlayerPrefs::Type::None:
        break;
    }
    return std::nullopt;
}

bool IsCompanion(std::string_view key) {
    return key.ends_with(kCheckSuffix) || key.ends_with(kUsedKeySuffix);
}

// After a damaged store was recovered: a value that has companions is kept only when its
// digest still matches, and companions are kept only with their value. Plain keys stay.
void DropRowsFailingTheirDigest() {
    int dropped = 0;
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        if (!engine::PlayerPrefs::HasKey(key)) continue; // dropped with its value already
        if (!IsCompanion(key)) {
            const bool signedValue = engine::PlayerPrefs::HasKey(Companion(key, kCheckSuffix)) ||
                                     engine::PlayerPrefs::HasKey(Companion(key, kUsedKeySuffix));
            if (!signedValue) continue;
            const auto stored = StoredValueText(key);
            if (stored && SettingsStore::CheckEncryption(key, stored->first, stored->second))
                continue;
            SettingsStore::DeleteKey(key);
            ++dropped;
            continue;
        }
        const std::string_view suffix = key.ends_with(kCheckSuffix) ? kCheckSuffix : kUsedKeySuffix;
        if (!engine::PlayerPrefs::HasKey(
                std::string_view(key).substr(0, key.size() - suffix.size())))
            engine::PlayerPrefs::DeleteKey(key);
    }
    if (dropped > 0)
        engine::Debug::LogWarning("settings: " + std::to_string(dropped) +
                                  " recovered values failed their digest and were dropped");
}

const bool kRecoveryCheckSet =
    (engine::PlayerPrefs::SetRecoveryCheck(&DropRowsFailingTheirDigest), true);

// CheckEncryption for a read: a stored value whose digest fails is logged once per key (the
// key only: the value may be private), so a changed settings.private_key shows.
bool Verified(std::string_view key, std::string_view typeWord, std::string_view valueText) {
    if (SettingsStore::CheckEncryption(key, typeWord, valueText)) return true;
    if (!engine::PlayerPrefs::HasKey(key)) return false;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(std::string(key)).second)
        engine::Debug::LogWarning("settings: the stored " + std::string(key) +
                                  " fails its digest check; its default is used");
    return false;
}

} // namespace

void SettingsStore::SetInt(std::string_view key, int value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetInt(key, value);
    SaveEncryption(key, kIntWord, IntText(value));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetFloat(key, value);
    SaveEncryption(key, kFloatWord, FloatText(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetString(key, value);
    SaveEncryption(key, kStringWord, value);
}

// Each read takes the value and its companions from one state of the store.
int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    engine::PlayerPrefs::Snapshot snapshot;
    const int value = engine::PlayerPrefs::GetInt(key, 0);
    return Verified(key, kIntWord, IntText(value)) ? value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    engine::PlayerPrefs::Snapshot snapshot;
    const float value = engine::PlayerPrefs::GetFloat(key, 0.0f);
    return Verified(key, kFloatWord, FloatText(value)) ? value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    engine::PlayerPrefs::Snapshot snapshot;
    std::string value = engine::PlayerPrefs::GetString(key, "");
    if (Verified(key, kStringWord, value)) return value;
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::DeleteKey(Companion(key, kCheckSuffix));
    engine::PlayerPrefs::DeleteKey(Companion(key, kUsedKeySuffix));
}

std::string SettingsStore::Md5(std::string_view text) {
    return engine::Md5Hex(text);
}

void SettingsStore::SaveEncryption(std::string_view key, std::string_view typeWord,
                                   std::string_view valueText) {
    const int index = engine::Random::Range(0, static_cast<int>(kBuiltInListKeys.size()));
    const std::string digest =
        Md5(DigestInput(typeWord, static_cast<std::size_t>(index), valueText));
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetString(Companion(key, kCheckSuffix), digest);
    engine::PlayerPrefs::SetInt(Companion(key, kUsedKeySuffix), index);
}

bool SettingsStore::CheckEncryption(std::string_view key, std::string_view typeWord,
                                    std::string_view valueText) {
    const int index = engine::PlayerPrefs::GetInt(Companion(key, kUsedKeySuffix), 0);
    if (index < 0 || index >= static_cast<int>(kBuiltInListKeys.size())) return false;
    const std::string stored = engine::PlayerPrefs::GetString(Companion(key, kCheckSuffix), "");
    return !stored.empty() &&
           stored == Md5(DigestInput(typeWord, static_cast<std::size_t>(index), valueText));
}
