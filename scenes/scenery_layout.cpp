/*
 * Turns the "scenery" section of a level's JSON into a SceneryLayout, throwing LevelLayoutError at
 * the first bad field with the source and the field's path in the message. ParseScenery wraps each
 * JSON object in an EntryReader, which checks types and ranges and notes the keys asked for;
 * ReadChain and ReadMover pull their fields through it and then have it refuse the keys nobody
 * read. Chains are read before movers, because a patroller's chain name becomes an index into the
 * finished chain list.
 */
#include "scenes/scenery_layout.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/text/shortest_float.h"
#include "scenes/level_layout.h"

namespace scenes {
namespace {

using nlohmann::json;

// Read in both directions: ReadMover looks up a name, SceneryKindName looks up a kind, and
// KindList joins the names for an error text. A new kind needs a row here and a larger array size;
// without the row no level file can ask for it.
constexpr std::array<std::pair<std::string_view, SceneryKind>, 9> kKindNames{{
    {"fish", SceneryKind::Fish},
    {"turtle", SceneryKind::Turtle},
    {"ray", SceneryKind::Ray},
    {"starfish", SceneryKind::Starfish},
    {"shell", SceneryKind::Shell},
    {"coral", SceneryKind::Coral},
    {"urchin", SceneryKind::Urchin},
    {"bubbles", SceneryKind::Bubbles},
    {"light", SceneryKind::Light},
}};

// Far above any designed level, low enough that building the scenery stays quick.
constexpr int kMaxSlot = 10000;
constexpr int kMaxSchool = 64;
// The limits are inclusive: 500 movers pass, 501 are refused. With 64 fish to a school, the
// largest layout asks for 500 * 64 = 32000 fish.
constexpr size_t kMaxMovers = 500;
constexpr size_t kMaxChains = 100;
constexpr size_t kMaxChainPoints = 64;
constexpr float kMaxOffset = 100.0f;  // units from a slot's centre

// The shortest text that reads back as the same float ("0.05", "12").
std::string Short(float value) {
    return engine::ShortestText(value);
}

// Reads one entry, remembering the keys it looked at so that a misspelt key is reported rather
// than silently ignored.
class EntryReader {
  public:
    // Keeps references to `source` and `entry`, so both must outlive the reader; only the path is
    // its own copy.
    EntryReader(const std::string& source, const json& entry, std::string path)
        : _source(source), _entry(entry), _path(std::move(path)) {
        if (!entry.is_object()) Fail(_path, std::string("must be an object, found ") + entry.type_name());
    }

    // Callers count on this not returning: Required, for one, dereferences its pointer straight
    // after the null check.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw LevelLayoutError(_source + ": field '" + field + "' " + problem);
    }
    const std::string& Path() const { return _path; }
    std::string Field(const char* key) const { return _path + "." + key; }

    // Notes the key even when it is absent, so reading an optional field is enough to make it a
    // known one. A key that is present with the value null is still found, so "speed": null fails
    // the type check instead of taking the default.
    const json* Find(const char* key) {
        _known.push_back(key);
        auto it = _entry.find(key);
        return it == _entry.end() ? nullptr : &*it;
    }
    const json& Required(const char* key) {
        const json* v = Find(key);
        if (!v) Fail(Field(key), "is missing");
        return *v;
    }

