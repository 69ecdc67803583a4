/*
 * Builds one campaign map as a tree of objects and ties it to the screen component that runs it.
 * The island number picks the sea colour, the built-in picture, the title, the download indexes
 * and the class of that screen. The screen is made before the rest, because the later steps store
 * pointers to their parts in its fields and give click handlers a reference to it. Towns, pages
 * and chest places go into the scrolling content, while the title, the balances and the popups
 * stand on the canvas and so stay put when the map scrolls.
 */
#include "menus/campaign/scenes/CampaignMapScene.hpp"

#include "core/WalletCounter.hpp"
#include "menus/campaign/NextTownImageAnim.hpp"
#include "menus/campaign/RewardTimer.hpp"
#include "menus/campaign/ShowEnemyCount.hpp"
#include "menus/campaign/UICampaignMapA.hpp"
#include "menus/campaign/UICampaignMapB.hpp"
#include "menus/campaign/UICampaignMapC.hpp"
#include "menus/campaign/scenes/CampaignMapLayout.hpp"
#include "menus/campaign/templates/CampaignTemplates.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "services/LoadTexture.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

// The pieces around a town sit at fixed offsets in BuildTown, so they do not follow a change of
// this size.
constexpr float kTownSize = 150.0f;
// One colour per island. It fills both the scene's base and the scroll view, so no seam shows
// between them.
constexpr std::array<engine::Color, 3> kSea{engine::Color{0.2f, 0.55f, 0.76f, 1.0f},
                                            engine::Color{0.18f, 0.47f, 0.7f, 1.0f},
                                            engine::Color{0.2f, 0.33f, 0.55f, 1.0f}};

// Where an island's full pictures stand among the downloaded ones: its five page backgrounds,
// its town drawings, and one more drawing over a page, placed after a given town's index.
struct IslandPictures {
    // Index of the first page; the other pages take the indexes right after it.
    int firstPage;
    int firstTown;
    int extra;
    // Counted from one, unlike the loop in BuildPages, which compares it with p + 1.
    int extraPage;
    // The last local town whose index comes before the extra drawing's.
    int extraAfterTown;

    // Local towns count from one, and those past extraAfterTown move up by one to leave room for
    // the extra drawing. In the first row town 8 gets 5 + 7 = 12, the drawing holds 13, and town 9
    // gets 5 + 8 + 1 = 14.
    int Town(int localTown) const {
        return firstTown + localTown - 1 + (localTown > extraAfterTown ? 1 : 0);
    }
};
// The rows share one run of indexes and must not overlap. In the first, town 30 gets 35, just
// below the second row's first page at 36. In the second, town 30 gets 70 and the drawing 71, just
// below the third row's 72.
constexpr std::array<IslandPictures, 3> kPictureIndexes{{
    {0, 5, 13, 2, 8},
    {36, 41, 71, 5, 30},
    {72, 77, 107, 5, 30},
}};
// Each row above leaves five indexes between firstPage and firstTown, so another number of pages
// needs new indexes too.
constexpr int kPages = 5;

void SwapWhenDownloaded(GameObject& picture, int index) {
    picture.AddComponent<LoadTexture>().remoteDownloaderIndex = index;
}

