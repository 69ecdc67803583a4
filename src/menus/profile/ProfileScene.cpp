/*
 * Builds the profile scene around a single UIProfile component, which receives every click and
 * holds pointers to the parts it later redraws. The figure's parts are handed over first, then the
 * top bar, the two categories and the coin popup are made. UIProfile finds things by position: the
 * order in which tabs, pages, icons and slots are added here is the index it uses later. All of
 * its lists therefore have to be filled before its Start runs.
 */
#include "menus/MenuScenes.hpp"

#include "core/ItemTypes.hpp"
#include "menus/profile/UIProfile.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "menus/shop/EquipmentFigure.hpp"
#include "menus/shop/ItemIcons.hpp"
#include "menus/shop/ShopWidgets.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

// Horizontal centre of the pages, moved right to leave room for the category buttons. Those end at
// -755 + 170 = -585, and the wider statistics panel begins near 210 - 678 = -468.
constexpr float kRightCentre = 210.0f;
// The pages are drawn smaller than they are laid out, so they end above the ad banner.
constexpr float kPageScale = 0.86f;
// Chosen together with the panel's place and height. The statistics end at -58 - 390 * 0.91, about
// -413, and the kind pages at -122 - 340 * 0.86, about -414, so both stop at nearly the same line.
constexpr float kStatisticsScale = 0.91f;
// The statistics' two columns: their centres either side of the panel's, and their width,
// which leaves a margin inside the panel's frame.
constexpr float kStatColumn = 350.0f;
// With centres at 350, a column runs from 30 to 670. That leaves 60 between the two columns and 75
// to the panel's edge at 745.
constexpr float kStatWidth = 640.0f;

// These keys, the names and the counts below are all indexed by the ShopTab value, so their order
// has to follow that enum.
constexpr std::array<const char*, kShopTabCount> kKindKeys{
    "TAB_CHARACTERS", "TAB_BOWS",    "TAB_HELMETS", "TAB_ARMORS",
    "TAB_ARROWS",     "TAB_SHIELDS", "TAB_ITEMS"};
// Names of the scene's objects; the words on the tabs come from the keys above.
constexpr std::array<const char*, kShopTabCount> kKindNames{
    "Characters", "Bows", "Helmets", "Armors", "Arrows", "Shields", "Items"};
constexpr std::array<int, kShopTabCount> kMemberCounts{
    ItemCount<CharacterType>(), ItemCount<BowType>(),   ItemCount<HelmetType>(),
    ItemCount<ArmorType>(),     ItemCount<ArrowType>(), ItemCount<ShieldType>(),
    ItemCount<ItemType>()};

// The kind pages' grid: six a row.
constexpr int kColumns = 6;
constexpr Vector2 kMemberSize{170.0f, 160.0f};
// Centre to centre, so the icons are 65 apart across and 45 apart down.
constexpr Vector2 kMemberStep{235.0f, 205.0f};

using Handler = void (UIProfile::*)(int);
// One entry fewer than there are tabs: items have no handler here, because BuildEquipment sends
// them to BuildItemsPage. This works only while Items is the last tab.
constexpr std::array<Handler, kShopTabCount - 1> kEquip{
    &UIProfile::ButtonCharacters, &UIProfile::ButtonBows,        &UIProfile::ButtonHelmets,
    &UIProfile::ButtonArmors,     &UIProfile::ButtonArrowPowers, &UIProfile::ButtonShields};

engine::Image& Picture(Transform& parent, std::string name, std::string_view sprite,
                       Vector2 position, Vector2 size) {
    engine::Image& image = UI::CreatePicture(parent, std::move(name), sprite, position, size);
    image.preserveAspect = true;
    image.raycastTarget = true;
    return image;
}

