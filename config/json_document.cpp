#include "config/json_document.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace {

using nlohmann::json;

struct TooDeep {};

// True when some value lies deeper than `limit` (the whole text at 0, each member one below its
// container), as the field watch counts it. Stops looking below the limit.
bool DeeperThan(const json& value, int level, int limit) {
    if (level > limit) return true;
    if (!value.is_structured()) return false;
    for (const json& member : value)
        if (DeeperThan(member, level + 1, limit)) return true;
    return false;
}

}  // namespace

bool JsonDocument::ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxBytes) {
        problem = "the file is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "the file cannot be opened";
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

bool JsonDocument::Parse(std::string_view text, json& out, std::string& problem) {
    if (text.size() > kMaxBytes) {
        problem = "the text is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return false;
    }
    // A sound text is parsed once, without the field watch, which costs most of the parse; anything
    // amiss (bad text, too deep) is parsed again with the watch, which tells the problem.
    json plain = json::parse(text.begin(), text.end(), nullptr, false);
    if (!plain.is_discarded() && !DeeperThan(plain, 0, kMaxDepth)) {
        out = std::move(plain);
        return true;
    }
    // The last key met tells which field the parser was in when it stopped.
    std::string field;
    auto watch = [&field](int depth, json::parse_event_t event, json& parsed) {
        if (depth > kMaxDepth) throw TooDeep{};
        if (event == json::parse_event_t::key) field = parsed.get<std::string>();
        return true;
    };
    auto where = [&field] { return field.empty() ? std::string("(top level)") : field; };
    try {
        out = json::parse(text.begin(), text.end(), watch);
        return true;
    } catch (const TooDeep&) {
        problem = "field '" + where() + "' is nested more than " + std::to_string(kMaxDepth) + " levels deep";
    } catch (const json::out_of_range& e) {
        // A number beyond the range of a double ("1e309").
        problem = "field '" + where() + "' holds a number too large to read (" + e.what() + ")";
    } catch (const json::exception& e) {
        problem = "not valid JSON (" + std::string(e.what()) + ")" +
                  (field.empty() ? std::string() : ", after field '" + field + "'");
    }
    return false;
}
