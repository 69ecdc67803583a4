// The saved-battle reader: stored settings written by the input (signed like the game's own
// writes, or raw so their digests fail) are read back as a snapshot.
#include "FuzzLog.hpp"

#include "battle/BattleSnapshot.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 8> kNames = {
    "Score",   "PlayerHealth", "PlayerHealthMax",  "CoinsEarned",
    "ContCnt", "NumOfEnemies", "NumOfEnemyArrows", "Return"};
constexpr std::array<std::string_view, 4> kArrowFields = {"PosX", "PosY", "VelX", "VelY"};

// Makes a key from a mode prefix and one of three shapes: a plain name, an enemy entry such as
// Enemy12SPI, or an arrow entry such as EnemyArrow12VelX. Indices run from 0 to 70.
std::string PickKey(FuzzedDataProvider& input) {
    const std::string_view prefix =
        input.ConsumeBool() ? BattleSnapshot::kEndless : BattleSnapshot::kCampaign;
    std::string key(prefix);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        key += kNames[input.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1)];
        break;
    case 1:
        key += "Enemy" + std::to_string(input.ConsumeIntegralInRange(0, 70)) + "SPI";
        break;
    default:
        key += "EnemyArrow" + std::to_string(input.ConsumeIntegralInRange(0, 70)) +
               std::string(kArrowFields[input.ConsumeIntegralInRange<std::size_t>(0, 3)]);
        break;
    }
    return key;
}

// The value's type is drawn independently of the key, so a name can end up holding an int, a float
// or a string of up to 64 bytes.
void Write(FuzzedDataProvider& input) {
    const std::string key = PickKey(input);
    const bool signedWrite = input.ConsumeBool();
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const int value = input.ConsumeIntegral<int>();
        signedWrite ? SettingsStore::SetInt(key, value) : engine::PlayerPrefs::SetInt(key, value);
        break;
    }
    case 1: {
        const float value = input.ConsumeFloatingPoint<float>();
        signedWrite ? SettingsStore::SetFloat(key, value)
                    : engine::PlayerPrefs::SetFloat(key, value);
        break;
    }
    default: {
        const std::string value = input.ConsumeRandomLengthString(64);
        signedWrite ? SettingsStore::SetString(key, value)
                    : engine::PlayerPrefs::SetString(key, value);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Stored settings outlive a single call, so they are wiped first; a result then depends on
    // this input alone and can be reproduced.
    engine::PlayerPrefs::DeleteAll();
    // Both ranges start below zero so that negative counts reach the snapshot code too.
    const int spawnPoints = input.ConsumeIntegralInRange(-2, 40);
    const int maxNow = input.ConsumeIntegralInRange(-1, 400);
    // An exhausted provider would keep returning the lowest choices, so writing stops when the
    // bytes run out, or after 200 writes.
    for (int writes = 0; writes < 200 && input.remaining_bytes() > 0; ++writes)
        Write(input);
    // Both modes are loaded whatever keys were written, so a prefix with few or no entries is read
    // as well. Saving under the same prefix then sends the loaded values through the writer.
    for (const std::string_view prefix : {BattleSnapshot::kEndless, BattleSnapshot::kCampaign}) {
        const BattleSnapshot snapshot = BattleSnapshot::Load(prefix, spawnPoints);
        snapshot.HealthFor(maxNow);
        snapshot.Save(prefix);
    }
    BattleSnapshot::EndlessReturnPending();
    BattleSnapshot::CampaignRestoreDue(0, BattleSnapshot::KeptCampaignLevel(), 1);
    return 0;
}