// A page of every member of one kind; child c is member c.
void BuildKindPage(Transform& page, UIProfile& profile, int kind) {
    // UIProfile counts the page's children to find a member, so nothing but the member icons may
    // be added directly to the page.
    const int count = kMemberCounts[static_cast<size_t>(kind)];
    for (int member = 0; member < count; ++member) {
        const int row = member / kColumns;
        // A short last row is centred by its own length. With 14 members the third row holds 2, at
        // x = -117.5 and 117.5. The rows stand at y = 205, 0 and -205; a fourth would fall at
        // -410, below the page's edge at -340.
        const int inRow = std::min(kColumns, count - row * kColumns);
        const Vector2 position{kMemberStep.x * (static_cast<float>(member % kColumns) -
                                                static_cast<float>(inRow - 1) * 0.5f),
                               kMemberStep.y * (1.0f - static_cast<float>(row))};
        engine::Image& icon =
            Picture(page, "Member" + std::to_string(member),
                    ItemIcons::Of(static_cast<ShopTab>(kind), member), position, kMemberSize);
        // The mark of the member worn now, at the icon's top right.
        UI::CreatePicture(icon.transform(), UIProfile::kWornMark, "shop/tick", {-8.0f, -8.0f},
                          {64.0f, 64.0f}, {1.0f, 1.0f})
            .gameObject()
            .SetActive(false);
        auto& button = icon.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = &icon;
        // Kind and member are captured by value, so each button keeps its own pair after the loop
        // moves on. The kind picks the method from kEquip, and the member is its argument.
        UI::OnClick(button, profile, [&profile, kind, member] {
            (profile.*kEquip[static_cast<size_t>(kind)])(member);
        });
    }
}

// The upper half shows every item, the lower half the slots of the items in use. Both start in
// their unavailable look, and UIProfile brings them up to date from the inventory.
void BuildItemsPage(Transform& page, UIProfile& profile) {
    W::Label(page, "OwnedLabel", "OWNED_ITEMS", 44, {0.0f, 275.0f}, {700.0f, 60.0f});
    // This list starts at item 0, so an item's value is its index. Sprite 0 is also what an open
    // but empty slot shows.
    profile.itemSprites.clear();
    for (int item = 0; item < ItemCount<ItemType>(); ++item)
        profile.itemSprites.push_back(engine::Sprite::Load(ItemIcons::Of(ShopTab::Items, item)));
    // Item 0 gets no icon, so entry i of ownedItemImages is item i + 1. UIProfile::GetCurrentItems
    // subtracts the same one.
    for (int item = 1; item < ItemCount<ItemType>(); ++item) {
        const int i = item - 1;
        // Six icons a row from the left: item 8 has i = 7, which puts it in the second column of
        // the second row, at x = -345 and y = 25.
        engine::Image& icon =
            Picture(page, "Owned" + std::to_string(item), ItemIcons::Of(ShopTab::Items, item),
                    {-575.0f + 230.0f * static_cast<float>(i % 6),
                     175.0f - 150.0f * static_cast<float>(i / 6)},
                    {130.0f, 130.0f});
        // Dimmed and not pressable until GetCurrentItems finds the item among those owned.
        icon.color = {1.0f, 1.0f, 1.0f, 0.2f};
        auto& button = icon.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = &icon;
        button.interactable = false;
        UI::OnClick(button, profile, [&profile, item] { profile.ButtonOwnedItems(item); });
        profile.ownedItemImages.emplace_back(&icon);
    }
    W::Label(page, "SlotsLabel", "ITEM_SLOTS", 44, {0.0f, -74.0f}, {700.0f, 60.0f});
    for (int slot = 0; slot < UIProfile::kSlotCount; ++slot) {
        const float x = -575.0f + 230.0f * static_cast<float>(slot);
        engine::Image& image = Picture(page, "Slot" + std::to_string(slot), "shop/slot_locked",
                                       {x, -166.0f}, {120.0f, 120.0f});
        // The frame is a child of the slot, so it disappears with it when the slot is hidden.
        UI::CreatePicture(image.transform(), "Frame", "overlay/item_slot", {}, {150.0f, 150.0f});
        auto& button = image.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = &image;
        UI::OnClick(button, profile, [&profile, slot] { profile.ButtonCurrentItems(slot); });
        profile.currentItemImages.emplace_back(&image);
        // The first slot is open from the start and has no purchase button. Entry k of
        // itemAddButtons therefore opens slot k + 1, which SetItemSlots relies on.
        if (slot == 0) continue;
        const int price = UIProfile::kSlotPrices[static_cast<size_t>(slot - 1)];
        engine::Button& add =
            UI::CreateSpriteButton(page, "ButtonAdd" + std::to_string(slot), "menu/button_green",
                                   {x, -272.0f}, {210.0f, 76.0f});
        W::IconAndText(add.transform(), "menu/icon_coin", 18.0f, 50.0f, std::to_string(price), 34,
                       14.0f);
        // The price shown on the button is also the one charged, since both come from the same
        // constant.
        UI::OnClick(add, profile, [&profile, price] { profile.ItemPlaceAdd(price); });
        profile.itemAddButtons.emplace_back(&add.gameObject());
        // All purchase buttons start hidden; SetItemSlots shows the one for the next slot.
        add.gameObject().SetActive(false);
    }
}

