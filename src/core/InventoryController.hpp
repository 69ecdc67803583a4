#pragma once

#include "core/ItemTypes.hpp"
#include "core/SingletonBehaviour.hpp"
#include "core/StoredTime.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The player's state for the whole run: the catalogue, what is owned, worn and tried on,
// the perk items in the item slots, lifetime statistics and the hand-off fields between
// scenes. Ownership, worn equipment, slots and statistics are stored at once.
class InventoryController : public SingletonBehaviour<InventoryController> {
  public:
    static constexpr std::string_view kCurrentCharacterKey = "CurrentCharacter";
    static constexpr std::string_view kCurrentArrowKey = "CurrentArrow";
    static constexpr std::string_view kCurrentBowKey = "CurrentBow";
    static constexpr std::string_view kCurrentHelmetKey = "CurrentHelmet";
    static constexpr std::string_view kCurrentArmorKey = "CurrentArmor";
    static constexpr std::string_view kCurrentShieldKey = "CurrentShield";
    static constexpr std::string_view kMultiTotalKillsKey = "MultiTotalKills";
    static constexpr std::string_view kMultiTotalDeathsKey = "MultiTotalDeaths";
    static constexpr std::string_view kSingleMaxKillStreakKey = "SingleMaxKillStreak";
    static constexpr std::string_view kSingleTotalKillsKey = "SingleTotalKills";
    static constexpr std::string_view kSingleTotalDeathsKey = "SingleTotalDeaths";
    static constexpr std::string_view kCoinsSpentKey = "CoinsSpent";
    static constexpr std::string_view kHoursPlayedKey = "HoursPlayed";
    // The number of item slots (1 to kMaxItemSlots), bought on the profile.
    static constexpr std::string_view kActiveItemsCountKey = "ActiveItemsCount";
    static constexpr int kMaxItemSlots = 6;
    static constexpr size_t kBotNameCount = 80;

    const std::vector<CharacterType> allCharacterTypes = AllItems<CharacterType>();
    const std::vector<ArrowType> allArrowTypes = AllItems<ArrowType>();
    const std::vector<BowType> allBowTypes = AllItems<BowType>();
    const std::vector<HelmetType> allHelmetTypes = AllItems<HelmetType>();
    const std::vector<ArmorType> allArmorTypes = AllItems<ArmorType>();
    const std::vector<ShieldType> allShieldTypes = AllItems<ShieldType>();
    const std::vector<ItemType> allItemTypes = AllItems<ItemType>();

    // Catalogue order as loaded, then order of purchase.
    std::vector<CharacterType> ownedCharacters;
    std::vector<ArrowType> ownedArrows;
    std::vector<BowType> ownedBows;
    std::vector<HelmetType> ownedHelmets;
    std::vector<ArmorType> ownedArmors;
    std::vector<ShieldType> ownedShields;
    std::vector<ItemType> ownedItems;

    CharacterType currentCharacter = CharacterType::Standard;
    ArrowType currentArrow = ArrowType::Standard;
    BowType currentBow = BowType::Standard;
    HelmetType currentHelmet = HelmetType::Standard;
    ArmorType currentArmor = ArmorType::Standard;
    ShieldType currentShield = ShieldType::Standard;
    // Perk items in slot order; None marks an empty slot.
    std::vector<ItemType> currentItems;

    CharacterType tryCharacter = CharacterType::Standard;
    ArrowType tryArrow = ArrowType::Standard;
    BowType tryBow = BowType::Standard;
    HelmetType tryHelmet = HelmetType::Standard;
    ArmorType tryArmor = ArmorType::Standard;
    ShieldType tryShield = ShieldType::Standard;
    ItemType tryItem = ItemType::None;

    // Shop tab to reopen: 0 characters, 1 bows, 2 helmets, 3 armours, 4 arrows, 5 shields,
    // 6 items.
    int shopReturnCategory = 0;
    bool campaignMode = false;
    // 0 map A, 1 map B, 2 map C.
    int campaignIslandNo = 0;
    int campaignLevel = 0;
    // Campaign levels with dragon music, the longer wait after a kill and sticking arrows.
    const std::vector<int> dragonLevels{46, 47, 48, 49, 50, 51, 52, 56, 57, 58, 59, 60};
    bool dailyRewardShow = false;

