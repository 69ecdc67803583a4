/*
 * Runs the profile screen: it shows what the inventory says is worn and owned, and passes the
 * player's choices back to it. A choice of equipment changes the figure, stores the choice and
 * then redraws the worn marks from the inventory. Item slots are likewise redrawn from the
 * inventory after each change. A new slot is paid for in coins or, when that fails, in diamonds
 * through a popup, and both ways end in ItemPlaceAdded. The lists of pages, icons and sprites must
 * be filled before Start, and their positions stand for the kind, member or slot.
 */
#include "menus/profile/UIProfile.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "menus/shop/ShopInventory.hpp"
#include "menus/shop/ShopPayment.hpp"
#include "menus/shop/ShopWidgets.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Scene.hpp"
#include "services/AdController.hpp"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kActiveItemsCount = InventoryController::kActiveItemsCountKey;
constexpr engine::Color kDisabled{1.0f, 1.0f, 1.0f, 0.2f};
constexpr engine::Color kLabelNormal = engine::Color::white();
constexpr engine::Color kLabelPressed{0.0f, 0.0f, 0.0f, 1.0f};
// The first special character's own bow, armour and helmet come this far after it.
constexpr int kCharacterBowOffset = 8, kCharacterArmorOffset = 7, kCharacterHelmetOffset = 11;

void Click() {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
}

void Refuse() {
    if (SoundController* sounds = SoundController::instance())
        sounds->PlayNotHaveEnoughCoin4ItemSound(0.0f);
}

// An index outside the list, or a missing renderer, leaves the picture as it was; callers can pass
// a number without checking it.
void Show(const engine::Ref<engine::SpriteRenderer>& renderer,
          const std::vector<UIProfile::SpritePtr>& sprites, int index) {
    if (engine::SpriteRenderer* r = renderer.get();
        r && index >= 0 && index < static_cast<int>(sprites.size()))
        r->sprite = sprites[static_cast<size_t>(index)];
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go.get()) object->SetActive(shown);
}

// Look and behaviour change together, so a dimmed icon cannot be pressed. An image without a
// button only changes colour.
void Enable(engine::Image& image, bool enabled, engine::Color color) {
    image.color = color;
    if (auto* button = image.gameObject().GetComponent<engine::Button>())
        button->interactable = enabled;
}

// Until a number is stored, one slot counts as open.
int Slots() {
    return SettingsStore::GetInt(kActiveItemsCount, 1);
}

InventoryController* Inventory() {
    return InventoryController::instance();
}

} // namespace

// The share of kills in kills and deaths together, not kills per death: 3 and 1 give 300 / 4 = 75.
// Fractions are dropped, so 2 and 1 give 66. The wide type keeps the sum and the product by 100
// from overflowing, and no games at all give 0 rather than a division by zero.
int UIProfile::SuccessRate(int kills, int deaths) {
    const long long all = static_cast<long long>(kills) + deaths;
    return all == 0 ? 0 : static_cast<int>(static_cast<long long>(kills) * 100 / all);
}

// Hours are not wrapped into days: 3725 seconds give 01:02:05, and 360000 give 100:00:00. Negative
// time counts as zero.
std::string UIProfile::PlayTime(int seconds) {
    const int whole = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void UIProfile::Start() {
    GetCurrentItems();
    MarkWorn();
    SetStatistics();
    // The pages open with what is not owned already dimmed.
    for (int kind = 0; kind < static_cast<int>(containers.size()); ++kind)
        DimNotOwned(kind);
}

// Escape does the same as the home button.
void UIProfile::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ButtonHome();
}

// Brings the figure and the item icons to the stored state. Without an inventory everything stays
// as the scene built it.
void UIProfile::GetCurrentItems() {
    const InventoryController* inventory = Inventory();
    if (!inventory) return;
    ShowBow(static_cast<int>(inventory->currentBow));
    Show(helmetSR, helmetSprites, static_cast<int>(inventory->currentHelmet));
    Show(armorSR, armorSprites, static_cast<int>(inventory->currentArmor));
    Show(shieldSR, shieldSprites, static_cast<int>(inventory->currentShield));
    for (const ItemType item : inventory->ownedItems) {
        // Icons start at item 1, so item 0 becomes -1 and is skipped by the range check.
        const int i = static_cast<int>(item) - 1;
        if (i >= 0 && i < static_cast<int>(ownedItemImages.size()))
            if (engine::Image* image = ownedItemImages[static_cast<size_t>(i)].get())
                Enable(*image, true, engine::Color::white());
    }
    SetItemSlots();
    // These lines only switch an effect on. Switching the other one off is done in
    // ButtonArrowPowers.
    if (inventory->currentArrow == ArrowType::Strong) SetShown(arrowStrongAnim, true);
    if (inventory->currentArrow == ArrowType::Flamed) SetShown(arrowFireAnim, true);
}

