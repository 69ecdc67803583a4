/*
 * Loads the game's texts from XML files, picks a language id and answers text and font lookups for
 * it. Awake must run before Start, because it fills the languages list that the lookups in Start
 * scan. Start then restores or chooses the current id, labels the ad banner and refreshes the
 * localized texts in the scene. Both file entry points parse to an XML tree and share FromXml, so
 * a rejected file costs a warning and its own texts, not the others. Lookups depend on the current
 * id and the loaded list together, since an id without a loaded file borrows the English texts.
 */
#include "core/LocalizationManager.hpp"

#include "core/AdsSwitch.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/text/XmlReader.hpp"

#include <algorithm>
#include <charconv>

namespace {
// Must agree with the id LanguageIdFor gives Arabic and with case 1 in GetFont.
constexpr int kArabic = 1;
constexpr std::string_view kAdBannerKey = "AD_BANNER";
constexpr std::string_view kUndefined = "Undefined";
// The language whose texts stand in for a language whose file was skipped.
constexpr int kEnglish = 0;

// The longest prefix of text of at most bytes bytes that does not split a UTF-8 sequence.
std::size_t Utf8Prefix(std::string_view text, std::size_t bytes) {
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. With a three-byte character at offsets 4094 to 4096 and a limit of 4096, it
    // steps back twice and returns 4094. The size test comes before the index, so a limit at or
    // past the end reads nothing.
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return bytes;
}
} // namespace

int LocalizationManager::LanguageIdFor(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    // These ids have to match the ID attributes of the language files and the cases in GetFont. No
    // system language maps to 11, and an unlisted one gets 0, the English id.
    switch (language) {
    case SystemLanguage::Arabic:
        return 1;
    case SystemLanguage::French:
        return 2;
    case SystemLanguage::German:
        return 3;
    case SystemLanguage::Japanese:
        return 4;
    case SystemLanguage::Korean:
        return 5;
    case SystemLanguage::Russian:
        return 6;
    case SystemLanguage::Spanish:
        return 7;
    case SystemLanguage::Turkish:
        return 8;
    case SystemLanguage::ChineseSimplified:
        return 9;
    case SystemLanguage::ChineseTraditional:
        return 10;
    case SystemLanguage::Indonesian:
        return 12;
    case SystemLanguage::Polish:
        return 13;
    case SystemLanguage::Portuguese:
        return 14;
    case SystemLanguage::Thai:
        return 15;
    case SystemLanguage::Vietnamese:
        return 16;
    default:
        return 0;
    }
}

std::optional<Language> LocalizationManager::FromXml(const engine::XmlElement& root,
                                                     std::string_view origin) {
    const std::string where(origin);
    if (root.name != "Language") {
        engine::Debug::LogWarning("language file " + where + " skipped: its root is not Language");
        return std::nullopt;
    }
    const std::string* id = root.attribute("ID");
    const std::string* lang = root.attribute("LANG");
    if (!id || !lang) {
        engine::Debug::LogWarning("language file " + where + " skipped: no " +
                                  (id ? "LANG" : "ID") + " attribute");
        return std::nullopt;
    }
    Language language;
    const char* end = id->data() + id->size();
    const auto [ptr, ec] = std::from_chars(id->data(), end, language.languageID);
    // Both tests are needed: "12a" parses as 12 but stops at the "a", while an empty or
    // out-of-range ID sets ec.
    if (ec != std::errc{} || ptr != end) {
        engine::Debug::LogWarning("language file " + where + " skipped: ID \"" + *id +
                                  "\" is not a whole number");
        return std::nullopt;
    }
    language.languageString = *lang;
    language.textKeyValueList.reserve(root.children.size());
    // Duplicate keys are all kept; GetText returns the first, so file order decides.
    for (size_t i = 0; i < root.children.size(); ++i) {
        const engine::XmlElement& entry = root.children[i];
        const std::string* key = entry.attribute("key");
        if (!key) {
            engine::Debug::LogWarning("language file " + where + ": entry " +
                                      std::to_string(i + 1) + " (" + entry.name +
                                      ") has no key and is skipped");
            continue;
        }
        std::string value = entry.text;
        if (value.size() > kMaxTextBytes) {
            engine::Debug::LogWarning("language file " + where + ": the text of " + *key +
                                      " is longer than " + std::to_string(kMaxTextBytes) +
                                      " bytes and is cut");
            value.resize(Utf8Prefix(value, kMaxTextBytes));
        }
        language.textKeyValueList.push_back({*key, std::move(value)});
    }
    return language;
}

