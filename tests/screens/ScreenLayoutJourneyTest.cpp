// The screens a player meets on the way through a battle, a campaign level, the lobby and
// duels with the bot and with a player on a local relay, each reached as a player reaches it,
// in every language at both window shapes, with the same checks as the plain screens.

#include "battle/GameManager.hpp"
#include "battle/campaign/CampaignManager.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "online/LobyFriends.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/ui/Text.hpp"
#include "screens/LayoutCases.hpp"
#include "screens/OfflineMenus.hpp"
#include "screens/ScreenWalk.hpp"
#include "support/Harness.hpp"
#include "support/LocalRelay.hpp"
#include "support/RelayPeer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using testing_support::Harness;
using testing_support::kLanguageCount;
using testing_support::kShapes;
using testing_support::Shape;

namespace {

class ScreenLayoutJourney;

struct Journey {
    const char* name;
    // Once per case: the road to where the walk begins.
    void (ScreenLayoutJourney::*start)();
    // Once a language: the screens along the way.
    void (ScreenLayoutJourney::*walk)();
};

struct Param {
    const Journey* journey;
    const Shape* shape;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << p.journey->name << " at " << p.shape->windowWidth << "x" << p.shape->windowHeight;
}

constexpr const char* kQuickGame = "Canvas/Board/EnterName/ButtonCreateOrJoinRoom";

class ScreenLayoutJourney : public ::testing::TestWithParam<Param> {
  public:
    ScreenLayoutJourney() : h(testing_support::LayoutOptions(*GetParam().shape)) {}

    void StartOffline() { h.Start("MainMenu"); }
    void StartOnline() {
        relay.emplace();
        relay->UseForGame();
        h.Start("Lobby");
        ASSERT_TRUE(Until([] { return engine::Realtime::InLobby(); }));
    }
    // The bot path of the lobby: a quick game nobody joins, until the bot takes the seat. The
    // player kept the longest name of the widest letters from an earlier duel.
    void StartDuel() {
        SettingsStore::SetString(std::string(LobyPhoton::kMultiPlayerNameKey),
                                 std::string(LobyPhoton::kMaxNameBytes, 'W'));
        StartOnline();
        h.Press(kQuickGame);
        ASSERT_TRUE(Until([this] { return h.activeScene() == "MultiMain"; }));
    }

    // An endless battle: the pause screen and its restart question, the shop over the battle,
    // the offer and potion screens, then a death with its continue offer (too few coins: the
    // diamonds popup), the double-coins offer after a kill, and the game-over statistics.
    void Battle() {
        SettingsStore::SetInt("CoinCount", 0);
        OpenBattle([](InventoryController& inv) { inv.campaignMode = false; });
        Look("battle");
        PressAndLook("Overlay/ButtonPause", "pause");
        PressAndLook("OverlayScreens/PauseScreen/Board/ButtonRestart", "restart question");
        h.Press("OverlayScreens/HomePressedScreen/Board/ButtonNo");
        h.Press("OverlayScreens/PauseScreen/Board/ButtonResume");
        PressAndLook("Overlay/ButtonShopOpen", "shop over the battle");
        PressAndLook("OverlayScreens/ShopCanvas/TabBows", "shop over the battle, bows");
        h.Press("OverlayScreens/ShopCanvas/ButtonShopClose");
        PressAndLook("OfferButtons/ButtonInGameOffer", "offers");
        h.Press("OfferScreens/InGameOfferScreen/Board/ButtonInGameOfferScreenX");
        PressAndLook("OfferButtons/ButtonInGamePotion", "potion offer");
        h.Press("OfferScreens/InGamePotionScreen/Board/ButtonInGamePotionScreenX");
        h.Step(2);
        KillAll();
        Die();
        h.RunFor(2.1);
        Look("continue offer");
        PressAndLook("EndScreens/ContinueScreen/Board/ButtonPayCoin", "diamonds for coins");
        h.Press("OverlayScreens/Diamonds4CoinsPopup/Board/ButtonCross");
        PressAndLook("EndScreens/ContinueScreen/Board/ButtonNoThanks", "double-coins offer");
        PressAndLook("EndScreens/X2CoinsScreen/Board/ButtonNo", "game over");
    }

