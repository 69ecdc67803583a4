/*
 * Keeps the player's gear in memory and in SettingsStore in step. Start loads ownership flags and
 * worn gear, then grants the Standard kit, so loading has to come first. A purchase records
 * ownership through TakeOwnership or CharacterBought, then puts the item on through a SetCurrent
 * method, which refuses unowned members. Bows, armour and helmets are tied to the worn character
 * through its CharacterSet, so changing one side can change the other. Perk items, the timed bow
 * rental and the lifetime totals use their own keys beside these.
 */
#include "core/InventoryController.hpp"

#include "core/SettingsStore.hpp"
#include "core/StoredTime.hpp"
#include "platform/engine/Log.hpp"

#include <chrono>

// The array size is fixed by kBotNameCount: more names than that would not compile, and fewer
// would leave empty names at the end.
const std::array<std::string, InventoryController::kBotNameCount>
    InventoryController::multiBotNames{
        "ArrowKing",  "Legolas_99",  "Robin7",     "SharpShot",  "EagleEye",   "bowmaster",
        "QuickDraw",  "Nocked",      "Fletcher",   "xXArcherXx", "SilentBolt", "RedFeather",
        "HawkTalon",  "Kaan_TR",     "Yavuz",      "Çağrı",      "Gökhan35",   "Şahin",
        "Oğuz_Ok",    "Deniz41",     "Tiro",       "Flecha",     "Pfeil",      "Strzala",
        "Strela",     "Bullseye",    "Longbow",    "Crossfire",  "Windrunner", "StormArrow",
        "NightOwl",   "Viper_23",    "Falcon",     "Archy",      "Quiver",     "TargetLock",
        "Stringer",   "IronTip",     "OakBow",     "PineShaft",  "Mistral",    "Zephyr",
        "GhostArrow", "Wolfie",      "BearClaw",   "Lynx_7",     "Artemis",    "Apollo12",
        "Orion",      "Sagittar",    "Hunter_X",   "Ranger01",   "Scout",      "Sniper_Ace",
        "DeadEye",    "Pinpoint",    "Draw_Loose", "Volley",     "Feathers",   "TwangTwang",
        "BowBoy",     "ArrowGirl",   "Shafted",    "TipTop",     "KnightFall", "Squire_5",
        "Baron",      "Duke_of_Bow", "Yeoman",     "Archerina",  "Bolt88",     "Nock_Nock",
        "Kestrel",    "Merlin_",     "Tempest",    "Cyclone",    "弓手",       "射手",
        "矢の王",     "鷹の目"};

namespace {

// The member's name is its ownership key, so renaming a member loses the ownership players have
// already stored.
template <class E> std::string Key(E member) {
    return std::string(ItemName(member));
}

// A stored member of a kind; a value outside the kind reads as its first member, so no table
// indexed by the kind is read past its end.
template <class E> E ReadMember(std::string_view key) {
    // The range is checked on the int, before the cast. In a kind of 5 members, a stored 4 gives
    // the last one, while 5 or -1 gives the first with a warning.
    const int value = SettingsStore::GetInt(key, 0);
    if (value >= 0 && value < ItemCount<E>()) return static_cast<E>(value);
    engine::Debug::LogWarning("inventory: the stored " + std::string(key) + " " +
                              std::to_string(value) + " is out of range and reads as " +
                              std::string(ItemNames<E>::names[0]));
    return E{};
}

// A stored count of item slots or of the items in them: one over the slots there can be
// reads as that many.
int StoredSlotCount(std::string_view key, int fallback) {
    // Caps the upper end alone: a stored 9 reads as 6, while 0 or a negative number comes back as
    // it is. The setting itself is not rewritten.
    const int count = SettingsStore::GetInt(key, fallback);
    if (count <= InventoryController::kMaxItemSlots) return count;
    engine::Debug::LogWarning(
        "inventory: the stored " + std::string(key) + " " + std::to_string(count) +
        " is over the " + std::to_string(InventoryController::kMaxItemSlots) +
        " item slots and reads as " + std::to_string(InventoryController::kMaxItemSlots));
    return InventoryController::kMaxItemSlots;
}

} // namespace

