/*
 * Fills the rule set for what the other client may create, call and stream, starting from an empty
 * table so that a repeated install adds nothing twice. The names and argument kinds here mirror
 * those the duel's network objects register and send, so a new remote call needs its entry here as
 * well.
 */
#include "online/PeerTable.hpp"

#include "online/MultiGameContPhoton.hpp"
#include "online/templates/OnlineTemplates.hpp"
#include "platform/realtime/PeerRules.hpp"

#include <string>
#include <string_view>

using engine::ValueRule;

void PeerTable::Install(engine::PeerRules& rules) {
    rules.Clear();
    rules.AllowTemplate(std::string(MultiGameContPhoton::kSerializerTemplate), kFigureBound);
    for (std::string_view arrow : OnlineTemplates::kArrows)
        rules.AllowTemplate(std::string(arrow), kFigureBound);

    rules.AllowCall("SetSyncLoadTime", {ValueRule::NetTime(-kLoadTimeWindow, kLoadTimeWindow)},
                    true);
    // Equipment kinds are checked by the duel; here only that they are five small numbers.
    rules.AllowCall("CurrentItems", {ValueRule::IntArray(5, 0, 255)});
    rules.AllowCall("SetEnemyStartPosition", {ValueRule::Vec3(-kFigureBound, kFigureBound)});
    rules.AllowCall("SetEnemyName", {ValueRule::String(kLongestText)});
    rules.AllowCall("PosAndNameReqReceived", {});
    rules.AllowCall("PlayerKilled", {});
    rules.AllowCall("Rematch", {ValueRule::Bool()});
    rules.AllowCall("ArrowThrown", {});
    rules.AllowCall("EnemyHeadShot", {});
    rules.AllowCall("EnemyBodyShot", {ValueRule::String(kLongestText)});
    rules.AllowCall("EnemyLegShot", {ValueRule::String(kLongestText)});

    // One byte, matching the single pull state that MultiSerializerScript writes.
    rules.AllowStream(std::string(MultiGameContPhoton::kSerializerTemplate),
                      {ValueRule::Byte(0, 255)});
    // The position may reach 100 units, against 10 for a figure, because arrows leave the screen.
    // The third value runs from 0 to 360: 350 fits, -10 does not.
    const std::vector<ValueRule> flight{ValueRule::Vec2(-kFlightBound, kFlightBound),
                                        ValueRule::Vec2(-kSpeedBound, kSpeedBound),
                                        ValueRule::Float(0.0, 360.0)};
    for (std::string_view arrow : OnlineTemplates::kArrows)
        rules.AllowStream(std::string(arrow), flight);
}
