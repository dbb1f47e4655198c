/*
 * Turns a level's JSON text into a LevelLayout, checking types and ranges on the way. Load reads a
 * file and hands its text to Parse, which goes through the document key by key with a
 * LayoutReader; the reader fetches typed, bounded values and throws LevelLayoutError with the
 * source name and field path at the first problem. A caller therefore gets a complete layout or an
 * exception, not a partial one. The name tables map the file's spellings to enum values, and the
 * bound tables hold the limits for lists and positions.
 */
#include "scenes/level_layout.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "config/asset_path.h"
#include "config/json_document.h"

namespace scenes {
namespace {

using nlohmann::json;

// Names are matched exactly, case included, so a level file must use these spellings. sizedUp
// resolves here, but Parse refuses it as the kind of a placed fish.
constexpr std::array<std::pair<std::string_view, FishKind>, 7> kFishNames{{
    {"nemo", FishKind::nemo},
    {"dorry", FishKind::dorry},
    {"slam", FishKind::slam},
    {"dolphine", FishKind::dolphine},
    {"shark", FishKind::shark},
    {"whale", FishKind::whale},
    {"sizedUp", FishKind::sizedUp},
}};

constexpr std::array<std::pair<std::string_view, ModifierType>, 6> kModifierNames{{
    {"freezScreen", ModifierType::freezScreen},
    {"invertControls", ModifierType::invertControls},
    {"deformer", ModifierType::deformer},
    {"speedUp", ModifierType::speedUp},
    {"sheild", ModifierType::sheild},
    {"sizedUp", ModifierType::sizedUp},
}};

// What a level file may hold. Lists: far above any designed level, low enough that building the
// level and planning a route through it stay quick. Places: slot 0 is the start platform, and the
// longest track has 10000 slots; offsets keep a piece near its platform.
struct ListBound {
    const char* list;
    size_t most;
};
constexpr ListBound kListBounds[] = {
    {"fish", 1000},
    {"gates", 200},
    {"pickups", 200},
};
struct NumberBound {
    const char* field;
    double min, max;
};
// Also the upper limit for the counts in track.runs.
constexpr int kMostSlot = 10000;
// Place picks these rows by position, 0 for x and 1 for z, so their order must stay as it is.
constexpr NumberBound kPlaceBounds[] = {
    {"x", -50.0, 50.0},    // sideways from the track's centre line
    {"z", -100.0, 100.0},  // along the track from the slot's centre
};

// Carries the source name so that each check can report where it failed. The path arguments serve
// only the error messages; the lookups use the key.
class LayoutReader {
  public:
    explicit LayoutReader(std::string source) : _source(std::move(source)) {}

    // Being noreturn, it lets callers use a value straight after its check, with no else branch.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw LevelLayoutError(_source + ": field '" + field + "' " + problem);
    }

    // The reference points into the parsed document and is good only while that document lives.
    const json& Member(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(path, "is missing");
        return *it;
    }

    // An optional list: absent means empty.
    const json* OptionalList(const json& root, const char* key) const {
        auto it = root.find(key);
        // A key present with the value null is not absent: it goes on to fail the list check.
        if (it == root.end()) return nullptr;
        if (!it->is_array()) Fail(key, std::string("must be a list, found ") + it->type_name());
        // A key with no row in kListBounds gets no size limit, so a new list needs a row there.
        for (const ListBound& bound : kListBounds)
            if (std::string_view(bound.list) == key && it->size() > bound.most)
                Fail(key, "holds " + std::to_string(it->size()) + " entries, more than the " +
                              std::to_string(bound.most) + " a level may have");
        return &*it;
    }

    std::string String(const json& o, const char* key, const std::string& path) const {
        const json& v = Member(o, key, path);
        if (!v.is_string()) Fail(path, std::string("must be text, found ") + v.type_name());
        return v.get<std::string>();
    }