void UIProfile::SetStatistics() {
    const LocalizationManager* words = LocalizationManager::Instance();
    // Fills one line, or leaves it alone when the text or the localization is missing. Font and
    // side are set each time because they depend on the language.
    auto line = [words](const engine::Ref<engine::Text>& ref, std::string_view key,
                        const std::string& value) {
        engine::Text* text = ref.get();
        if (!text || !words) return;
        text->font = words->GetFont();
        text->alignment =
            words->RightToLeft() ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
        text->SetText(words->Compose(key, value));
    };
    // A statistic that was never stored reads as 0.
    auto stored = [](std::string_view key) { return SettingsStore::GetInt(key, 0); };
    line(CoinsSpentText, "COINS_SPENT",
         std::to_string(stored(InventoryController::kCoinsSpentKey)));
    // The stored value is handled as seconds, whatever its key says.
    line(HoursPlayedText, "HOURS_PLAYED", PlayTime(stored(InventoryController::kHoursPlayedKey)));
    line(SingleMaxKillText, "MAX_KILL_STREAK",
         std::to_string(stored(InventoryController::kSingleMaxKillStreakKey)));
    const int singleKills = stored(InventoryController::kSingleTotalKillsKey),
              singleDeaths = stored(InventoryController::kSingleTotalDeathsKey);
    line(SingleTotalKillText, "TOTAL_KILLS", std::to_string(singleKills));
    line(SingleTotalDeathsText, "TOTAL_DEATHS", std::to_string(singleDeaths));
    line(SingleKillDeathRatioText, "SUCCESS_RATE",
         std::to_string(SuccessRate(singleKills, singleDeaths)) + "%");
    const int multiKills = stored(InventoryController::kMultiTotalKillsKey),
              multiDeaths = stored(InventoryController::kMultiTotalDeathsKey);
    line(MultiTotalKillText, "TOTAL_KILLS", std::to_string(multiKills));
    line(MultiTotalDeathsText, "TOTAL_DEATHS", std::to_string(multiDeaths));
    line(MultiKillDeathRatioText, "SUCCESS_RATE",
         std::to_string(SuccessRate(multiKills, multiDeaths)) + "%");
}

void UIProfile::ButtonCategories(int index) {
    Click();
    for (size_t i = 0; i < catContainers.size(); ++i) {
        // Each page is hidden first and shown again only if it is the chosen one and has a button
        // image. An index outside the list leaves all of them hidden.
        SetShown(catContainers[i], false);
        if (i >= categoryImages.size() || !categoryImages[i]) continue;
        engine::Image& button = *categoryImages[i];
        const bool pressed = static_cast<int>(i) == index;
        button.sprite = pressed ? catPressedSprite : catNormalSprite;
        if (engine::Transform* label = button.transform().Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>())
                text->color = pressed ? kLabelPressed : kLabelNormal;
        if (pressed) SetShown(catContainers[i], true);
    }
}

// Resets every tab and page before opening one, so the method need not know which was open. An
// index outside the list closes them all.
void UIProfile::ButtonContainers(int activeIndex) {
    for (size_t i = 0; i < containers.size(); ++i) {
        SetShown(containers[i], false);
        if (i < buttonImages.size() && buttonImages[i] && i < normalSprites.size())
            buttonImages[i]->sprite = normalSprites[i];
    }
    if (activeIndex >= 0 && activeIndex < static_cast<int>(containers.size())) {
        const auto i = static_cast<size_t>(activeIndex);
        SetShown(containers[i], true);
        if (i < buttonImages.size() && buttonImages[i] && i < pressedSprites.size())
            buttonImages[i]->sprite = pressedSprites[i];
        // Dimming is repeated at each opening, from the inventory as it is then.
        DimNotOwned(activeIndex);
    }
    Click();
}

