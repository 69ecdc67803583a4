// The one table of what a duel's peer may send, case by case: kinds, counts, bounds, the
// templates it may create and the master's own call.
#include "online/PeerTable.hpp"
#include "platform/realtime/PeerRules.hpp"
#include "relay/Protocol.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::NetValue;
using engine::RoomMessage;
using Kind = RoomMessage::Kind;

// The default sender is a joiner, not the master, so a row has to name kMaster to send as the
// master.
constexpr std::uint32_t kPeer = 2, kMaster = 1;
// The time handed to Check. Load times are judged against it: 1002 is accepted, while 1060 and 940
// are refused.
constexpr double kNow = 1000.0;
// Every ordered comparison with NaN is false, so a test such as "refuse if x > limit" would let it
// through. The rows with it guard against that.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The rows fill these fields by position, so their order must match the table.
struct Case {
    const char* what;
    RoomMessage message;
    // The template of the view that a stream belongs to. Creations and calls leave it empty, and
    // so does the stream of a scene view, which must be refused.
    std::string viewTemplate;
    bool accepted;
};

RoomMessage Call(std::string method, std::vector<NetValue> args, std::uint32_t from = kPeer) {
    RoomMessage m;
    m.kind = Kind::Rpc;
    m.actor = from;
    // The view follows the sender, so a call from kMaster carries an id from the master's range
    // and the row tests the method's rule, not a foreign view.
    m.view = from * relay::kViewsPerActor + 1;
    m.name = std::move(method);
    m.values = std::move(args);
    return m;
}

// The actor stays kPeer whatever view is given, which lets a row pair the peer with another
// actor's id. The default turn must count as a valid rotation: accepted rows rely on it, while an
// explicit {0, 0, 0, 0} is refused.
RoomMessage Create(std::string name, relay::Vec3f at = {}, relay::Quatf turn = {},
                   std::uint32_t view = kPeer * relay::kViewsPerActor + 1) {
    RoomMessage m;
    m.kind = Kind::Instantiate;
    m.actor = kPeer;
    m.view = view;
    m.name = std::move(name);
    m.position = at;
    m.rotation = turn;
    return m;
}

// The message doesn't say what it streams to. The same values can be right for one template and
// wrong for another, so the row's viewTemplate decides.
RoomMessage Stream(std::vector<NetValue> values) {
    RoomMessage m;
    m.kind = Kind::Stream;
    m.actor = kPeer;
    m.view = kPeer * relay::kViewsPerActor + 1;
    m.values = std::move(values);
    return m;
}

