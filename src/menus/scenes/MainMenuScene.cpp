/*
 * Builds the whole main menu scene in code: a world-space archer and a canvas of buttons, counters
 * and popups. BuildMainMenuScene creates the controller components first, and each builder then
 * creates widgets, stores references to the ones that change later in a controller's fields, and
 * routes clicks to that controller's methods. The popups are fully wired while hidden, and the
 * controllers keep references to their root objects. Order matters twice: controllers must exist
 * before the builders take them by reference, and popups are added after the buttons so that they
 * lie over them.
 */
#include "menus/MenuScenes.hpp"

#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "core/ItemTypes.hpp"
#include "core/WalletCounter.hpp"
#include "menus/ButtonBounceAnim.hpp"
#include "menus/CoinCollectAnim.hpp"
#include "menus/DailyRewardController.hpp"
#include "menus/LeaderboardButtonScript.hpp"
#include "menus/OwnAdScript.hpp"
#include "menus/TermsScreenScript.hpp"
#include "menus/ThrowArrow.hpp"
#include "menus/UIMainMenu.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "menus/templates/MenuArcherTemplates.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "services/GPGSController.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

// Anchors are fractions of the parent, with x to the right and y upwards. Offsets are measured
// from the anchor, so a widget at a top or right edge needs a negative y or x to come inside the
// screen.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kRight{1.0f, 0.5f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};

// The language list of the settings, by language id (Arabic is shaped when it is built).
constexpr std::array<std::string_view, 17> kLanguageNames = {
    "English",          "",        "Français",  "Deutsch",  "日本語",    "한국어",
    "Русский",          "Español", "Türkçe",    "简体中文", "繁體中文",  "Italiano",
    "Bahasa Indonesia", "Polski",  "Português", "ไทย",      "Tiếng Việt"};

// The figure's parts and the separately added armour take their drawing order from this one base,
// so the armour sorts correctly against the body only while both use it.
constexpr int kFigureBase = MenuArcherTemplates::kFigureBase;

// The result is indexed by a member's position in AllItems, not by name, so code that picks a look
// must count in the same order. A kind of "helmet" and a member named "Standard" give
// "battle/helmet_Standard".
template <class E> std::vector<UIMainMenu::SpritePtr> Looks(std::string_view kind) {
    std::vector<UIMainMenu::SpritePtr> looks;
    for (const E member : AllItems<E>())
        looks.push_back(engine::Sprite::Load("battle/" + std::string(kind) + "_" +
                                             std::string(ItemName(member))));
    return looks;
}

// Precondition: the object carries a SpriteRenderer, because the looked-up component is
// dereferenced without a check.
engine::SpriteRenderer& Renderer(GameObject& go) {
    return *go.GetComponent<engine::SpriteRenderer>();
}

