/*
 * Runs the shop once its objects are built: it compares each card with the inventory, takes
 * payments, equips items and counts down the Chukonu rental. A purchase goes from ButtonBuy to
 * Deliver, which pays and stores, and then to AfterSale, which updates the card, the sounds and
 * the analytics. When coins run short the sale is kept in the diamond4Coin fields and the popup's
 * Yes button finishes it through the same two steps. The inventory is the source of truth, so it
 * is changed first and the marks and the figure are redrawn from it afterwards.
 */
#include "menus/shop/UIShop.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "menus/shop/ShopInventory.hpp"
#include "menus/shop/ShopPayment.hpp"
#include "menus/shop/ShopWidgets.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

SoundController* Sounds() {
    return SoundController::instance();
}

void Click() {
    if (SoundController* sounds = Sounds()) sounds->PlayButtonClickSound(0.0f);
}

void Refuse() {
    if (SoundController* sounds = Sounds()) sounds->PlayNotHaveEnoughCoin4ItemSound(0.0f);
}

// An empty reference is skipped, so callers need not check whether the scene has the object.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go.get()) object->SetActive(shown);
}

// Entry member - 1 of list, or nullptr.
template <class T> T* At(const std::vector<engine::Ref<T>>& list, int member) {
    // Members count from 1: member 1 reads index 0, while member 0 or one past the end gives
    // nullptr, as does an empty reference. Callers therefore test the result and nothing else.
    const int i = member - 1;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

// Switches a mark between the wide equip look with its label and the smaller tick without one.
// Whether the mark is visible is left alone; that follows ownership and is set elsewhere.
void SetLook(engine::Image& mark, const UIShop::SpritePtr& sprite, engine::Vector2 size,
             bool label) {
    mark.sprite = sprite;
    if (auto* rect = mark.gameObject().GetComponent<engine::RectTransform>())
        rect->sizeDelta = size;
    if (engine::Transform* text = mark.transform().Find("EquipText"))
        text->gameObject().SetActive(label);
}

// The tabs whose equip handler also resets the characters' marks.
bool ResetsCharacters(ShopTab tab) {
    return tab == ShopTab::Bows || tab == ShopTab::Helmets || tab == ShopTab::Armors;
}

bool IsChukonu(ShopTab tab, int member) {
    return tab == ShopTab::Bows && member == static_cast<int>(BowType::Chukonu);
}

} // namespace

// Fractions are dropped and negative input counts as zero. For 3725.9 the whole part is 3725,
// giving 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
std::string UIShop::Clock(double seconds) {
    const long whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

void UIShop::Start() {
    CheckOwnedItems();
    DressFigure();
    // Reopens the tab that ButtonTry stored before it left for the training range. Zero is skipped
    // because the first tab is already open as built.
    if (const InventoryController* inventory = InventoryController::instance();
        inventory && inventory->shopReturnCategory > 0)
        ButtonContainers(inventory->shopReturnCategory);
}

// Escape closes an open popup first and leaves the shop only on a press without one. Either way
// the frame ends there, so the rental is not handled after ButtonHome has started to leave.
void UIShop::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        engine::GameObject* popup = diamonds4CoinsPopup.get();
        if (popup && popup->activeSelf())
            popup->SetActive(false);
        else
            ButtonHome();
        return;
    }
    UpdateRental();
}

// Turns every tab passive and hides every page before opening one, so it need not know which was
// open. An index out of range, such as -1, leaves all pages hidden.
void UIShop::ButtonContainers(int activeIndex) {
    Click();
    for (size_t i = 0; i < containers.size(); ++i) {
        if (i < buttonSRs.size() && buttonSRs[i] && i < buttonSpritesPassive.size())
            buttonSRs[i]->sprite = buttonSpritesPassive[i];
        SetShown(containers[i], false);
    }
    if (activeIndex < 0 || activeIndex >= static_cast<int>(containers.size())) return;
    const auto i = static_cast<size_t>(activeIndex);
    if (i < buttonSRs.size() && buttonSRs[i] && i < buttonSpritesActive.size())
        buttonSRs[i]->sprite = buttonSpritesActive[i];
    SetShown(containers[i], true);
}

