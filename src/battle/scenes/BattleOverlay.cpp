/*
 * Creates the battle's buttons, end screens, campaign screens, dialogs and offer screens in code,
 * and stores them in the fields of GameManager, UIMain and the campaign managers. Build runs the
 * steps, and their order matters: the campaign step looks up a label the head-up display step has
 * made. Buttons are bound to their handlers as they are created, most of them to members of
 * UIMain. Screens that lie over the battle are also collected in the manager's overlayScreens,
 * while the shop gets a field of its own.
 */
#include "battle/scenes/BattleOverlay.hpp"

#include "battle/GameManager.hpp"
#include "battle/campaign/CampaignAManager.hpp"
#include "battle/campaign/CampaignBManager.hpp"
#include "battle/campaign/CampaignCManager.hpp"
#include "battle/overlay/RewardedVideo.hpp"
#include "battle/overlay/UIMain.hpp"
#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "core/ShopPanel.hpp"
#include "core/ui/ScreenWidgets.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Slider.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = OverlayWidgets;
using UI = engine::DefaultControls;

namespace {

// Binds a button to a handler of the overlay.
void Bind(engine::Button& button, UIMain& ui, void (UIMain::*handler)()) {
    // The overlay is captured by reference, so it must still exist whenever the button can be
    // clicked; the handler is a member pointer and is copied.
    UI::OnClick(button, ui, [&ui, handler] { (ui.*handler)(); });
}

// A board of a screen, filling most of the screen's middle.
Transform& BoardOf(GameObject& screen, std::string titleKey, Vector2 size = {940.0f, 720.0f}) {
    // Hands back the board's transform, as the callers use it as the parent of what they place on
    // the screen.
    return W::Board(screen.transform(), "Board", std::move(titleKey), {0.0f, -20.0f}, size)
        .transform();
}

// Two answers side by side at the bottom of a board.
void Answers(Transform& board, UIMain& ui, void (UIMain::*yes)(), void (UIMain::*no)(),
             float y = -210.0f) {
    // The buttons are 320 wide with centres 380 apart, which leaves a gap of 60 between them.
    Bind(W::Button(board, "ButtonYes", "green", "YES", 0, {-190.0f, y}, {320.0f, 116.0f},
                   "overlay/icon_check"),
         ui, yes);
    Bind(W::Button(board, "ButtonNo", "red", "NO", 0, {190.0f, y}, {320.0f, 116.0f},
                   "overlay/icon_close"),
         ui, no);
}

// The four lines of the end statistics.
struct Lines {
    // Plain pointers to texts that belong to the board; they only carry the lines to the managers'
    // fields.
    engine::Text *kills, *best, *coins, *time;
};
// The first row is at top and each further one 70 lower: a top of 80 gives 80, 10, -60 and -130.
Lines StatisticsLines(Transform& board, float top) {
    auto line = [&](const char* name, float y) -> engine::Text& {
        // Created without words, since the values are not known while the screen is built.
        engine::Text& t = W::Plain(board, name, "", 46, {0.0f, y}, {760.0f, 64.0f});
        return t;
    };
    // The order must match the members of Lines, as the values are assigned by position.
    return {&line("TotalKillsText", top), &line("HighScoreText", top - 70.0f),
            &line("CoinsEarnedText", top - 140.0f), &line("TimePlayedText", top - 210.0f)};
}

void BuildHudAdditions(GameManager& gm, UIMain& ui) {
    GameObject& canvas = UI::CreateCanvas("Overlay", 5);
    Transform& c = canvas.transform();
    // The anchor {0, 1} is the top left corner, so x counts to the right from it and a negative y
    // goes down. The two buttons are 120 wide with centres 130 apart, which leaves 10 between
    // them.
    Bind(W::IconButton(c, "ButtonPause", "overlay/icon_pause", {85.0f, -80.0f}, 120.0f,
                       {0.0f, 1.0f}),
         ui, &UIMain::ButtonPause);
    Bind(W::IconButton(c, "ButtonShopOpen", "menu/icon_shop", {215.0f, -80.0f}, 120.0f,
                       {0.0f, 1.0f}),
         ui, &UIMain::ButtonShopOpen);
    // One icon a slot the player may have; the overlay shows those of the worn items, in a row
    // under the pause button.
    for (int i = 0; i < InventoryController::kMaxItemSlots; ++i) {
        // Slot i is 100 further right than the one before: slot 2 stands at x = 285. The pictures
        // start with the empty item's sprite.
        engine::Image& icon = UI::CreatePicture(
            c, "ItemIcon" + std::to_string(i), "overlay/item_None",
            {85.0f + 100.0f * static_cast<float>(i), -205.0f}, {84.0f, 84.0f}, {0.0f, 1.0f});
        // Being a child of the icon, the frame is shown and hidden with it.
        UI::CreatePicture(icon.transform(), "Frame", "overlay/item_slot", {}, {92.0f, 92.0f});
        ui.itemImages.emplace_back(icon);
    }
    // Sprites are added in the order of the item names, so a sprite's index is the place of its
    // name in that list. Each name also needs a picture called "overlay/item_" plus the name.
    for (const std::string_view name : ItemNames<ItemType>::names)
        ui.itemSprites.push_back(engine::Sprite::Load("overlay/item_" + std::string(name)));

    // The kills still needed, beside the campaign kill bar.
    if (GameObject* bar = gm.enemyCountSlider.get()) {
        // Icon and number are children of the bar, so they move and disappear with it; without a
        // bar neither is made.
        UI::CreatePicture(bar->transform(), "KillsIcon", "overlay/skull", {-54.0f, 0.0f},
                          {48.0f, 48.0f}, {0.0f, 0.5f});
        // BuildCampaignScreens finds this text by its name, so a new name has to be changed there
        // too.
        W::Plain(bar->transform(), "KillsLeftText", "", 44, {100.0f, 0.0f}, {90.0f, 60.0f},
                 {1.0f, 0.5f}, W::Tone::Light)
            .alignment = engine::TextAnchor::MiddleLeft;
    }
}

// Builds the three screens of a battle's end, the offer to continue, the doubling of coins and the
// game over statistics, and puts their parts into the manager's fields.
void BuildContinueScreens(Transform& canvas, GameManager& gm, UIMain& ui) {
    GameObject& cont = W::Screen(canvas, "ContinueScreen");
    Transform& b = BoardOf(cont, "CONTINUE");
    UI::CreatePicture(b, "Heart", "overlay/heart", {0.0f, 150.0f}, {190.0f, 190.0f});
    engine::Slider& countdown = UI::CreateSlider(b, "ContinueSlider");
    UI::Rect(countdown.gameObject()).Place(W::kCentre, {0.0f, 10.0f}, {600.0f, 40.0f});
    // The slider serves as a display only: it takes no input, and its handle is hidden below. It
    // starts full at 3 on a range from 0 to 3.
    countdown.interactable = false;
    countdown.minValue = 0.0f;
    countdown.maxValue = 3.0f;
    countdown.SetValueWithoutNotify(3.0f);
    if (engine::Transform* handle = countdown.transform().Find("Handle Slide Area"))
        handle->gameObject().SetActive(false);
    engine::Button& video = W::Button(b, "ButtonVideoAd", "blue", "REVIVE_VIDEO", 0,
                                      {-200.0f, -120.0f}, {360.0f, 120.0f}, "overlay/icon_video");
    Bind(video, ui, &UIMain::ButtonContinueScreenVideoAd);
    // The label is left empty here and found again below by the child name "Text", so that the
    // manager gets hold of it and can fill in the price.
    engine::Button& pay = W::Button(b, "ButtonPayCoin", "gold", "", 0, {200.0f, -120.0f},
                                    {360.0f, 120.0f}, "overlay/icon_coin");
    Bind(pay, ui, &UIMain::ButtonContinueScreenPayCoin);
    if (Transform* label = pay.transform().Find("Text"))
        gm.continuePayCoinText = label->gameObject().GetComponent<engine::Text>();
    engine::Button& giveUp =
        W::Button(b, "ButtonNoThanks", "red", "NO_THANKS", 0, {0.0f, -250.0f}, {300.0f, 90.0f});
    // This button calls the manager, not the overlay. The handler holds a checked reference, so a
    // click after the manager is gone does nothing.
    engine::Ref<GameManager> manager(gm);
    UI::OnClick(giveUp, gm, [manager] {
        if (GameManager* m = manager.get()) m->X2CoinsScreenShow();
    });
    gm.continueScreen = cont;
    gm.continueSlider = &countdown;
    gm.continueVideoAdButton = video.gameObject();
    gm.continuePayCoinButton = pay.gameObject();

    GameObject& x2 = W::Screen(canvas, "X2CoinsScreen");
    Transform& xb = BoardOf(x2, "DOUBLE_COINS");
    UI::CreatePicture(xb, "Coins", "overlay/coins_x2", {0.0f, 140.0f}, {210.0f, 210.0f});
    engine::Text& message = W::Plain(xb, "Text", "", 44, {0.0f, -20.0f}, {800.0f, 120.0f});
    // The message is filled in later, so its length is unknown here and it may need more than one
    // line.
    message.wrap = true;
    gm.x2CoinsText = &message;
    Bind(W::Button(xb, "ButtonYes", "green", "WATCH_VIDEO", 0, {-190.0f, -210.0f}, {340.0f, 116.0f},
                   "overlay/icon_video"),
         ui, &UIMain::ButtonX2CoinsScreenYes);
    Bind(W::Button(xb, "ButtonNo", "red", "NO_THANKS", 0, {190.0f, -210.0f}, {340.0f, 116.0f}), ui,
         &UIMain::ButtonX2CoinsScreenNo);
    gm.x2CoinsScreen = x2;

    GameObject& over = W::Screen(canvas, "GameOverScreen");
    Transform& gb = BoardOf(over, "GAME_OVER");
    UI::CreatePicture(gb, "Skull", "overlay/skull", {0.0f, 190.0f}, {160.0f, 160.0f});
    // The same four rows as on the campaign's victory screen, but made anew, because each board
    // has its own texts.
    const Lines lines = StatisticsLines(gb, 80.0f);
    gm.totalKillsText = lines.kills;
    gm.highScoreText = lines.best;
    gm.coinsEarnedText = lines.coins;
    gm.timePlayedText = lines.time;
    Bind(W::Button(gb, "ButtonHome", "blue", "HOME", 0, {-190.0f, -240.0f}, {340.0f, 116.0f},
                   "overlay/icon_home"),
         ui, &UIMain::ButtonHome);
    Bind(W::Button(gb, "ButtonRestart", "green", "RESTART", 0, {190.0f, -240.0f}, {340.0f, 116.0f},
                   "overlay/icon_restart"),
         ui, &UIMain::ButtonRestart);
    gm.gameoverScreen = over;
}

// Builds one set of victory screens and gives it to all three campaign managers. Needs the kill
// label from BuildHudAdditions to be in place already.
void BuildCampaignScreens(Transform& canvas, GameManager& gm, UIMain& ui) {
    GameObject& offer = W::Screen(canvas, "CampVictoryX2CoinsScreen");
    Transform& ob = BoardOf(offer, "VICTORY");
    UI::CreatePicture(ob, "Trophy", "overlay/trophy", {0.0f, 140.0f}, {210.0f, 210.0f});
    engine::Text& message = W::Plain(ob, "Text", "", 44, {0.0f, -20.0f}, {800.0f, 120.0f});
    message.wrap = true;
    Bind(W::Button(ob, "ButtonYes", "green", "WATCH_VIDEO", 0, {-190.0f, -210.0f}, {340.0f, 116.0f},
                   "overlay/icon_video"),
         ui, &UIMain::ButtonCampVictoryX2CoinsScreenYes);
    Bind(W::Button(ob, "ButtonNo", "red", "NO_THANKS", 0, {190.0f, -210.0f}, {340.0f, 116.0f}), ui,
         &UIMain::ButtonCampVictoryX2CoinsScreenNo);

    GameObject& victory = W::Screen(canvas, "CampVictoryScreen");
    Transform& vb = BoardOf(victory, "VICTORY");
    // The index runs from -1 to 1 so that it doubles as the side: the stars stand at x = -150, 0
    // and 150 and are named Star0 to Star2. The middle one is larger and 25 higher.
    for (int i = -1; i <= 1; ++i)
        UI::CreatePicture(vb, "Star" + std::to_string(i + 1), "overlay/star",
                          {150.0f * static_cast<float>(i), i == 0 ? 200.0f : 175.0f},
                          i == 0 ? Vector2{150.0f, 150.0f} : Vector2{115.0f, 115.0f});
    const Lines lines = StatisticsLines(vb, 80.0f);
    Bind(W::Button(vb, "ButtonBack2Map", "green", "BACK_TO_MAP", 0, {0.0f, -240.0f},
                   {440.0f, 116.0f}, "overlay/icon_map"),
         ui, &UIMain::ButtonVictoryScreenBack2Map);

    // Stays null when the manager has no kill bar or the bar has no slider; the managers are then
    // given null for both the bar and its text.
    engine::Slider* bar =
        gm.enemyCountSlider ? gm.enemyCountSlider->GetComponent<engine::Slider>() : nullptr;
    engine::Text* left = nullptr;
    if (bar)
        if (Transform* t = bar->transform().Find("KillsLeftText"))
            left = t->gameObject().GetComponent<engine::Text>();

    // Takes the common base class, so one function fills the fields of all three managers. It
    // captures the local variables by reference and is used only within this function.
    auto fill = [&](CampaignManager& m) {
        m.campVictoryX2CoinsScreen = offer;
        m.campVictoryX2CoinsText = &message;
        m.campSlider = bar;
        m.campSliderText = left;
        m.campVictoryScreen = victory;
        m.totalKillsText = lines.kills;
        m.highScoreText = lines.best;
        m.coinsEarnedText = lines.coins;
        m.timePlayedText = lines.time;
    };
    // Each manager gets a game object of its own, but all three point to the same screens and
    // texts, so what one of them writes there is what the others would show.
    fill(GameObject::Create("CampaignAManager").AddComponent<CampaignAManager>());
    fill(GameObject::Create("CampaignBManager").AddComponent<CampaignBManager>());
    fill(GameObject::Create("CampaignCManager").AddComponent<CampaignCManager>());
}

// Makes a question with a yes and a no answer. The caller keeps the returned screen, as nothing is
// stored here.
GameObject& Dialog(Transform& canvas, std::string name, std::string titleKey,
                   std::string questionKey, UIMain& ui, void (UIMain::*yes)(),
                   void (UIMain::*no)()) {
    GameObject& screen = W::Screen(canvas, std::move(name));
    Transform& b = BoardOf(screen, std::move(titleKey), {900.0f, 600.0f});
    engine::Text& question =
        W::Label(b, "Text", std::move(questionKey), 48, {0.0f, 20.0f}, {760.0f, 220.0f});
    question.wrap = true;
    // The answers sit higher than the default of -210, because this board is 600 high and not 720.
    Answers(b, ui, yes, no, -170.0f);
    return screen;
}

// Builds the screens that can open over a running battle: pause, the questions, the diamond offer,
// the missing video notice and the shop.
void BuildOverlayScreens(GameManager& gm, UIMain& ui) {
    GameObject& canvas = UI::CreateCanvas("OverlayScreens", 30);
    Transform& c = canvas.transform();

    GameObject& pause = W::Screen(c, "PauseScreen");
    Transform& pb = BoardOf(pause, "PAUSED", {760.0f, 680.0f});
    // The three buttons are 116 high with centres 140 apart, at 110, -30 and -170, which leaves 24
    // between them.
    Bind(W::Button(pb, "ButtonResume", "green", "RESUME", 0, {0.0f, 110.0f}, {440.0f, 116.0f},
                   "overlay/icon_play"),
         ui, &UIMain::ButtonPauseScreenResume);
    Bind(W::Button(pb, "ButtonRestart", "gold", "RESTART", 0, {0.0f, -30.0f}, {440.0f, 116.0f},
                   "overlay/icon_restart"),
         ui, &UIMain::ButtonPauseScreenRestart);
    Bind(W::Button(pb, "ButtonHome", "blue", "HOME", 0, {0.0f, -170.0f}, {440.0f, 116.0f},
                   "overlay/icon_home"),
         ui, &UIMain::ButtonPauseScreenHome);
    ui.pauseScreen = pause;

    // Despite its name this screen asks about a restart: both its title and its question are the
    // restart ones.
    ui.homePressedScreen =
        Dialog(c, "HomePressedScreen", "RESTART", "RESTART_ASK", ui,
               &UIMain::ButtonHomePressedScreenYes, &UIMain::ButtonHomePressedScreenNo);
    // This dialog and the next share the title and differ in the question and the handlers, so the
    // overlay can open the one that fits.
    ui.campBack2MapScreen = Dialog(c, "CampBack2MapScreen", "BACK_TO_MAP", "CAMP_KEEP_ASK", ui,
                                   &UIMain::ButtonCampBack2MapYes, &UIMain::ButtonCampBack2MapNo);
    ui.campFigtAgainProgressLostScreen = Dialog(
        c, "CampFightAgainProgressLostScreen", "BACK_TO_MAP", "CAMP_LOST_ASK", ui,
        &UIMain::ButtonCampFightAgainProgressLostYes, &UIMain::ButtonCampFightAgainProgressLostNo);

    GameObject& diamonds = W::Screen(c, "Diamonds4CoinsPopup");
    Transform& db = BoardOf(diamonds, "NOT_ENOUGH_COINS", {900.0f, 620.0f});
    engine::Text& ask =
        W::Label(db, "Question", "PAY_DIAMONDS_ASK", 44, {0.0f, 90.0f}, {760.0f, 120.0f});
    ask.wrap = true;
    UI::CreatePicture(db, "Diamond", "overlay/icon_diamond", {-60.0f, -40.0f}, {110.0f, 110.0f});
    // Only the number's place is made here, beside the diamond; the overlay keeps a pointer to it
    // for the price.
    ui.diamonds4CoinsText = &W::Plain(db, "Price", "", 64, {50.0f, -40.0f}, {140.0f, 100.0f});
    Bind(W::Button(db, "ButtonYes", "green", "YES", 0, {0.0f, -190.0f}, {360.0f, 116.0f},
                   "overlay/icon_diamond"),
         ui, &UIMain::ButtonDiamond4CoinsPopupYes);
    Bind(W::IconButton(db, "ButtonCross", "overlay/icon_close", {-40.0f, -40.0f}, 110.0f,
                       {1.0f, 1.0f}),
         ui, &UIMain::ButtonDiamonds4CoinsPopupCross);
    ui.diamonds4CoinsPopup = diamonds;

    GameObject& offline = W::Screen(c, "CheckInternetPopup");
    Transform& ib = BoardOf(offline, "NO_VIDEO", {820.0f, 520.0f});
    UI::CreatePicture(ib, "Icon", "overlay/wifi_off", {0.0f, 60.0f}, {170.0f, 170.0f});
    engine::Text& hint =
        W::Label(ib, "Text", "CHECK_INTERNET", 40, {0.0f, -120.0f}, {700.0f, 120.0f});
    hint.wrap = true;
    ui.checkInternetPopup = offline;

    GameObject& shop = W::Screen(c, "ShopCanvas");
    // The panel builds its own contents on this screen and gets the closing as a callback, which
    // refers to the overlay by reference.
    ShopPanel::Build(shop.transform(), [&ui] { ui.ButtonShopClose(); });
    // The overlay and the manager both hold the shop. It is left out of the list below, so code
    // that goes through overlayScreens has to check the shop separately.
    ui.shopCanvas = shop;
    gm.shopCanvas = shop;

    // Has to come after all six fields are set, because it adds what they hold at this moment.
    for (const auto* screen :
         {&ui.pauseScreen, &ui.campBack2MapScreen, &ui.campFigtAgainProgressLostScreen,
          &ui.homePressedScreen, &ui.diamonds4CoinsPopup, &ui.checkInternetPopup})
        gm.overlayScreens.push_back(*screen);
}

// One offer's column on the offer screen: its picture, its name and duration, and its video
// button.
void OfferColumn(Transform& board, UIMain& ui, InGameOffers::Offer& offer, const char* kind,
                 std::vector<std::string> sprites, float x, void (UIMain::*watch)()) {
    // The kind goes into the object names: "Bow" gives InGameBowImage, InGameBowText and
    // ButtonInGameBowWatchVideo. The list must hold at least one sprite, since its first is the
    // picture shown at the start.
    engine::Image& picture = UI::CreatePicture(board, std::string("InGame") + kind + "Image",
                                               sprites.front(), {x, 70.0f}, {230.0f, 230.0f});
    picture.preserveAspect = true;
    // The picture is mere decoration and must not catch touches.
    picture.raycastTarget = false;
    offer.image = picture;
    // Keeps the order of the list, so index 0 is the picture already shown.
    for (const std::string& sprite : sprites)
        offer.sprites.push_back(engine::Sprite::Load(sprite));
    engine::Text& text = W::Plain(board, std::string("InGame") + kind + "Text", "", 34, {x, -90.0f},
                                  {420.0f, 90.0f});
    text.wrap = true;
    offer.text = text;
    Bind(W::Button(board, std::string("ButtonInGame") + kind + "WatchVideo", "green", "WATCH_VIDEO",
                   0, {x, -220.0f}, {300.0f, 110.0f}, "overlay/icon_video"),
         ui, watch);
}

// The offer and potion buttons of the head-up display, and their screens.
void BuildOfferScreens(GameManager& gm, UIMain& ui) {
    GameObject& hud = UI::CreateCanvas("OfferButtons", 5);
    Bind(W::IconButton(hud.transform(), "ButtonInGameOffer", "overlay/icon_gift", {85.0f, -215.0f},
                       120.0f, {0.0f, 1.0f}),
         ui, &UIMain::ButtonInGameOffer);
    Bind(W::IconButton(hud.transform(), "ButtonInGamePotion", "battle/potion", {85.0f, -350.0f},
                       120.0f, {0.0f, 1.0f}),
         ui, &UIMain::ButtonInGamePotion);

    GameObject& canvas = UI::CreateCanvas("OfferScreens", 30);
    Transform& c = canvas.transform();
    GameObject& offer = W::Screen(c, "InGameOfferScreen");
    Transform& ob = BoardOf(offer, "OFFER_TITLE", {1500.0f, 780.0f});
    W::Label(ob, "Hint", "OFFER_HINT", 36, {0.0f, 230.0f}, {1300.0f, 70.0f});
    // The columns stand at -470, 0 and 470; with texts 420 wide that leaves 50 between neighbours.
    // The order of the names here becomes the order of the offer's sprites.
    OfferColumn(ob, ui, ui.offers.bow, "Bow",
                {"battle/bow_Bow3_0", "battle/bow_Bow4_0", "battle/bow_Bow5_0",
                 "battle/bow_SorcererBow_0", "battle/bow_VelvaroBow_0", "battle/bow_Chukonu_0"},
                -470.0f, &UIMain::ButtonInGameBowWatchVideo);
    OfferColumn(ob, ui, ui.offers.arrow, "Arrow", {"arrowFlamed", "arrowStrong"}, 0.0f,
                &UIMain::ButtonInGameArrowWatchVideo);
    OfferColumn(ob, ui, ui.offers.shield, "Shield",
                {"battle/shield_Long", "battle/shield_Permeable"}, 470.0f,
                &UIMain::ButtonInGameShieldWatchVideo);
    Bind(W::IconButton(ob, "ButtonInGameOfferScreenX", "overlay/icon_close", {-40.0f, -40.0f},
                       110.0f, {1.0f, 1.0f}),
         ui, &UIMain::ButtonInGameOfferScreenX);
    ui.offers.inGameOfferScreen = offer;

    GameObject& potion = W::Screen(c, "InGamePotionScreen");
    Transform& pb = BoardOf(potion, "POTION_TITLE", {820.0f, 640.0f});
    engine::Image& flask =
        UI::CreatePicture(pb, "Potion", "battle/potion", {0.0f, 90.0f}, {170.0f, 220.0f});
    // The flask keeps its proportions within the 170 by 220 frame and is not stretched to fill it.
    flask.preserveAspect = true;
    engine::Text& hint = W::Label(pb, "Hint", "POTION_HINT", 36, {0.0f, -70.0f}, {700.0f, 110.0f});
    hint.wrap = true;
    Bind(W::Button(pb, "ButtonInGamePotionWatchVideo", "green", "WATCH_VIDEO", 0, {0.0f, -200.0f},
                   {320.0f, 110.0f}, "overlay/icon_video"),
         ui, &UIMain::ButtonInGamePotionWatchVideo);
    Bind(W::IconButton(pb, "ButtonInGamePotionScreenX", "overlay/icon_close", {-40.0f, -40.0f},
                       110.0f, {1.0f, 1.0f}),
         ui, &UIMain::ButtonInGamePotionScreenX);
    ui.offers.inGamePotionScreen = potion;

    // These two are added here and not with the other screens, because they do not exist yet when
    // BuildOverlayScreens fills the list.
    gm.overlayScreens.push_back(ui.offers.inGameOfferScreen);
    gm.overlayScreens.push_back(ui.offers.inGamePotionScreen);
}

} // namespace

void BattleOverlay::Build(GameManager& gm) {
    GameObject& host = GameObject::Create("UIMain");
    // The video component is on the host before UIMain is added to it. The manager's own object
    // gets a separate one below.
    host.AddComponent<RewardedVideo>();
    UIMain& ui = host.AddComponent<UIMain>();
    gm.gameObject().AddComponent<RewardedVideo>();

    // Must come before BuildCampaignScreens, which looks for the kill label made here.
    BuildHudAdditions(gm, ui);
    // One canvas carries both the continue and the campaign screens.
    GameObject& end = UI::CreateCanvas("EndScreens", 20);
    BuildContinueScreens(end.transform(), gm, ui);
    BuildCampaignScreens(end.transform(), gm, ui);
    BuildOverlayScreens(gm, ui);
    BuildOfferScreens(gm, ui);
}
