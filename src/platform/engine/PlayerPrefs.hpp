#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The plain stored settings: int, float and string values under string keys, kept in one
// SQLite file. Every write is durable when it returns (or when its batch ends); a read of a
// key stored with another type reads as absent. Calls from several threads are serialised.
class PlayerPrefs {
  public:
    // One transaction. Every Set/Delete made on this thread while a Batch lives commits
    // together when the outermost Batch ends, and reads inside it see one state of the store.
    // A Batch that ends during stack unwinding rolls back its own writes (an inner one only
    // its part); a failed write makes the whole outermost batch roll back. Other threads wait
    // until the batch ends, so never wait inside a batch for a thread that uses PlayerPrefs.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        std::unique_lock<std::recursive_mutex> lock_;
        int uncaughtAtStart_;
    };

    // Opens (creating if needed) the settings file, closing any open one. If this fails, or
    // nothing was opened, the store lives in memory for the run and an error is logged once.
    static void Open(const std::filesystem::path& file);
    static void Close();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Nothing to do: every write is already on disk.
    static void Save() {}
};

} // namespace engine
