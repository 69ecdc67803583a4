#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the settings store keeps of a damaged settings file: the file is moved aside, never
// deleted, and the rows that can still be read are taken from the moved copy.
namespace SettingsSalvage {

// One row of the store's table (key, type, ival, fval, sval), as it was stored.
struct Row {
    std::string key;
    std::int64_t type = 0;
    std::optional<std::int64_t> intValue;
    std::optional<double> floatValue;
    std::optional<std::string> text;
};

// Renames file, with its "-wal" and "-shm" companions, to file + ".damaged-YYYYMMDD-HHMMSS"
// (UTC; "-2", "-3"... when taken). The new path, or nullopt with the reason in error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

// Every well-formed row that can be read from the settings file (opened read-only): a scan
// that meets a damaged page goes on from the far end, so rows on both sides of it are kept.
std::vector<Row> ReadableRows(const std::filesystem::path& file);

} // namespace SettingsSalvage
} // namespace engine
