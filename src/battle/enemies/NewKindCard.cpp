/*
 * Introduces an enemy kind on a card while time stands still. OpenNewEnemy looks the kind up in a
 * small table, fills in picture and texts, remembers the kind in the player preferences and stops
 * time. Both ways of closing share HideCard and differ in what time does next: it runs again, or
 * stays stopped under the shop.
 */
#include "battle/enemies/NewKindCard.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "core/LocalizationManager.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <utility>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

NewKindCard::NewKindCard(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

void NewKindCard::OpenNewEnemy(std::string_view type) {
    engine::Debug::Log("new :" + std::string(type));
    const std::string flag = "vis_" + std::string(type);
    // A request made while another card is open is dropped without setting the flag, so that kind
    // still gets its card at a later meeting.
    if (BattleContext::Shown(data_.cvsNewEnemy) || engine::PlayerPrefs::GetInt(flag, 0) == 1)
        return;
    struct Card {
        std::string_view name, title, text;
        const Ref<GameObject>* picture;
    };
    // Ties the caller's name to text keys and picture, which may be named differently: "red" shows
    // the "marksman" texts. A kind not listed here, such as "dragon", returns below without a card
    // or a flag.
    const Card cards[] = {
        {"bogatyr", "bogatyr", "bogatyr_desc", &data_.sprBogatyr},
        {"bat", "bat_cownl", "bat_cownl_desc", &data_.sprBat},
        {"janissary", "janissary", "janissary_desc", &data_.sprJanissary},
        {"templar", "templar_knight", "templar_knight_desc", &data_.sprKnight},
        {"red", "marksman", "marksman_desc", &data_.sprRed},
    };
    const Card* card = nullptr;
    for (const Card& c : cards)
        if (c.name == type) card = &c;
    if (!card) return;
    BattleContext::SetShown(*card->picture, true);
    engine::PlayerPrefs::SetInt(flag, 1);
    const LocalizationManager* loc = LocalizationManager::Instance();
    for (auto [text, key] : {std::pair{data_.txtNewEnemyName.get(), card->title},
                             std::pair{data_.txtNewEnemyDesc.get(), card->text}})
        if (text) {
            text->SetText(BattleContext::LocalText(key));
            if (loc && loc->GetFont()) text->font = loc->GetFont();
        }
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(data_.cvsNewEnemy, true);
}

void NewKindCard::HideCard() {
    BattleContext::SetShown(data_.cvsNewEnemy, false);
    // Opening switches on just one picture and clears none, so all have to go off here or the next
    // card would show two.
    for (const Ref<GameObject>* p :
         {&data_.sprBogatyr, &data_.sprBat, &data_.sprDragon, &data_.sprJanissary, &data_.sprKnight,
          &data_.sprGreen, &data_.sprYellow, &data_.sprRed})
        BattleContext::SetShown(*p, false);
}

void NewKindCard::CloseNewEnemy() {
    engine::Time::SetTimeScale(1.0f);
    HideCard();
}

// Calls HideCard instead of CloseNewEnemy, because the latter would set time running behind the
// shop.
void NewKindCard::CloseNewEnemyOpenShop() {
    HideCard();
    data_.isGamePaused = true;
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(data_.shopCanvas, true);
}