InventoryController::InventoryController()
    : deviceClock([] { return StoredTime::ToLocalTime(std::chrono::system_clock::now()); }) {}

// Rebuilds the list from the flags, so a repeated load adds no duplicates. A flag other than 1
// counts as not owned.
template <class E> void InventoryController::LoadOwned() {
    auto& owned = OwnedList<E>();
    owned.clear();
    for (E member : AllItems<E>())
        if (SettingsStore::GetInt(Key(member), 0) == 1) owned.push_back(member);
}

// The list and the stored flag change together. The result tells callers whether this was a new
// purchase, which is what decides if the item is put on.
template <class E> bool InventoryController::TakeOwnership(E member) {
    if (Owns(member)) return false;
    OwnedList<E>().push_back(member);
    SettingsStore::SetInt(Key(member), 1);
    return true;
}

// The field is a reference to the matching current member, so one body serves every kind. On
// refusal neither the field nor the setting is touched.
template <class E> bool InventoryController::Wear(E member, E& field, std::string_view key) {
    if (!Owns(member)) return false;
    field = member;
    SettingsStore::SetInt(key, static_cast<int>(member));
    return true;
}

// With the defaults granted before the load, the Standard pieces would look unowned on each start
// and overwrite the stored worn gear.
void InventoryController::Start() {
    GetOwnedItems();
    SetDefaultItems();
    InitializeMultiAvailableBotNames();
    dailyRewardShow = true;
    engine::DontDestroyOnLoad(gameObject());
}

void InventoryController::GetOwnedItems() {
    LoadOwned<CharacterType>();
    LoadOwned<ArrowType>();
    LoadOwned<BowType>();
    LoadOwned<HelmetType>();
    LoadOwned<ArmorType>();
    LoadOwned<ShieldType>();
    LoadOwned<ItemType>();
    currentCharacter = ReadMember<CharacterType>(kCurrentCharacterKey);
    currentArrow = ReadMember<ArrowType>(kCurrentArrowKey);
    currentBow = ReadMember<BowType>(kCurrentBowKey);
    currentHelmet = ReadMember<HelmetType>(kCurrentHelmetKey);
    currentArmor = ReadMember<ArmorType>(kCurrentArmorKey);
    currentShield = ReadMember<ShieldType>(kCurrentShieldKey);
    currentItems.clear();
    // The count bounds the read, so slot entries left in the settings beyond it are ignored.
    const int count = StoredSlotCount("CurrentItemCount", 0);
    for (int i = 0; i < count; ++i)
        currentItems.push_back(ReadMember<ItemType>("CurrentItem" + std::to_string(i)));
}

// The InGame setters change the fields without storing, so reading the keys again undoes them.
void InventoryController::RestoreWornWeapons() {
    RestoreWornBow();
    RestoreWornArrow();
    RestoreWornShield();
}

void InventoryController::RestoreWornBow() {
    currentBow = ReadMember<BowType>(kCurrentBowKey);
}

void InventoryController::RestoreWornArrow() {
    currentArrow = ReadMember<ArrowType>(kCurrentArrowKey);
}

void InventoryController::RestoreWornShield() {
    currentShield = ReadMember<ShieldType>(kCurrentShieldKey);
}

// Takes effect when a piece is not owned yet, as on a first run; later each call returns early and
// the worn gear stays. The character comes last because wearing it also puts on its set's pieces,
// which must be owned by then.
void InventoryController::SetDefaultItems() {
    ArrowBought(ArrowType::Standard);
    BowBought(BowType::Standard);
    HelmetBought(HelmetType::Standard);
    ArmorBought(ArmorType::Standard);
    ShieldBought(ShieldType::Standard);
    CharacterBought(CharacterType::Standard);
}

void InventoryController::TakeOffSpecialCharacter() {
    if (currentCharacter != CharacterType::Standard) SetCurrentCharacter(CharacterType::Standard);
}