// The player's archer on the meadow, bow raised; the menu dresses it and a drag on the left
// draws and shoots.
void BuildArcher(UIMainMenu& menu) {
    const FigureRig& rig = FigureRig::Get();
    GameObject& archer = GameObject::Create("MenuArcher");
    archer.transform().SetPosition({-5.15f, -2.05f, 0.0f});
    // The bow and the body parts are children of the archer, so they grow by the same 1.6, and
    // their local positions stay in the unscaled units of the rig.
    archer.transform().SetLocalScale({1.6f, 1.6f, 1.0f});
    const FigureBuilder::Figure figure = FigureBuilder::Build(
        archer, "player",
        [](std::string_view part) {
            // The helmet takes a picture from the equipment set, since it is something the menu
            // can change, while the other parts belong to the body: "head" gives
            // "battle/player_head".
            return part == "helmet" ? std::string("battle/helmet_Standard")
                                    : "battle/player_" + std::string(part);
        },
        kFigureBase, false);
    // The armour is added at the rig's "armor" spot after the build, because it is a layer over
    // the body. The menu keeps its renderer, so changing armour later means changing one sprite
    // and not rebuilding the figure.
    menu.armorSR =
        &Renderer(FigureBuilder::AtSpot(figure, archer, "player", "armor", "armor",
                                        "battle/armor_Standard", rig.Order("armor", kFigureBase)));
    menu.helmetSR = &Renderer(*figure.helmet);

    const FigureRig::BowPose& pose = rig.Pose("menu");
    // The first bow template is the resting state. It is made as a child of the archer before its
    // local position and angle are set, so both are relative to the figure and follow it.
    GameObject& bow = engine::Instantiate(*engine::Resources::Load(MenuArcherTemplates::kBows[0]),
                                          &archer.transform());
    bow.transform().SetLocalPosition(rig.KindOf("player").bow);
    bow.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, pose.degrees));
    // Here sadakSR is the bow's own renderer, and sadakSprites below are bow pictures, so a sprite
    // assigned through it changes the bow itself.
    menu.sadakSR = &Renderer(bow);

    auto& shooter = archer.AddComponent<ThrowArrow>();
    shooter.playerHead = figure.head;
    shooter.playerBow = bow;
    // The bow template must have a direct child called "Arrow" with a SpriteRenderer. Renaming
    // that child would leave a null pointer to be dereferenced here.
    shooter.playerArrow = &Renderer(bow.transform().Find("Arrow")->gameObject());
    // Prefabs and sprites share the state index, so state s of any bow is playerBowPrefabs[s]
    // drawn with bowSprites[s][type]. Files count from 1: state 0 loads names ending in "_1",
    // state 1 those ending in "_2". A template added to kBows needs a sprite file for every bow
    // type and room in both of the shooter's containers.
    for (size_t state = 0; state < MenuArcherTemplates::kBows.size(); ++state) {
        shooter.playerBowPrefabs[state] =
            engine::Resources::Load(MenuArcherTemplates::kBows[state]);
        for (const BowType member : AllItems<BowType>())
            shooter.bowSprites[state].push_back(engine::Sprite::Load(
                "battle/bow_" + std::string(ItemName(member)) + "_" + std::to_string(state + 1)));
    }
    // The position in kArrows becomes the index in arrowPrefabs, so reordering that list changes
    // which arrow an index selects.
    for (const std::string_view arrow : MenuArcherTemplates::kArrows)
        shooter.arrowPrefabs.push_back(engine::Resources::Load(arrow));

    // Cleared first so that the list holds exactly one picture for each bow type. These are the
    // "_1" files, the same pictures as bowSprites[0], which matches the first bow template created
    // above.
    menu.sadakSprites.clear();
    for (const BowType member : AllItems<BowType>())
        menu.sadakSprites.push_back(
            engine::Sprite::Load("battle/bow_" + std::string(ItemName(member)) + "_1"));
    menu.helmetSprites = Looks<HelmetType>("helmet");
    menu.armorSprites = Looks<ArmorType>("armor");
    // A starting look for each renderer until the menu applies what is worn. Calling front()
    // requires each of these lists to have at least one entry.
    menu.sadakSR->sprite = menu.sadakSprites.front();
    menu.helmetSR->sprite = menu.helmetSprites.front();
    menu.armorSR->sprite = menu.armorSprites.front();
}

// Returns the amount text and not the pill. BuildMainMenuScene climbs from it to the pill to find
// the icon, so the text has to stay a direct child of the pill.
engine::Text& Counter(Transform& parent, std::string name, std::string_view icon, float y,
                      WalletCounter::Balance balance) {
    engine::Image& pill = UI::CreatePicture(parent, std::move(name), "menu/wallet_pill",
                                            {190.0f, y}, {300.0f, 84.0f}, kTopLeft);
    // The pill is stretched to the exact 300 by 84, so both counters keep the same shape whatever
    // the proportions of the picture.
    pill.preserveAspect = false;
    engine::Text& amount = W::IconAndText(pill.transform(), icon, 16.0f, 72.0f, "0", 46, 22.0f);
    // Right alignment keeps the last digit in place, so a growing balance extends towards the
    // icon.
    amount.alignment = engine::TextAnchor::MiddleRight;
    amount.gameObject().AddComponent<WalletCounter>().balance = balance;
    return amount;
}

