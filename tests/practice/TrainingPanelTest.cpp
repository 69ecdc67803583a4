/*
 * Presses the buttons of the training range's panel and checks that the dummy's look, the range's
 * current choices and the icons agree. Input goes through the scene's own buttons and keys, except
 * where a test calls the panel or sets a value directly. The results are read from two shared
 * objects, range() for the choices and the shield raises, panel() for the sprite tables and
 * images. Sprites are compared by address with an entry of those tables, so the index expected in
 * a test is part of the rule it checks. Paths under a closed row find nothing, which is how the
 * tests tell open rows from closed ones.
 */
#include "TrainingFixture.hpp"
#include "core/SettingsStore.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"

#include <string>

using TrainingPanelTest = TrainingFixture;

namespace {

// Looks at the image object's own switch, and an unset reference counts as not shown.
bool Shown(const engine::Ref<engine::Image>& image) {
    return image.get() && image->gameObject().activeSelf();
}

// Null stands both for an unset renderer and for a renderer without a sprite.
const engine::Sprite* SpriteOf(const engine::Ref<engine::SpriteRenderer>& sr) {
    return sr.get() ? sr->sprite.get() : nullptr;
}

// For objects such as the bow or the arrow, which have no renderer reference of their own on the
// panel: the renderer is looked up on the object, and a null object gives null.
const engine::Sprite* SpriteOf(engine::GameObject* go) {
    auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sr ? sr->sprite.get() : nullptr;
}

} // namespace

TEST_F(TrainingPanelTest, ATabOpensItsRowAndClosesItAgain) {
    Open();
    h.Press("Canvas/Panel/TabBows");
    EXPECT_NE(h.Find("Canvas/Panel/RowBows"), nullptr);
    // The tab's picture changes with its row. Index 1 belongs to the bows and 5 to the shields, in
    // the pressed and the normal table alike.
    EXPECT_EQ(panel().buttonImages[1]->sprite, panel().pressedSprites[1]);
    h.Press("Canvas/Panel/TabShields");
    // Nobody pressed the bows' tab again: opening another row closed this one, so one of the two
    // is open at a time.
    EXPECT_EQ(h.Find("Canvas/Panel/RowBows"), nullptr);
    EXPECT_NE(h.Find("Canvas/Panel/RowShields"), nullptr);
    EXPECT_EQ(panel().buttonImages[1]->sprite, panel().normalSprites[1]);
    // The second press on the same tab closes its row and gives the tab back its normal picture.
    h.Press("Canvas/Panel/TabShields");
    EXPECT_EQ(h.Find("Canvas/Panel/RowShields"), nullptr);
    EXPECT_EQ(panel().buttonImages[5]->sprite, panel().normalSprites[5]);
}

TEST_F(TrainingPanelTest, ACharacterWearsItsKitAndTheTemplarGrantsASecondRaise) {
    Open();
    h.Press("Canvas/Panel/TabCharacters");
    h.Press("Canvas/Panel/RowCharacters/Button3");
    EXPECT_EQ(range().currentCharacter, CharacterType::Templar);
    EXPECT_EQ(range().currentBow, BowType::Templar);
    EXPECT_EQ(SpriteOf(panel().helmetSR), panel().helmetSprites[13].get());
    EXPECT_EQ(SpriteOf(panel().armorSR), panel().armorSprites[9].get());
    // The dummy starts with one raise and the Templar adds a second, with an icon of its own.
    EXPECT_EQ(range().shieldUse, 2);
    EXPECT_TRUE(Shown(panel().shieldImage2));

    // The Janissary takes back only the granted raise.
    h.Press("Canvas/Panel/RowCharacters/Button1");
    EXPECT_EQ(range().shieldUse, 1);
    EXPECT_FALSE(Shown(panel().shieldImage2));
    // A change between two characters without a grant must not subtract again, or the count would
    // fall from 1 to 0.
    h.Press("Canvas/Panel/RowCharacters/Button2");
    EXPECT_EQ(range().shieldUse, 1) << "a second tap does not take the dummy's own raise";

    // Stands for a shield already used up. The granted raise then brings the count from 0 to 1 and
    // must light the first icon, not the second.
    range().shieldUse = 0;
    panel().shieldImage->gameObject().SetActive(false);
    h.Press("Canvas/Panel/RowCharacters/Button3");
    EXPECT_EQ(range().shieldUse, 1);
    EXPECT_TRUE(Shown(panel().shieldImage));
}