// Arrows and shields are not part of a CharacterSet, so a special character can stay on.
void InventoryController::ArrowBought(ArrowType type) {
    if (TakeOwnership(type)) SetCurrentArrow(type);
}

void InventoryController::ShieldBought(ShieldType type) {
    if (TakeOwnership(type)) SetCurrentShield(type);
}

void InventoryController::BowBought(BowType type) {
    if (Owns(type)) return;
    // Must run before the new bow is put on, since changing the character also sets the bow and
    // would replace it. Chukonu leaves a special character on.
    if (type != BowType::Chukonu) TakeOffSpecialCharacter();
    TakeOwnership(type);
    SetCurrentBow(type);
}

void InventoryController::HelmetBought(HelmetType type) {
    if (Owns(type)) return;
    TakeOffSpecialCharacter();
    TakeOwnership(type);
    SetCurrentHelmet(type);
}

void InventoryController::ArmorBought(ArmorType type) {
    if (Owns(type)) return;
    TakeOffSpecialCharacter();
    TakeOwnership(type);
    SetCurrentArmor(type);
}

void InventoryController::ItemBought(ItemType type) {
    if (TakeOwnership(type)) SetCurrentItem(type);
}

// The set's pieces become owned in their own right and stay usable without the character. Buying
// them may take off the character worn before and skips pieces already owned, so the closing
// SetCurrentCharacter puts the whole set on again.
void InventoryController::CharacterBought(CharacterType type) {
    if (Owns(type)) return;
    ownedCharacters.push_back(type);
    if (type != CharacterType::Standard) {
        const CharacterSet set = CharacterSetOf(type);
        BowBought(set.bow);
        ArmorBought(set.armor);
        HelmetBought(set.helmet);
    }
    SettingsStore::SetInt(Key(type), 1);
    SetCurrentCharacter(type);
}

// The results for the pieces are ignored: an unowned piece leaves the previous one on, and the
// call still returns true.
bool InventoryController::SetCurrentCharacter(CharacterType type) {
    if (!Wear(type, currentCharacter, kCurrentCharacterKey)) return false;
    const CharacterSet set = CharacterSetOf(type);
    SetCurrentBow(set.bow);
    SetCurrentArmor(set.armor);
    SetCurrentHelmet(set.helmet);
    return true;
}

bool InventoryController::SetCurrentArrow(ArrowType type) {
    return Wear(type, currentArrow, kCurrentArrowKey);
}
bool InventoryController::SetCurrentBow(BowType type) {
    return Wear(type, currentBow, kCurrentBowKey);
}
bool InventoryController::SetCurrentHelmet(HelmetType type) {
    return Wear(type, currentHelmet, kCurrentHelmetKey);
}
bool InventoryController::SetCurrentArmor(ArmorType type) {
    return Wear(type, currentArmor, kCurrentArmorKey);
}
bool InventoryController::SetCurrentShield(ShieldType type) {
    return Wear(type, currentShield, kCurrentShieldKey);
}

void InventoryController::StoreCurrentItems() {
    for (size_t i = 0; i < currentItems.size(); ++i)
        SettingsStore::SetInt("CurrentItem" + std::to_string(i), static_cast<int>(currentItems[i]));
}

// Fills a None slot first, then opens a new slot, then drops the oldest entry. With 2 slots,
// [None, B] plus C gives [C, B], and [A, B] plus C gives [B, C]. An item already in a slot is
// refused.
bool InventoryController::SetCurrentItem(ItemType type) {
    const int slots = StoredSlotCount(kActiveItemsCountKey, 1);
    if (!Owns(type)) return false;
    if (std::find(currentItems.begin(), currentItems.end(), type) != currentItems.end())
        return false;
    if (auto empty = std::find(currentItems.begin(), currentItems.end(), ItemType::None);
        empty != currentItems.end()) {
        *empty = type;
    } else if (static_cast<int>(currentItems.size()) < slots) {
        currentItems.push_back(type);
        SettingsStore::SetInt("CurrentItemCount", SettingsStore::GetInt("CurrentItemCount", 0) + 1);
    } else {
        // A slot count of 0 can lead here with an empty list, where erasing begin() would be
        // undefined.
        if (!currentItems.empty()) currentItems.erase(currentItems.begin());
        currentItems.push_back(type);
    }
    StoreCurrentItems();
    return true;
}

