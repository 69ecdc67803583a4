/*
 * Follows a translated text from its XML file to the screen: reading the file, choosing a language
 * for the device, looking up a key, and putting the text and its font into UI texts and text
 * meshes. Reading and lookup are tested in an engine-only run with languages written in the test;
 * the first-run, later-scene and catalogue tests start the whole program with its own language
 * files. The current language and the run count live in the settings store. Tests therefore set
 * these, or the device locale, before the start or wake-up that reads them.
 */
#include "support/Harness.hpp"

#include "core/LocalizationManager.hpp"
#include "core/LocalizationTextMesh.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/text/XmlReader.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <set>

using namespace engine;
using testing_support::Harness;
using testing_support::TempDir;

namespace {

using Font = LocalizationManager::Font;

std::filesystem::path Write(const TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is handed on.
    std::ofstream(path) << text;
    return path;
}

// A manager that has woken with the given languages, in an engine-only run.
LocalizationManager& MakeManager(std::vector<Language> languages,
                                 std::vector<std::filesystem::path> files = {}) {
    GameObject& go = GameObject::Create("LocalizationManager");
    // An active object would wake the manager inside AddComponent, while its lists are still
    // empty. Inactive, it wakes at SetActive(true), once languages and files are in place.
    go.SetActive(false);
    auto& manager = go.AddComponent<LocalizationManager>();
    manager.languages = std::move(languages);
    manager.languageFiles = std::move(files);
    go.SetActive(true);
    return manager;
}

GameObject& MakeText(const std::string& key, Font font = nullptr) {
    GameObject& go = GameObject::Create("Text " + key);
    go.AddComponent<Text>().font = std::move(font);
    // The key arrives when the component is already on an active object, so callers step a frame
    // before they read the text. The Text is added first, because this component writes into it.
    go.AddComponent<LocalizationUIText>().key = key;
    return go;
}

TEST(LocalizationFirstRun, ATurkishDeviceGetsTurkishAndTheSecondRunReadsItBack) {
    Harness h;
    // Set before Start(), because the first run picks its language from the device.
    Config::Set("device.language", "tr_TR.UTF-8");
    h.Start();
    h.Step();
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCurrentLanguage(), 8);
    EXPECT_EQ(SettingsStore::GetInt("CurrentLanguageID", -1), 8);
    EXPECT_EQ(SettingsStore::GetInt("ShowAd", -1), 1);
    EXPECT_EQ(SettingsStore::GetInt("GameRunCount", -1), 1);
    EXPECT_EQ(manager->GetText("MENU_TITLE"), "Ana Menü");

    // Changes the value the first run wrote, so the second run would show it if it wrote its
    // defaults again.
    SettingsStore::SetInt("ShowAd", 0);
    h.Restart();
    // The device now reports English, so the 8 read below can come from the store alone.
    Config::Set("device.language", "en_US.UTF-8");
    h.Start();
    h.Step();
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), 8);
    EXPECT_EQ(SettingsStore::GetInt("ShowAd", -1), 0);
    EXPECT_EQ(SettingsStore::GetInt("GameRunCount", -1), 2);
}

TEST(LocalizationFirstRun, AnArabicDeviceGetsShapedTextInTheArabicFont) {
    Harness h;
    Config::Set("device.language", "ar_EG.UTF-8");
    h.Start();
    h.Step();
    const LocalizationManager& manager = *LocalizationManager::Instance();
    ASSERT_EQ(manager.GetCurrentLanguage(), 1);
    EXPECT_EQ(manager.GetText("MENU_TITLE"), ArabicShaper::Shape("القائمة الرئيسية"));
    // The shaped text differs from the source string, because letters are replaced by their joined
    // forms and put in display order. Without this check, a shaper that changed nothing would pass
    // the line above.
    EXPECT_NE(manager.GetText("MENU_TITLE"), "القائمة الرئيسية");
    ASSERT_NE(manager.GetFont(), nullptr);
    EXPECT_NE(manager.GetFont()->path().find("NotoSansArabic"), std::string::npos);
}