TEST_F(TrainingPanelTest, ABowButtonReskinsTheBowTheArrowAndTheQuiver) {
    Open();
    // Called directly with the bow's enum value, so no row has to be open.
    panel().ButtonBows(static_cast<int>(BowType::Chukonu));
    EXPECT_EQ(range().activeArrowSpriteIndex, 7);
    EXPECT_EQ(range().currentBow, BowType::Chukonu);
    EXPECT_EQ(SpriteOf(range().playerBow.get()), panel().bow1Sprites[7].get());
    // The bow carries a child named Arrow with a sprite of its own, apart from the active arrow
    // that is shot; both have to change.
    engine::Transform* onBow = range().playerBow->transform().Find("Arrow");
    EXPECT_EQ(SpriteOf(&onBow->gameObject()), panel().arrowSprites[7].get());
    EXPECT_EQ(SpriteOf(range().activeArrow.get()), range().arrowRightSprites[7].get());
    // The quiver's table runs one ahead of the others: 8 here against 7 for the bow and the arrow.
    EXPECT_EQ(SpriteOf(panel().sadakSR), panel().sadakSprites[8].get());
    // The pull pictures must follow the new bow too. Pulling replaces the picture from the first
    // table with the one at the same index, 7, in the third.
    range().BowPull3();
    EXPECT_EQ(SpriteOf(range().playerBow.get()), panel().bow3Sprites[7].get());
}

TEST_F(TrainingPanelTest, TheShopsTryItemsAreReplayedWhenTheRangeOpens) {
    Open([](InventoryController& inv) {
        inv.tryHelmet = HelmetType::Helmet5;
        inv.tryBow = BowType::Bow3;
        inv.tryArmor = ArmorType::Armor2;
        inv.tryArrow = ArrowType::Strong;
        inv.tryShield = ShieldType::Long;
        inv.tryItem = ItemType::HawkEye;
    });
    // The numbered pieces count from 1 and the tables from 0: Helmet5 is at 4, Armor2 at 1 and
    // Bow3 at 2, with its quiver at 3. The item table is indexed by the enum value itself.
    EXPECT_EQ(SpriteOf(panel().helmetSR), panel().helmetSprites[4].get());
    EXPECT_EQ(SpriteOf(panel().armorSR), panel().armorSprites[1].get());
    EXPECT_EQ(range().currentBow, BowType::Bow3);
    EXPECT_EQ(range().activeArrowSpriteIndex, 2);
    EXPECT_EQ(SpriteOf(panel().sadakSR), panel().sadakSprites[3].get());
    EXPECT_EQ(range().currentArrow, ArrowType::Strong);
    EXPECT_EQ(range().currentShield, ShieldType::Long);
    EXPECT_EQ(range().currentItem, ItemType::HawkEye);
    EXPECT_EQ(panel().itemImage->sprite, panel().itemSprites[static_cast<int>(ItemType::HawkEye)]);
    // Open() has already run the first frame. One more shows that the icons of the tried shield
    // are not put back to the standard ones afterwards.
    h.Step();
    EXPECT_EQ(panel().shieldImage->sprite, panel().shieldImageNormalSprites[1])
        << "the tried shield keeps its icons";
    EXPECT_EQ(panel().shieldImagePressedSprite, panel().shieldImagePressedSprites[1]);
}

