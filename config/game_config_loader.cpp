/*
 * Turns the JSON tuning file into a filled GameConfig, or throws GameConfigError at the first
 * value it cannot accept. Tables pair a field's name with a pointer to its GameConfig member and,
 * where they vary, its limits; Parse walks them and has Reader fetch and check each value before
 * storing it. The two lists and the layer mask are read by name after the tables. CheckTrack comes
 * last, because its rules compare fields that must already be in place. Load and LoadDefault only
 * supply the text, so they end in the same checks as a direct call of Parse.
 */
#include "config/game_config_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/asset_path.h"
#include "config/json_document.h"

namespace {

using nlohmann::json;

// The accepted values of one field: finite, from `min` to `max`, `min` itself excluded when
// `aboveMin` is set ("must be above 0").
struct Limits {
    // Kept as doubles so that a value is compared at the precision it was parsed with. The maximum
    // is accepted in both forms: Positive(60.0) takes 60 but not 0, Between(0.0, 60.0) takes both.
    double min, max;
    bool aboveMin = false;
};
constexpr Limits Positive(double max) {
    return {0.0, max, true};
}
constexpr Limits Between(double min, double max) {
    return {min, max, false};
}
constexpr Limits kFraction = Between(0.0, 1.0);  // probabilities, fuel, colour channels
constexpr Limits kSeconds = Between(0.0, 60.0);  // durations
constexpr Limits kPause = Positive(60.0);        // waits that repeat: 0 would spin
constexpr Limits kRate = Positive(1000.0);       // follow and turn rates, per second
constexpr Limits kSpeed = Positive(1000.0);      // distance units per second
constexpr Limits kDistance = Between(0.0, 10000.0);
constexpr Limits kSideways = Between(-100.0, 100.0);
constexpr Limits kFactor = Between(0.0, 100.0);

// Every number of the tuning file and what it may hold, in the file's order. Cross-field rules
// (track length against platform length, gaps against platforms) follow in CheckTrack.
struct FloatField {
    const char* name;
    // A pointer to member, so that one loop in Parse can fill differently named fields. A float
    // added to GameConfig needs a row in kFloats, or it keeps its default without being read or
    // checked.
    float GameConfig::*member;
    Limits limits;
};
constexpr FloatField kFloats[] = {
    {"CameraMovementSpeed", &GameConfig::CameraMovementSpeed, kRate},
    {"CameraRotationSpeed", &GameConfig::CameraRotationSpeed, kRate},
    {"CameraRootMultiplierOnScale", &GameConfig::CameraRootMultiplierOnScale, kFactor},
    {"CameraRootMultiplierInVoxelState", &GameConfig::CameraRootMultiplierInVoxelState, kFactor},
    {"CameraTransitionTimeInVoxelState", &GameConfig::CameraTransitionTimeInVoxelState, kSeconds},
    {"CameraTransitionTimeInSolidState", &GameConfig::CameraTransitionTimeInSolidState, kSeconds},
    {"JetPackParticlesLengthMultiplier", &GameConfig::JetPackParticlesLengthMultiplier, kFactor},
    {"JetPackMinFuelToAnimate", &GameConfig::JetPackMinFuelToAnimate, kFraction},
    {"NpcHurdleRaycastDistance", &GameConfig::NpcHurdleRaycastDistance, kDistance},
    {"NpcHurdleRaycastDelay", &GameConfig::NpcHurdleRaycastDelay, kPause},
    {"NpcDragTime", &GameConfig::NpcDragTime, kPause},
    {"NpcBehaviourDelay", &GameConfig::NpcBehaviourDelay, kPause},
    {"NpcResumeBehaviourWait", &GameConfig::NpcResumeBehaviourWait, kPause},
    {"NpcConversionToVoxelProb", &GameConfig::NpcConversionToVoxelProb, kFraction},
    {"NpcDistanceFromPlayerToDie", &GameConfig::NpcDistanceFromPlayerToDie, kDistance},
    {"NpcMaxDistanceFromPlayer", &GameConfig::NpcMaxDistanceFromPlayer, kDistance},
    {"NpcMinDistanceFromPlayer", &GameConfig::NpcMinDistanceFromPlayer, kDistance},
    {"NpcBoostProbToCatchUpPlayer", &GameConfig::NpcBoostProbToCatchUpPlayer, kFraction},
    // Shorter than the 2.1 the path stops before the last slot's end, a track would run backwards.
    {"SinglePlatformLength", &GameConfig::SinglePlatformLength, Between(2.5, 1000.0)},
    {"DualConnectorProbability", &GameConfig::DualConnectorProbability, kFraction},
    {"PlayerDistancePerSecond", &GameConfig::PlayerDistancePerSecond, kSpeed},
    {"PlayerMovementSpeed", &GameConfig::PlayerMovementSpeed, kRate},
    {"PlayerRotationSpeed", &GameConfig::PlayerRotationSpeed, kRate},
    {"PlayerAccelerationSpeed", &GameConfig::PlayerAccelerationSpeed, kRate},
    {"PlayerInitialAcceleration", &GameConfig::PlayerInitialAcceleration, kFraction},
    {"PlayerDragSpeed", &GameConfig::PlayerDragSpeed, Positive(100.0)},
    {"PlayerMaxDragRotation", &GameConfig::PlayerMaxDragRotation, Between(0.0, 90.0)},
    {"PlayerBoostInVoxel", &GameConfig::PlayerBoostInVoxel, kFactor},
    {"PlayerBoostInitialImpact", &GameConfig::PlayerBoostInitialImpact, Between(0.0, 1000.0)},
    {"PlayerBoostImpactOverSpeed", &GameConfig::PlayerBoostImpactOverSpeed, Between(0.0, 1000.0)},
    {"PlayerDeteriorationRate", &GameConfig::PlayerDeteriorationRate, kFactor},
    {"PlayerMinFuelToConvert", &GameConfig::PlayerMinFuelToConvert, kFraction},
    {"PlayerInitialFuel", &GameConfig::PlayerInitialFuel, kFraction},
    {"PlayerCollapseStartTime", &GameConfig::PlayerCollapseStartTime, kSeconds},
    {"PlayerFlyHeight", &GameConfig::PlayerFlyHeight, kFactor},
    {"InputDragSpeed", &GameConfig::InputDragSpeed, kFactor},
    {"InputSwipeThreshold", &GameConfig::InputSwipeThreshold, Positive(10000.0)},
};

// Ranges: both ends within the limits and MinValue <= MaxValue.
struct RangeField {
    const char* name;
    ValueRange GameConfig::*member;
    Limits limits;
};
constexpr RangeField kRanges[] = {
    {"NpcSpawnGap", &GameConfig::NpcSpawnGap, kDistance},
    {"NpcDragRange", &GameConfig::NpcDragRange, kFactor},
    {"NpcNormalDistancePerSecondRange", &GameConfig::NpcNormalDistancePerSecondRange, kSpeed},
    {"NpcMaxDistancePerSecondRange", &GameConfig::NpcMaxDistancePerSecondRange, kSpeed},
    {"NpcMinDistancePerSecondRange", &GameConfig::NpcMinDistancePerSecondRange, kSpeed},
    {"GapInPlatformRange", &GameConfig::GapInPlatformRange, kDistance},  // and against the platforms
    {"ConnectorXRange", &GameConfig::ConnectorXRange, kSideways},
    {"PlayerRightBounds", &GameConfig::PlayerRightBounds, kSideways},
};

// Both bounds are inclusive here, unlike Limits, which can exclude its minimum.
struct IntField {
    const char* name;
    int32_t GameConfig::*member;
    int32_t min, max;
};
constexpr IntField kInts[] = {
    {"NpcToSpawn", &GameConfig::NpcToSpawn, 0, 100},
    {"MinMidPlatformsToSpawn", &GameConfig::MinMidPlatformsToSpawn, 0, 1000},
    {"MaxMidPlatformsToSpawn", &GameConfig::MaxMidPlatformsToSpawn, 1, 1000},
};

// Has no limits of its own, since ColorAt holds every channel to kFraction.
struct ColorField {
    const char* name;
    engine::Rgba GameConfig::*member;
};
constexpr ColorField kColors[] = {
    {"JetPackParticlesStartColor", &GameConfig::JetPackParticlesStartColor},
    {"JetPackParticlesEndColor", &GameConfig::JetPackParticlesEndColor},
    {"PlayerColor", &GameConfig::PlayerColor},
};

// List lengths: a track length per scene, and the racers' palette.
constexpr size_t kMostScenes = 1000;
constexpr size_t kMostColors = 256;
// What building a level depends on: the slots of the longest track (each makes platforms and
// connectors) and its length in units (the sea floor and scenery along it grow with it). Far above
// the levels of the game (30 slots, 300 units), low enough that a level builds quickly and small.
constexpr double kMostSlots = 2000.0;
// The two limits meet at the shortest platform allowed: 2000 slots of 2.5 units are 5000 units.
// With longer platforms this one decides: at 10 units a platform, a track of 6000 is only 600
// slots, yet is refused for its length.
constexpr double kLongestTrack = 5000.0;
// Every level must be crossable: at full speed within ten minutes, full speed reached within a
// minute of the start.
constexpr double kLongestCrossingSeconds = 600.0;
constexpr double kLongestAccelerationSeconds = 60.0;

// Formats numbers for messages. A stream's default of six significant digits hides the noise of a
// float widened to double, so 0.1f reads as 0.1; large values turn to exponents, 1e7 reading as
// 1e+07.
std::string Number(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// Reads typed values out of the parsed document; every failure names the file and the field
// path (for nested values "PlayerRightBounds.MinValue", for list entries "NpcColors[2].g").
class Reader {
  public:
    // Keeps references only, so the document and the source name must both outlive the Reader.
    Reader(const json& root, const std::string& source) : _root(root), _source(source) {}

    // Declared noreturn because callers carry on after a failed check as if the value were good:
    // they return references and convert numbers with no fallback path of their own.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw GameConfigError(_source + ": field '" + field + "' " + problem);
    }

    // At the top level the key is also the path shown in errors, hence the key passed twice to
    // Field.
    float Float(const char* key, const Limits& limits) const {
        return FloatAt(Field(_root, key, key), key, limits);
    }
    int32_t Int(const IntField& f) const {
        const json& v = Field(_root, f.name, f.name);
        // The test goes by how the number was written: 3 passes, while 3.0 is held as a
        // floating-point number and is refused.
        if (!v.is_number_integer()) Fail(f.name, "must be a whole number, found " + Describe(v));
        // The parser holds non-negative integers as unsigned and negative ones as signed, so each
        // branch has one end to test. This must come before the conversion to 32 bits: 3000000000
        // would not fit, and the range check below would judge a different number from the one in
        // the file.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                   : v.get<int64_t>() < std::numeric_limits<int32_t>::min()) {
            Fail(f.name, "is out of the 32-bit integer range");
        }
        const int32_t value = v.get<int32_t>();
        if (value < f.min || value > f.max)
            Fail(f.name, "must be from " + std::to_string(f.min) + " to " + std::to_string(f.max) +
                             ", found " + std::to_string(value));
        return value;
    }
    uint32_t Mask(const char* key) const {
        const json& v = Field(_root, key, key);
        // Negative numbers are held as signed and fail here. Zero passes and gives a mask with no
        // layer set; the largest mask accepted is 4294967295, all 32 bits.
        if (!v.is_number_unsigned()) Fail(key, "must be a non-negative whole number, found " + Describe(v));
        if (v.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) Fail(key, "does not fit in 32 bits");
        return v.get<uint32_t>();
    }
    ValueRange Range(const char* key, const Limits& limits) const {
        const json& o = Object(Field(_root, key, key), key, "{\"MinValue\", \"MaxValue\"}");
        // Braces evaluate from left to right, so when both ends are bad the message names
        // MinValue. Each end is held to the limits alone before the two are compared; equal ends
        // pass and make a range of one value.
        ValueRange range{Member(o, key, "MinValue", limits), Member(o, key, "MaxValue", limits)};
        if (range.MinValue > range.MaxValue)
            Fail(key, "has MinValue " + Number(range.MinValue) + " above MaxValue " + Number(range.MaxValue));
        return range;
    }
    engine::Rgba Color(const char* key) const { return ColorAt(Field(_root, key, key), key); }
    std::vector<float> Floats(const char* key, size_t most, const Limits& limits) const {
        const json& list = List(key, most);
        std::vector<float> out;
        // The index goes into the path, so a bad fourth entry is reported as PlatformLengths[3],
        // counting from 0.
        for (size_t i = 0; i < list.size(); ++i) out.push_back(FloatAt(list[i], Indexed(key, i), limits));
        return out;
    }
    std::vector<engine::Rgba> Colors(const char* key, size_t most) const {
        const json& list = List(key, most);
        std::vector<engine::Rgba> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(ColorAt(list[i], Indexed(key, i)));
        return out;
    }