// Later items move up: removing B from [A, B, C] leaves [A, C] and lowers a stored count of 3 to
// 2. The old entry for the third slot stays in the settings but lies beyond the count.
void InventoryController::RemoveCurrentItem(ItemType type) {
    auto it = std::find(currentItems.begin(), currentItems.end(), type);
    if (it == currentItems.end()) return;
    if (const int count = SettingsStore::GetInt("CurrentItemCount", 0); count > 0)
        SettingsStore::SetInt("CurrentItemCount", count - 1);
    currentItems.erase(it);
    StoreCurrentItems();
}

// The flag is cleared even when the bow is not in the list. If no bow remains, the worn one is
// left as it was.
void InventoryController::BowReturn(BowType type) {
    SettingsStore::SetInt(Key(type), 0);
    auto it = std::find(ownedBows.begin(), ownedBows.end(), type);
    if (it == ownedBows.end()) return;
    ownedBows.erase(it);
    if (!ownedBows.empty()) SetCurrentBow(ownedBows.back());
}

void InventoryController::StartChukonuRental() {
    SettingsStore::SetString("ChukonuStartTime",
                             StoredTime::FormatDeviceTime(StoredTime::ToCalendar(deviceClock())));
}

// A start time that cannot be parsed counts as no rental. Started at 10:00 and asked at 11:30,
// 5400 of the 7200 seconds are gone and 1800 are returned.
double InventoryController::GetChukonuRemainingTime() const {
    const std::string text = SettingsStore::GetString("ChukonuStartTime", "");
    if (text.empty()) return -1.0;
    const auto start = StoredTime::ParseDeviceTime(text);
    if (!start) return -1.0;
    using namespace std::chrono;
    const auto end = StoredTime::ToLocalTime(*start) + seconds(7200);
    return duration<double>(end - deviceClock()).count();
}

void InventoryController::Add2CoinsSpent(int coins) {
    SettingsStore::SetInt(kCoinsSpentKey, SettingsStore::GetInt(kCoinsSpentKey, 0) + coins);
}
// The total is kept in seconds despite its key: 3600 stored plus 90 gives 3690.
void InventoryController::Add2HoursPlayed(int seconds) {
    SettingsStore::SetInt(kHoursPlayedKey, SettingsStore::GetInt(kHoursPlayedKey, 0) + seconds);
}
void InventoryController::SetSingleMaxKillStreak(int kills) {
    SettingsStore::SetInt(kSingleMaxKillStreakKey, kills);
}
void InventoryController::Add2SingleTotalKills(int kills) {
    SettingsStore::SetInt(kSingleTotalKillsKey,
                          SettingsStore::GetInt(kSingleTotalKillsKey, 0) + kills);
}
void InventoryController::Add2SingleTotalDeaths(int deaths) {
    SettingsStore::SetInt(kSingleTotalDeathsKey,
                          SettingsStore::GetInt(kSingleTotalDeathsKey, 0) + deaths);
}
void InventoryController::Add2MultiTotalKills(int kills) {
    SettingsStore::SetInt(kMultiTotalKillsKey,
                          SettingsStore::GetInt(kMultiTotalKillsKey, 0) + kills);
}
void InventoryController::Add2MultiTotalDeaths(int deaths) {
    SettingsStore::SetInt(kMultiTotalDeathsKey,
                          SettingsStore::GetInt(kMultiTotalDeathsKey, 0) + deaths);
}

// Replaces the whole list, so names taken out of it become available again.
void InventoryController::InitializeMultiAvailableBotNames() {
    multiAvailableBotNames.assign(multiBotNames.begin(), multiBotNames.end());
}