// The map picture as five pages side by side, each showing its part of the built-in picture
// until its full picture is downloaded; the extra drawing shows only once downloaded.
void BuildPages(Transform& content, std::string_view builtIn, const IslandPictures& indexes) {
    // Loaded once, and each page then takes a part of the same picture.
    const auto whole = engine::Sprite::Load(builtIn);
    for (int p = 0; p < kPages; ++p) {
        engine::Image& page =
            UI::CreatePicture(content, "MapPage" + std::to_string(p + 1), "", {}, {});
        // Without the built-in picture a page has no sprite yet, but it still gets its place and
        // its download index.
        if (whole) {
            const engine::Vector2 size = whole->pictureSize();
            // Each part is one fifth of the width and the full height: a picture 5000 wide gives
            // parts of 1000, and page 3 begins at 2000.
            const float width = size.x / kPages;
            page.sprite =
                engine::Sprite::Part(whole, {width * static_cast<float>(p), 0.0f, width, size.y},
                                     std::string(builtIn) + "_" + std::to_string(p + 1));
        }
        // The page has to fill its fifth of the content exactly; keeping the picture's own
        // proportions could leave gaps between neighbours.
        page.preserveAspect = false;
        engine::RectTransform& rect = UI::Rect(page.gameObject());
        // Stretch comes before the anchors, which then narrow the page to its own fifth: page 2
        // runs from 0.2 to 0.4 of the content's width.
        rect.Stretch();
        rect.anchorMin = {static_cast<float>(p) / kPages, 0.0f};
        rect.anchorMax = {static_cast<float>(p + 1) / kPages, 1.0f};
        SwapWhenDownloaded(page.gameObject(), indexes.firstPage + p);
        if (p + 1 == indexes.extraPage) {
            engine::Image& extra = UI::CreatePicture(page.transform(), "Drawing", "", {}, {});
            // The drawing lies over the page and must not catch presses or drags meant for the
            // map.
            extra.raycastTarget = false;
            UI::Rect(extra.gameObject()).Stretch();
            SwapWhenDownloaded(extra.gameObject(), indexes.extra);
        }
    }
}

// Two views of one component: the map's fields and button methods, and the behaviour that is
// handed to UI::OnClick with each handler.
struct Screen {
    CampaignMap& map;
    engine::Behaviour& host;
};

// T has to convert to both CampaignMap and engine::Behaviour. The result holds references into the
// component, which belongs to the game object.
template <class T> Screen Add(GameObject& go) {
    T& screen = go.AddComponent<T>();
    return {screen, screen};
}

// Island 0 takes the default branch.
Screen AddScreen(GameObject& go, int island) {
    switch (island) {
    case 1:
        return Add<UICampaignMapB>(go);
    case 2:
        return Add<UICampaignMapC>(go);
    default:
        return Add<UICampaignMapA>(go);
    }
}

// The town number given here goes into the names, the label, the timer and the click handler. The
// picture index is worked out by the caller from the town's place on this island.
void BuildTown(Transform& content, CampaignMap& map, const engine::Behaviour& host, int town,
               Vector2 at, int pictureIndex) {
    const std::string n = std::to_string(town);
    engine::Button& button = UI::CreateSpriteButton(content, "Town-" + n, "campaign/town", at,
                                                    {kTownSize, kTownSize}, W::kBottomLeft);
    button.gameObject().tag = "Town";
    SwapWhenDownloaded(button.gameObject(), pictureIndex);
    // The town number is captured by value because the parameter ends with this call. The map is
    // captured by reference and refers to the component itself, which has to outlive the button's
    // use.
    UI::OnClick(button, host, [&map, town] { map.ButtonLevel(town); });
    Transform& t = button.transform();

    W::Plain(t, "Number", n, 40, {0.0f, -14.0f}, {90.0f, 50.0f});

    GameObject& badge =
        UI::CreatePicture(t, "Badge", "campaign/badge", {58.0f, 52.0f}, {78.0f, 46.0f})
            .gameObject();
    badge.AddComponent<ShowEnemyCount>();
    W::Plain(badge.transform(), "Text", "", 26, {6.0f, 0.0f}, {60.0f, 36.0f});

    // The bubble starts hidden. Its text is handed to the timer below, which is how the amount
    // gets filled in.
    engine::Image& bubble =
        UI::CreatePicture(t, "Coin" + n, "campaign/coin_bubble", {0.0f, 138.0f}, {120.0f, 120.0f});
    engine::Text& amount =
        W::Plain(bubble.transform(), "Text", "", 34, {0.0f, -22.0f}, {96.0f, 40.0f});
    bubble.gameObject().SetActive(false);

    engine::Slider& slider = UI::CreateSlider(t, "Slider" + n);
    UI::Rect(slider.gameObject()).Place({0.5f, 0.5f}, {0.0f, -96.0f}, {170.0f, 40.0f});
    // The bar is a percentage, from 0 to 100, and only displays: it takes no input and its handle
    // is hidden.
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    slider.interactable = false;
    if (engine::Transform* handle = slider.transform().Find("Handle Slide Area"))
        handle->gameObject().SetActive(false);
    engine::Text& countdown =
        W::Plain(slider.transform(), "TimerText", "", 24, {}, {170.0f, 34.0f});
    // The timer sits on a text inside the slider and holds pointers to the slider and to the
    // bubble's text, so the three have to live equally long. The slider is hidden once the timer
    // has its fields.
    auto& timer = countdown.gameObject().AddComponent<RewardTimer>();
    timer.townNo = town;
    timer.townCoinText = &amount;
    timer.slider = &slider;
    slider.gameObject().SetActive(false);

    // Unlike the bubble, the slider and the magnet, the marker is left active here.
    engine::Image& marker = UI::CreatePicture(t, "NextTownImage" + n, "campaign/marker",
                                              {0.0f, 140.0f}, {90.0f, 110.0f});
    marker.gameObject().AddComponent<NextTownImageAnim>();

    UI::CreatePicture(t, "MagnetImage" + n, "campaign/magnet", {-58.0f, 52.0f}, {52.0f, 52.0f})
        .gameObject()
        .SetActive(false);
}