  private:
    // Names the JSON type, not the value: text in place of a number reads "found string", and 3.5
    // in place of a whole number reads "found number".
    static std::string Describe(const json& v) { return std::string(v.type_name()); }
    static std::string Indexed(const std::string& key, size_t i) {
        return key + "[" + std::to_string(i) + "]";
    }

    // The key is what is looked up, the path is what an error shows; they differ for nested
    // values. The parent must already be known to be an object, or the lookup finds nothing and
    // the message wrongly says the field is missing. Parse checks this for the root, Object for
    // nested values. A field that is present but null is found here and left to the caller's type
    // check. The result refers into the parsed document.
    const json& Field(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(path, "is missing");
        return *it;
    }
    const json& List(const char* key, size_t most) const {
        const json& v = Field(_root, key, key);
        if (!v.is_array()) Fail(key, "must be a list, found " + Describe(v));
        // Refusing an empty list means that PlatformLengths and NpcColors hold at least one entry
        // in any config that loads.
        if (v.empty() || v.size() > most)
            Fail(key, "must hold from 1 to " + std::to_string(most) + " entries, found " +
                          std::to_string(v.size()));
        return v;
    }
    // The number is checked as read (a double), before it is narrowed to a float.
    float FloatAt(const json& v, const std::string& path, const Limits& limits) const {
        if (!v.is_number()) Fail(path, "must be a number, found " + Describe(v));
        const double value = v.get<double>();
        // Written as negated comparisons so that a NaN, which fails every comparison, counts as
        // too low. For kPause a 0 is low because 0 > 0 is false; for kSeconds it is not, because 0
        // >= 0 is true.
        const bool low = limits.aboveMin ? !(value > limits.min) : !(value >= limits.min);
        if (!std::isfinite(value) || low || value > limits.max)
            Fail(path, std::string("must be ") + (limits.aboveMin ? "above " : "from ") + Number(limits.min) +
                           (limits.aboveMin ? " and at most " : " to ") + Number(limits.max) + ", found " +
                           Number(value));
        return static_cast<float>(value);
    }
    // Hands back its argument so that the check can wrap a lookup in one expression. The shape is
    // only text for the message, showing which members are expected; the members themselves are
    // checked as they are read.
    const json& Object(const json& v, const std::string& path, const char* shape) const {
        if (!v.is_object()) Fail(path, std::string("must be an object ") + shape + ", found " + Describe(v));
        return v;
    }
    engine::Rgba ColorAt(const json& v, const std::string& path) const {
        const json& o = Object(v, path, "{\"r\", \"g\", \"b\", \"a\"}");
        // All four channels are required, with no default for alpha. They are read in the order r,
        // g, b, a, so the first bad one is reported.
        return {Member(o, path, "r", kFraction), Member(o, path, "g", kFraction),
                Member(o, path, "b", kFraction), Member(o, path, "a", kFraction)};
    }
    float Member(const json& object, const std::string& path, const char* key, const Limits& limits) const {
        // Extends the caller's path, which may itself be an indexed one: NpcColors[2] and g give
        // NpcColors[2].g.
        std::string memberPath = path + "." + key;
        return FloatAt(Field(object, key, memberPath), memberPath, limits);
    }