// Sets each card's buttons and mark from the inventory. It only ever adds the tick look: an owned
// mark that is not worn keeps the look it has, so a change of equipment needs ShowWorn, which
// clears the old tick.
void UIShop::CheckOwnedItems() {
    const InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    for (int t = 0; t < kShopTabCount; ++t) {
        const auto tab = static_cast<ShopTab>(t);
        const TabEntries& e = Entries(tab);
        // Only these kinds can be lost again (the rental), so only they show buy buttons anew.
        const bool showsBuyButtons = tab == ShopTab::Characters || tab == ShopTab::Bows;
        for (int member = 1; member <= ShopPrices::Count(tab); ++member) {
            const bool owned = ShopInventory::Owns(*inventory, tab, member);
            if (!owned && !showsBuyButtons) continue;
            if (engine::GameObject* buy = At(e.buyButtons, member)) buy->SetActive(!owned);
            if (engine::GameObject* tryOn = At(e.tryButtons, member)) tryOn->SetActive(!owned);
            engine::Image* mark = At(e.ticks, member);
            if (!mark) continue;
            mark->gameObject().SetActive(owned);
            if (owned && ShopInventory::IsWorn(*inventory, tab, member))
                SetLook(*mark, tickSprite, kTickLookSize, false);
        }
    }
}

void UIShop::DressFigure() {
    const InventoryController* inventory = InventoryController::instance();
    if (EquipmentFigure* archer = figure.get(); archer && inventory) archer->Dress(*inventory);
}

// Hidden marks are changed too, which does no more than prepare their look, since SetLook does not
// show them.
void UIShop::ResetEquipButtons(ShopTab tab) {
    for (const engine::Ref<engine::Image>& ref : Entries(tab).ticks)
        if (engine::Image* mark = ref.get()) SetLook(*mark, equipSprite, kEquipLookSize, true);
}

// Ticks member after clearing the ticks it may replace. A character clears bows, helmets and
// armors, and each of those clears the characters; equipping bow 3, for example, resets the Bows
// and Characters marks, then ticks bow 3 and leaves Helmets as they were. Call it after the
// inventory has changed, because Items and the figure are read from there.
void UIShop::ShowWorn(ShopTab tab, int member) {
    const InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    ResetEquipButtons(tab);
    if (tab == ShopTab::Characters) {
        ResetEquipButtons(ShopTab::Bows);
        ResetEquipButtons(ShopTab::Helmets);
        ResetEquipButtons(ShopTab::Armors);
    } else if (ResetsCharacters(tab)) {
        ResetEquipButtons(ShopTab::Characters);
    }
    const std::vector<engine::Ref<engine::Image>>& marks = Entries(tab).ticks;
    for (int m = 1; m <= static_cast<int>(marks.size()); ++m) {
        // Items are asked one by one, so several can be ticked at once; in the other tabs only
        // member is.
        const bool ticked =
            tab == ShopTab::Items ? ShopInventory::IsWorn(*inventory, tab, m) : m == member;
        if (engine::Image* mark = At(marks, m); mark && ticked)
            SetLook(*mark, tickSprite, kTickLookSize, false);
    }
    DressFigure();
}

void UIShop::ButtonEquip(ShopTab tab, int member) {
    Click();
    InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    ShopInventory::Equip(*inventory, tab, member);
    ShowWorn(tab, member);
}

// The inventory is checked before pay runs, so nothing is charged when there is nowhere to store
// the item. The batch is opened before the payment and lasts until the function returns, which
// puts the charge and the goods in the same batch.
template <class Pay> bool UIShop::Deliver(ShopTab tab, int member, Pay pay) {
    InventoryController* inventory = InventoryController::instance();
    if (!inventory) return false;
    engine::PlayerPrefs::Batch batch;
    if (!pay()) return false;
    ShopInventory::Grant(*inventory, tab, member);
    ShopInventory::Equip(*inventory, tab, member);
    if (IsChukonu(tab, member)) inventory->StartChukonuRental();
    return true;
}

void UIShop::ButtonBuy(ShopTab tab, int member) {
    const InventoryController* inventory = InventoryController::instance();
    const std::optional<ShopPrice> price = ShopPrices::Of(tab, member);
    // An owned item ends here, so a repeated click does not charge twice.
    if (!inventory || !price || ShopInventory::Owns(*inventory, tab, member)) return;
    if (price->currency == Currency::Coins) {
        // Too few coins leads to the diamond offer, while too few diamonds below only plays the
        // refusal sound.
        if (!Deliver(tab, member, [&] { return ShopPayment::CoinRemove(price->amount); })) {
            ShowDiamondPrice(tab, member, price->amount);
            return;
        }
    } else if (!Deliver(tab, member, [&] { return ShopPayment::DiamondRemove(price->amount); })) {
        Refuse();
        return;
    }
    AfterSale(tab, member, price->amount);
}

