#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/sdk/AdCard.hpp"

namespace engine {

class GameObject;
class Text;

// The full-screen card of a shown ad, drawn over everything on the interface layer:
// "AdCard/Title", "AdCard/Body", "AdCard/Countdown", the "AdCard/Visit" button (a tap on the
// advertisement) and the "AdCard/Close" button, shown once the card can close. It follows
// the AdNetwork's card and survives scene loads; the network removes it when the ad hides.
class AdCardView : public Behaviour {
  public:
    static GameObject& Open(const AdCard& card, bool personalised);

  protected:
    void Update() override;

  private:
    void Refresh();

    Ref<Text> countdown_;
    Ref<GameObject> close_;
};

} // namespace engine
