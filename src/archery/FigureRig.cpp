/*
 * Reads the archer rig from JSON into lookup tables and answers queries by name. Get loads the
 * file once through Load and Parse; Parse walks the tree with Field, which checks type and range
 * and names the dotted path of whatever is wrong. Bad content surfaces as RigError while loading,
 * and so does a later query for a name the tables do not hold. The helpers at the end mirror
 * points and outlines by a kind's facing.
 */
#include "archery/FigureRig.hpp"

#include "platform/engine/AssetDir.hpp"
#include "platform/engine/Mathf.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;

namespace {

// One field of the rig file, known by its dotted path for errors.
class Field {
  public:
    // Keeps references to the JSON value and the file name, so both must outlive the field. In
    // Parse they last for the whole call, and the rig stores only copies of what was read.
    Field(const Json& value, std::string path, const std::string& file)
        : value_(value), path_(std::move(path)), file_(file) {}

    [[noreturn]] void Fail(std::string_view what) const {
        throw RigError(file_ + ": field \"" + path_ + "\": " + std::string(what));
    }

    // False for a value that is not an object, so an optional key can be asked for without an
    // error.
    bool Has(std::string_view key) const {
        return value_.is_object() && value_.contains(std::string(key));
    }
    // Extends the path for messages: "helmetDome" and then "radius" gives "helmetDome.radius". The
    // root's path is empty, so a top-level key gets no leading dot.
    Field operator[](std::string_view key) const {
        if (!value_.is_object()) Fail("expected an object");
        const std::string name(key);
        const std::string path = path_.empty() ? name : path_ + "." + name;
        if (!value_.contains(name)) throw RigError(file_ + ": field \"" + path + "\" is missing");
        return Field(value_.at(name), path, file_);
    }
    // Does not check the index itself: at() throws the JSON library's own exception, not RigError.
    // Callers settle the size first.
    Field operator[](size_t index) const {
        return Field(value_.at(index), path_ + "[" + std::to_string(index) + "]", file_);
    }
    size_t Size() const {
        if (!value_.is_array()) Fail("expected a list");
        return value_.size();
    }

    float Number() const {
        if (!value_.is_number()) Fail("expected a number");
        // Checked as a double before narrowing, so the float that comes out is finite and within
        // 10000 either way.
        const double d = value_.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1.0e4) Fail("number out of range");
        return static_cast<float>(d);
    }
    int Integer() const {
        // A number written as 3.0 is refused, since JSON parsing stores it as floating point. The
        // range is checked on the wide type because a cast to int first could bring a huge value
        // back into range.
        if (!value_.is_number_integer()) Fail("expected a whole number");
        const auto i = value_.get<long long>();
        if (i < -1000 || i > 1000) Fail("number out of range");
        return static_cast<int>(i);
    }
    std::string Text() const {
        if (!value_.is_string()) Fail("expected a text");
        return value_.get<std::string>();
    }
    // [x, y] or [x, y, z].
    Vector3 Point(bool allowZ) const {
        if (!value_.is_array() || value_.size() < 2 || value_.size() > (allowZ ? 3u : 2u))
            Fail(allowZ ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
        Vector3 p{(*this)[size_t{0}].Number(), (*this)[size_t{1}].Number(), 0.0f};
        if (value_.size() == 3) p.z = (*this)[size_t{2}].Number();
        return p;
    }
    Vector2 Point2() const {
        const Vector3 p = Point(false);
        return {p.x, p.y};
    }
    // A missing key gives (0, 0), but a key that is present and malformed still fails.
    Vector2 PointOr(std::string_view key) const {
        return Has(key) ? (*this)[key].Point2() : Vector2{};
    }

  private:
    const Json& value_;
    std::string path_;
    const std::string& file_;
};

// Each listed name is required; further keys in the object are ignored.
template <class Names>
std::map<std::string, float, std::less<>> Numbers(const Field& f, const Names& names) {
    std::map<std::string, float, std::less<>> out;
    for (const std::string_view name : names)
        out.emplace(name, f[name].Number());
    return out;
}

// Returns a reference into the map, so the result of a query lives only as long as the rig it came
// from.
template <class Map> const auto& Named(const Map& map, std::string_view name, const char* what) {
    const auto it = map.find(name);
    if (it == map.end())
        throw RigError("the rig has no " + std::string(what) + " \"" + std::string(name) + "\"");
    return it->second;
}

} // namespace

const FigureRig& FigureRig::Get() {
    // Initialised on the first call, once even with several threads. If Load throws, the rig stays
    // unset and the next call tries again.
    static const FigureRig rig = Load(engine::AssetDir() / "rigs" / "archer.json");
    return rig;
}

FigureRig FigureRig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RigError(file.string() + ": cannot be read");
    std::ostringstream text;
    // An empty file yields empty text, which Parse then reports as not valid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