// Works only towards dimming: it never lights an icon up again. The items page is left out because
// its children are labels, icons and slots rather than one child per member.
void UIProfile::DimNotOwned(int kind) {
    const InventoryController* inventory = Inventory();
    if (!inventory || kind == static_cast<int>(ShopTab::Items) || kind < 0 ||
        kind >= static_cast<int>(containers.size()))
        return;
    engine::GameObject* page = containers[static_cast<size_t>(kind)].get();
    if (!page) return;
    int member = 0;
    for (engine::Transform* child : page->transform().children()) {
        auto* image = child->gameObject().GetComponent<engine::Image>();
        if (image && !ShopInventory::Owns(*inventory, static_cast<ShopTab>(kind), member))
            Enable(*image, false, kDisabled);
        // Counted even for a child without an image, so that the number stays equal to the child's
        // position.
        ++member;
    }
}

// Goes through all the equipment pages, not just the one pressed, because choosing one piece can
// also take off the character. Each mark is set on or off, which clears the old one without
// remembering it.
void UIProfile::MarkWorn() {
    const InventoryController* inventory = Inventory();
    if (!inventory) return;
    for (int kind = 0; kind < static_cast<int>(containers.size()); ++kind) {
        if (kind == static_cast<int>(ShopTab::Items)) continue;
        engine::GameObject* page = containers[static_cast<size_t>(kind)].get();
        if (!page) continue;
        int member = 0;
        for (engine::Transform* child : page->transform().children()) {
            if (engine::Transform* mark = child->Find(kWornMark))
                mark->gameObject().SetActive(
                    ShopInventory::IsWorn(*inventory, static_cast<ShopTab>(kind), member));
            ++member;
        }
    }
}

// The arrow and the quiver belong to the bow and take the same index.
void UIProfile::ShowBow(int bow) {
    Show(bowSR, bowSprites, bow);
    Show(arrowSR, arrowSprites, bow);
    Show(sadakSR, sadakSprites, bow);
}

// A special character comes with its own bow, armour and helmet: character 1 shows bow 9, armour 8
// and helmet 12. Character 0 shows sprite 0 of each. The shield and the arrow effects are not
// touched.
void UIProfile::ButtonCharacters(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    const bool special = index > 0;
    ShowBow(special ? index + kCharacterBowOffset : 0);
    Show(armorSR, armorSprites, special ? index + kCharacterArmorOffset : 0);
    Show(helmetSR, helmetSprites, special ? index + kCharacterHelmetOffset : 0);
    inventory->SetCurrentCharacter(static_cast<CharacterType>(index));
    MarkWorn();
    Click();
}

// Does nothing while the standard character is worn. Otherwise it goes through
// ButtonCharacters(0), which also puts bow, armour and helmet back to sprite 0.
void UIProfile::TakeOffSpecialCharacter() {
    if (const InventoryController* inventory = Inventory();
        inventory && inventory->currentCharacter != CharacterType::Standard)
        ButtonCharacters(0);
}

void UIProfile::ButtonBows(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    // This bow can be chosen without taking off a special character. For the others the character
    // goes first, since taking it off resets the bow's picture and would overwrite the one shown
    // next.
    if (index != static_cast<int>(BowType::Chukonu)) TakeOffSpecialCharacter();
    ShowBow(index);
    inventory->SetCurrentBow(static_cast<BowType>(index));
    MarkWorn();
    Click();
}

void UIProfile::ButtonHelmets(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    // Has to come before the new helmet is shown, because it sets the helmet's picture back to 0.
    // ButtonArmors keeps the same order.
    TakeOffSpecialCharacter();
    Show(helmetSR, helmetSprites, index);
    inventory->SetCurrentHelmet(static_cast<HelmetType>(index));
    MarkWorn();
    Click();
}

void UIProfile::ButtonArmors(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    TakeOffSpecialCharacter();
    Show(armorSR, armorSprites, index);
    inventory->SetCurrentArmor(static_cast<ArmorType>(index));
    MarkWorn();
    Click();
}

void UIProfile::ButtonArrowPowers(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    inventory->SetCurrentArrow(static_cast<ArrowType>(index));
    // Both effects are set from the same index, so at most one is on, and any other arrow turns
    // both off.
    SetShown(arrowFireAnim, index == static_cast<int>(ArrowType::Flamed));
    SetShown(arrowStrongAnim, index == static_cast<int>(ArrowType::Strong));
    MarkWorn();
    Click();
}

void UIProfile::ButtonShields(int index) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    // The figure may have no shield to show; the choice is stored all the same.
    Show(shieldSR, shieldSprites, index);
    inventory->SetCurrentShield(static_cast<ShieldType>(index));
    MarkWorn();
    Click();
}

void UIProfile::ButtonOwnedItems(int index) {
    Click();
    if (InventoryController* inventory = Inventory())
        inventory->SetCurrentItem(static_cast<ItemType>(index));
    // The slots are read back from the inventory, so they show what it accepted rather than what
    // was pressed.
    SetItemSlots();
}