TEST(LocalizationSystemLanguage, EachLocaleGetsItsLanguageAndAnyOtherGetsEnglish) {
    // Chinese is split by region: CN and SG give 9, TW and HK give 10, and a bare zh falls to
    // English, as do locales without a language here, such as it_IT, nl_NL and C.
    const std::pair<const char*, int> cases[] = {
        {"en_GB.UTF-8", 0}, {"ar_EG.UTF-8", 1}, {"fr_FR", 2},  {"de_DE", 3},  {"ja_JP", 4},
        {"ko_KR", 5},       {"ru_RU", 6},       {"es_MX", 7},  {"tr_TR", 8},  {"zh_CN.UTF-8", 9},
        {"zh_SG", 9},       {"zh_TW", 10},      {"zh_HK", 10}, {"zh", 0},     {"it_IT.UTF-8", 0},
        {"id_ID", 12},      {"pl_PL", 13},      {"pt_BR", 14}, {"th_TH", 15}, {"vi_VN", 16},
        {"nl_NL", 0},       {"C", 0},
    };
    for (const auto& [locale, id] : cases)
        EXPECT_EQ(LocalizationManager::LanguageIdFor(Application::LanguageFromLocale(locale)), id)
            << locale;
}

class LocalizationLookup : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
    // Initialized after h, since the manager's object needs a running engine. Two entries share id
    // 3 to test the walk over several files, and the Korean keys differ in case alone.
    LocalizationManager& manager = MakeManager({
        {"English", 0, {{"A", "a0"}, {"OnlyEnglish", "x"}}},
        {"Deutsch", 3, {{"A", "a3"}}},
        {"Deutsch, more", 3, {{"B", "b3"}, {"A", "hidden"}}},
        {"Korean", 5, {{"Key", "upper"}, {"key", "lower"}}},
        {"Arabic", 1, {{"N", "Round 123"}, {"W", "بب"}}},
    });
};

TEST_F(LocalizationLookup, WalksEveryFileOfTheCurrentIdThenEnglishAndElseAnswersUndefined) {
    struct Case {
        int language;
        const char* key;
        const char* text;
    };
    // English helps out when no file has the current id, not when a key is missing: id 7 finds a0,
    // while id 3 answers Undefined for a key that just English has. In the Arabic row "Round 123"
    // the word and the number change places, but the digits keep their order.
    const Case cases[] = {
        {0, "A", "a0"},
        {3, "A", "a3"},                  // the first file with the id wins
        {3, "B", "b3"},                  // missing in the first, found in the second
        {3, "OnlyEnglish", "Undefined"}, // no fall-back to English
        {5, "Key", "upper"},
        {5, "key", "lower"},
        {5, "KEY", "Undefined"},
        {7, "A", "a0"}, // no file has the id: English stands in
        {7, "B", "Undefined"},
        {1, "N", "\u0661\u0662\u0663 Round"}, // shaped, digits Eastern Arabic
        {1, "W", "\uFE90\uFE91"},             // joined forms, right to left
    };
    for (const Case& c : cases) {
        manager.SetCurrentLanguage(c.language);
        EXPECT_EQ(manager.GetText(c.key), c.text) << c.language << " " << c.key;
    }
    // The last row sets language 1, and the setter has stored it without a further call.
    EXPECT_EQ(SettingsStore::GetInt("CurrentLanguageID", -1), 1);
}

TEST_F(LocalizationLookup, EachLanguageIdHasItsFont) {
    manager.notoFontARABIC = Font::element_type::Load("arabic.ttf");
    manager.notoFontEastern = Font::element_type::Load("eastern.ttf");
    manager.notoFontTHAI = Font::element_type::Load("thai.ttf");
    manager.cocogooseFont = Font::element_type::Load("display.ttf");
    // Id 17 lies past the last language of the catalogue, 16, and still gets a font,
    // cocogooseFont, so the choice has an answer for unknown ids. Japanese, Korean, both Chinese
    // ids and Vietnamese share the Eastern font.
    const std::pair<std::vector<int>, Font> roles[] = {
        {{0, 2, 3, 6, 7, 8, 11, 12, 13, 14, 17}, manager.CocogooseFont()},
        {{1}, manager.NotoFontARABIC()},
        {{4, 5, 9, 10, 16}, manager.NotoFontEastern()},
        {{15}, manager.NotoFontTHAI()},
    };
    for (const auto& [ids, font] : roles)
        for (const int id : ids) {
            manager.SetCurrentLanguage(id);
            EXPECT_EQ(manager.GetFont(), font) << id;
        }
}

