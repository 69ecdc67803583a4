/*
 * Reads and writes whole JSON objects, reporting bad input and failed steps through return values
 * instead of exceptions from the parser. Saving goes through POSIX descriptors because the data
 * has to be flushed to disk before the rename, which standard streams offer no call for.
 */
#include "platform/sdk/JsonFile.hpp"

#include "platform/engine/Log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace engine {

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonObject(text.str());
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value. That is not an object either,
    // so one test covers both cases, an empty file included.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return object;
}

namespace {

// Writes all of text to the descriptor, going on after short writes and interrupts.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // After a short write only the rest is left: if 4 of 10 bytes were taken, the next round
        // writes the last 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Returns false in every case, so that a failing step can log, clean up and return in one
// statement. The removal error is ignored, as the temporary may not exist after a failed open.
bool Fail(const std::filesystem::path& file, const std::filesystem::path& temporary,
          std::string_view step, int error) {
    Debug::LogError("cannot save " + file.string() + " (" + std::string(step) +
                    "): " + std::strerror(error) + "; the old file is kept");
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

} // namespace

bool WriteJsonObject(const std::filesystem::path& file, const nlohmann::json& object) {
    // Staying in the same folder keeps the rename within one file system, where it can replace the
    // file in one step.
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    const std::string text =
        object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return Fail(file, temporary, "open", errno);
    const bool written = WriteAll(descriptor, text);
    // Saved at once, because the close below may overwrite errno.
    const int writeError = errno;
    if (!written) {
        ::close(descriptor);
        return Fail(file, temporary, "write", writeError);
    }
    // Without this flush before the rename, a crash could leave the new name pointing at
    // incomplete data.
    if (::fsync(descriptor) != 0) {
        const int syncError = errno;
        ::close(descriptor);
        return Fail(file, temporary, "flush", syncError);
    }
    if (::close(descriptor) != 0) return Fail(file, temporary, "close", errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return Fail(file, temporary, "rename", errno);
    // The rename itself is on disk once the folder is.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The new text is already in place, so failing to open or flush the folder does not fail the
    // save.
    if (const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

} // namespace engine