// The index is a slot, not an item. Pressing an open slot with nothing in it, or the locked one,
// passes the range check by and removes nothing.
void UIProfile::ButtonCurrentItems(int index) {
    Click();
    InventoryController* inventory = Inventory();
    if (inventory && index >= 0 && index < static_cast<int>(inventory->currentItems.size()))
        inventory->RemoveCurrentItem(inventory->currentItems[static_cast<size_t>(index)]);
    SetItemSlots();
}

void UIProfile::SetItemSlots() {
    const InventoryController* inventory = Inventory();
    if (!inventory) return;
    const int worn = static_cast<int>(inventory->currentItems.size());
    const int slots = Slots();
    for (int i = 0; i < static_cast<int>(currentItemImages.size()); ++i) {
        engine::Image* slot = currentItemImages[static_cast<size_t>(i)].get();
        if (!slot) continue;
        // One slot more than are open is visible, the next to buy. With 2 open, slots 0 and 1 are
        // usable, slot 2 is shown and later ones are hidden.
        slot->gameObject().SetActive(i <= slots);
        if (i < worn) {
            const auto item = static_cast<size_t>(inventory->currentItems[static_cast<size_t>(i)]);
            if (item < itemSprites.size()) slot->sprite = itemSprites[item];
            Enable(*slot, true, engine::Color::white());
        } else if (i < slots && !itemSprites.empty()) {
            // An open slot without an item shows the picture of item 0. The slot still to be
            // bought reaches neither branch and keeps its locked picture.
            slot->sprite = itemSprites.front();
        }
    }
    // Button k opens slot k + 1, so with 2 slots open only button 1 shows. Once all are open no
    // button matches.
    for (int k = 0; k < static_cast<int>(itemAddButtons.size()); ++k)
        SetShown(itemAddButtons[static_cast<size_t>(k)], k == slots - 1);
}

// Called only after a payment succeeded. It opens the slot and at once fills it with the first
// owned item that is not in use; if there is none, the slot stays empty.
void UIProfile::ItemPlaceAdded() {
    SettingsStore::SetInt(kActiveItemsCount, Slots() + 1);
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    const std::vector<ItemType>& worn = inventory->currentItems;
    for (const ItemType item : inventory->ownedItems) {
        if (std::find(worn.begin(), worn.end(), item) != worn.end()) continue;
        inventory->SetCurrentItem(item);
        // One new slot takes one item. Leaving here also means that neither list is walked further
        // after SetCurrentItem was called.
        break;
    }
}

void UIProfile::ItemPlaceAdd(int coin) {
    const int slots = Slots();
    engine::Debug::Log("ActiveItemsCount: " + std::to_string(slots));
    // With every slot open, nothing is charged and no popup opens.
    if (slots >= kSlotCount) return;
    bool paid = false;
    {
        // The payment and the new slot fall within one batch, and its scope closes before the
        // sound and the redraw.
        engine::PlayerPrefs::Batch batch;
        paid = ShopPayment::CoinRemove(coin);
        if (paid) ItemPlaceAdded();
    }
    if (paid) {
        if (SoundController* sounds = SoundController::instance()) sounds->PlayBuyItemSound(0.0f);
        SetItemSlots();
        return;
    }
    Refuse();
    // The diamond price is kept in a field because the payment happens later, when the player
    // accepts in the popup. It has to be set before the popup opens.
    diamond4CoinDcnt = Wallet::DiamondPrice(coin);
    ShopWidgets::OpenDiamonds4CoinsPopup(diamonds4CoinsPopup.get(), diamond4CoinDcnt);
}

void UIProfile::ButtonDiamond4CoinsPopupYes() {
    Click();
    bool paid = false;
    // The limit is checked again at the moment of paying. If it is reached, paid stays false and
    // no diamonds are taken.
    if (Slots() < kSlotCount) {
        engine::PlayerPrefs::Batch batch;
        paid = ShopPayment::DiamondRemove(diamond4CoinDcnt);
        if (paid) ItemPlaceAdded();
    }
    // On a refusal the popup stays open, and only its cross or a later success closes it.
    if (!paid) {
        Refuse();
        return;
    }
    SetItemSlots();
    SetShown(diamonds4CoinsPopup, false);
}

void UIProfile::ButtonDiamond4CoinsPopupCross() {
    SetShown(diamonds4CoinsPopup, false);
}

void UIProfile::ButtonHome() {
    Click();
    engine::SceneManager::LoadScene("MainMenu");
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}