// The place parameter is an output: it receives the icon's rectangle, so that the map knows where
// on screen this balance is.
void Counter(Transform& canvas, std::string name, std::string_view icon, float x,
             WalletCounter::Balance balance, engine::Ref<engine::RectTransform>& place) {
    engine::Image& pill = UI::CreatePicture(canvas, std::move(name), "menu/wallet_pill",
                                            {x, -70.0f}, {260.0f, 84.0f}, W::kTopRight);
    pill.preserveAspect = false;
    // Placed by its left edge: it ends before the amount's room begins.
    engine::Image& picture = UI::CreatePicture(pill.transform(), "Icon", icon, {8.0f, 2.0f},
                                               {78.0f, 78.0f}, {0.0f, 0.5f});
    place = UI::Rect(picture.gameObject());
    engine::Text& amount = W::Plain(pill.transform(), "Text", "0", 44, {}, {});
    // The icon ends at 8 + 78 = 86 from the pill's left edge, so an inset of 92 keeps the amount 6
    // clear of it. A wider icon needs a larger inset.
    UI::Rect(amount.gameObject()).Stretch(92.0f, 8.0f, 22.0f, 8.0f);
    amount.alignment = engine::TextAnchor::MiddleRight;
    amount.gameObject().AddComponent<WalletCounter>().balance = balance;
}

// The panel takes exactly the given size, and it catches presses so that they do not reach what
// lies behind it.
engine::Image& Panel(GameObject& modal, Vector2 size) {
    engine::Image& panel = UI::CreatePicture(modal.transform(), "Panel", "menu/panel", {}, size);
    panel.preserveAspect = false;
    panel.raycastTarget = true;
    return panel;
}