    // A campaign level at the frontier: the way-back question, the kill bar, then the win's
    // double-coins offer and the victory board; the level played again asks before its
    // progress is lost.
    void CampaignBattle() {
        SettingsStore::SetInt("Campaign_A_UnlockedLevel", 1);
        OpenCampaignLevel();
        Look("campaign battle");
        BackKey();
        Look("back to the map question");
        h.Press("OverlayScreens/CampBack2MapScreen/Board/ButtonNo");
        h.Step();
        CampaignManager* manager = CampaignManager::ForIsland(0);
        ASSERT_NE(manager, nullptr);
        for (int wave = 0; wave < 20 && !manager->VictoryOfferShown(); ++wave) {
            KillAll();
            h.RunFor(2.1);
        }
        ASSERT_TRUE(manager->VictoryOfferShown());
        Look("victory offer");
        PressAndLook("EndScreens/CampVictoryX2CoinsScreen/Board/ButtonNo", "victory");
        OpenCampaignLevel();
        BackKey();
        Look("progress lost question");
        h.Press("OverlayScreens/CampFightAgainProgressLostScreen/Board/ButtonNo");
    }

    // The lobby before and while it looks for an opponent, and the friends' popups with a
    // long name in their message.
    void Lobby() {
        h.LoadScene("Lobby");
        ASSERT_TRUE(Until([] { return engine::Realtime::InLobby(); }));
        h.Step(30);
        Look("lobby");
        LobyPhoton* lobby = engine::FindObjectOfType<LobyPhoton>();
        ASSERT_NE(lobby, nullptr);
        LobyFriends* friends = lobby->GetComponent<LobyFriends>();
        ASSERT_NE(friends, nullptr);
        ShowMessage(*friends->invitePopup, *friends->inviteText, "INVITE_MESSAGE_1",
                    "INVITE_MESSAGE_2");
        Look("invite");
        h.Press("Canvas/InvitePopup/Panel/ButtonNo");
        ShowMessage(*friends->inviteDeclinedPopup, *friends->inviteDeclinedText,
                    "DECLINE_MESSAGE_1", "DECLINE_MESSAGE_2");
        Look("invite turned down");
        h.Press("Canvas/InviteDeclinedPopup/Panel/ButtonOk");
        h.Press(kQuickGame);
        h.Step(30);
        Look("looking for an opponent");
        // Home leaves the room and the relay; the next language comes back to the lobby.
        h.Press("Canvas/ButtonHome");
        h.Step(2);
    }

    // A duel with the bot, as its rematch loads it again: the round, the leave question, the
    // won and the lost end boards, and the bot's answer to a revenge.
    void DuelWithBot() {
        LoseOrWin(true);
        Look("duel won");
        LoseOrWin(false);
        Look("duel lost");
        // The bot takes about half the revenges: the seeds give a refusal within a few tries.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed * 7919u);
            h.Press("Canvas/RematchScreen/ButtonRematchTick");
            h.Step(2);
            Look("revenge asked");
            const float asked = engine::Time::time();
            while (Controller().isGameOver && !Refused() && engine::Time::time() - asked < 4.0f)
                h.Step();
            if (Refused()) break;
            ASSERT_FALSE(Controller().isGameOver);
            LoseOrWin(false, false);
        }
        ASSERT_TRUE(Refused());
        Look("revenge turned down");
    }

    // The lobby and a player on the relay who opens a room for quick games.
    void StartWithPlayer() {
        StartOnline();
        peer.emplace();
        ASSERT_TRUE(peer->client.Connect("127.0.0.1", relay->port(), "1.5.3", "Rival"));
        ASSERT_TRUE(Until([this] { return peer->client.isConnectedAndReady(); }));
    }