    bool multiPlayWithBot = false;
    std::string multiEnemyName;
    static const std::array<std::string, kBotNameCount> multiBotNames;
    std::vector<std::string> multiAvailableBotNames;
    // The bot's five equipment values.
    std::vector<int> multiBotItems;

    void CharacterBought(CharacterType type);
    void ArrowBought(ArrowType type);
    void BowBought(BowType type);
    void HelmetBought(HelmetType type);
    void ArmorBought(ArmorType type);
    void ShieldBought(ShieldType type);
    void ItemBought(ItemType type);

    // False when the member is not owned; else wear it, store it, true.
    bool SetCurrentCharacter(CharacterType type);
    bool SetCurrentArrow(ArrowType type);
    bool SetCurrentBow(BowType type);
    bool SetCurrentHelmet(HelmetType type);
    bool SetCurrentArmor(ArmorType type);
    bool SetCurrentShield(ShieldType type);
    bool SetCurrentItem(ItemType type);
    void RemoveCurrentItem(ItemType type);

    // For the running battle only: no ownership check, nothing stored.
    void SetCurrentArrowInGame(ArrowType type) { currentArrow = type; }
    void SetCurrentBowInGame(BowType type) { currentBow = type; }
    void SetCurrentShieldInGame(ShieldType type) { currentShield = type; }

    // Takes a bow back (the expired rental) and wears the last bow still owned.
    void BowReturn(BowType type);
    // Starts the two-hour Chukonu rental: stores the device's time now as its start.
    void StartChukonuRental();
    // Seconds left of the two-hour Chukonu rental on the device clock; -1 when none was
    // started; negative once it is over.
    double GetChukonuRemainingTime() const;

    // The device's local wall clock, which times the rental; replaceable for a fixed clock.
    std::function<StoredTime::LocalTime()> deviceClock;

    void Add2CoinsSpent(int coins);
    void Add2HoursPlayed(int seconds);
    // Stores the value as given; the caller compares with the stored best first.
    void SetSingleMaxKillStreak(int kills);
    void Add2SingleTotalKills(int kills);
    void Add2SingleTotalDeaths(int deaths);
    void Add2MultiTotalKills(int kills);
    void Add2MultiTotalDeaths(int deaths);

    void InitializeMultiAvailableBotNames();

    template <class E> bool Owns(E member) const {
        const auto& owned = const_cast<InventoryController*>(this)->OwnedList<E>();
        return std::find(owned.begin(), owned.end(), member) != owned.end();
    }
    // The owned list of a kind.
    template <class E> std::vector<E>& OwnedList() {
        if constexpr (std::is_same_v<E, CharacterType>)
            return ownedCharacters;
        else if constexpr (std::is_same_v<E, ArrowType>)
            return ownedArrows;
        else if constexpr (std::is_same_v<E, BowType>)
            return ownedBows;
        else if constexpr (std::is_same_v<E, HelmetType>)
            return ownedHelmets;
        else if constexpr (std::is_same_v<E, ArmorType>)
            return ownedArmors;
        else if constexpr (std::is_same_v<E, ShieldType>)
            return ownedShields;
        else
            return ownedItems;
    }

    InventoryController();
    // Puts the stored bow, arrow and shield back on (a battle's trial offers change them for
    // the battle only).
    void RestoreWornWeapons();
    // One of them alone, read through the same range check as the load.
    void RestoreWornBow();
    void RestoreWornArrow();
    void RestoreWornShield();

  protected:
    void Start() override;

  private:
    template <class E> void LoadOwned();
    // Takes ownership: appends the member and stores 1 under its name. False when owned.
    template <class E> bool TakeOwnership(E member);
    // Puts the Standard set on first when a special character is worn.
    void TakeOffSpecialCharacter();
    template <class E> bool Wear(E member, E& field, std::string_view key);
    void GetOwnedItems();
    void SetDefaultItems();
    void StoreCurrentItems();
};
