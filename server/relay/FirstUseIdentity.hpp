#pragma once

#include "relay/ChatIdentity.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace relay {

// The chat of a relay without a key: an id belongs to the first secret it logs in with.
// With a state folder the ids seen are kept there (one file per id, named by the id's digest,
// holding a salted digest of the secret), so a restart frees none of them; without one, an id
// is held only while its user is logged in.
class FirstUseIdentity : public ChatIdentity {
  public:
    // Throws std::runtime_error when the folder cannot be made or read.
    explicit FirstUseIdentity(std::filesystem::path folder = {}, std::size_t maxIds = 100000);

    bool Admit(std::string_view user, std::string_view secret) override;
    void Forget(std::string_view user) override;

    std::size_t idCount() const { return folder_.empty() ? held_.size() : stored_; }

  private:
    // "salt digest" in hexadecimal.
    struct Record {
        std::string salt, digest;
    };
    static Record NewRecord(std::string_view secret);
    static bool Matches(const Record& record, std::string_view secret);
    std::filesystem::path FileOf(std::string_view user) const;
    bool Store(const std::filesystem::path& file, const Record& record);

    std::filesystem::path folder_;
    std::size_t maxIds_;
    std::size_t stored_ = 0;
    std::map<std::string, Record, std::less<>> held_; // without a folder
};

} // namespace relay
