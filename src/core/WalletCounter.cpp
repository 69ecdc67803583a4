/*
 * Shows one of the two balances in a Text component, redrawing on Wallet::Changed while enabled.
 */
#include "core/WalletCounter.hpp"

#include "core/Wallet.hpp"
#include "platform/ui/Text.hpp"

#include <string>

void WalletCounter::OnEnable() {
    // Catches up on changes made while this counter was disabled and not listening.
    Redraw();
    Wallet::Changed().AddListener(*this, [this] { Redraw(); });
}

void WalletCounter::Start() {
    Redraw();
}

void WalletCounter::OnDisable() {
    Wallet::Changed().RemoveListeners(*this);
}

void WalletCounter::Redraw() {
    if (auto* text = GetComponent<engine::Text>())
        text->SetText(
            std::to_string(balance == Balance::Coins ? Wallet::Coins() : Wallet::Diamonds()));
}