void UIShop::ShowDiamondPrice(ShopTab tab, int member, int coinPrice) {
    Refuse();
    diamond4CoinDcnt = Wallet::DiamondPrice(coinPrice);
    diamond4CoinItemType = tab;
    diamond4CoinItemTypeInt = member;
    ShopWidgets::OpenDiamonds4CoinsPopup(diamonds4CoinsPopup.get(), diamond4CoinDcnt);
}

// The stored sale is not cleared after it succeeds, so ownership is checked again first: a second
// Yes closes the popup without paying. When the diamonds run short too, the popup stays open and
// the sale stays stored.
void UIShop::ButtonDiamond4CoinsPopupYes() {
    if (!diamond4CoinItemType) {
        SetShown(diamonds4CoinsPopup, false);
        return;
    }
    const ShopTab tab = *diamond4CoinItemType;
    const int member = diamond4CoinItemTypeInt;
    const InventoryController* inventory = InventoryController::instance();
    if (inventory && ShopInventory::Owns(*inventory, tab, member)) {
        SetShown(diamonds4CoinsPopup, false);
        return;
    }
    if (!Deliver(tab, member, [&] { return ShopPayment::DiamondRemove(diamond4CoinDcnt); })) {
        Refuse();
        return;
    }
    AfterSale(tab, member, diamond4CoinDcnt);
    SetShown(diamonds4CoinsPopup, false);
}

void UIShop::ButtonDiamond4CoinsPopupCross() {
    SetShown(diamonds4CoinsPopup, false);
}

// pricePaid is in whichever currency was used: coins from ButtonBuy for a coin price, otherwise
// diamonds. The mark is shown before ShowWorn gives it the tick, as ShowWorn does not change
// visibility.
void UIShop::AfterSale(ShopTab tab, int member, int pricePaid) {
    if (SoundController* sounds = Sounds()) sounds->PlayBuyItemSound(0.0f);
    TabEntries& e = Entries(tab);
    if (engine::GameObject* buy = At(e.buyButtons, member)) buy->SetActive(false);
    if (engine::GameObject* tryOn = At(e.tryButtons, member)) tryOn->SetActive(false);
    if (engine::Image* mark = At(e.ticks, member)) mark->gameObject().SetActive(true);
    Click();
    ShowWorn(tab, member);
    if (IsChukonu(tab, member) && chukonuText) chukonuText->SetText(kChukonuSoldText);
    const std::string event = "Buy_" + std::string(ShopInventory::Name(tab, member));
    FirebaseController::LogEvent(event);
    FirebaseController::LogSpendVirtualCurrency(event, pricePaid);
}

void UIShop::ButtonTry(ShopTab tab, int member) {
    InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    ShopInventory::Try(*inventory, tab, member);
    // Stored before the scene changes, so that Start can return to this tab.
    inventory->shopReturnCategory = static_cast<int>(tab);
    engine::SceneManager::LoadScene("Training");
}

void UIShop::ButtonHome() {
    Click();
    // A shop opened over a battle ends here, without loading the main menu or bringing the banner
    // back.
    if (leave) {
        leave();
        return;
    }
    engine::SceneManager::LoadScene("MainMenu");
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}

// Called from Update while the shop is open. With time left it only rewrites the countdown; at
// zero or below it gives the bow back, then refreshes the cards and the figure from the changed
// inventory. Once the bow is no longer owned the first check returns early, so the expiry text
// stays on the card.
void UIShop::UpdateRental() {
    InventoryController* inventory = InventoryController::instance();
    if (!inventory || !inventory->Owns(BowType::Chukonu)) return;
    chukonuTimeRemaining = inventory->GetChukonuRemainingTime();
    const LocalizationManager* words = LocalizationManager::Instance();
    if (chukonuTimeRemaining > 0.0) {
        if (!chukonuText || !words) return;
        chukonuText->font = words->GetFont();
        chukonuText->SetText(words->GetText("CHUKONU_REMAINING_TIME") + "\n" +
                             Clock(chukonuTimeRemaining));
        return;
    }
    inventory->BowReturn(BowType::Chukonu);
    CheckOwnedItems();
    DressFigure();
    if (chukonuText && words) {
        chukonuText->font = words->GetFont();
        chukonuText->SetText(words->GetText("CHUKONU_EXP"));
    }
}