    const json& _root;
    const std::string& _source;
};

// The fish crosses a gap on a connector: wherever a connector may lie, some sideways place must be
// on the platforms, within the fish's bounds and on the connector. Otherwise no level can be won.
void CheckReach(const Reader& r, const GameConfig& c) {
    // Both halves are measured from a centre: the platforms reach from -3 to 3, and a connector
    // covers 1 unit to each side of its own x.
    const double edge = kTrackPlatformWidth * 0.5, half = kTrackConnectorWidth * 0.5;
    // lo and hi bound the sideways places that are both on a platform and within the player's
    // bounds. Bounds of -2.5 to 2.5 are kept as they are, while -5 to 5 is cut to -3 to 3. If the
    // two do not overlap at all, lo ends up above hi.
    const double lo = std::max<double>(c.PlayerRightBounds.MinValue, -edge);
    const double hi = std::min<double>(c.PlayerRightBounds.MaxValue, edge);
    if (lo > hi)
        r.Fail("PlayerRightBounds", "must reach the platforms (from " + Number(-edge) + " to " +
                                        Number(edge) + "), found " + Number(c.PlayerRightBounds.MinValue) +
                                        " to " + Number(c.PlayerRightBounds.MaxValue));
    // True when the connector's span and the span from lo to hi share at least one point; touching
    // edges count. With lo -2.5 and hi 2.5, a connector centred at 3.5 covers 2.5 to 4.5 and just
    // passes, while one at 3.6 starts at 2.6 and fails.
    const auto reachable = [&](double x) { return x - half <= hi && x + half >= lo; };
    const ValueRange& x = c.ConnectorXRange;
    // Both ends reachable, so is every place between (and the pair at plus and minus the largest).
    if (!reachable(x.MinValue) || !reachable(x.MaxValue))
        r.Fail("ConnectorXRange", "must keep every connector within the fish's reach on the platforms (" +
                                      Number(lo - half) + " to " + Number(hi + half) + "), found " +
                                      Number(x.MinValue) + " to " + Number(x.MaxValue));
}