    float Number(const char* key, float fallback, float lo, float hi) {
        const json* v = Find(key);
        return v ? NumberOf(*v, Field(key), lo, hi) : fallback;
    }
    float NumberOf(const json& v, const std::string& field, float lo, float hi) const {
        if (!v.is_number()) Fail(field, std::string("must be a number, found ") + v.type_name());
        // Narrowed before the range test, because the bounds are floats too: 0.05 in a file
        // becomes exactly the bound 0.05f and passes, whereas the double 0.05 is slightly less
        // than 0.05f and would be refused.
        const float f = v.get<float>();
        // Must come before the range test: both comparisons are false for a NaN, which would slip
        // through.
        if (!std::isfinite(f)) Fail(field, "must be a finite number");
        if (f < lo || f > hi) Fail(field, "must be from " + Short(lo) + " to " + Short(hi));
        return f;
    }
    int Whole(const char* key, int fallback, int lo, int hi) {
        const json* v = Find(key);
        if (!v) return fallback;
        // Compared as 64-bit, so 3000000000 is refused rather than wrapped into an int. A number
        // written as 2.0 is refused as well, since JSON reads it as floating point.
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi)
            Fail(Field(key),
                 "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v->get<int>();
    }
    bool Flag(const char* key, bool fallback) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(Field(key), std::string("must be true or false, found ") + v->type_name());
        return v->get<bool>();
    }
    std::string Text(const char* key) {
        const json& v = Required(key);
        if (!v.is_string()) Fail(Field(key), std::string("must be text, found ") + v.type_name());
        return v.get<std::string>();
    }
    engine::Vec3 Offset() {
        return {Number("x", 0.0f, -kMaxOffset, kMaxOffset), Number("y", 0.0f, -kMaxOffset, kMaxOffset),
                Number("z", 0.0f, -kMaxOffset, kMaxOffset)};
    }

    // Every key of the entry must have been read.
    void RejectUnknownKeys() const {
        // Call this after the last read of the entry, or keys still to be read are reported as
        // unknown.
        for (auto it = _entry.begin(); it != _entry.end(); ++it) {
            bool known = false;
            for (const char* k : _known) known = known || it.key() == k;
            if (!known) Fail(_path + "." + it.key(), "is not a field of this entry");
        }
    }

  private:
    const std::string& _source;
    const json& _entry;
    std::string _path;
    // Holds the pointers, not copies of the text: pass string literals or keys that live as long
    // as the reader.
    std::vector<const char*> _known;
};

