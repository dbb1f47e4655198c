/*
 * Turns a JSON document into a fully filled GameConfig or throws GameConfigError. A load by path
 * reads the whole file into memory and hands the text to the parser, so text already in memory
 * meets the same checks. After the syntax and top-level checks, each setting is fetched by its
 * key, checked for type and copied into the config. No setting has a fallback value here: the
 * first one that is absent or of the wrong type ends the load. Keys that are not asked for are
 * ignored.
 */
#include "game/flow/game_config_loader.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/flow/asset_path.h"

namespace {

using nlohmann::json;

// Reads typed values out of the parsed document; every failure names the file and the field
// path (for nested values "PlayerRightBounds.MinValue", for list entries "NpcColors[2].g").
class Reader {
  public:
    Reader(const json& root, const std::string& source) : _root(root), _source(source) {}

    // At the top level the key is also the whole path, hence it is passed twice.
    float Float(const char* key) const { return FloatAt(Field(_root, key, key), key); }
    int32_t Int(const char* key) const {
        // A value such as 5.0 is refused here, because the parser stores it as floating point even
        // though it is whole.
        const json& v = Field(_root, key, key);
        if (!v.is_number_integer()) Fail(key, "must be a whole number, found " + Describe(v));
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // branch needs only one bound. Comparing in 64 bits before narrowing keeps 2147483648 from
        // wrapping to a negative number; it fails, while 2147483647 passes.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                   : v.get<int64_t>() < std::numeric_limits<int32_t>::min()) {
            Fail(key, "is out of the 32-bit integer range");
        }
        return v.get<int32_t>();
    }
    uint32_t Mask(const char* key) const {
        const json& v = Field(_root, key, key);
        // The unsigned test refuses both negative numbers and fractions, so -1 cannot stand for
        // "all bits set"; that mask is written 4294967295.
        if (!v.is_number_unsigned()) Fail(key, "must be a non-negative whole number, found " + Describe(v));
        if (v.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) Fail(key, "does not fit in 32 bits");
        return v.get<uint32_t>();
    }
    ValueRange Range(const char* key) const { return RangeAt(Field(_root, key, key), key); }
    engine::Rgba Color(const char* key) const { return ColorAt(Field(_root, key, key), key); }
    // An empty list is accepted and gives an empty vector; one bad entry fails the whole load.
    std::vector<float> Floats(const char* key) const {
        const json& list = List(key);
        std::vector<float> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(FloatAt(list[i], Indexed(key, i)));
        return out;
    }
    std::vector<engine::Rgba> Colors(const char* key) const {
        const json& list = List(key);
        std::vector<engine::Rgba> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(ColorAt(list[i], Indexed(key, i)));
        return out;
    }

  private:
    // Never returns, so callers can go on to use the value straight after their check.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw GameConfigError(_source + ": field '" + field + "' " + problem);
    }

    // Gives the JSON type and not the value, such as "string" or "null". Integers and fractions
    // both read "number", so 2.5 given to Int is reported as "found number".
    static std::string Describe(const json& v) { return std::string(v.type_name()); }
    static std::string Indexed(const std::string& key, size_t i) {
        return key + "[" + std::to_string(i) + "]";
    }

    // The key is looked up in the parent, while the path serves only the error message. A key
    // present with null is found here and fails later in the type check. The result refers into
    // the parsed document and is not a copy.
    const json& Field(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(path, "is missing");
        return *it;
    }
    const json& List(const char* key) const {
        const json& v = Field(_root, key, key);
        if (!v.is_array()) Fail(key, "must be a list, found " + Describe(v));
        return v;
    }
    // Whole numbers are accepted too, so 5 reads as 5.0; a quoted "5" is not converted.
    float FloatAt(const json& v, const std::string& path) const {
        if (!v.is_number()) Fail(path, "must be a number, found " + Describe(v));
        return v.get<float>();
    }
    const json& Object(const json& v, const std::string& path, const char* shape) const {
        if (!v.is_object()) Fail(path, std::string("must be an object ") + shape + ", found " + Describe(v));
        return v;
    }
    ValueRange RangeAt(const json& v, const std::string& path) const {
        // Checking the shape first makes a bare number report the expected object and not a
        // missing MinValue.
        const json& o = Object(v, path, "{\"MinValue\", \"MaxValue\"}");
        return {Member(o, path, "MinValue"), Member(o, path, "MaxValue")};
    }
    engine::Rgba ColorAt(const json& v, const std::string& path) const {
        const json& o = Object(v, path, "{\"r\", \"g\", \"b\", \"a\"}");
        // All four components are required, alpha included, and they are stored as written,
        // without clamping. Braces evaluate left to right, so the first missing one in r, g, b, a
        // order is reported.
        return {Member(o, path, "r"), Member(o, path, "g"), Member(o, path, "b"), Member(o, path, "a")};
    }
    float Member(const json& object, const std::string& path, const char* key) const {
        std::string memberPath = path + "." + key;
        return FloatAt(Field(object, key, memberPath), memberPath);
    }

    // Both are references: the document and the source name must outlive the reader.
    const json& _root;
    const std::string& _source;
};

}  // namespace

std::shared_ptr<GameConfig> GameConfigLoader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GameConfigError(file.string() + ": the file cannot be opened");
    std::ostringstream text;
    // An empty file leaves the text empty, and it is then rejected by the parser as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::shared_ptr<GameConfig> GameConfigLoader::LoadDefault() {
    return Load(AssetPath("game_config.json"));
}