// The handlers hold menu by reference, so the component must outlive these buttons.
void BuildModeButtons(Transform& canvas, UIMainMenu& menu) {
    engine::Button& play = W::Button(canvas, "ButtonSingleGame", "menu/button_green", "MENU_PLAY",
                                     92, {0.0f, 70.0f}, {560.0f, 180.0f}, "menu/icon_play");
    UI::OnClick(play, menu, [&menu] { menu.ButtonSingleGame(); });
    auto& bounce = play.gameObject().AddComponent<ButtonBounceAnim>();
    // At its largest the play button is 7 percent bigger: 560 wide becomes about 599.
    bounce.maxSize = {1.07f, 1.07f, 1.0f};
    bounce.loop = true;
    bounce.loopWaitTime = 2.5f;

    // One row describes one button, and the member pointer names the menu method it calls, so
    // adding a mode takes a table row and no new wiring. Centres are 430 apart across and 143
    // apart down; with buttons of 400 by 124 this leaves gaps of 30 and 19.
    struct Mode {
        const char* name;
        const char* sprite;
        const char* key;
        const char* icon;
        Vector2 position;
        void (UIMainMenu::*handler)();
    };
    static constexpr Mode kModes[] = {
        {"ButtonCampaign",
         "menu/button_red",
         "MENU_CAMPAIGN",
         "menu/icon_campaign",
         {-215.0f, -125.0f},
         &UIMainMenu::ButtonCampaign},
        {"ButtonMultiGame",
         "menu/button_blue",
         "MENU_MULTI",
         "menu/icon_online",
         {215.0f, -125.0f},
         &UIMainMenu::ButtonMultiGame},
        {"ButtonTraining",
         "menu/button_teal",
         "MENU_TRAINING",
         "menu/icon_training",
         {-215.0f, -268.0f},
         &UIMainMenu::ButtonTraining},
        {"ButtonTutorial",
         "menu/button_purple",
         "MENU_TUTORIAL",
         "menu/icon_tutorial",
         {215.0f, -268.0f},
         &UIMainMenu::ButtonTutorial},
    };
    for (const Mode& mode : kModes) {
        engine::Button& button = W::Button(canvas, mode.name, mode.sprite, mode.key, 50,
                                           mode.position, {400.0f, 124.0f}, mode.icon);
        // The method pointer is copied into the lambda, so each button keeps its own target after
        // the loop has moved on.
        UI::OnClick(button, menu, [&menu, handler = mode.handler] { (menu.*handler)(); });
    }

    // The centres are 230 apart and the tiles 210 high, which leaves 20 between them. A taller
    // tile needs both y values changed.
    struct Side {
        const char* name;
        const char* sprite;
        const char* key;
        const char* icon;
        float y;
        void (UIMainMenu::*handler)();
    };
    static constexpr Side kSides[] = {
        {"ButtonShop", "menu/button_tile_gold", "MENU_SHOP", "menu/icon_shop", 95.0f,
         &UIMainMenu::ButtonShop},
        {"ButtonInventory", "menu/button_tile_brown", "MENU_PROFILE", "menu/icon_profile", -135.0f,
         &UIMainMenu::ButtonInventory},
    };
    for (const Side& side : kSides) {
        GameObject& tile = GameObject::Create(side.name, &canvas);
        tile.AddComponent<engine::RectTransform>().Place(kRight, {-200.0f, side.y},
                                                         {250.0f, 210.0f});
        auto& face = tile.AddComponent<engine::Image>();
        face.SetSprite(side.sprite);
        auto& button = tile.AddComponent<engine::Button>();
        // These tiles are assembled by hand, because the icon stands above the label, so the
        // button must be told which image is its face. Icon and label centres are 96 apart and
        // their half heights add up to 88, leaving 8 between them.
        button.targetGraphic = &face;
        UI::CreatePicture(tile.transform(), "Icon", side.icon, {0.0f, 30.0f}, {120.0f, 120.0f});
        W::Label(tile.transform(), "Text", side.key, 40, {0.0f, -66.0f}, {220.0f, 56.0f});
        UI::OnClick(button, menu, [&menu, handler = side.handler] { (menu.*handler)(); });
    }
}

