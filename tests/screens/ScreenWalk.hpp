#pragma once

#include "support/Harness.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// Looks over the interface as it shows now, the way a player would see faults in it: two
// pieces that share a parent and cover each other (controls, texts by the room their glyphs
// take, pictures named "Icon", panels holding other pieces), a piece out of the screen or
// under the ad banner, a text larger than its box even at its smallest size. Each fault is a line
// naming the pieces.
class ScreenWalk {
  public:
    explicit ScreenWalk(Harness& harness) : h_(harness) {}

    // Looks at what shows now; `when` says in which case (a language, say), `view` which
    // view of the screen. With `only`, just the pieces in that object's tree, which lies on
    // top of the rest (a popup).
    void Check(const std::string& when, const std::string& view,
               const engine::GameObject* only = nullptr);
    // Check, then each hidden child of a canvas (a popup, a panel) shown alone, in turn, but
    // those named in `reached` (the case opens them as a player does, with their content).
    void CheckWithPopups(const std::string& when, const std::string& view,
                         const std::vector<std::string>& reached = {});

    // Each fault found, once, with the cases it was seen in.
    const std::map<std::string, std::set<std::string>>& faults() const { return faults_; }
    std::string Report() const;

  private:
    Harness& h_;
    std::map<std::string, std::set<std::string>> faults_;
};

} // namespace testing_support