TEST_F(TrainingPanelTest, TheHelpButtonShakesUntilTheHelpHasBeenOpenedOnce) {
    Open();
    EXPECT_TRUE(panel().IsInvoking("TutorialButtonAnim"));
    // The shake comes at intervals, so the scale is read at a moment when it is under way; at rest
    // it would be one.
    h.RunFor(2.13);
    EXPECT_NE(panel().tutorialButton->transform().localScale(), engine::Vector3::one());
    h.Press("Canvas/ButtonTutorial");
    EXPECT_TRUE(range().isGamePaused);
    EXPECT_EQ(SettingsStore::GetInt(UITraining::kTutorialShownKey, 0), 1);
    EXPECT_FALSE(panel().IsInvoking("TutorialButtonAnim"));

    // With the help open, the back key closes it and stays on the range; with the help closed, the
    // same key leaves for the shop.
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(range().isGamePaused);
    EXPECT_EQ(h.activeScene(), "Training");

    // The range is loaded again, so what keeps the button still is the stored setting and not the
    // state of the old panel.
    Open();
    EXPECT_FALSE(panel().IsInvoking("TutorialButtonAnim"));
}

TEST_F(TrainingPanelTest, TheBackButtonAndTheBackKeyReturnToTheShopOnItsTab) {
    Open();
    // Set by hand in place of a visit to the shop. The way back must leave it untouched for the
    // shop to read.
    InventoryController::instance()->shopReturnCategory = 3;
    h.Press("Canvas/ButtonShop");
    EXPECT_EQ(h.activeScene(), "Shop");
    EXPECT_EQ(InventoryController::instance()->shopReturnCategory, 3);

    // The range is opened afresh because the button has already left it; the key needs its own
    // trip.
    Open();
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(h.activeScene(), "Shop");
}

TEST_F(TrainingPanelTest, AHelmetTriedInTheShopIsWornOnTheRangeAndTheShopReopensOnItsTab) {
    // Starts in the shop and does not use Open(), which would set the try items back to standard
    // and lose the tried helmet.
    h.Start("Shop");
    h.Step();
    h.Press("Canvas/TabHelmets");
    h.Step();
    h.Press("Canvas/Helmets/Item3/ButtonTry");
    h.Step();
    ASSERT_EQ(h.activeScene(), "Training");
    // Item3 is the third from zero's neighbour in name only: the sprite worn is the one at index
    // 2. The bow checked next stays standard, so trying a helmet changes no other choice.
    EXPECT_EQ(SpriteOf(panel().helmetSR), panel().helmetSprites[2].get());
    EXPECT_EQ(range().currentBow, BowType::Standard);

    h.Press("Canvas/ButtonShop");
    h.Step();
    EXPECT_EQ(h.activeScene(), "Shop");
    const engine::GameObject* helmets = h.Find("Canvas/Helmets");
    EXPECT_TRUE(helmets && helmets->activeInHierarchy());
}

TEST_F(TrainingPanelTest, TheJanissaryAndTheBogatyrWearTheirOwnKits) {
    // Helmet and armour are table indices. The bow needs none, as its index follows from the enum
    // value.
    const struct {
        int button;
        CharacterType who;
        BowType bow;
        int helmet, armor;
    } cases[] = {{1, CharacterType::Janissary, BowType::Janissary, 11, 7},
                 {2, CharacterType::Bogatyr, BowType::Bogatyr, 12, 8}};
    Open();
    h.Press("Canvas/Panel/TabCharacters");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The row stays open after a pick, so the second character is pressed without touching the
        // tab again.
        h.Press("Canvas/Panel/RowCharacters/Button" + std::to_string(c.button));
        EXPECT_EQ(range().currentCharacter, c.who);
        EXPECT_EQ(range().currentBow, c.bow);
        // Bow and arrow pictures sit at the bow's value less one, the quiver's at the value
        // itself.
        EXPECT_EQ(range().activeArrowSpriteIndex, static_cast<int>(c.bow) - 1);
        EXPECT_EQ(SpriteOf(panel().helmetSR), panel().helmetSprites[c.helmet].get());
        EXPECT_EQ(SpriteOf(panel().armorSR), panel().armorSprites[c.armor].get());
        EXPECT_EQ(SpriteOf(panel().sadakSR), panel().sadakSprites[static_cast<int>(c.bow)].get());
        EXPECT_EQ(SpriteOf(range().PlayerBow()),
                  panel().bow1Sprites[static_cast<int>(c.bow) - 1].get());
        EXPECT_EQ(range().shieldUse, 1) << "no second raise";
    }
}