    // Two duels with a player who joins by quick game: in the first the player leaves during
    // the round (the board that says so and, a moment later, the coins it brings), in the
    // second the game's own player leaves.
    void DuelWithPlayer() {
        EnterDuelWithPlayer();
        Look("round against a player");
        peer->client.LeaveRoom();
        ASSERT_TRUE(Until([] { return Controller().isGameOver; }));
        h.Step(2);
        Look("opponent left");
        h.RunFor(1.05);
        Look("opponent left, coins won");
        ASSERT_TRUE(Until([this] { return h.activeScene() == "Lobby"; }));

        EnterDuelWithPlayer();
        h.Press("Canvas/ButtonHome");
        h.Press("Canvas/SureLeaveScreen/Board/ButtonYes");
        h.Step(2);
        Look("leaving");
        ASSERT_TRUE(Until([this] { return h.activeScene() == "Lobby"; }));
        peer->client.LeaveRoom();
    }

    void Run() {
        const Journey& journey = *GetParam().journey;
        (this->*journey.start)();
        ASSERT_FALSE(HasFatalFailure());
        for (int language = 0; language < kLanguageCount; ++language) {
            LocalizationManager* words = LocalizationManager::Instance();
            ASSERT_NE(words, nullptr);
            words->SetCurrentLanguage(language);
            when_ = "language " + std::to_string(language);
            (this->*journey.walk)();
            ASSERT_FALSE(HasFatalFailure()) << when_;
        }
        EXPECT_TRUE(walk.faults().empty()) << walk.faults().size() << " faults:" << walk.Report();
    }

  private:
    void Look(const std::string& view) {
        walk.Check(when_, std::string(GetParam().journey->name) + ": " + view);
    }
    void PressAndLook(const std::string& control, const std::string& view) {
        h.Press(control);
        h.Step(2);
        Look(view);
    }
    // The player opens a room, the game joins it by quick game, and the duel's round begins
    // with the player's longest name of wide letters.
    void EnterDuelWithPlayer() {
        if (h.activeScene() != "Lobby") h.LoadScene("Lobby");
        ASSERT_TRUE(Until([] { return engine::Realtime::InLobby(); }));
        ASSERT_TRUE(
            Until([this] { return peer->client.isConnectedAndReady() && !peer->client.inRoom(); }));
        const int joined = peer->othersJoined;
        ASSERT_TRUE(peer->client.CreateRoom("", true, 2));
        ASSERT_TRUE(Until([] { return engine::Realtime::CountOfRooms() >= 1; }));
        h.Press(kQuickGame);
        ASSERT_TRUE(Until([&] { return peer->othersJoined > joined; }));
        std::vector<engine::NetValue> at{peer->client.serverTime() + 0.05};
        peer->client.SendRpc(LobyPhoton::kLobbyViewId, "SetSyncLoadTime", true, at);
        ASSERT_TRUE(Until([this] { return h.activeScene() == "MultiMain"; }));
        const float entered = engine::Time::time();
        const std::uint32_t view = peer->client.actor() * relay::kViewsPerActor + 1;
        peer->client.SendInstantiate(view, "MultiSerializer", {}, {}, 0);
        auto call = [&](const char* method, engine::NetValue value) {
            peer->client.SendRpc(view, method, true, std::vector<engine::NetValue>{value});
        };
        call("CurrentItems", std::vector<std::int32_t>{3, 2, 1, 1, 0});
        call("SetEnemyStartPosition", relay::Vec3f{-4.5f, 0.5f, 0.0f});
        call("SetEnemyName", std::string(LobyPhoton::kMaxNameBytes, 'M'));
        ASSERT_TRUE(Until([entered] { return engine::Time::time() - entered >= 3.1f; }));
    }
    // Steps the game, and serves the player when there is one, until done() holds.
    bool Until(const std::function<bool()>& done) {
        return testing_support::StepUntil(h, [&] {
            if (peer) peer->client.Service();
            return done();
        });
    }