void BuildEquipment(Transform& category, UIProfile& profile) {
    for (int kind = 0; kind < kShopTabCount; ++kind) {
        const auto k = static_cast<size_t>(kind);
        // The tabs are spread evenly around the page's centre: with seven, the first stands at 210
        // - 630 = -420 and the last at 840.
        engine::Button& tab = ShopWidgets::Tab(
            category, std::string("Tab") + kKindNames[k],
            ItemIcons::OfTab(static_cast<ShopTab>(kind)), kKindKeys[k],
            {kRightCentre + 210.0f * static_cast<float>(kind - kShopTabCount / 2), 240.0f},
            kind == 0);
        UI::OnClick(tab, profile, [&profile, kind] { profile.ButtonContainers(kind); });
        profile.buttonImages.emplace_back(tab.gameObject().GetComponent<engine::Image>());
        // The sprites are the same for every tab but are added once for each, because
        // UIProfile::ButtonContainers looks them up by tab index.
        profile.normalSprites.push_back(engine::Sprite::Load("shop/tab"));
        profile.pressedSprites.push_back(engine::Sprite::Load("shop/tab_active"));

        engine::Image& page = UI::CreatePicture(category, kKindNames[k], "shop/page",
                                                {kRightCentre, -122.0f}, {1490.0f, 680.0f});
        page.preserveAspect = false;
        page.transform().SetLocalScale({kPageScale, kPageScale, 1.0f});
        if (kind == static_cast<int>(ShopTab::Items))
            BuildItemsPage(page.transform(), profile);
        else
            BuildKindPage(page.transform(), profile, kind);
        profile.containers.emplace_back(&page.gameObject());
        // The first page starts open, matching the tab created as active above.
        page.gameObject().SetActive(kind == 0);
    }
}

void BuildStatistics(Transform& category, UIProfile& profile) {
    engine::Image& panel = UI::CreatePicture(category, "Panel", "shop/page", {kRightCentre, -58.0f},
                                             {1490.0f, 780.0f});
    panel.preserveAspect = false;
    panel.transform().SetLocalScale({kStatisticsScale, kStatisticsScale, 1.0f});
    Transform& p = panel.transform();
    // Makes an empty line of the panel. Its words, font and side are set later by
    // UIProfile::SetStatistics, so the left alignment is only a starting value.
    auto line = [&p](std::string name, Vector2 position) -> engine::Text& {
        engine::Text& text = W::Plain(p, std::move(name), "", 46, position, {kStatWidth, 70.0f});
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = W::kDarkInk;
        text.outlineWidth = 0.0f;
        return text;
    };
    profile.CoinsSpentText = &line("CoinsSpent", {-kStatColumn, 300.0f});
    profile.HoursPlayedText = &line("HoursPlayed", {kStatColumn, 300.0f});
    W::Label(p, "SingleTitle", "SINGLE_PLAYER", 54, {-kStatColumn, 170.0f}, {kStatWidth, 80.0f});
    W::Label(p, "MultiTitle", "MULTIPLAYER", 54, {kStatColumn, 170.0f}, {kStatWidth, 80.0f});
    profile.SingleMaxKillText = &line("SingleMaxKill", {-kStatColumn, 70.0f});
    profile.SingleTotalKillText = &line("SingleTotalKill", {-kStatColumn, -30.0f});
    profile.SingleTotalDeathsText = &line("SingleTotalDeaths", {-kStatColumn, -130.0f});
    profile.SingleKillDeathRatioText = &line("SingleKillDeathRatio", {-kStatColumn, -230.0f});
    profile.MultiTotalKillText = &line("MultiTotalKill", {kStatColumn, 70.0f});
    profile.MultiTotalDeathsText = &line("MultiTotalDeaths", {kStatColumn, -30.0f});
    profile.MultiKillDeathRatioText = &line("MultiKillDeathRatio", {kStatColumn, -130.0f});
}

