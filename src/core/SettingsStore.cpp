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
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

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

// What was read or written this run, by key, with the type it was asked as: the verified
// value, or none (absent or failing its digest, so the caller's default). A hit takes only
// this lock; Put and Forget run with the store locked, so an entry never outlives a change of
// its key (the store's change observer forgets it).
class MemoryCache {
  public:
    using Value = std::variant<int, float, std::string>;

    static MemoryCache& Get() {
        static MemoryCache cache;
        return cache;
    }
    // nullopt: not known; otherwise the verified value or none. A change of configuration
    // (the digest texts) forgets everything.
    std::optional<std::optional<Value>> Find(std::string_view key, std::size_t type) {
        std::lock_guard lock(mutex_);
        if (!keep_) return std::nullopt;
        if (const unsigned revision = engine::Config::revision(); revision != configRevision_) {
            entries_.clear();
            configRevision_ = revision;
            return std::nullopt;
        }
        const auto it = entries_.find(key);
        if (it == entries_.end() || it->second.type != type) return std::nullopt;
        return it->second.value;
    }
    void Put(std::string_view key, std::size_t type, std::optional<Value> value) {
        std::lock_guard lock(mutex_);
        if (!keep_) return;
        if (const unsigned revision = engine::Config::revision(); revision != configRevision_) {
            entries_.clear();
            configRevision_ = revision;
        }
        entries_.insert_or_assign(std::string(key), Entry{type, std::move(value)});
    }
    // A changed key forgets its entry, a changed companion its value's; "" forgets all.
    void Forget(std::string_view key) {
        std::lock_guard lock(mutex_);
        if (key.empty()) {
            entries_.clear();
            return;
        }
        for (const std::string_view suffix : {kCheckSuffix, kUsedKeySuffix})
            if (key.ends_with(suffix)) key.remove_suffix(suffix.size());
        if (const auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    }
    void Keep(bool keep) {
        std::lock_guard lock(mutex_);
        keep_ = keep;
        entries_.clear();
    }

  private:
    struct Entry {
        std::size_t type = 0;
        std::optional<Value> value;
    };
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool keep_ = true;
    unsigned configRevision_ = 0;
};

const bool kChangeObserverSet = (engine::PlayerPrefs::SetChangeObserver(
                                     [](std::string_view key) { MemoryCache::Get().Forget(key); }),
                                 true);

// The cached read of key as T, or a verified read from the store, remembered.
template <class T, class ReadFn>
T CachedRead(std::string_view key, const T& defaultValue, ReadFn readVerified) {
    const std::size_t type = MemoryCache::Value(T{}).index();
    if (const auto hit = MemoryCache::Get().Find(key, type))
        return *hit ? std::get<T>(**hit) : defaultValue;
    engine::PlayerPrefs::Snapshot snapshot;
    std::optional<T> value = readVerified();
    MemoryCache::Get().Put(key, type,
                           value ? std::optional<MemoryCache::Value>(*value) : std::nullopt);
    return value ? std::move(*value) : defaultValue;
}

} // namespace

// Each write is remembered inside its batch; a batch rolled back forgets everything.
void SettingsStore::SetInt(std::string_view key, int value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetInt(key, value);
    SaveEncryption(key, kIntWord, IntText(value));
    MemoryCache::Get().Put(key, MemoryCache::Value(value).index(), value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetFloat(key, value);
    SaveEncryption(key, kFloatWord, FloatText(value));
    MemoryCache::Get().Put(key, MemoryCache::Value(value).index(), value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetString(key, value);
    SaveEncryption(key, kStringWord, value);
    MemoryCache::Get().Put(key, MemoryCache::Value(std::string()).index(), std::string(value));
}

// A read from the store takes the value and its companions from one state of it.
int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    return CachedRead<int>(key, defaultValue, [&]() -> std::optional<int> {
        const int value = engine::PlayerPrefs::GetInt(key, 0);
        if (Verified(key, kIntWord, IntText(value))) return value;
        return std::nullopt;
    });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    return CachedRead<float>(key, defaultValue, [&]() -> std::optional<float> {
        const float value = engine::PlayerPrefs::GetFloat(key, 0.0f);
        if (Verified(key, kFloatWord, FloatText(value))) return value;
        return std::nullopt;
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return CachedRead<std::string>(key, std::string(defaultValue),
                                   [&]() -> std::optional<std::string> {
                                       std::string value = engine::PlayerPrefs::GetString(key, "");
                                       if (Verified(key, kStringWord, value)) return value;
                                       return std::nullopt;
                                   });
}

void SettingsStore::KeepReadsInMemory(bool keep) {
    MemoryCache::Get().Keep(keep);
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