std::shared_ptr<GameConfig> GameConfigLoader::Parse(std::string_view text, const std::string& sourceName) {
    json root;
    try {
        // Syntax errors are rethrown as GameConfigError, so callers handle one error type for bad
        // text and bad fields alike.
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw GameConfigError(sourceName + ": not valid JSON (" + e.what() + ")");
    }
    // Without this check a top-level list would be reported as a missing first field.
    if (!root.is_object()) throw GameConfigError(sourceName + ": the top level must be an object of fields");

    const Reader r(root, sourceName);
    // Handed out only once every field below has been read; if one throws, the partly filled
    // config is released.
    auto c = std::make_shared<GameConfig>();
    c->CameraMovementSpeed = r.Float("CameraMovementSpeed");
    c->CameraRotationSpeed = r.Float("CameraRotationSpeed");
    c->CameraRootMultiplierOnScale = r.Float("CameraRootMultiplierOnScale");
    c->CameraRootMultiplierInVoxelState = r.Float("CameraRootMultiplierInVoxelState");
    c->CameraTransitionTimeInVoxelState = r.Float("CameraTransitionTimeInVoxelState");
    c->CameraTransitionTimeInSolidState = r.Float("CameraTransitionTimeInSolidState");
    c->JetPackParticlesLengthMultiplier = r.Float("JetPackParticlesLengthMultiplier");
    c->JetPackMinFuelToAnimate = r.Float("JetPackMinFuelToAnimate");
    c->JetPackParticlesStartColor = r.Color("JetPackParticlesStartColor");
    c->JetPackParticlesEndColor = r.Color("JetPackParticlesEndColor");
    c->PlatformLengths = r.Floats("PlatformLengths");
    c->NpcSpawnGap = r.Range("NpcSpawnGap");
    c->NpcDragRange = r.Range("NpcDragRange");
    c->NpcToSpawn = r.Int("NpcToSpawn");
    c->NpcNormalDistancePerSecondRange = r.Range("NpcNormalDistancePerSecondRange");
    c->NpcMaxDistancePerSecondRange = r.Range("NpcMaxDistancePerSecondRange");
    c->NpcMinDistancePerSecondRange = r.Range("NpcMinDistancePerSecondRange");
    c->NpcHurdleRaycastDistance = r.Float("NpcHurdleRaycastDistance");
    c->NpcHurdleRaycastDelay = r.Float("NpcHurdleRaycastDelay");
    c->NpcDragTime = r.Float("NpcDragTime");
    c->NpcBehaviourDelay = r.Float("NpcBehaviourDelay");
    c->NpcResumeBehaviourWait = r.Float("NpcResumeBehaviourWait");
    c->NpcConversionToVoxelProb = r.Float("NpcConversionToVoxelProb");
    c->NpcDistanceFromPlayerToDie = r.Float("NpcDistanceFromPlayerToDie");
    c->NpcMaxDistanceFromPlayer = r.Float("NpcMaxDistanceFromPlayer");
    c->NpcMinDistanceFromPlayer = r.Float("NpcMinDistanceFromPlayer");
    c->NpcBoostProbToCatchUpPlayer = r.Float("NpcBoostProbToCatchUpPlayer");
    // Read as a mask because a value with the top bit set, 2147483648 or more, would be out of
    // range for Int.
    c->NpcHurdleLayerMask = r.Mask("NpcHurdleLayerMask");
    c->NpcColors = r.Colors("NpcColors");
    c->SinglePlatformLength = r.Float("SinglePlatformLength");
    c->MinMidPlatformsToSpawn = r.Int("MinMidPlatformsToSpawn");
    c->MaxMidPlatformsToSpawn = r.Int("MaxMidPlatformsToSpawn");
    c->GapInPlatformRange = r.Range("GapInPlatformRange");
    c->ConnectorXRange = r.Range("ConnectorXRange");
    c->DualConnectorProbability = r.Float("DualConnectorProbability");
    c->PlayerDistancePerSecond = r.Float("PlayerDistancePerSecond");
    c->PlayerMovementSpeed = r.Float("PlayerMovementSpeed");
    c->PlayerRotationSpeed = r.Float("PlayerRotationSpeed");
    c->PlayerAccelerationSpeed = r.Float("PlayerAccelerationSpeed");
    c->PlayerInitialAcceleration = r.Float("PlayerInitialAcceleration");
    c->PlayerDragSpeed = r.Float("PlayerDragSpeed");
    c->PlayerMaxDragRotation = r.Float("PlayerMaxDragRotation");
    c->PlayerBoostInVoxel = r.Float("PlayerBoostInVoxel");
    c->PlayerBoostInitialImpact = r.Float("PlayerBoostInitialImpact");
    c->PlayerBoostImpactOverSpeed = r.Float("PlayerBoostImpactOverSpeed");
    c->PlayerDeteriorationRate = r.Float("PlayerDeteriorationRate");
    c->PlayerMinFuelToConvert = r.Float("PlayerMinFuelToConvert");
    c->PlayerInitialFuel = r.Float("PlayerInitialFuel");
    c->PlayerCollapseStartTime = r.Float("PlayerCollapseStartTime");
    c->PlayerFlyHeight = r.Float("PlayerFlyHeight");
    c->PlayerRightBounds = r.Range("PlayerRightBounds");
    c->PlayerColor = r.Color("PlayerColor");
    c->InputDragSpeed = r.Float("InputDragSpeed");
    c->InputSwipeThreshold = r.Float("InputSwipeThreshold");
    return c;
}
