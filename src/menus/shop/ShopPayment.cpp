/*
 * Debits the Wallet first and runs the side effect only on success. If the inventory or sound
 * controller is absent, the effect is skipped but the debit stands.
 */
#include "menus/shop/ShopPayment.hpp"

#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"

bool ShopPayment::CoinRemove(int amount) {
    if (!Wallet::TrySpendCoins(amount)) return false;
    if (InventoryController* inventory = InventoryController::instance())
        inventory->Add2CoinsSpent(amount);
    return true;
}

bool ShopPayment::DiamondRemove(int amount) {
    if (!Wallet::TrySpendDiamonds(amount)) return false;
    if (SoundController* sounds = SoundController::instance()) sounds->PlayDiamondSpend(0.0f);
    return true;
}