// The tabs across the top show what is picked in each row, also what the shop's try put on.
TEST_F(TrainingPanelTest, TheTabsShowTheItemsPicked) {
    Open([](InventoryController& inv) { inv.tryHelmet = HelmetType::Helmet4; });
    const auto tabIcon = [&](const char* tab) {
        const engine::GameObject* icon = h.Find(std::string("Canvas/Panel/Tab") + tab + "/Icon");
        return icon ? icon->GetComponent<engine::Image>()->sprite.get() : nullptr;
    };
    // Reads a button's icon and leaves the row as it was found: a closed row is opened for the
    // reading and closed again, while an open one is not pressed, since that would close it.
    const auto buttonIcon = [&](const char* row, int index) {
        const bool open = h.Find(std::string("Canvas/Panel/Row") + row) != nullptr;
        if (!open) h.Press(std::string("Canvas/Panel/Tab") + row);
        const engine::GameObject* icon = h.Find(std::string("Canvas/Panel/Row") + row + "/Button" +
                                                std::to_string(index) + "/Icon");
        const engine::Sprite* sprite =
            icon ? icon->GetComponent<engine::Image>()->sprite.get() : nullptr;
        if (!open) h.Press(std::string("Canvas/Panel/Tab") + row);
        return sprite;
    };
    // Buttons count from 0, so Helmet4 is button 3. Nothing was pressed yet; the tab took its icon
    // from the shop's try.
    EXPECT_EQ(tabIcon("Helmets"), buttonIcon("Helmets", 3)) << "the tried helmet";
    h.Press("Canvas/Panel/TabBows");
    h.Press("Canvas/Panel/RowBows/Button5");
    EXPECT_EQ(tabIcon("Bows"), buttonIcon("Bows", 5));
    h.Press("Canvas/Panel/TabShields");
    h.Press("Canvas/Panel/RowShields/Button2");
    EXPECT_EQ(tabIcon("Shields"), buttonIcon("Shields", 2));
    h.Press("Canvas/Panel/TabArrowPowers");
    h.Press("Canvas/Panel/RowArrowPowers/Button2");
    EXPECT_EQ(tabIcon("ArrowPowers"), buttonIcon("ArrowPowers", 2));
    // A character brings its kit: its bow, helmet and armour show on their tabs.
    h.Press("Canvas/Panel/TabCharacters");
    h.Press("Canvas/Panel/RowCharacters/Button2");
    // The characters' row is still open here, so it is read directly. The three readings below
    // open their own rows, and that closes this one.
    EXPECT_EQ(tabIcon("Characters"), buttonIcon("Characters", 2));
    EXPECT_EQ(tabIcon("Bows"), buttonIcon("Bows", 10));
    // 12 and 8 are also the sprite indices of the Bogatyr's helmet and armour, so the tab and the
    // dummy show the same kit.
    EXPECT_EQ(tabIcon("Helmets"), buttonIcon("Helmets", 12));
    EXPECT_EQ(tabIcon("Armors"), buttonIcon("Armors", 8));
}

// The item picture is there only for an item tried in the shop: an empty one is no button.
TEST_F(TrainingPanelTest, TheItemPictureShowsOnlyATriedItem) {
    Open();
    // Open() sets the item to none when no choice is given, and the picture must then be absent
    // from the search altogether.
    EXPECT_EQ(h.Find("Canvas/ItemImage"), nullptr);
    Open([](InventoryController& inv) { inv.tryItem = ItemType::HawkEye; });
    ASSERT_NE(h.Find("Canvas/ItemImage"), nullptr);
    EXPECT_EQ(panel().itemImage->sprite, panel().itemSprites[static_cast<int>(ItemType::HawkEye)]);
}