// Rules between fields of the track: every level has a track of a few slots to a bounded number,
// runs can be drawn, and a gap neither overlaps its platforms nor makes the path double back.
void CheckTrack(const Reader& r, const GameConfig& c, size_t sceneCount) {
    const double L = c.SinglePlatformLength;
    // More lengths than scenes are accepted, but the loop below checks the spare entries too, so a
    // bad one still stops the load.
    if (c.PlatformLengths.size() < sceneCount)
        r.Fail("PlatformLengths", "must hold a length for each of the " + std::to_string(sceneCount) +
                                      " scenes, found " + std::to_string(c.PlatformLengths.size()));
    for (size_t i = 0; i < c.PlatformLengths.size(); ++i) {
        const double length = c.PlatformLengths[i];
        // SinglePlatformLength was held to at least 2.5 when read, so this cannot divide by zero.
        // The result need not be whole: with platforms of 10 units, a track of 300 is 30 slots,
        // and one of 15 is 1.5 slots and too short.
        const double slots = length / L;
        const std::string field = "PlatformLengths[" + std::to_string(i) + "]";
        if (slots < 2.0 || slots > kMostSlots)
            r.Fail(field, "must be from 2 to " + Number(kMostSlots) +
                              " platforms long (SinglePlatformLength " + Number(L) + "), found " +
                              Number(length));
        if (length > kLongestTrack)
            r.Fail(field,
                   "must be at most " + Number(kLongestTrack) + " units long, found " + Number(length));
        // Blames the speed rather than the track, whose length has passed its own checks by now. A
        // track of 300 units at 0.5 units per second takes exactly 600 s and passes; at 0.4 it
        // takes 750 s and fails.
        if (length / c.PlayerDistancePerSecond > kLongestCrossingSeconds)
            r.Fail("PlayerDistancePerSecond",
                   "is too slow for any level to end: crossing " + field + " (" + Number(length) +
                       " units) takes " + Number(length / c.PlayerDistancePerSecond) +
                       " s at full speed, at most " + Number(kLongestCrossingSeconds) + " allowed");
    }
    // The acceleration is a fraction that climbs to 1 from its initial value. From 0.5 at a rate
    // of 0.01 per second that takes 50 s and passes; at 0.005 it takes 100 s and fails.
    if ((1.0 - c.PlayerInitialAcceleration) / c.PlayerAccelerationSpeed > kLongestAccelerationSeconds)
        r.Fail("PlayerAccelerationSpeed",
               "is too slow for any level to end: full speed is reached after " +
                   Number((1.0 - c.PlayerInitialAcceleration) / c.PlayerAccelerationSpeed) + " s, at most " +
                   Number(kLongestAccelerationSeconds) + " allowed");
    CheckReach(r, c);
    if (c.MinMidPlatformsToSpawn > c.MaxMidPlatformsToSpawn)
        r.Fail("MinMidPlatformsToSpawn", "must not be above MaxMidPlatformsToSpawn (" +
                                             std::to_string(c.MaxMidPlatformsToSpawn) + "), found " +
                                             std::to_string(c.MinMidPlatformsToSpawn));
    const ValueRange& gap = c.GapInPlatformRange;
    // Range has already ensured that MinValue is not above MaxValue, so one test at each end
    // covers the whole range. With platforms of 10 units, gaps from 10 up to but not including 30
    // are accepted. The lower end is where neighbouring platforms just meet, as the gap is
    // measured between their centres.
    if (gap.MinValue < L || gap.MaxValue >= 3.0 * L)
        r.Fail("GapInPlatformRange", "must lie from SinglePlatformLength (" + Number(L) +
                                         ") to below three times it (" + Number(3.0 * L) + "), found " +
                                         Number(gap.MinValue) + " to " + Number(gap.MaxValue));
}

}  // namespace

