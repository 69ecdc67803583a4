#pragma once

#include <string>
#include <string_view>

// Player state in the stored settings. Each value K is stored with two companions: the digest
// K + "_encryption_check", which ties the value to its type word and to the game's digest
// texts, and K + "_used_key", the index of the list text used. A value whose digest does not
// match reads as the caller's default. What is read or written is kept in memory for the
// run: a repeated read costs no query and no digest, while every write still goes to the
// store in its batch (one player, one instance: no other process changes the file meanwhile).
class SettingsStore {
  public:
    // Store the value and its companions in one batch.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // The stored value when its digest matches, else defaultValue.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Whether reads are served from memory (the default); off, every read asks the store.
    // For measuring the store itself.
    static void KeepReadsInMemory(bool keep);

    // Whether the value itself is stored; the digest is not consulted.
    static bool HasKey(std::string_view key);
    // Removes the value and both companions.
    static void DeleteKey(std::string_view key);

    // 32 lower-case hexadecimal digits.
    static std::string Md5(std::string_view text);
    // Draws a list index and stores the digest of typeWord and valueText with it.
    static void SaveEncryption(std::string_view key, std::string_view typeWord,
                               std::string_view valueText);
    // Whether the stored digest matches typeWord and valueText.
    static bool CheckEncryption(std::string_view key, std::string_view typeWord,
                                std::string_view valueText);
};