void BuildCornerButtons(Transform& canvas, UIMainMenu& menu) {
    // The top row runs leftwards from the corner in steps of 135, which leaves 19 between buttons
    // of 116. Another button in this row would go at x -495.
    engine::Button& settings = W::IconButton(canvas, "ButtonSettings", "menu/icon_settings",
                                             {-90.0f, -85.0f}, 116.0f, kTopRight);
    UI::OnClick(settings, menu, [&menu] { menu.ButtonSettings(); });
    engine::Button& leaderboard = W::IconButton(
        canvas, "ButtonLeaderboard", "menu/icon_leaderboard", {-225.0f, -85.0f}, 116.0f, kTopRight);
    UI::OnClick(leaderboard, menu, [&menu] { menu.ButtonLeaderboard(); });
    leaderboard.gameObject().AddComponent<LeaderboardButtonScript>();
    engine::Button& share = W::IconButton(canvas, "ButtonShare", "menu/icon_share",
                                          {-360.0f, -85.0f}, 116.0f, kTopRight);
    UI::OnClick(share, menu, [&menu] { menu.ShareButtonClick(); });

    struct Social {
        const char* name;
        const char* icon;
        float x;
        void (UIMainMenu::*handler)();
    };
    // These run rightwards from the bottom left corner in steps of 105, leaving 13 between buttons
    // of 92.
    static constexpr Social kSocial[] = {
        {"ButtonFacebook", "menu/icon_social_f", 75.0f, &UIMainMenu::FacebookButtonClick},
        {"ButtonInstagram", "menu/icon_social_camera", 180.0f, &UIMainMenu::InstagramButtonClick},
        {"ButtonTwitter", "menu/icon_social_bird", 285.0f, &UIMainMenu::TwitterButtonClick},
    };
    for (const Social& social : kSocial) {
        engine::Button& button =
            W::IconButton(canvas, social.name, social.icon, {social.x, 70.0f}, 92.0f, kBottomLeft);
        UI::OnClick(button, menu, [&menu, handler = social.handler] { (menu.*handler)(); });
    }
}

void BuildSettingsPanel(Transform& canvas, UIMainMenu& menu) {
    GameObject& shade = W::Modal(canvas, "SettingsPanel");
    engine::Image& panel =
        UI::CreatePicture(shade.transform(), "Panel", "menu/panel", {}, {980.0f, 760.0f});
    // The panel catches presses on its bare areas, so they do not pass through to whatever lies
    // behind it.
    panel.raycastTarget = true;
    Transform& p = panel.transform();
    W::Label(p, "Title", "SETTINGS_TITLE", 68, {0.0f, 318.0f}, {620.0f, 96.0f});

    // Both toggle pictures must be loaded before the rows are built, because each toggle takes
    // soundOn as its first face. The menu keeps the pair to switch between them.
    menu.soundOn = engine::Sprite::Load("menu/toggle_on");
    menu.soundOff = engine::Sprite::Load("menu/toggle_off");
    struct Row {
        const char* name;
        const char* icon;
        const char* key;
        float y;
        void (UIMainMenu::*handler)();
        // Names the menu field that receives this row's toggle image, so one loop can fill
        // musicButtonImage and sfxButtonImage.
        engine::Ref<engine::Image> UIMainMenu::*image;
    };
    static constexpr Row kRows[] = {
        {"Music", "menu/icon_music", "SETTINGS_MUSIC", 160.0f, &UIMainMenu::MusicButtonPressed,
         &UIMainMenu::musicButtonImage},
        {"SFX", "menu/icon_sfx", "SETTINGS_SFX", 30.0f, &UIMainMenu::SFXButtonPressed,
         &UIMainMenu::sfxButtonImage},
    };
    for (const Row& row : kRows) {
        UI::CreatePicture(p, std::string(row.name) + "Icon", row.icon, {-350.0f, row.y},
                          {96.0f, 96.0f});
        engine::Text& label = W::Label(p, std::string(row.name) + "Label", row.key, 46,
                                       {-90.0f, row.y}, {380.0f, 80.0f});
        label.alignment = engine::TextAnchor::MiddleLeft;
        GameObject& toggle = GameObject::Create(std::string("Button") + row.name, &p);
        toggle.AddComponent<engine::RectTransform>().Place(W::kCentre, {300.0f, row.y},
                                                           {210.0f, 100.0f});
        auto& face = toggle.AddComponent<engine::Image>();
        // Every toggle starts with the "on" picture whatever the setting is. The image reference
        // stored below is what lets the menu show the real state.
        face.sprite = menu.soundOn;
        auto& button = toggle.AddComponent<engine::Button>();
        button.targetGraphic = &face;
        menu.*row.image = &face;
        UI::OnClick(button, menu, [&menu, handler = row.handler] { (menu.*handler)(); });
    }

    UI::CreatePicture(p, "LanguageIcon", "menu/icon_language", {-350.0f, -100.0f}, {96.0f, 96.0f});
    engine::Text& languageLabel =
        W::Label(p, "LanguageLabel", "SETTINGS_LANGUAGE", 46, {-150.0f, -100.0f}, {260.0f, 80.0f});
    languageLabel.alignment = engine::TextAnchor::MiddleLeft;
    // Copied into strings because one entry is replaced before the dropdown is built. The order
    // has to stay that of the language ids.
    std::vector<std::string> names(kLanguageNames.begin(), kLanguageNames.end());
    // Index 1 is the language id of Arabic, so this index has to move with it if the table is ever
    // reordered.
    names[1] = engine::ArabicShaper::Shape(UIMainMenu::kArabicWord);
    engine::Dropdown& dropdown = UI::CreateDropdown(p, "LanguageDropdown", names);
    UI::Rect(dropdown.gameObject()).Place(W::kCentre, {200.0f, -100.0f}, {400.0f, 90.0f});
    dropdown.maxVisibleItems = 7;
    // The dropdown reports the position of the chosen name, which is also the language id:
    // choosing "Deutsch" passes 3.
    dropdown.onValueChanged.AddListener(
        menu, [&menu](int value) { menu.OnLanguageDropdownValueChange(value); });
    menu.languageDropDown = &dropdown;

    engine::Button& done = W::Button(p, "ButtonSettingsDone", "menu/button_green", "SETTINGS_DONE",
                                     54, {0.0f, -265.0f}, {380.0f, 118.0f});
    UI::OnClick(done, menu, [&menu] { menu.ButtonSettingsDone(); });
    // The menu keeps the shade and not the inner panel, so showing or hiding it takes the dimmed
    // background along. It is hidden last, when everything inside has been built and wired.
    menu.settingsPanel = &shade;
    shade.SetActive(false);
}