std::shared_ptr<GameConfig> GameConfigLoader::Load(const std::filesystem::path& file, size_t sceneCount) {
    std::string text, problem;
    // An unreadable file raises the same exception type as a bad value, so callers have one kind
    // of failure to handle.
    if (!JsonDocument::ReadFile(file, text, problem)) throw GameConfigError(file.string() + ": " + problem);
    return Parse(text, file.string(), sceneCount);
}

std::shared_ptr<GameConfig> GameConfigLoader::LoadDefault(size_t sceneCount) {
    // AssetPath chooses the folder, so REEFRUN_ASSETS also redirects the default tuning.
    return Load(AssetPath("game_config.json"), sceneCount);
}

std::shared_ptr<GameConfig> GameConfigLoader::Parse(std::string_view text, const std::string& sourceName,
                                                    size_t sceneCount) {
    json root;
    std::string problem;
    if (!JsonDocument::Parse(text, root, problem)) throw GameConfigError(sourceName + ": " + problem);
    // Reader's lookups depend on this: a top-level list would otherwise be reported as a missing
    // field.
    if (!root.is_object()) throw GameConfigError(sourceName + ": the top level must be an object of fields");

    const Reader r(root, sourceName);
    auto c = std::make_shared<GameConfig>();
    // The member access f.member binds tighter than the .* operator, so no brackets are needed
    // around it. The pointer is dereferenced first because shared_ptr offers no ->* operator.
    // Reading stops at the first failure, so table order decides which of several bad fields is
    // reported.
    for (const FloatField& f : kFloats) (*c).*f.member = r.Float(f.name, f.limits);
    for (const RangeField& f : kRanges) (*c).*f.member = r.Range(f.name, f.limits);
    for (const IntField& f : kInts) (*c).*f.member = r.Int(f);
    for (const ColorField& f : kColors) (*c).*f.member = r.Color(f.name);
    // Only a coarse bound for a single entry; CheckTrack sets the real one, which depends on the
    // platform length.
    c->PlatformLengths = r.Floats("PlatformLengths", kMostScenes, Positive(1e7));
    c->NpcColors = r.Colors("NpcColors", kMostColors);
    c->NpcHurdleLayerMask = r.Mask("NpcHurdleLayerMask");
    // Must follow all the reads above, as a field not yet filled would be judged by its default.
    // If it throws, the half-checked config is freed with its shared_ptr and the caller receives
    // nothing.
    CheckTrack(r, *c, sceneCount);
    return c;
}
