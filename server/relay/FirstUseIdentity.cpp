/*
 * Binds a chat id to the first secret it is used with, either in a map or as one file per id in a
 * state folder. Admit compares the secret with the id's record if there is one, and otherwise
 * creates a record while fewer than maxIds_ exist. Secrets are kept only as salted SHA-256
 * digests.
 */
#include "relay/FirstUseIdentity.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace relay {

namespace {

namespace fs = std::filesystem;

// Hashes a followed by b as one message and returns 64 hexadecimal digits.
std::string Sha256Hex(std::string_view a, std::string_view b = {}) {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) &&
                    EVP_DigestUpdate(ctx, a.data(), a.size()) &&
                    EVP_DigestUpdate(ctx, b.data(), b.size()) &&
                    EVP_DigestFinal_ex(ctx, digest.data(), &length);
    EVP_MD_CTX_free(ctx);
    if (!ok) throw std::runtime_error("SHA-256 failed");
    return ToHex(std::span(digest.data(), length));
}

constexpr std::size_t kSaltBytes = 16;

} // namespace

FirstUseIdentity::FirstUseIdentity(fs::path folder, std::size_t maxIds)
    : folder_(std::move(folder)), maxIds_(maxIds) {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::permissions(folder_, fs::perms::owner_all, ec);
    if (ec || !fs::is_directory(folder_))
        throw std::runtime_error("cannot use the state folder " + folder_.string());
    // Record names are bare digests, so a ".new" file left by an interrupted Store has an
    // extension and is not counted.
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        stored_ += entry.is_regular_file() && entry.path().extension().empty();
    if (ec) throw std::runtime_error("cannot read the state folder " + folder_.string());
}

FirstUseIdentity::Record FirstUseIdentity::NewRecord(std::string_view secret) {
    std::array<std::uint8_t, kSaltBytes> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes");
    Record r;
    r.salt = ToHex(salt);
    // The salt's 32 hexadecimal digits are hashed, not its 16 raw bytes; Matches must do the same
    // with the text read back.
    r.digest = Sha256Hex(r.salt, secret);
    return r;
}

bool FirstUseIdentity::Matches(const Record& record, std::string_view secret) {
    return SameSecret(record.digest, Sha256Hex(record.salt, secret));
}

fs::path FirstUseIdentity::FileOf(std::string_view user) const {
    // Hashing gives a name of fixed length without separators, so an id containing "/" or ".."
    // cannot lead out of the folder.
    return folder_ / Sha256Hex(user);
}

bool FirstUseIdentity::Admit(std::string_view user, std::string_view secret) {
    if (folder_.empty()) {
        if (const auto it = held_.find(user); it != held_.end()) return Matches(it->second, secret);
        if (held_.size() >= maxIds_) return false;
        held_.emplace(std::string(user), NewRecord(secret));
        return true;
    }
    const fs::path file = FileOf(user);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        Record r;
        in >> r.salt >> r.digest;
        // A file that cannot be read or lacks a field refuses the log-in and does not free the id.
        return in && Matches(r, secret);
    }
    // If exists failed with an error, the id may already have an owner, so it is refused and not
    // claimed again.
    return !ec && stored_ < maxIds_ && Store(file, NewRecord(secret));
}

bool FirstUseIdentity::Store(const fs::path& file, const Record& record) {
    fs::path temp = file;
    temp += ".new";
    // Written under a temporary name and synced before the rename, so the final name does not
    // appear with half a record. Mode 0600 keeps it to the owner.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string line = record.salt + " " + record.digest + "\n";
    const bool written =
        ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        return false;
    }
    ++stored_;
    return true;
}

void FirstUseIdentity::Forget(std::string_view user) {
    // With a folder this does nothing: the id stays bound after its user logs out.
    if (folder_.empty())
        if (const auto it = held_.find(user); it != held_.end()) held_.erase(it);
}

} // namespace relay
