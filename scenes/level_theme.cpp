/*
 * Turns one named entry of a JSON theme file into a LevelTheme and puts its water colours into the
 * render settings. Load reads the file and hands its text to Parse, which checks each field before
 * copying it and throws LevelLayoutError at the first bad one, so a caller gets a complete theme
 * or none. ApplyThemeWater is a separate step, run on the finished theme.
 */
#include "scenes/level_theme.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "config/asset_path.h"
#include "config/json_document.h"
#include "platform/render_model/render_settings.h"
#include "scenes/level_layout.h"

namespace scenes {

using nlohmann::json;

namespace {

// Never returns, so callers can use an iterator or value right after their check. A missing fog in
// "kelp" reads: field 'kelp.fog' is missing.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
    throw LevelLayoutError(source + ": field '" + field + "' " + problem);
}

engine::Rgba Colour(const json& theme, const char* key, const std::string& source, const std::string& path) {
    auto it = theme.find(key);
    if (it == theme.end()) Fail(source, path + "." + key, "is missing");
    const json& v = *it;
    if (!v.is_array() || v.size() != 3) Fail(source, path + "." + key, "must be a colour [r, g, b]");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        // is_number has to come first: get<double> on a string would throw the JSON library's own
        // exception, which doesn't name the field.
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || v[i].get<double>() < 0.0 ||
            v[i].get<double>() > 1.0)
            Fail(source, path + "." + key, "must be a colour [r, g, b] of numbers from 0 to 1");
        c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2], 1.0f};
}

}  // namespace

LevelTheme LevelThemeLoader::Parse(std::string_view text, const std::string& sourceName,
                                   std::string_view name) {
    LevelTheme theme;
    if (name.empty()) return theme;
    json root;
    std::string problem;
    if (!JsonDocument::Parse(text, root, problem)) throw LevelLayoutError(sourceName + ": " + problem);
    const std::string path(name);
    // root is not const, so root[path] would insert a null entry for an unknown name; contains
    // must be tested before it.
    if (!root.is_object() || !root.contains(path)) Fail(sourceName, path, "is missing (no such theme)");
    const json& t = root[path];
    if (!t.is_object()) Fail(sourceName, path, "must be an object");
    theme.name = path;
    theme.waterTop = Colour(t, "waterTop", sourceName, path);
    theme.waterBottom = Colour(t, "waterBottom", sourceName, path);
    theme.fog = Colour(t, "fog", sourceName, path);
    theme.ambient = Colour(t, "ambient", sourceName, path);
    theme.floor = Colour(t, "floor", sourceName, path);
    auto mix = t.find("mix");
    if (mix == t.end() || !mix->is_object()) Fail(sourceName, path + ".mix", "must be an object of shares");
    const char* kinds[3] = {"rock", "seaweed", "coral"};
    float total = 0.0f;
    for (int k = 0; k < 3; ++k) {
        auto share = mix->find(kinds[k]);
        if (share == mix->end()) continue;
        if (!share->is_number() || share->get<double>() < 0.0 || share->get<double>() > 100.0)
            Fail(sourceName, path + ".mix." + kinds[k], "must be a share from 0 to 100");
        theme.mix[k] = share->get<float>();
        total += theme.mix[k];
    }
    // A kind left out of the file still holds its default share of 1 here. Clearing it makes
    // {"rock": 2} give 2, 0, 0 and not 2, 1, 1.
    for (int k = 0; k < 3; ++k)
        if (!mix->contains(kinds[k])) theme.mix[k] = 0.0f;
    if (total <= 0.0f) Fail(sourceName, path + ".mix", "must give some share to rock, seaweed or coral");
    auto music = t.find("music");
    if (music == t.end() || !music->is_string()) Fail(sourceName, path + ".music", "must be text");
    theme.music = music->get<std::string>();
    return theme;
}

LevelTheme LevelThemeLoader::Load(const std::filesystem::path& file, std::string_view name) {
    // Without a theme name the file is not even opened, so it need not exist.
    if (name.empty()) return {};
    std::string text, problem;
    if (!JsonDocument::ReadFile(file, text, problem)) throw LevelLayoutError(file.string() + ": " + problem);
    return Parse(text, file.string(), name);
}

std::filesystem::path LevelThemeLoader::DefaultPath() {
    return AssetPath("levels/themes.json");
}

// Overwrites process-wide state, so a default theme must be applied too, or the previous level's
// water would stay.
void ApplyThemeWater(const LevelTheme& theme) {
    engine::RenderSettings& rs = engine::RenderSettings::Current();
    rs.backgroundTop = theme.waterTop;
    rs.backgroundBottom = theme.waterBottom;
    rs.fogColor = theme.fog;
    rs.ambientLight = theme.ambient;
}

}  // namespace scenes