FigureRig FigureRig::Parse(std::string_view text, const std::string& file) {
    // The last argument turns exceptions off, so a syntax error gives a discarded value that
    // becomes a RigError naming the file.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw RigError(file + ": not valid JSON");
    const Field root(json, "", file);
    FigureRig rig;

    for (const std::string_view name : kOrders)
        rig.orders_.emplace(name, root["orders"][name].Integer());
    for (const std::string_view name : kZones) {
        const Field f = root["zones"][name];
        Zone zone;
        zone.at = f["at"].Point2();
        zone.box = f.PointOr("box");
        // Tested only when a box was given, because an absent one reads as (0, 0) and would fail.
        // A given box of [0.4, 0] is refused.
        if (f.Has("box") && (zone.box.x <= 0.0f || zone.box.y <= 0.0f))
            f["box"].Fail("expected a box of positive width and height");
        if (f.Has("circle")) {
            zone.circle = f["circle"].Number();
            if (zone.circle <= 0.0f) f["circle"].Fail("expected a positive radius");
        }
        // A zone needs at least one shape and may have both.
        if (!f.Has("box") && !f.Has("circle")) f.Fail("expected a box or a circle");
        zone.circleAt = f.PointOr("circleAt");
        zone.hinge = f.PointOr("hinge");
        rig.zones_.emplace(name, zone);
    }
    for (const std::string_view name : kSpots) {
        const Field f = root["spots"][name];
        // The point may carry a z here, unlike those of zones and hinges; without one z is 0.
        Spot spot{f["on"].Text(), f["at"].Point(true), 0.0f};
        if (spot.on != "root" && spot.on != "body" && spot.on != "head")
            f["on"].Fail("expected \"root\", \"body\" or \"head\"");
        if (f.Has("degrees")) spot.degrees = f["degrees"].Number();
        rig.spots_.emplace(name, spot);
    }
    for (const std::string_view name : kPoses) {
        const Field f = root["bowPoses"][name];
        rig.poses_.emplace(name, BowPose{f["look"].Text(), f["hand"].Point2(), f["elbow"].Point2(),
                                         f["degrees"].Number(), f["arrowSpot"].Number()});
    }
    for (const std::string_view name : kKinds) {
        const Field f = root["kinds"][name];
        Kind kind;
        kind.facing = f["facing"].Number();
        // Facing multiplies x by this value, so anything but 1 or -1 would stretch or squash the
        // figure as well as mirror it.
        if (kind.facing != 1.0f && kind.facing != -1.0f) f["facing"].Fail("expected 1 or -1");
        kind.armOrder = f["armOrder"].Integer();
        kind.bow = f["bow"].Point(true);
        kind.mass = Numbers(f["mass"], kMasses);
        for (const auto& [part, mass] : kind.mass)
            if (mass <= 0.0f) f["mass"][part].Fail("expected a positive mass");
        kind.armY = Numbers(f["hiddenArms"]["y"], kLimbs);
        const Field sides = f["hiddenArms"]["sides"];
        // An empty list is valid and leaves the kind without arm sides.
        for (size_t i = 0; i < sides.Size(); ++i)
            kind.armSides.push_back({sides[i]["suffix"].Text(), sides[i]["x"].Number()});
        // Optional as a whole and zone by zone; PartName uses the zone's own name where no entry
        // was stored.
        if (f.Has("partNames"))
            for (const std::string_view zone : kZones)
                if (f["partNames"].Has(zone))
                    kind.partNames.emplace(zone, f["partNames"][zone].Text());
        rig.kinds_.emplace(name, std::move(kind));
    }
    rig.limbLengths_ =
        Numbers(root["limbs"], std::array<std::string_view, 2>{"upperArm", "lowerArm"});
    // Runs after the table is filled, and looks the field up again only on failure so that the
    // message carries its path.
    for (const auto& [limb, length] : rig.limbLengths_)
        if (length <= 0.0f) root["limbs"][limb].Fail("expected a positive length");
    for (const std::string_view name : kLimbs)
        rig.armHinges_.emplace(name, root["armHinges"][name].Point2());
    rig.domeAt_ = root["helmetDome"]["at"].Point2();
    rig.domeRadius_ = root["helmetDome"]["radius"].Point2();
    if (rig.domeRadius_.x <= 0.0f || rig.domeRadius_.y <= 0.0f)
        root["helmetDome"]["radius"].Fail("expected positive radii");
    return rig;
}

std::string FigureRig::Kind::PartName(std::string_view zone) const {
    const auto it = partNames.find(zone);
    return it == partNames.end() ? std::string(zone) : it->second;
}

// The rig stores offsets, which may be negative: base 10 with a stored -2 gives 8.
int FigureRig::Order(std::string_view part, int base) const {
    return base + Named(orders_, part, "sorting order");
}

const FigureRig::Zone& FigureRig::ZoneOf(std::string_view part) const {
    return Named(zones_, part, "zone");
}

const FigureRig::Spot& FigureRig::SpotOf(std::string_view spot) const {
    return Named(spots_, spot, "spot");
}

const FigureRig::BowPose& FigureRig::Pose(std::string_view pose) const {
    return Named(poses_, pose, "bow pose");
}

const FigureRig::Kind& FigureRig::KindOf(std::string_view kind) const {
    return Named(kinds_, kind, "kind");
}

float FigureRig::LimbLength(std::string_view limb) const {
    return Named(limbLengths_, limb, "limb");
}

Vector2 FigureRig::ArmHinge(std::string_view limb) const {
    return Named(armHinges_, limb, "arm hinge");
}

// Mirrors x only: with facing -1, (0.5, 1, 0) becomes (-0.5, 1, 0).
Vector3 FigureRig::Facing(const Kind& kind, Vector3 point) {
    return {point.x * kind.facing, point.y, point.z};
}

// Traces the upper half of an ellipse in seven points, 30 degrees apart. The first and last lie
// level with the centre, so the edge that closes the shape is its flat base. Only the centre is
// mirrored: the half ellipse is symmetric, and the points keep their counter-clockwise order for
// both facings.
std::vector<Vector2> FigureRig::HelmetOutline(const Kind& kind) const {
    const float cx = domeAt_.x * kind.facing;
    std::vector<Vector2> points;
    for (int i = 0; i <= 6; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / 6.0f;
        points.push_back({cx + domeRadius_.x * engine::Mathf::Cos(a),
                          domeAt_.y + domeRadius_.y * engine::Mathf::Sin(a)});
    }
    return points;
}
