#pragma once

#include "core/Language.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Font.hpp"
#include "platform/text/XmlElement.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of every language and the font each needs. Reads the language files when it
// wakes, picks the language on the first run from the system language, remembers the
// player's choice, and counts the app's runs ("GameRunCount", with "ShowAd" set on the
// first). Keeps its object alive. The first manager to wake serves the whole run: a later
// one removes itself, so a run is counted and the files are read once.
class LocalizationManager : public engine::Behaviour {
  public:
    static constexpr std::string_view kCurrentLanguageKey = "CurrentLanguageID";
    static constexpr std::string_view kGameRunCountKey = "GameRunCount";
    using Font = std::shared_ptr<const engine::Font>;

    // The manager, or nullptr when none is awake.
    static LocalizationManager* Instance() { return instance_.get(); }

    Font notoFontARABIC, notoFontEastern, notoFontTHAI, cocogooseFont;
    const Font& NotoFontARABIC() const { return notoFontARABIC; }
    const Font& NotoFontEastern() const { return notoFontEastern; }
    const Font& NotoFontTHAI() const { return notoFontTHAI; }
    const Font& CocogooseFont() const { return cocogooseFont; }

    // The language files (XML), in the order to read them.
    std::vector<std::filesystem::path> languageFiles;
    // One entry per readable file, in file order.
    std::vector<Language> languages;

    // The longest text an entry keeps; a longer one is cut with a warning.
    static constexpr std::size_t kMaxTextBytes = 4096;

    // The value of key in the current language (exact, case-sensitive match; the first
    // entry found over every file with the current id), shaped for Arabic (id 1), or
    // "Undefined". When no file of the current language was read, the English (id 0) texts
    // stand in.
    std::string GetText(std::string_view key) const;
    // The text of key followed by a value (a number, a time) as one line. In a right-to-left
    // language the value is shaped on its own and set at the label's end, its left, so the
    // label's colon stays beside the label and the number reads whole.
    std::string Compose(std::string_view key, std::string_view value) const;
    // Whether the current language reads right to left (its lines are right-aligned).
    bool RightToLeft() const;
    // The font of the current language.
    const Font& GetFont() const;
    // Stores "CurrentLanguageID" and makes it current.
    void SetCurrentLanguage(int langID);
    int GetCurrentLanguage() const { return currentLanguageID_; }

    // The language id chosen on the first run for a system language.
    static int LanguageIdFor(engine::SystemLanguage language);
    // One language document; nullopt when it is not XML or lacks the root Language or its
    // ID or LANG. Entries without a key are left out. Each fault is logged with `origin`.
    static std::optional<Language> ReadLanguage(std::string_view xml, std::string_view origin);
    // The same for a file; an unreadable file is logged and gives nullopt.
    static std::optional<Language> LoadLanguage(const std::filesystem::path& path);

  protected:
    // Takes the instance, keeps the object alive and reads the language files.
    void Awake() override;
    // Counts the run, chooses or restores the language and localizes the scene's texts.
    void Start() override;

  private:
    static std::optional<Language> FromXml(const engine::XmlElement& root, std::string_view origin);

    static inline engine::Ref<LocalizationManager> instance_;
    int currentLanguageID_ = 0;
};