// The consent panel: it shades nothing, since the menu stays usable while it is shown.
void BuildTermsPanel(Transform& canvas, UIMainMenu& menu) {
    engine::Image& panel = UI::CreatePicture(canvas, "TermsAndPrivacyPanel", "menu/panel",
                                             {0.0f, -40.0f}, {900.0f, 560.0f});
    panel.preserveAspect = false;
    panel.raycastTarget = true;
    W::Label(panel.transform(), "Title", "TERMS_TITLE", 60, {0.0f, 212.0f}, {740.0f, 90.0f});
    engine::Text& text =
        W::Label(panel.transform(), "Text", "TERMS_TEXT", 40, {0.0f, 32.0f}, {760.0f, 216.0f});
    // Wrapping breaks the consent text into lines within its 760 width; without it, a long
    // translation would run out of the panel.
    text.wrap = true;
    // The script sits on the panel itself and handles its three buttons, while the menu holds only
    // the panel object, which it needs to show it.
    auto& script = panel.gameObject().AddComponent<TermsScreenScript>();
    engine::Button& terms = W::Button(panel.transform(), "ButtonTerms", "menu/button_blue",
                                      "TERMS_OF_USE", 40, {-200.0f, -150.0f}, {360.0f, 100.0f});
    UI::OnClick(terms, script, [&script] { script.ButtonTerms(); });
    engine::Button& privacy = W::Button(panel.transform(), "ButtonPrivacy", "menu/button_blue",
                                        "PRIVACY_POLICY", 40, {200.0f, -150.0f}, {360.0f, 100.0f});
    UI::OnClick(privacy, script, [&script] { script.ButtonPrivacy(); });
    // The button hangs over the panel's lower edge: its bottom is at -262 - 55 = -317, and the
    // panel ends at -280.
    engine::Button& accept = W::Button(panel.transform(), "ButtonAccept", "menu/button_green",
                                       "TERMS_ACCEPT", 52, {0.0f, -262.0f}, {420.0f, 110.0f});
    UI::OnClick(accept, script, [&script] { script.ButtonAccept(); });
    menu.termsAndPrivacyPanel = &panel.gameObject();
    panel.gameObject().SetActive(false);
}

