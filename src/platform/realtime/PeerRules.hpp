#pragma once

#include "platform/realtime/RealtimeTypes.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What one value a peer sends must be: its type and, for numbers, finite and inside
// [lo, hi] (each component of a vector, each entry of an array); strings and arrays hold at
// most `longest` bytes or entries. A network time lies within [now + lo, now + hi] seconds.
struct ValueRule {
    enum class Kind : std::uint8_t {
        Int,
        Bool,
        Byte,
        String,
        Double,
        Float,
        Vec2,
        Vec3,
        IntArray,
        NetTime
    };
    Kind kind = Kind::Bool;
    double lo = 0.0, hi = 0.0;
    std::size_t longest = 0;

    static ValueRule Int(double lo, double hi) { return {Kind::Int, lo, hi, 0}; }
    static ValueRule Bool() { return {Kind::Bool, 0.0, 0.0, 0}; }
    static ValueRule Byte(double lo, double hi) { return {Kind::Byte, lo, hi, 0}; }
    static ValueRule String(std::size_t longest) { return {Kind::String, 0.0, 0.0, longest}; }
    static ValueRule Double(double lo, double hi) { return {Kind::Double, lo, hi, 0}; }
    static ValueRule Float(double lo, double hi) { return {Kind::Float, lo, hi, 0}; }
    static ValueRule Vec2(double lo, double hi) { return {Kind::Vec2, lo, hi, 0}; }
    static ValueRule Vec3(double lo, double hi) { return {Kind::Vec3, lo, hi, 0}; }
    static ValueRule IntArray(std::size_t longest, double lo, double hi) {
        return {Kind::IntArray, lo, hi, longest};
    }
    static ValueRule NetTime(double lo, double hi) { return {Kind::NetTime, lo, hi, 0}; }
};

// The one table of what the peers of a room may send this client: the templates they may
// create here (and where), the remote calls by method with their arguments, and the stream
// values by the template of the streaming view. Whatever it does not allow is refused.
class PeerRules {
  public:
    // What the check needs of the moment: the network time and the room's master.
    struct Context {
        double now = 0.0;
        std::uint32_t master = 0;
    };

    // A peer may create copies of the template at positions with |x|, |y|, |z| <= bound.
    void AllowTemplate(std::string name, double positionBound);
    // masterOnly: only the room's master may make the call.
    void AllowCall(std::string method, std::vector<ValueRule> args, bool masterOnly = false);
    void AllowStream(std::string templateName, std::vector<ValueRule> values);
    void Clear();

    // Why the message may not be taken, or nothing when it may. viewTemplate: the template
    // the addressed view was created from ("" for a scene view or no view).
    std::optional<std::string> Check(const RoomMessage& m, const std::string& viewTemplate,
                                     const Context& context) const;
    // Why the values do not match the rules one for one, or nothing when they do.
    static std::optional<std::string> CheckValues(std::span<const NetValue> values,
                                                  std::span<const ValueRule> rules, double now);

  private:
    struct Call {
        std::vector<ValueRule> args;
        bool masterOnly = false;
    };
    std::unordered_map<std::string, double> templates_;
    std::unordered_map<std::string, Call> calls_;
    std::unordered_map<std::string, std::vector<ValueRule>> streams_;
};

} // namespace engine