// Makes two separate windows, the question and the auto-collect explanation. Both hang on the
// canvas, so hiding one does not hide the other.
void BuildFightAgainPopup(Transform& canvas, CampaignMap& map, const engine::Behaviour& host) {
    GameObject& modal = W::Modal(canvas, "FightAgainPopup");
    Transform& p = Panel(modal, {900.0f, 620.0f}).transform();
    W::Label(p, "Title", "FIGHT_AGAIN", 56, {0.0f, 200.0f}, {780.0f, 90.0f});
    engine::Button& yes = W::Button(p, "ButtonYes", "menu/button_green", "YES", 50,
                                    {-190.0f, 70.0f}, {320.0f, 120.0f}, "menu/icon_play");
    UI::OnClick(yes, host, [&map] { map.ButtonFightAgainYes(); });
    engine::Button& no =
        W::Button(p, "ButtonNo", "menu/button_red", "NO", 50, {190.0f, 70.0f}, {320.0f, 120.0f});
    UI::OnClick(no, host, [&map] { map.ButtonFightAgainNo(); });

    engine::Button& buy = W::Button(p, "AutoCollectButton", "menu/button_purple", "AUTO_COLLECT",
                                    34, {-40.0f, -120.0f}, {560.0f, 120.0f}, "campaign/magnet");
    UI::OnClick(buy, host, [&map] { map.ButtonAutoCollectYes(); });
    UI::CreatePicture(buy.transform(), "Price", "menu/icon_diamond", {-70.0f, 0.0f}, {56.0f, 56.0f},
                      {1.0f, 0.5f});
    // This 25 is only text. The handler of the button gets no price from here, so a change of
    // price has to be made in both places.
    W::Plain(buy.transform(), "PriceText", "25", 36, {-26.0f, 0.0f}, {60.0f, 50.0f}, {1.0f, 0.5f});
    map.autoCollectButton = &buy.gameObject();

    // The tick stands on the same row as the purchase button and overlaps it. Both are left active
    // here and handed to the map, since showing them together would draw one over the other.
    GameObject& tick = UI::CreatePicture(p, "AutoCollectTick", "campaign/magnet",
                                         {-220.0f, -120.0f}, {90.0f, 90.0f})
                           .gameObject();
    UI::CreatePicture(tick.transform(), "Check", "overlay/icon_check", {40.0f, -30.0f},
                      {60.0f, 60.0f});
    W::Label(tick.transform(), "Text", "AUTO_COLLECT_ON", 40, {250.0f, 0.0f}, {380.0f, 70.0f});
    map.autoCollectTick = &tick;

    engine::Button& info =
        W::IconButton(p, "ButtonAutoCollectInfo", "campaign/icon_info", {330.0f, -120.0f}, 100.0f);
    UI::OnClick(info, host, [&map] { map.ButtonAutoCollectInfo(); });
    // The window is filled first and hidden last; the map shows it through the pointer stored
    // next.
    modal.SetActive(false);
    map.fightAgainPopup = &modal;

    GameObject& infoModal = W::Modal(canvas, "AutoCollectInfoPopup");
    Transform& ip = Panel(infoModal, {900.0f, 520.0f}).transform();
    UI::CreatePicture(ip, "Magnet", "campaign/magnet", {0.0f, 150.0f}, {120.0f, 120.0f});
    engine::Text& text =
        W::Label(ip, "Text", "AUTO_COLLECT_INFO", 40, {0.0f, -50.0f}, {780.0f, 260.0f});
    text.wrap = true;
    engine::Button& cross = W::IconButton(ip, "ButtonClose", "overlay/icon_close", {-20.0f, -20.0f},
                                          96.0f, W::kTopRight);
    UI::OnClick(cross, host, [&map] { map.ButtonAutoCollectInfoCross(); });
    infoModal.SetActive(false);
    map.autoCollectInfoPopup = &infoModal;
}

// The message has no fixed words here: its text stays empty and is handed to the map, which writes
// it before the window is of use.
void BuildCatchUpPopup(Transform& canvas, CampaignMap& map, const engine::Behaviour& host) {
    GameObject& modal = W::Modal(canvas, "AutoColCoinsPopup");
    Transform& p = Panel(modal, {900.0f, 560.0f}).transform();
    UI::CreatePicture(p, "Coins", "campaign/coin_pile", {0.0f, 170.0f}, {200.0f, 140.0f});
    engine::Text& text = W::Plain(p, "Text", "", 44, {0.0f, 20.0f}, {800.0f, 150.0f});
    text.wrap = true;
    map.autoColCoinsPopupText = &text;
    engine::Button& ok = W::Button(p, "ButtonOK", "menu/button_green", "BATTLE_OK", 50,
                                   {-210.0f, -170.0f}, {300.0f, 120.0f});
    UI::OnClick(ok, host, [&map] { map.ButtonAutoColCoinsPopupOK(); });
    engine::Button& x2 = W::Button(p, "ButtonX2", "menu/button_blue", "COLLECT_X2", 40,
                                   {200.0f, -170.0f}, {380.0f, 120.0f}, "menu/icon_video");
    UI::OnClick(x2, host, [&map] { map.ButtonAutoColCoinsPopupCollectX2(); });
    modal.SetActive(false);
    map.autoColCoinsPopup = &modal;
}

} // namespace

