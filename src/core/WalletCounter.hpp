#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {
class Text;
} // namespace engine

// On a counter's text: shows a balance of the wallet and redraws it whenever the wallet changes.
class WalletCounter : public engine::Behaviour {
  public:
    enum class Balance { Coins, Diamonds };
    Balance balance = Balance::Coins;

  protected:
    void OnEnable() override;
    // Set up after being added: draws the balance chosen by then.
    void Start() override;
    void OnDisable() override;

  private:
    void Redraw();
};