    SlotPlace Place(const json& o, const std::string& path) const {
        SlotPlace p;
        const json& slot = Member(o, "slot", path + ".slot");
        // The type check comes first because get would throw the JSON library's own exception on
        // text. The range is tested in 64 bits before narrowing to int, so 4294967297 is refused
        // rather than wrapping to 1. A slot written as 3.0 is not an integer here and fails too.
        if (!slot.is_number_integer() || slot.get<int64_t>() < 1 || slot.get<int64_t>() > kMostSlot)
            Fail(path + ".slot", "must be a whole number from 1 (slot 0 is the start platform) to " +
                                     std::to_string(kMostSlot));
        p.slot = slot.get<int>();
        // x must be given; z may be left out and then reads as 0, the slot's centre.
        p.x = Number(o, kPlaceBounds[0], path, true);
        p.z = Number(o, kPlaceBounds[1], path, false);
        return p;
    }

    // A finite number within its bound; an optional one reads as 0 when absent.
    float Number(const json& o, const NumberBound& bound, const std::string& parent, bool required) const {
        const std::string path = parent + "." + bound.field;
        if (!required && !o.contains(bound.field)) return 0.0f;
        const json& v = Member(o, bound.field, path);
        if (!v.is_number()) Fail(path, std::string("must be a number, found ") + v.type_name());
        const double value = v.get<double>();
        // Both limits are inclusive. NaN would pass the two comparisons, hence the isfinite test.
        if (!std::isfinite(value) || value < bound.min || value > bound.max)
            Fail(path,
                 "must be from " + Text(bound.min) + " to " + Text(bound.max) + ", found " + Text(value));
        return static_cast<float>(value);
    }

    // A pair of numbers [low, high] within `min`..`max`, low not above high.
    std::pair<double, double> Pair(const json& o, const char* key, const std::string& path, double min,
                                   double max) const {
        const json& v = Member(o, key, path);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(path, "must be a pair of numbers [low, high]");
        const double low = v[0].get<double>(), high = v[1].get<double>();
        if (!std::isfinite(low) || !std::isfinite(high) || low < min || high > max || low > high)
            Fail(path, "must be a pair from " + Text(min) + " to " + Text(max) + " with low not above high");
        return {low, high};
    }