// The island must be 0, 1 or 2, because it indexes arrays of three without a check.
void BuildCampaignMapScene(const CampaignMapConfig& config) {
    const auto i = static_cast<size_t>(config.island);
    GameObject& canvasObject = W::SceneBase(kSea[i]);
    Transform& canvas = canvasObject.transform();

    // The screen has an object of its own outside the canvas.
    GameObject& screenObject = GameObject::Create("CampaignMapScreen");
    const Screen screen = AddScreen(screenObject, config.island);
    CampaignMap& map = screen.map;
    engine::Behaviour& host = screen.host;
    map.coinPrefab = engine::Resources::Load("Menu/coinFly");
    map.diamondPrefab = engine::Resources::Load("Menu/diamondFly");

    engine::ScrollRect& scroll = UI::CreateScrollView(canvas, "MapScroll");
    UI::Rect(scroll.gameObject()).Stretch();
    scroll.gameObject().GetComponent<engine::Image>()->color = kSea[i];
    scroll.vertical = false;
    if (engine::Transform* viewport = scroll.transform().Find("Viewport"))
        UI::Rect(viewport->gameObject()).Stretch();
    engine::RectTransform& content = *scroll.content.get();
    // The content is pinned to the left edge, as high as its parent and of a fixed width. The zero
    // in sizeDelta means no height beyond the anchors, and the pivot on the left edge makes the
    // map grow to the right.
    content.anchorMin = {0.0f, 0.0f};
    content.anchorMax = {0.0f, 1.0f};
    content.pivot = {0.0f, 0.5f};
    content.sizeDelta = {CampaignMapLayout::kWidth, 0.0f};
    map.scrollRect = &scroll;

    static constexpr std::array<const char*, 3> kPictures{"campaign/map_a", "campaign/map_b",
                                                          "campaign/map_c"};
    BuildPages(content.transform(), kPictures[i], kPictureIndexes[i]);

    // One k gives three numbers. With firstTown 31 on the second map, k = 0 makes town 31, at the
    // first place of the layout, with picture Town(1) = 41. The count must not exceed the places
    // in kTowns.
    for (int k = 0; k < config.townCount; ++k)
        BuildTown(content.transform(), map, host, config.firstTown + k,
                  CampaignMapLayout::kTowns[static_cast<size_t>(k)],
                  kPictureIndexes[i].Town(k + 1));

    // The chest places are empty rectangles, listed in the layout's order. The prefabs are only
    // loaded here, and no chest is created.
    if (config.rewardChest) {
        map.chest().closedChestPrefab = engine::Resources::Load(CampaignTemplates::kClosedChest);
        map.chest().openedChestPrefab = engine::Resources::Load(CampaignTemplates::kOpenedChest);
        for (size_t k = 0; k < CampaignMapLayout::kChestPlaces.size(); ++k) {
            GameObject& place =
                GameObject::Create("ChestPlace" + std::to_string(k), &content.transform());
            place.AddComponent<engine::RectTransform>().Place(
                W::kBottomLeft, CampaignMapLayout::kChestPlaces[k],
                {CampaignTemplates::kChestSize, CampaignTemplates::kChestSize});
            map.chest().campaignRewardPlaces.emplace_back(
                place.GetComponent<engine::RectTransform>());
        }
    }

    static constexpr std::array<const char*, 3> kTitles{"MAP_A", "MAP_B", "MAP_C"};
    UI::CreatePicture(canvas, "TitleRibbon", "overlay/ribbon", {-80.0f, -70.0f}, {440.0f, 110.0f},
                      {0.5f, 1.0f});
    W::Label(canvas, "Title", kTitles[i], 50, {-80.0f, -62.0f}, {340.0f, 76.0f}, {0.5f, 1.0f});
    engine::Button& home =
        W::IconButton(canvas, "ButtonHome", "menu/icon_home", {90.0f, -85.0f}, 116.0f, W::kTopLeft);
    UI::OnClick(home, host, [&map] { map.ButtonHome(); });
    // The pills are 260 wide and their places 280 apart, which leaves 20 between them.
    Counter(canvas, "Coins", "menu/icon_coin", -430.0f, WalletCounter::Balance::Coins,
            map.coinPlace);
    Counter(canvas, "Diamonds", "menu/icon_diamond", -150.0f, WalletCounter::Balance::Diamonds,
            map.diamondPlace);

    BuildFightAgainPopup(canvas, map, host);
    BuildCatchUpPopup(canvas, map, host);
}