    void OpenCampaignLevel() {
        OpenBattle([](InventoryController& inv) {
            inv.campaignMode = true;
            inv.campaignIslandNo = 0;
            inv.campaignLevel = 1;
        });
    }
    void BackKey() {
        h.PressKey(engine::KeyCode::Escape);
        h.ReleaseKey(engine::KeyCode::Escape);
        h.Step();
    }
    void OpenBattle(const std::function<void(InventoryController&)>& equip) {
        equip(*InventoryController::instance());
        h.LoadScene("SingleMain");
        for (int i = 0; i < 300 && Standing().empty(); ++i)
            h.Step();
        ASSERT_FALSE(Standing().empty());
    }
    static std::vector<EnemyBehaviour*> Standing() {
        std::vector<EnemyBehaviour*> out;
        if (GameManager* gm = GameManager::instance())
            for (const auto& e : gm->activeEnemies)
                if (engine::GameObject* go = e.get())
                    if (auto* enemy = go->GetComponent<EnemyBehaviour>(); enemy && !enemy->dying)
                        out.push_back(enemy);
        return out;
    }
    static engine::Rigidbody2D* Zone(engine::GameObject& figure, std::string_view name) {
        engine::Transform* t = figure.transform().Find(name);
        return t ? t->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    }
    // Every standing archer of the wave falls to a head hit, and their arrows go.
    void KillAll() {
        for (EnemyBehaviour* e : Standing())
            e->HeadShotEnemy(Zone(e->gameObject(), "head"), ArrowType::Standard);
        for (engine::GameObject* arrow : engine::GameObject::FindGameObjectsWithTag("EnemyArrow"))
            engine::Destroy(*arrow);
        h.Step();
    }
    static void Die() {
        GameManager& gm = *GameManager::instance();
        gm.HeadShotPlayer(Zone(*gm.player, "head"));
    }

    // A popup of the friends panel with its message as the panel composes it, for a friend
    // with a long name.
    static void ShowMessage(engine::GameObject& popup, engine::Text& text, const char* before,
                            const char* after) {
        LocalizationManager& words = *LocalizationManager::Instance();
        text.text = words.GetText(before) + "Bartholomew Winterbourne" + words.GetText(after);
        popup.SetActive(true);
    }

    static MultiGameContPhoton& Controller() { return *MultiGameContPhoton::instance(); }
    static bool Refused() {
        return Controller().gameOverText &&
               Controller().gameOverText->text ==
                   LocalizationManager::Instance()->GetText("COWARD_OPPONENT_MESSAGE");
    }
    // A fresh duel with the bot, its round under way, then the last round's fatal head hit.
    void LoseOrWin(bool win, bool reload = true) {
        if (reload) h.LoadScene("MultiMain");
        h.RunFor(3.1);
        if (reload) {
            Look("round");
            PressAndLook("Canvas/ButtonHome", "leave question");
            h.Press("Canvas/SureLeaveScreen/Board/ButtonNo");
        }
        if (win) {
            Controller().playerScore = Controller().rounds - 1;
            Controller().EnemyHeadShot();
        } else {
            Controller().enemyScore = Controller().rounds - 1;
            Controller().PlayerHeadShot();
        }
        h.RunFor(2.1);
        ASSERT_TRUE(Controller().isGameOver);
    }

    testing_support::OfflineMenus offline;
    std::optional<testing_support::LocalRelay> relay;
    Harness h;
    std::optional<testing_support::RelayPeer> peer;
    testing_support::ScreenWalk walk{h};
    std::string when_;

  protected:
    void SetUp() override { offline.Configure(); }
};

const Journey kJourneys[] = {
    {"Battle", &ScreenLayoutJourney::StartOffline, &ScreenLayoutJourney::Battle},
    {"CampaignBattle", &ScreenLayoutJourney::StartOffline, &ScreenLayoutJourney::CampaignBattle},
    {"LobbyPopups", &ScreenLayoutJourney::StartOnline, &ScreenLayoutJourney::Lobby},
    {"Duel", &ScreenLayoutJourney::StartDuel, &ScreenLayoutJourney::DuelWithBot},
    {"DuelWithPlayer", &ScreenLayoutJourney::StartWithPlayer, &ScreenLayoutJourney::DuelWithPlayer},
};

TEST_P(ScreenLayoutJourney, HoldsInEveryLanguage) {
    Run();
}

std::vector<Param> AllCases() {
    std::vector<Param> cases;
    for (const Journey& journey : kJourneys)
        for (const Shape& shape : kShapes)
            cases.push_back({&journey, &shape});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ScreenLayout, ScreenLayoutJourney, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Param>& param) {
                             return std::string(param.param.journey->name) + "_" +
                                    param.param.shape->name;
                         });

} // namespace