TEST(LocalizationFile, EveryChildOfTheRootIsAnEntryWithAllItsTextJoined) {
    Harness h(Harness::EngineOnly());
    const auto language = LocalizationManager::ReadLanguage(
        R"(<?xml version="1.0" encoding="utf-8"?>
<Language ID="12" LANG="Bahasa Indonesia">
  <Text key="first">Satu</Text>
  <!-- a comment is no entry -->
  <Line key="nested">Hello <b>big</b> world &amp; <i>more</i></Line>
  <?note not an entry either?>
  <Anything key="raw"><![CDATA[<kept>]]></Anything>
  <Text key="first">second of the same key</Text>
</Language>)",
        "inline");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->languageID, 12);
    EXPECT_EQ(language->languageString, "Bahasa Indonesia");
    // The element's name plays no part: Text, Line and Anything all give entries. Inner tags
    // vanish while their text stays, and a repeated key is kept twice in file order, not merged.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"first", "Satu"},
        {"nested", "Hello big world & more"},
        {"raw", "<kept>"},
        {"first", "second of the same key"}};
    // Fatal on a mismatch, because the loop below indexes both lists by the same count.
    ASSERT_EQ(language->textKeyValueList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(language->textKeyValueList[i].key, expected[i].first);
        EXPECT_EQ(language->textKeyValueList[i].value, expected[i].second);
    }
}

TEST(LocalizationFile, AFileWithoutItsRootIdOrNameIsSkippedWithALogLine) {
    Harness h(Harness::EngineOnly());
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Lang ID="1" LANG="x"/>)", "root is not Language"},
        {R"(<Language LANG="x"><Text key="a">b</Text></Language>)", "no ID attribute"},
        {R"(<Language ID="2"><Text key="a">b</Text></Language>)", "no LANG attribute"},
        {R"(<Language ID="two" LANG="x"/>)", "is not a whole number"},
        {R"(<Language ID="2" LANG="x"><Text key="a">)", "skipped"},
        {"", "skipped"},
    };
    // The reason is a piece of the log line expected for that input. A missing ID and an ID that
    // is no number are told apart, while broken and empty XML share the general wording.
    for (const auto& [xml, reason] : cases) {
        const size_t before = h.log().size();
        EXPECT_FALSE(LocalizationManager::ReadLanguage(xml, "case.xml")) << xml;
        // Exactly one more line: a refused file is neither passed over in silence nor reported
        // twice.
        ASSERT_EQ(h.log().size(), before + 1) << xml;
        EXPECT_NE(h.log().back().find("case.xml"), std::string::npos);
        EXPECT_NE(h.log().back().find(reason), std::string::npos) << h.log().back();
    }
}

