/*
 * Holds what peers may send in three tables and judges each room message against them. The Allow
 * methods fill the tables; Check picks one by message kind and looks up a template, a method or
 * the template of a streaming view. Values then go through CheckValues to Fits, one rule per
 * value. A refusal comes back as text saying why, an empty optional means the message may be
 * taken, and a name without a table entry is refused.
 */
#include "platform/realtime/PeerRules.hpp"

#include "relay/Protocol.hpp"

#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace engine {

namespace {

bool Inside(double v, double lo, double hi) {
    // Both ends belong to the range. NaN would fail the comparisons anyway; isfinite also stops an
    // infinity when a bound is itself infinite.
    return std::isfinite(v) && v >= lo && v <= hi;
}

bool Inside(std::initializer_list<double> values, double lo, double hi) {
    for (double v : values)
        if (!Inside(v, lo, hi)) return false;
    return true;
}

// Whether the value is of the rule's kind and inside its bounds.
bool Fits(const NetValue& value, const ValueRule& rule, double now) {
    using Kind = ValueRule::Kind;
    // The type held picks the branch and the branch demands its own kind, so nothing is converted:
    // an int32 of 5 fails a Float rule of 0 to 10.
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return rule.kind == Kind::Int && Inside(v, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, bool>) {
                return rule.kind == Kind::Bool;
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                return rule.kind == Kind::Byte && Inside(v, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return rule.kind == Kind::String && v.size() <= rule.longest;
            } else if constexpr (std::is_same_v<T, double>) {
                // A double serves two kinds. For NetTime the window moves with now: at now = 100,
                // lo = -5 and hi = 1 accept 95 to 101.
                if (rule.kind == Kind::NetTime) return Inside(v, now + rule.lo, now + rule.hi);
                return rule.kind == Kind::Double && Inside(v, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, float>) {
                return rule.kind == Kind::Float && Inside(v, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, relay::Vec2f>) {
                return rule.kind == Kind::Vec2 && Inside({v.x, v.y}, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, relay::Vec3f>) {
                return rule.kind == Kind::Vec3 && Inside({v.x, v.y, v.z}, rule.lo, rule.hi);
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                // The length is tested before the entries are walked. An empty array passes
                // whatever lo and hi are.
                if (rule.kind != Kind::IntArray || v.size() > rule.longest) return false;
                for (std::int32_t e : v)
                    if (!Inside(e, rule.lo, rule.hi)) return false;
                return true;
            } else {
                return false;
            }
        },
        value);
}

// A rotation a copy can take: finite and of unit length.
bool UnitRotation(const relay::Quatf& q) {
    // This is the squared length, widened to double so that large float components do not
    // overflow. The tolerance applies to the square: length 1.0004 gives about 1.0008 and passes,
    // 1.001 gives about 1.002 and fails.
    const double norm =
        double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w;
    return std::isfinite(norm) && std::abs(norm - 1.0) <= 1e-3;
}

} // namespace

void PeerRules::AllowTemplate(std::string name, double positionBound) {
    templates_[std::move(name)] = positionBound;
}

void PeerRules::AllowCall(std::string method, std::vector<ValueRule> args, bool masterOnly) {
    calls_[std::move(method)] = Call{std::move(args), masterOnly};
}

void PeerRules::AllowStream(std::string templateName, std::vector<ValueRule> values) {
    streams_[std::move(templateName)] = std::move(values);
}

void PeerRules::Clear() {
    templates_.clear();
    calls_.clear();
    streams_.clear();
}

std::optional<std::string> PeerRules::CheckValues(std::span<const NetValue> values,
                                                  std::span<const ValueRule> rules, double now) {
    // The counts must agree first, because the loop indexes rules by the position in values.
    if (values.size() != rules.size())
        return std::to_string(values.size()) + " values where " + std::to_string(rules.size()) +
               " belong";
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Fits(values[i], rules[i], now))
            return "value " + std::to_string(i) + " of the wrong kind or out of bounds";
    return std::nullopt;
}

std::optional<std::string> PeerRules::Check(const RoomMessage& m, const std::string& viewTemplate,
                                            const Context& context) const {
    switch (m.kind) {
    case RoomMessage::Kind::Instantiate: {
        auto it = templates_.find(m.name);
        if (it == templates_.end()) return "a template peers may not create";
        // An id is actor * kViewsPerActor + number, as Realtime::NextViewId builds it. With 1000
        // views per actor, actor 3 could use 3001 to 3999; remainder 0 is never handed out.
        if (m.view / relay::kViewsPerActor != m.actor || m.view % relay::kViewsPerActor == 0)
            return "a view id of another actor";
        const double bound = it->second;
        if (!Inside({m.position.x, m.position.y, m.position.z}, -bound, bound))
            return "a position outside the field";
        if (!UnitRotation(m.rotation)) return "a rotation that is not one";
        return std::nullopt;
    }
    // No table covers a removal; Realtime::OnRoomMessage compares the view's owner with the
    // sender.
    case RoomMessage::Kind::Destroy:
        return std::nullopt;
    case RoomMessage::Kind::Rpc: {
        auto it = calls_.find(m.name);
        if (it == calls_.end()) return "a method peers may not call";
        if (it->second.masterOnly && m.actor != context.master) return "a master's call";
        return CheckValues(m.values, it->second.args, context.now);
    }
    case RoomMessage::Kind::Stream: {
        // The key is the template recorded with the local view, not a name in the message, so the
        // sender does not choose which rules apply.
        auto it = streams_.find(viewTemplate);
        if (it == streams_.end()) return "a stream of a view that streams nothing";
        return CheckValues(m.values, it->second, context.now);
    }
    }
    return "an unknown message";
}

} // namespace engine
