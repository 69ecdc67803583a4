/*
 * Rescues settings from a damaged SQLite file in two independent steps. MoveAside renames the file
 * and its journal companions to a free name. ReadableRows opens a file read-only, scans the prefs
 * table from both ends and merges the well-formed rows in a map by key.
 */
#include "platform/engine/SettingsSalvage.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <system_error>

namespace engine::SettingsSalvage {
namespace {

constexpr std::int64_t kTypeInt = 1;
constexpr std::int64_t kTypeFloat = 2;
constexpr std::int64_t kTypeString = 3;
constexpr std::int64_t kMaxFloatBits = 0xFFFFFFFF;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

std::optional<std::string> Text(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::nullopt;
    // The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8 form.
    // Using that length keeps zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// The row as the store reads it, or nullopt when it is not one the store could have written.
std::optional<Row> ReadRow(sqlite3_stmt* statement) {
    Row row;
    const auto key = Text(statement, 0);
    if (!key || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
    row.key = *key;
    row.type = sqlite3_column_int64(statement, 1);
    // The stored type is checked first because SQLite converts on read: the text "abc" would come
    // back as the integer 0.
    if (sqlite3_column_type(statement, 2) == SQLITE_INTEGER)
        row.intValue = sqlite3_column_int64(statement, 2);
    if (sqlite3_column_type(statement, 3) == SQLITE_FLOAT)
        row.floatValue = sqlite3_column_double(statement, 3);
    row.text = Text(statement, 4);
    switch (row.type) {
    case kTypeInt:
        if (row.intValue) return row;
        break;
    case kTypeFloat:
        // A float row is judged by ival alone: 4294967295 passes, while -1 or 4294967296 drops the
        // row. The fval column is carried along but not required.
        if (row.intValue && *row.intValue >= 0 && *row.intValue <= kMaxFloatBits) return row;
        break;
    case kTypeString:
        if (row.text) return row;
        break;
    default:
        break;
    }
    return std::nullopt;
}

struct DatabaseCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

// Adds the rows of one scan in the given order until its end or the first damaged page.
void Scan(sqlite3* db, const char* sql, std::map<std::string, Row>& rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return;
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
    // Any result other than a row ends the scan, be it the end or an error. try_emplace keeps the
    // row already stored under a key, so a second scan only fills gaps.
    while (sqlite3_step(raw) == SQLITE_ROW)
        if (auto row = ReadRow(raw)) rows.try_emplace(row->key, std::move(*row));
}

} // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    const std::string stem = file.string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = stem;
    std::error_code ec;
    // A failed check also enters the loop, so that it is reported instead of being taken for a
    // free name.
    for (int n = 2; std::filesystem::exists(aside, ec) || ec; ++n) {
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        aside = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The journal files belong to the moved copy: they may hold its last writes.
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        // SQLite finds these files by the database name plus the suffix, so they must take the new
        // name too.
        const auto companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        // A companion that cannot be renamed is removed, or it would lie beside a new database
        // created under the old name. The move still counts as done.
        if (ec) std::filesystem::remove(companion, ec);
    }
    return aside;
}

std::vector<Row> ReadableRows(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it is owned before the result
    // is checked.
    const std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
    std::map<std::string, Row> rows;
    if (opened != SQLITE_OK) return {};
    // Reads the table even when other parts of the schema no longer check out.
    sqlite3_exec(raw, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    Scan(raw, "SELECT key, type, ival, fval, sval FROM prefs ORDER BY key", rows);
    // With keys a to f and a damaged page holding c and d, the upward scan yields a and b, and
    // this one adds f and e.
    Scan(raw, "SELECT key, type, ival, fval, sval FROM prefs ORDER BY key DESC", rows);
    std::vector<Row> list;
    list.reserve(rows.size());
    for (auto& [key, row] : rows)
        list.push_back(std::move(row));
    return list;
}

} // namespace engine::SettingsSalvage
