#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/render/Sprite.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine
class FirebaseController;
class RewardedVideo;

// The battle's timed item offers and its health potion, both paid with a rewarded video: a
// better bow, arrow or shield lent for some seconds of game time (each offer moves on to a
// better item with every video, within one battle), and a potion that heals the player and
// clears the enemy arrows in the air. The offer and potion screens stop time while they are
// open. Lends run on the behaviour given at construction.
class InGameOffers {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    enum class Kind { Bow, Arrow, Shield };

    // One step of an offer: what it lends, under which name, for how long by default (the
    // remote configuration may say otherwise) and the event sent when a video pays for it.
    struct Step {
        int type; // a BowType, ArrowType or ShieldType value
        std::string_view textKey;
        int (FirebaseController::*seconds)() const;
        int defaultSeconds;
        std::string_view event;
    };
    // One offer on the screen, and its lend.
    struct Offer {
        // Scene data: the item's picture (one sprite per step) and its name and duration.
        engine::Ref<engine::Image> image;
        std::vector<SpritePtr> sprites;
        engine::Ref<engine::Text> text;
        // The step offered now; each battle starts again at 0.
        int index = 0;
        // The duration of the lend offered now, read when the screen opens.
        int seconds = 0;
        // The lend running now, if any.
        engine::Coroutine lend;
    };

    // Scene data.
    engine::Ref<engine::GameObject> inGameOfferScreen;
    engine::Ref<engine::GameObject> inGamePotionScreen;
    Offer bow, arrow, shield;

    explicit InGameOffers(engine::Behaviour& host) : host_(host) {}

    static std::span<const Step> Steps(Kind kind);
    Offer& OfferOf(Kind kind);

    // The offer screen: each offer shows its step's picture, name and duration; time stops.
    void Open();
    // Asks for a video; when it pays, the offer's item is lent.
    void WatchVideo(Kind kind, RewardedVideo& video);
    // The video paid: the running lend of that kind gives way to the next step's, and the
    // screen closes once the video's card is gone (the battle stands still until then).
    void Activate(Kind kind);
    // Closes the offer screen; time runs again.
    void Close();

    void OpenPotion();
    void WatchPotionVideo(RewardedVideo& video);
    // The potion video paid: the player heals, every enemy arrow in the air is gone (those still
    // on a bow stay), and the screen closes once the video's card is gone.
    void PotionActivate();
    void ClosePotion();

  private:
    engine::Routine Lend(Kind kind);
    // Runs then on the first frame without a video card on the screen.
    static engine::Routine AfterTheVideo(std::function<void()> then);
    static void Equip(Kind kind, int type);
    static void Restore(Kind kind);

    engine::Behaviour& host_;
};