// Built once, on the first call, and shared by both tests. A new row is therefore also checked
// against rules without an installed table, where it must be refused even if marked as accepted.
const std::vector<Case>& Cases() {
    using relay::Vec2f;
    using relay::Vec3f;
    // Many refused rows differ from an accepted one in a single point, so the refusal can be
    // pinned on that point. The load time float{1002} equals the accepted kNow + 2.0 in value and
    // differs only in kind. Spelled-out types such as std::int32_t{1} matter for the same reason:
    // they choose the kind that NetValue holds.
    static const std::vector<Case> cases = {
        {"the serializer", Create("MultiSerializer"), "", true},
        {"a flaming arrow at a bow", Create("Multi/arrowFlamed", {-5.2f, 0.4f, 0.0f}), "", true},
        {"the bot's controller", Create("Multi/BotController"), "", false},
        {"the bot's arrow", Create("Multi/botArrowNormal"), "", false},
        {"a figure", Create("Multi/Enemy"), "", false},
        {"an unknown template", Create("Nothing/AtAll"), "", false},
        {"an arrow at NaN", Create("Multi/arrowNormal", {kNaN, 0.0f, 0.0f}), "", false},
        {"an arrow at infinity", Create("Multi/arrowNormal", {0.0f, kInf, 0.0f}), "", false},
        {"an arrow far away", Create("Multi/arrowNormal", {0.0f, 0.0f, 1e30f}), "", false},
        {"a rotation of zero length", Create("Multi/arrowNormal", {}, {0, 0, 0, 0}), "", false},
        {"a NaN rotation", Create("Multi/arrowNormal", {}, {0, 0, kNaN, 1}), "", false},
        {"another actor's view id", Create("MultiSerializer", {}, {}, 3001), "", false},
        {"a start position", Call("SetEnemyStartPosition", {Vec3f{-4.5f, 0.5f, 0.0f}}), "", true},
        {"a NaN start position", Call("SetEnemyStartPosition", {Vec3f{kNaN, 0.5f, 0.0f}}), "",
         false},
        {"an infinite start position", Call("SetEnemyStartPosition", {Vec3f{0, -kInf, 0}}), "",
         false},
        {"a huge start position", Call("SetEnemyStartPosition", {Vec3f{1e30f, 0, 0}}), "", false},
        {"a start position of the wrong kind", Call("SetEnemyStartPosition", {Vec2f{1, 1}}), "",
         false},
        {"a start position with a tail", Call("SetEnemyStartPosition", {Vec3f{}, true}), "", false},
        {"no start position", Call("SetEnemyStartPosition", {}), "", false},
        {"equipment", Call("CurrentItems", {std::vector<std::int32_t>{3, 2, 1, 1, 0}}), "", true},
        {"too much equipment", Call("CurrentItems", {std::vector<std::int32_t>(6, 0)}), "", false},
        {"negative equipment", Call("CurrentItems", {std::vector<std::int32_t>{-1, 0, 0, 0, 0}}),
         "", false},
        {"a name", Call("SetEnemyName", {std::string("Rival")}), "", true},
        {"a name of a kilobyte", Call("SetEnemyName", {std::string(1000, 'x')}), "", false},
        {"a rematch", Call("Rematch", {true}), "", true},
        {"a rematch of the wrong kind", Call("Rematch", {std::int32_t{1}}), "", false},
        {"a body hit", Call("EnemyBodyShot", {std::string("Arrow_3.1AA0.2")}), "", true},
        {"a head hit with an argument", Call("EnemyHeadShot", {std::string("x")}), "", false},
        {"an unknown method", Call("SpawnBot", {}), "", false},
        {"the master's load time", Call("SetSyncLoadTime", {kNow + 2.0}, kMaster), "", true},
        {"a load time from a joiner", Call("SetSyncLoadTime", {kNow + 2.0}, kPeer), "", false},
        {"a NaN load time", Call("SetSyncLoadTime", {double{kNaN}}, kMaster), "", false},
        {"a load time of 1e300", Call("SetSyncLoadTime", {1e300}, kMaster), "", false},
        {"a load time a minute ahead", Call("SetSyncLoadTime", {kNow + 60.0}, kMaster), "", false},
        {"a load time long past", Call("SetSyncLoadTime", {kNow - 60.0}, kMaster), "", false},
        {"a load time of the wrong kind", Call("SetSyncLoadTime", {float{1002}}, kMaster), "",
         false},
        {"an arrow's flight", Stream({Vec2f{4.0f, 1.0f}, Vec2f{-5.0f, 2.0f}, 30.0f}),
         "Multi/arrowNormal", true},
        {"a flight at NaN", Stream({Vec2f{kNaN, 1.0f}, Vec2f{}, 30.0f}), "Multi/arrowNormal",
         false},
        {"a flight of infinite speed", Stream({Vec2f{}, Vec2f{kInf, 0}, 30.0f}),
         "Multi/arrowStrong", false},
        {"a flight far away", Stream({Vec2f{1e9f, 0}, Vec2f{}, 30.0f}), "Multi/arrowFlamed", false},
        {"a NaN bow angle", Stream({Vec2f{}, Vec2f{}, kNaN}), "Multi/arrowNormal", false},
        {"a bow angle past a turn", Stream({Vec2f{}, Vec2f{}, 1e6f}), "Multi/arrowNormal", false},
        {"a short flight", Stream({Vec2f{}, Vec2f{}}), "Multi/arrowNormal", false},
        {"a pull state", Stream({std::uint8_t{3}}), "MultiSerializer", true},
        {"a pull state as a float", Stream({3.0f}), "MultiSerializer", false},
        {"a stream of a scene view", Stream({std::uint8_t{3}}), "", false},
    };
    return cases;
}

TEST(PeerTable, TakesWhatTheDuelSendsAndRefusesEverythingElse) {
    engine::PeerRules rules;
    PeerTable::Install(rules);
    for (const Case& c : Cases()) {
        // Check returns the reason for a refusal, or nothing when the message is accepted.
        const auto why = rules.Check(c.message, c.viewTemplate, {kNow, kMaster});
        // Fails in both directions, for a good message refused and for a bad one accepted. The
        // reason is read only when there is one.
        EXPECT_EQ(!why.has_value(), c.accepted) << c.what << (why ? ": " + *why : "");
    }
}

TEST(PeerTable, RefusesEverythingUntilInstalled) {
    // No table is installed here, so even the rows marked as accepted must be refused: a game that
    // skips Install takes nothing from its peer.
    const engine::PeerRules rules;
    for (const Case& c : Cases())
        EXPECT_TRUE(rules.Check(c.message, c.viewTemplate, {kNow, kMaster}).has_value()) << c.what;
}

} // namespace