void BuildDailyRewardPopup(Transform& canvas, DailyRewardController& reward) {
    GameObject& shade = W::Modal(canvas, "DailyRewardPopup");
    engine::Image& panel =
        UI::CreatePicture(shade.transform(), "Panel", "menu/popup_reward", {}, {1400.0f, 840.0f});
    panel.raycastTarget = true;
    Transform& p = panel.transform();
    W::Label(p, "Title", "DAILY_REWARD_TITLE", 66, {0.0f, 352.0f}, {700.0f, 92.0f});
    W::Label(p, "Hint", "DAILY_REWARD_HINT", 38, {0.0f, 236.0f}, {1100.0f, 60.0f});

    // Card 0 is today and the following ones are the days after it. Centres start at -465 and
    // advance by 310, so cards 0 and 1 are at -465 and -155; four cards make a row centred on the
    // panel. A different kShownDays needs new values for both numbers.
    for (int k = 0; k < DailyRewardController::kShownDays; ++k) {
        const bool today = k == 0;
        const float x = -465.0f + 310.0f * static_cast<float>(k);
        const Vector2 size = today ? Vector2{290.0f, 360.0f} : Vector2{270.0f, 330.0f};
        engine::Image& card =
            UI::CreatePicture(p, "Day" + std::to_string(k),
                              today ? "menu/day_card_today" : "menu/day_card", {x, 10.0f}, size);
        card.preserveAspect = false;
        Transform& c = card.transform();
        // The card's three texts go into the controller's containers at this same index, so each
        // container must already have room for kShownDays entries.
        const auto i = static_cast<size_t>(k);
        reward.dayTexts[i] = &W::Plain(c, "DayText", "", 44, {0.0f, 122.0f}, {240.0f, 60.0f});
        UI::CreatePicture(c, "CoinIcon", "menu/icon_coin", {-72.0f, 20.0f}, {84.0f, 84.0f});
        engine::Text& coins = W::Plain(c, "CoinText", "", 44, {56.0f, 20.0f}, {150.0f, 60.0f});
        coins.alignment = engine::TextAnchor::MiddleLeft;
        reward.coinRewardTexts[i] = &coins;
        UI::CreatePicture(c, "DiamondIcon", "menu/icon_diamond", {-72.0f, -82.0f}, {78.0f, 78.0f});
        engine::Text& diamonds =
            W::Plain(c, "DiamondText", "", 44, {56.0f, -82.0f}, {150.0f, 60.0f});
        diamonds.alignment = engine::TextAnchor::MiddleLeft;
        reward.diamondRewardTexts[i] = &diamonds;
        if (today) {
            // Today's card is the starting point given to the controller; coinPlace and
            // diamondPlace, set in BuildMainMenuScene, are the wallet icons at the other end.
            reward.startPlace = &UI::Rect(card.gameObject());
            // The marker is a child of the panel and not of the card, so its position uses the
            // same x as the card. The card's top is at 10 + 180 = 190 and the marker's bottom at
            // 236 - 35 = 201, so it floats 11 above.
            engine::Image& marker = UI::CreatePicture(p, "TodayMarker", "menu/today_marker",
                                                      {x, 236.0f}, {90.0f, 70.0f});
            marker.gameObject().AddComponent<CoinCollectAnim>();
        }
    }

    engine::Button& collect =
        W::Button(p, "ButtonCollect", "menu/button_green", "DAILY_REWARD_COLLECT", 52,
                  {-230.0f, -312.0f}, {420.0f, 128.0f}, "menu/icon_coin");
    UI::OnClick(collect, reward, [&reward] { reward.ButtonGiveDailyReward(); });
    engine::Button& twice = W::Button(p, "ButtonX2", "menu/button_blue", "DAILY_REWARD_X2", 52,
                                      {230.0f, -312.0f}, {420.0f, 128.0f}, "menu/icon_video");
    UI::OnClick(twice, reward, [&reward] { reward.Buttonx2Reward(); });

    // These are only loaded as templates here; nothing is placed in the scene until the controller
    // makes copies.
    reward.coinPrefab = engine::Resources::Load("Menu/coinFly");
    reward.diamondPrefab = engine::Resources::Load("Menu/diamondFly");
    reward.dailyRewardPopup = &shade;
    shade.SetActive(false);
}