void BuildCategories(Transform& canvas, UIProfile& profile) {
    profile.catNormalSprite = engine::Sprite::Load("shop/tab");
    profile.catPressedSprite = engine::Sprite::Load("shop/tab_active");
    struct Category {
        const char* name;
        const char* key;
        void (*build)(Transform&, UIProfile&);
    };
    // Each category brings the function that fills its page. The loop below has a fixed bound, so
    // another entry needs that bound raised as well.
    static constexpr Category kCategories[] = {
        {"Equipment", "PROFILE_EQUIPMENT", BuildEquipment},
        {"Statistics", "PROFILE_STATISTICS", BuildStatistics},
    };
    for (int i = 0; i < 2; ++i) {
        const Category& category = kCategories[i];
        engine::Image& button = UI::CreatePicture(
            canvas, std::string("Button") + category.name, i == 0 ? "shop/tab_active" : "shop/tab",
            {-755.0f, 250.0f - 110.0f * static_cast<float>(i)}, {340.0f, 96.0f});
        button.preserveAspect = false;
        button.raycastTarget = true;
        auto& press = button.gameObject().AddComponent<engine::Button>();
        press.targetGraphic = &button;
        engine::Text& label =
            W::Label(button.transform(), "Text", category.key, 44, {}, {300.0f, 70.0f});
        label.outlineWidth = 0.0f;
        // The starting colours match those that UIProfile::ButtonCategories gives to pressed and
        // unpressed labels.
        label.color = i == 0 ? engine::Color::black() : engine::Color::white();
        UI::OnClick(press, profile, [&profile, i] { profile.ButtonCategories(i); });
        profile.categoryImages.emplace_back(&button);

        GameObject& page = GameObject::Create(category.name, &canvas);
        // The page covers the whole canvas, so the positions used by the build functions are
        // measured as if on the canvas itself.
        page.AddComponent<engine::RectTransform>().Stretch();
        category.build(page.transform(), profile);
        profile.catContainers.emplace_back(&page);
        // Hidden only after it is built; the button and the page are added once per pass, so they
        // share an index.
        page.SetActive(i == 0);
    }
}

// The preview of the profile is the figure's parts and looks.
void Dress(UIProfile& profile, EquipmentFigure& figure) {
    // The bow, the arrow and the quiver, called sadak in the profile, are separate renderers with
    // separate sprite lists, but UIProfile::ShowBow picks from all three with one bow number.
    // Their lists have to be in the same order.
    profile.bowSR = figure.bow;
    profile.arrowSR = figure.arrow;
    profile.sadakSR = figure.quiver;
    profile.helmetSR = figure.helmet;
    profile.armorSR = figure.armor;
    profile.shieldSR = figure.shield;
    profile.bowSprites = figure.bowSprites;
    profile.arrowSprites = figure.arrowSprites;
    profile.sadakSprites = figure.quiverSprites;
    profile.helmetSprites = figure.helmetSprites;
    profile.armorSprites = figure.armorSprites;
    profile.shieldSprites = figure.shieldSprites;
    profile.arrowFireAnim = figure.fireAnim;
    profile.arrowStrongAnim = figure.strongAnim;
}

} // namespace

// The profile: the figure in what is worn, the equipment by kind, the item slots and the
// statistics.
void BuildProfileScene() {
    GameObject& canvas = W::SceneBase({0.14f, 0.25f, 0.44f, 1.0f});
    Transform& c = canvas.transform();
    auto& profile = GameObject::Create("UIProfile").AddComponent<UIProfile>();
    Dress(profile, EquipmentFigure::Build());

    ShopWidgets::TopBar(c, "MENU_PROFILE", profile, [&profile] { profile.ButtonHome(); });

    BuildCategories(c, profile);
    // The popup's answers go straight to the profile, which keeps the pointer to open and close
    // it.
    profile.diamonds4CoinsPopup = &ShopWidgets::Diamonds4CoinsPopup(
        c, profile, [&profile] { profile.ButtonDiamond4CoinsPopupYes(); },
        [&profile] { profile.ButtonDiamond4CoinsPopupCross(); });
}