std::optional<Language> LocalizationManager::ReadLanguage(std::string_view xml,
                                                          std::string_view origin) {
    std::string error;
    const auto root = engine::XmlReader::Parse(xml, &error);
    if (!root) {
        engine::Debug::LogWarning("language file " + std::string(origin) + " skipped: " + error);
        return std::nullopt;
    }
    return FromXml(*root, origin);
}

std::optional<Language> LocalizationManager::LoadLanguage(const std::filesystem::path& path) {
    std::string error;
    const auto root = engine::XmlReader::Load(path, &error);
    if (!root) {
        engine::Debug::LogWarning("language file " + path.string() + " skipped: " + error);
        return std::nullopt;
    }
    return FromXml(*root, path.string());
}

void LocalizationManager::Awake() {
    // A later manager leaves before the files are read and before instance_ is replaced.
    if (LocalizationManager* first = instance_.get(); first && first != this) {
        engine::Destroy(*this);
        return;
    }
    instance_ = engine::Ref<LocalizationManager>(this);
    engine::DontDestroyOnLoad(gameObject());
    for (const auto& path : languageFiles)
        if (auto language = LoadLanguage(path)) languages.push_back(std::move(*language));
}

void LocalizationManager::Start() {
    // An absent count, or one that fails its digest check, reads as 0 and takes the first-run
    // branch, which overwrites the stored language and the ads setting.
    const int runs = SettingsStore::GetInt(kGameRunCountKey, 0);
    if (runs != 0) {
        currentLanguageID_ = SettingsStore::GetInt(kCurrentLanguageKey, 0);
    } else {
        SettingsStore::SetInt(AdsSwitch::kKey, 1);
        SetCurrentLanguage(LanguageIdFor(engine::Application::systemLanguage()));
    }
    SettingsStore::SetInt(kGameRunCountKey, runs + 1);
    // On later runs SetCurrentLanguage has not been called here, so the banner gets its label from
    // this line.
    engine::AdBannerView::SetLabel(GetText(kAdBannerKey), GetFont());
    // Texts that were localized before the language was known show it now.
    for (LocalizationUIText* text : engine::FindObjectsOfType<LocalizationUIText>())
        text->ResetLanguage();
}

std::string LocalizationManager::GetText(std::string_view key) const {
    const auto has = [this](int id) {
        return std::any_of(languages.begin(), languages.end(),
                           [id](const Language& language) { return language.languageID == id; });
    };
    // The fallback is per language, not per key: a key missing from a loaded language gives
    // "Undefined" even if English has it. Shaping follows the id chosen here, so borrowed English
    // texts stay unshaped.
    const int id = has(currentLanguageID_) ? currentLanguageID_ : kEnglish;
    for (const Language& language : languages) {
        // Several files may share an id; a key not found in one is sought in the next.
        if (language.languageID != id) continue;
        for (const TextKeyValue& entry : language.textKeyValueList)
            if (entry.key == key)
                return id == kArabic ? engine::ArabicShaper::Shape(entry.value) : entry.value;
    }
    return std::string(kUndefined);
}

bool LocalizationManager::RightToLeft() const {
    return currentLanguageID_ == kArabic;
}

std::string LocalizationManager::Compose(std::string_view key, std::string_view value) const {
    if (!RightToLeft()) return GetText(key) + std::string(value);
    // The Arabic percent sign, which the language's font has (a "%" would set the whole line
    // in a fallback font).
    std::string shaped = engine::ArabicShaper::Shape(value);
    // The replacement contains no "%", so searching again from the same position ends. A shaped
    // "50%" becomes "50٪" ahead of the label.
    for (size_t at = shaped.find('%'); at != std::string::npos; at = shaped.find('%', at))
        shaped.replace(at, 1, "\u066A");
    return shaped + GetText(key);
}

const LocalizationManager::Font& LocalizationManager::GetFont() const {
    // Follows the current id even when GetText borrows English texts. The reference points at a
    // member, so it is valid only while the manager lives.
    switch (currentLanguageID_) {
    case 4:
    case 5:
    case 9:
    case 10:
    case 16:
        return notoFontEastern;
    case 15:
        return notoFontTHAI;
    case 1:
        return notoFontARABIC;
    default:
        return cocogooseFont;
    }
}

void LocalizationManager::SetCurrentLanguage(int langID) {
    SettingsStore::SetInt(kCurrentLanguageKey, langID);
    // Has to precede the label update, since GetText and GetFont both read it. Texts already on
    // screen change only when their ResetLanguage runs, as Start does for them.
    currentLanguageID_ = langID;
    engine::AdBannerView::SetLabel(GetText(kAdBannerKey), GetFont());
}