// The promotion popup: the promoted app's picture, a close button and the store button.
void BuildOwnAdPopup(Transform& canvas) {
    GameObject& shade = W::Modal(canvas, "OwnAdPopup");
    // The script lives on an object of its own, outside the shade, so hiding the popup does not
    // deactivate the script with it.
    auto& script = GameObject::Create("OwnAdScript").AddComponent<OwnAdScript>();
    engine::Image& picture = UI::CreatePicture(shade.transform(), "AdImage", "menu/panel",
                                               {0.0f, 60.0f}, {1100.0f, 660.0f});
    picture.raycastTarget = true;
    script.adImage = &picture;
    // The close button sits across the picture's top right corner: the picture ends at x 550 and y
    // 390, and the button is centred at 600, 380.
    engine::Button& home = W::IconButton(shade.transform(), "ButtonOwnAdHome", "menu/icon_home",
                                         {600.0f, 380.0f}, 116.0f);
    UI::OnClick(home, script, [&script] { script.ButtonOwnAdHome(); });
    engine::Button& download =
        W::Button(shade.transform(), "ButtonOwnAdDownload", "menu/button_green", "OWN_AD_DOWNLOAD",
                  52, {0.0f, -345.0f}, {460.0f, 128.0f}, "menu/icon_play");
    UI::OnClick(download, script, [&script] { script.ButtonOwnAdDownload(); });
    shade.SetActive(false);
}

} // namespace

// The main menu: the meadow with the player's archer, the wallet, every game mode, the
// corner buttons, and the settings, consent, daily reward and promotion popups over them.
void BuildMainMenuScene() {
    GameObject& canvas = W::SceneBase({0.14f, 0.25f, 0.44f, 1.0f});
    Transform& c = canvas.transform();

    GameObject::Create("GPGSController").AddComponent<GPGSController>();
    // The menu and reward components are created before any widget, because the builders store
    // references in them and bind clicks to them.
    auto& menu = GameObject::Create("UIMainMenu").AddComponent<UIMainMenu>();
    auto& reward =
        GameObject::Create("DailyRewardController").AddComponent<DailyRewardController>();
    // The archer takes no canvas: it is made of sprite renderers in the world, placed in world
    // units, unlike the widgets that follow.
    BuildArcher(menu);

    UI::CreatePicture(c, "Banner", "menu_banner", {0.0f, 398.0f}, {900.0f, 196.0f});
    engine::Text& title = W::Label(c, "Title", "MENU_TITLE", 100, {0.0f, 410.0f}, {660.0f, 118.0f});
    title.outlineWidth = 5.0f;

    // The two pills are 100 apart and 84 high, which leaves 16 between them.
    engine::Text& coins =
        Counter(c, "Coins", "menu/icon_coin", -70.0f, WalletCounter::Balance::Coins);
    engine::Text& diamonds =
        Counter(c, "Diamonds", "menu/icon_diamond", -170.0f, WalletCounter::Balance::Diamonds);
    // The path goes from the amount text up to its pill and down to the pill's "Icon" child.
    // Changing that nesting or name in the widget helper would make Find fail, and its result is
    // dereferenced unchecked.
    reward.coinPlace = &UI::Rect(coins.transform().parent()->Find("Icon")->gameObject());
    reward.diamondPlace = &UI::Rect(diamonds.transform().parent()->Find("Icon")->gameObject());

    // Later children of the canvas are drawn over earlier ones, so the popups come after the
    // buttons. If two were shown at once, the one built later would be on top, with the promotion
    // popup above all the others.
    BuildModeButtons(c, menu);
    BuildCornerButtons(c, menu);
    BuildSettingsPanel(c, menu);
    BuildTermsPanel(c, menu);
    BuildDailyRewardPopup(c, reward);
    BuildOwnAdPopup(c);
}