    static std::string Text(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    const json& Entry(const json& list, size_t i, const std::string& path) const {
        if (!list[i].is_object()) Fail(path, std::string("must be an object, found ") + list[i].type_name());
        return list[i];
    }

  private:
    std::string _source;
};

// Gives fish[2] for the key fish and index 2; callers append .kind or .slot to it.
std::string Indexed(const char* key, size_t i) {
    return std::string(key) + "[" + std::to_string(i) + "]";
}

}  // namespace

FishKind FishKindFromName(std::string_view name, bool& ok) {
    for (auto& [n, k] : kFishNames)
        if (n == name) return ok = true, k;
    // The nemo below only fills the return value; a caller must look at ok before using it.
    ok = false;
    return FishKind::nemo;
}

ModifierType ModifierTypeFromName(std::string_view name, bool& ok) {
    for (auto& [n, k] : kModifierNames)
        if (n == name) return ok = true, k;
    ok = false;
    return ModifierType::deformer;
}

// Absent optional fields keep LevelLayout's defaults, so an object with none of them gives no
// fish, gates, pick-ups or rivals.
LevelLayout LevelLayoutLoader::Parse(std::string_view text, const std::string& sourceName) {
    json root;
    std::string problem;
    if (!JsonDocument::Parse(text, root, problem)) throw LevelLayoutError(sourceName + ": " + problem);
    LayoutReader r(sourceName);
    // The lookups below would find no keys in a top-level list, which would then pass for an empty
    // level.
    if (!root.is_object()) r.Fail("(top level)", "must be an object");
    LevelLayout layout;
    layout.name = root.contains("name") ? r.String(root, "name", "name") : sourceName;
    if (auto rivals = root.find("rivals"); rivals != root.end()) {
        if (!rivals->is_number_integer() || rivals->get<int64_t>() < 0 ||
            rivals->get<int64_t>() > kMostRivals)
            r.Fail("rivals", "must be a whole number from 0 to " + std::to_string(kMostRivals));
        layout.rivals = rivals->get<int>();
    }

    if (const json* list = r.OptionalList(root, "fish")) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string path = Indexed("fish", i);
            const json& o = r.Entry(*list, i, path);
            bool ok = false;
            FishKind kind = FishKindFromName(r.String(o, "kind", path + ".kind"), ok);
            if (!ok || kind == FishKind::sizedUp)
                r.Fail(path + ".kind", "must be one of nemo, dorry, slam, dolphine, shark, whale");
            layout.fish.push_back({kind, r.Place(o, path)});
        }
    }
    if (const json* list = r.OptionalList(root, "gates")) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string path = Indexed("gates", i);
            const json& o = r.Entry(*list, i, path);
            std::string type = r.String(o, "type", path + ".type");
            if (type != "upgrade" && type != "degrade")
                r.Fail(path + ".type", "must be \"upgrade\" or \"degrade\"");
            layout.gates.push_back(
                {type == "upgrade" ? GateKind::Upgrade : GateKind::Degrade, r.Place(o, path)});
        }
    }
    if (const json* list = r.OptionalList(root, "pickups")) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string path = Indexed("pickups", i);
            const json& o = r.Entry(*list, i, path);
            bool ok = false;
            ModifierType kind = ModifierTypeFromName(r.String(o, "type", path + ".type"), ok);
            if (!ok)
                r.Fail(path + ".type",
                       "must be one of freezScreen, invertControls, deformer, speedUp, sheild, sizedUp");
            layout.pickups.push_back({kind, r.Place(o, path)});
        }
    }
    // Each key is paired with a pointer to its string in the layout, so one loop reads all three;
    // an absent key leaves its string empty.
    for (auto [key, field] : {std::pair{"theme", &layout.theme}, std::pair{"introduces", &layout.introduces},
                              std::pair{"hint", &layout.hint}})
        if (root.contains(key)) *field = r.String(root, key, key);
    if (auto track = root.find("track"); track != root.end()) {
        if (!track->is_object()) r.Fail("track", "must be an object");
        TrackShape& shape = layout.track;
        // The generator's own bounds: a gap spans one to below three platforms, a connector stays
        // over the track's width, and a run is at most the longest track.
        if (track->contains("runs")) {
            const json& v = (*track)["runs"];
            // The size test comes before the indexing, so neither index can run past the end. The
            // last comparison is reached once both values are known to be integers, so it compares
            // numbers: [3, 3] passes and [5, 2] does not.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
                v[0].get<int64_t>() < 1 || v[1].get<int64_t>() > kMostSlot || v[0] > v[1])
                r.Fail("track.runs", "must be a pair of whole numbers [low, high] from 1 to " +
                                         std::to_string(kMostSlot) + " with low not above high");
            shape.runs = std::pair{v[0].get<int>(), v[1].get<int>()};
        }
        if (track->contains("gaps")) {
            auto [low, high] = r.Pair(*track, "gaps", "track.gaps", 10.0, 29.9);
            shape.gaps = std::pair{static_cast<float>(low), static_cast<float>(high)};
        }
        if (track->contains("connectorX")) {
            auto [low, high] = r.Pair(*track, "connectorX", "track.connectorX", -2.0, 2.0);
            shape.connectorX = std::pair{static_cast<float>(low), static_cast<float>(high)};
        }
        // Setting pairs to 0 differs from leaving it out: 0 fills the optional and overrides the
        // tuning, while an absent key keeps the tuning's chance.
        if (track->contains("pairs")) shape.pairs = r.Number(*track, {"pairs", 0.0, 1.0}, "track", true);
    }
    layout.scenery = ParseScenery(root, sourceName);
    return layout;
}

// The path serves as the source name, so it opens Parse's error messages and also names a level
// that has no name field.
LevelLayout LevelLayoutLoader::Load(const std::filesystem::path& file) {
    std::string text, problem;
    if (!JsonDocument::ReadFile(file, text, problem)) throw LevelLayoutError(file.string() + ": " + problem);
    return Parse(text, file.string());
}

std::filesystem::path LevelLayoutLoader::PathForLevel(int levelNumber) {
    char name[32];
    // Pads to two digits: 7 gives levels/level_07.json and 123 gives levels/level_123.json. Even
    // the longest int fits, needing 30 of the 32 characters with the terminator.
    std::snprintf(name, sizeof name, "levels/level_%02d.json", levelNumber);
    return AssetPath(name);
}

}  // namespace scenes