TEST(LocalizationFile, NestingBeyondTheLimitSkipsTheFileAndLongTextsAreCut) {
    Harness h(Harness::EngineOnly());
    // Language and Text are the first two levels, so the loops start at 2: a depth of 32 adds 30 b
    // elements.
    const auto nested = [](int depth) {
        std::string xml = R"(<Language ID="2" LANG="x"><Text key="k">)";
        for (int i = 2; i < depth; ++i)
            xml += "<b>";
        xml += "deep";
        for (int i = 2; i < depth; ++i)
            xml += "</b>";
        return xml + "</Text></Language>";
    };
    const auto deepest =
        LocalizationManager::ReadLanguage(nested(engine::XmlReader::kMaxDepth), "ok");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->textKeyValueList.at(0).value, "deep");
    // The first depth beyond the limit and a very large one must end in the same log line, so the
    // reader gives up at the limit however deep the file goes on.
    for (const int depth : {engine::XmlReader::kMaxDepth + 1, 26000}) {
        EXPECT_FALSE(LocalizationManager::ReadLanguage(nested(depth), "deep.xml")) << depth;
        EXPECT_TRUE(h.LogContains("deep.xml skipped: elements nested deeper than 32"));
    }

    // "é" is two bytes: the cut falls inside one and backs off to the character before.
    std::string accents = "a";
    while (accents.size() < 3 * LocalizationManager::kMaxTextBytes)
        accents += "\u00e9";
    const auto language = LocalizationManager::ReadLanguage(
        R"(<Language ID="2" LANG="x"><Text key="long">)" + accents +
            R"(</Text><Text key="short">kept</Text></Language>)",
        "long.xml");
    ASSERT_TRUE(language);
    ASSERT_EQ(language->textKeyValueList.size(), 2u);
    const std::string& cut = language->textKeyValueList[0].value;
    // After the single "a", the two-byte characters start at the odd offsets 1, 3, 5 and so on. A
    // cut at 4096 bytes would split the one that starts at 4095, so 4095 bytes remain.
    EXPECT_EQ(cut.size(), LocalizationManager::kMaxTextBytes - 1);
    EXPECT_EQ(cut, accents.substr(0, cut.size()));
    // The cut ends with its own entry; the next one is read whole.
    EXPECT_EQ(language->textKeyValueList[1].value, "kept");
    EXPECT_TRUE(h.LogContains("long.xml: the text of long is longer than 4096 bytes and is cut"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST(LocalizationFile, AnEntryWithoutKeyIsSkippedAndTheRestIsKept) {
    Harness h(Harness::EngineOnly());
    const auto language = LocalizationManager::ReadLanguage(
        R"(<Language ID="2" LANG="x"><Text>lost</Text><Text key="k">kept</Text></Language>)",
        "fr.xml");
    ASSERT_TRUE(language);
    ASSERT_EQ(language->textKeyValueList.size(), 1u);
    EXPECT_EQ(language->textKeyValueList[0].value, "kept");
    // The message counts entries from 1 and gives the element's name, since there is no key to
    // name it by.
    EXPECT_TRUE(h.LogContains("fr.xml: entry 1 (Text) has no key"));
}

TEST(LocalizationFile, TheManagerReadsTheGoodFilesAndSkipsTheOthers) {
    Harness h(Harness::EngineOnly());
    TempDir dir;
    const auto good = Write(dir, "good.xml", R"(<Language ID="0" LANG="English">
  <Text key="HELLO">Hello</Text>
</Language>)");
    const auto bad = Write(dir, "bad.xml", "<Language ID=\"0\">");
    // The broken and the missing file come before the good one, so a failure must not end the
    // loop. The broken file carries id 0 as well, yet leaves no language behind.
    auto& manager = MakeManager({}, {bad, dir.path() / "missing.xml", good});
    ASSERT_EQ(manager.languages.size(), 1u);
    EXPECT_EQ(manager.GetText("HELLO"), "Hello");
    EXPECT_TRUE(h.LogContains("bad.xml skipped"));
    EXPECT_TRUE(h.LogContains("missing.xml skipped"));
    // Skipped files are logged, but not as errors.
    EXPECT_EQ(h.errorCount(), 0);
}

TEST(LocalizationFirstFrame, EveryTextOfTheSceneShowsTheStoredLanguage) {
    Harness h(Harness::EngineOnly());
    // With a count already stored this is not a first run, so the stored language holds and the
    // device is not asked. The count then goes from 3 to 4.
    SettingsStore::SetInt("GameRunCount", 3);
    SettingsStore::SetInt("CurrentLanguageID", 8);
    // Both texts exist before the manager does, and still one frame has to be enough for them to
    // show its language.
    GameObject& first = MakeText("HELLO");
    GameObject& second = MakeText("BYE");
    MakeManager({{"English", 0, {{"HELLO", "Hello"}, {"BYE", "Bye"}}},
                 {"Türkçe", 8, {{"HELLO", "Merhaba"}, {"BYE", "Hoşça kal"}}}});
    h.Step();
    EXPECT_EQ(first.GetComponent<Text>()->text, "Merhaba");
    EXPECT_EQ(second.GetComponent<Text>()->text, "Hoşça kal");
    EXPECT_EQ(SettingsStore::GetInt("GameRunCount", 0), 4);
}

TEST(LocalizationFirstFrame, ASecondManagerNeitherCountsTheRunNorReadsTheFilesAgain) {
    Harness h;
    h.Start();
    h.Step();
    LocalizationManager* first = LocalizationManager::Instance();
    const size_t languages = first->languages.size();
    // The splash scene brings a manager of its own. The first one must stay the instance, with its
    // list not doubled and the run counted once.
    h.LoadScene("SplashScreen");
    h.Step();
    EXPECT_EQ(LocalizationManager::Instance(), first);
    EXPECT_EQ(first->languages.size(), languages);
    EXPECT_EQ(SettingsStore::GetInt("GameRunCount", 0), 1);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST(LocalizationText, TheSplashHintAndTheMenuTitleShowTheDevicesLanguage) {
    Harness h;
    Config::Set("device.language", "pl_PL.UTF-8");
    h.Start();
    h.Step();
    GameObject* hint = h.Find("HintText");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<Text>()->text,
              "Pociągnij do tyłu, aby wycelować, puść, aby strzelić!");
    // Long enough for the splash scene to move on to the menu by itself, so the title is localized
    // without a call from the test.
    h.RunFor(3.1);
    ASSERT_EQ(h.activeScene(), "MainMenu");
    GameObject* title = h.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Menu główne");
}

TEST(LocalizationText, TheStartUpSceneKeepsItsFontAndLaterScenesTakeTheLanguages) {
    Harness h;
    Config::Set("device.language", "ja_JP.UTF-8");
    h.Start();
    const Font sceneFont = Font::element_type::Load("splash-font.ttf");
    GameObject& splashText = MakeText("SPLASH_HINT", sceneFont);
    h.Step();
    const LocalizationManager& manager = *LocalizationManager::Instance();
    EXPECT_EQ(splashText.GetComponent<Text>()->text, manager.GetText("SPLASH_HINT"));
    EXPECT_EQ(splashText.GetComponent<Text>()->text, "引いて狙い、離して撃とう！");
    // In the start-up scene the words are replaced but the font set on the text stays.
    EXPECT_EQ(splashText.GetComponent<Text>()->font, sceneFont);

    h.LoadScene("MainMenu");
    GameObject& menuText = MakeText("MENU_TITLE", sceneFont);
    h.Step();
    EXPECT_EQ(menuText.GetComponent<Text>()->text, "メインメニュー");
    // In a later scene the same scene font gives way to the one for the language: Japanese, id 4,
    // uses the Eastern font.
    EXPECT_EQ(menuText.GetComponent<Text>()->font, manager.NotoFontEastern());
}

TEST(LocalizationText, ResetLanguageShowsTheNewLanguageAndTextMeshesKeepTheirFont) {
    Harness h;
    h.Start();
    h.LoadScene("MainMenu");
    LocalizationManager& manager = *LocalizationManager::Instance();
    GameObject& ui = MakeText("MENU_TITLE");
    GameObject& world = GameObject::Create("world text");
    const Font meshFont = Font::element_type::Load("mesh-font.ttf");
    world.AddComponent<TextMesh>().font = meshFont;
    world.AddComponent<LocalizationTextMesh>().key = "MENU_TITLE";
    h.Step();
    EXPECT_EQ(world.GetComponent<TextMesh>()->text, "Main Menu");

    manager.SetCurrentLanguage(3);
    // Setting the language does not reach texts already on show; they keep their words until
    // ResetLanguage() runs on them or they are enabled again.
    EXPECT_EQ(ui.GetComponent<Text>()->text, "Main Menu");
    ui.GetComponent<LocalizationUIText>()->ResetLanguage();
    world.GetComponent<LocalizationTextMesh>()->ResetLanguage();
    EXPECT_EQ(ui.GetComponent<Text>()->text, "Hauptmenü");
    EXPECT_EQ(world.GetComponent<TextMesh>()->text, "Hauptmenü");
    // This is a later scene, where a UI text would take the language's font, but a text mesh keeps
    // its own.
    EXPECT_EQ(world.GetComponent<TextMesh>()->font, meshFont);

    // Enabling a text again localizes it too.
    manager.SetCurrentLanguage(7);
    ui.SetActive(false);
    ui.SetActive(true);
    EXPECT_EQ(ui.GetComponent<Text>()->text, "Menú principal");
}

TEST(LocalizationCatalogue, SeventeenLanguagesEachWithEveryKeyOfEnglish) {
    Harness h;
    h.Start();
    h.Step();
    const auto& languages = LocalizationManager::Instance()->languages;
    std::vector<int> ids;
    for (const auto& l : languages)
        ids.push_back(l.languageID);
    std::vector<int> expectedIds(17);
    // Fills in 0 to 16. The comparison checks the order too, so a language's place in the list
    // equals its id and front() below is English.
    std::iota(expectedIds.begin(), expectedIds.end(), 0);
    EXPECT_EQ(ids, expectedIds);
    EXPECT_FALSE(h.LogContains("language file"));

    std::set<std::string> english;
    for (const auto& e : languages.front().textKeyValueList)
        english.insert(e.key);
    for (const char* key : {"LOCAL_NOTIF_TITLE", "LOCAL_NOTIF_TEXT", "SPLASH_HINT", "MENU_TITLE"})
        EXPECT_TRUE(english.contains(key)) << key;
    const std::string hint = languages.front().textKeyValueList.front().value;
    for (const auto& l : languages) {
        SCOPED_TRACE(l.languageString);
        std::set<std::string> keys;
        for (const auto& e : l.textKeyValueList) {
            // insert() reports false for a key already present. The set comparison after the loop
            // could not see a duplicate, because a set holds it once.
            EXPECT_TRUE(keys.insert(e.key).second) << "twice: " << e.key;
            EXPECT_FALSE(e.value.empty()) << e.key;
        }
        // Equal sets rule out both a missing key and one that English does not have.
        EXPECT_EQ(keys, english);
        if (l.languageID != 0) {
            // The first entry serves as a sample: if it equals the English one, the file was
            // copied but not translated.
            EXPECT_NE(l.textKeyValueList.front().value, hint) << "not translated";
        }
    }
}

} // namespace
