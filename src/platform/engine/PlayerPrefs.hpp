#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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

    // One read transaction: the reads made on this thread while it lives see one state of the
    // store, without waiting for another process that is writing. Inside a Batch it is part of
    // that batch. For reads only.
    class Snapshot {
      public:
        Snapshot();
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

      private:
        std::unique_lock<std::recursive_mutex> lock_;
        bool ownsTransaction_ = false;
    };

    enum class OpenState {
        None,      // nothing opened: the store lives in memory
        Opened,    // the file is in use
        Recovered, // the file was damaged: moved aside, its readable rows carried to a new one
        InMemory   // the file could not be opened or written: memory for this run, file untouched
    };
    enum class Type { None, Int, Float, String };

    // Opens (creating if needed) the settings file, closing any open one, and makes one small
    // write to see that it can be written. A damaged file is moved aside beside it (dated, never
    // deleted) and a fresh one takes every row that can still be read, then the recovery check
    // runs in the batch that carried them. If the file can be neither used nor recovered, the
    // store lives in memory for the run (the file is tried again at the next Open). Each case
    // but the first is logged as an error.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static OpenState openState();
    // Where the last Open moved a damaged file; empty when it did not.
    static std::filesystem::path damagedCopy();
    // Run after a recovery, inside its batch, to drop carried rows that are not to be trusted.
    static void SetRecoveryCheck(std::function<void()> check);
    // Called with the key after each write or delete of it (done or failed), and with an empty
    // key whenever any value may have changed (Open, Close, DeleteAll, a batch rolled back).
    // It runs with the store locked and must not call PlayerPrefs.
    static void SetChangeObserver(std::function<void(std::string_view key)> observer);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    // Every stored key, in byte order; the type a key is stored with.
    static std::vector<std::string> Keys();
    static Type TypeOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Nothing to do: every write is already on disk.
    static void Save() {}

  private:
    static bool Recover(const std::filesystem::path& file, const std::string& damage);
};

} // namespace engine