std::string Indexed(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

std::string KindList() {
    std::string names;
    for (const auto& [name, kind] : kKindNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

SceneryChain ReadChain(EntryReader& r) {
    SceneryChain chain;
    chain.name = r.Text("name");
    chain.slot = r.Whole("slot", 0, 0, kMaxSlot);
    const json& points = r.Required("points");
    if (!points.is_array())
        r.Fail(r.Field("points"), std::string("must be a list, found ") + points.type_name());
    // An empty list is accepted here; ReadMover refuses it only when a patroller follows the
    // chain.
    if (points.size() > kMaxChainPoints)
        r.Fail(r.Field("points"), "holds more than " + std::to_string(kMaxChainPoints) + " points");
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string field = Indexed(r.Field("points"), i);
        const json& p = points[i];
        if (!p.is_array() || p.size() != 3) r.Fail(field, "must be a list of three numbers [x, y, z]");
        chain.points.push_back({r.NumberOf(p[0], field + "[0]", -kMaxOffset, kMaxOffset),
                                r.NumberOf(p[1], field + "[1]", -kMaxOffset, kMaxOffset),
                                r.NumberOf(p[2], field + "[2]", -kMaxOffset, kMaxOffset)});
    }
    r.RejectUnknownKeys();
    return chain;
}

SceneryMover ReadMover(EntryReader& r, const std::vector<SceneryChain>& chains,
                       const std::string& chainsPath) {
    SceneryMover m;
    const std::string kindName = r.Text("kind");
    bool found = false;
    for (const auto& [name, kind] : kKindNames)
        if (name == kindName) m.kind = kind, found = true;
    // The flag is needed because `kind` starts as Fish, so an unmatched name would otherwise pass
    // for a fish.
    if (!found) r.Fail(r.Field("kind"), "must be one of " + KindList());

    m.size = r.Number("size", 1.0f, 0.05f, 50.0f);
    if (IsPatroller(m.kind)) {
        const std::string chainName = r.Text("chain");
        // ParseScenery has already refused repeated names, so at most one chain matches.
        for (size_t i = 0; i < chains.size(); ++i)
            if (chains[i].name == chainName) m.chain = static_cast<int>(i);
        if (m.chain < 0) r.Fail(r.Field("chain"), "names no chain (\"" + chainName + "\")");
        // Blames the chain's field, such as "scenery.chains[0].points", since that is the place to
        // mend, and names the patroller only in the text.
        if (chains[static_cast<size_t>(m.chain)].points.empty())
            r.Fail(Indexed(chainsPath, static_cast<size_t>(m.chain)) + ".points",
                   "must hold at least one point: the patroller " + r.Path() + " follows it");
        m.speed = r.Number("speed", 1.5f, 0.0f, 100.0f);
        m.sequence = r.Flag("sequence", true);
        m.random = r.Flag("random", false);
        m.changePointDistance = r.Number("changePointDistance", 0.2f, 0.0f, 100.0f);
        m.smoothRotationSpeed = r.Number("smoothRotationSpeed", 0.5f, 0.0f, 1000.0f);
        // Patrollers leave here without reading slot, offset or yaw, so those keys are refused on
        // them.
        r.RejectUnknownKeys();
        return m;
    }

    m.slot = r.Whole("slot", 0, 0, kMaxSlot);
    m.offset = r.Offset();
    m.yaw = r.Number("yaw", 0.0f, -3600.0f, 3600.0f);
    switch (m.kind) {
        case SceneryKind::Fish:
            m.count = r.Whole("count", 1, 1, kMaxSchool);
            m.speed = r.Number("speed", 5.0f, 0.0f, 12.0f);
            m.distanceOffSet = r.Number("distanceOffSet", 400.0f, 0.0f, 10000.0f);
            break;
        case SceneryKind::Starfish:
        case SceneryKind::Shell:
            m.speed = r.Number("speed", 50.0f, -3600.0f, 3600.0f);
            break;
        case SceneryKind::Urchin:
            m.speed = r.Number("speed", 40.0f, -3600.0f, 3600.0f);
            break;
        case SceneryKind::Coral:
            m.angles = {r.Number("xAngle", 0.0f, -3600.0f, 3600.0f), r.Number("yAngle", 0.0f, -90.0f, 90.0f),
                        r.Number("zAngle", 0.0f, -90.0f, 90.0f)};
            break;
        // Only the camera-facing sprites get here, patrollers having returned above. They read no
        // speed, so a "speed" key on them is an error.
        default:
            break;
    }
    r.RejectUnknownKeys();
    return m;
}

}  // namespace

std::string_view SceneryKindName(SceneryKind kind) {
    for (const auto& [name, k] : kKindNames)
        if (k == kind) return name;
    return "?";
}

bool IsPatroller(SceneryKind kind) {
    return kind == SceneryKind::Turtle || kind == SceneryKind::Ray;
}

SceneryLayout ParseScenery(const json& root, const std::string& sourceName) {
    SceneryLayout layout;
    auto it = root.find("scenery");
    // A root that is not an object also ends here, as find gives end() for it, and yields an empty
    // layout.
    if (it == root.end()) return layout;
    EntryReader section(sourceName, *it, "scenery");
    if (const json* chains = section.Find("chains")) {
        if (!chains->is_array()) section.Fail("scenery.chains", "must be a list");
        if (chains->size() > kMaxChains)
            section.Fail("scenery.chains", "holds more than " + std::to_string(kMaxChains) + " chains");
        for (size_t i = 0; i < chains->size(); ++i) {
            EntryReader r(sourceName, (*chains)[i], Indexed("scenery.chains", i));
            layout.chains.push_back(ReadChain(r));
            // Compares with the earlier chains only, at most 99 * 100 / 2 = 4950 comparisons for a
            // full list. Unique names are what lets a mover refer to its chain by name.
            for (size_t j = 0; j < i; ++j)
                if (layout.chains[j].name == layout.chains[i].name)
                    r.Fail(r.Field("name"), "repeats the name of scenery.chains[" + std::to_string(j) + "]");
        }
    }
    if (const json* movers = section.Find("movers")) {
        if (!movers->is_array()) section.Fail("scenery.movers", "must be a list");
        if (movers->size() > kMaxMovers)
            section.Fail("scenery.movers", "holds more than " + std::to_string(kMaxMovers) + " entries");
        for (size_t i = 0; i < movers->size(); ++i) {
            EntryReader r(sourceName, (*movers)[i], Indexed("scenery.movers", i));
            layout.movers.push_back(ReadMover(r, layout.chains, "scenery.chains"));
        }
    }
    // Catches a misspelt list, such as "mover", which would otherwise drop all its entries without
    // a word.
    section.RejectUnknownKeys();
    return layout;
}

}  // namespace scenes
