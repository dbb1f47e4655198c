/*
 * Keeps the settings twice: a JSON document that is written out whole, and a map of ints that
 * answers reads without touching storage. The constructor loads the stored text into both. Each
 * set or delete changes both and then marks the store pending; the write follows at once, or when
 * the outermost group closes. A refused write leaves the pending mark in place, so a later retry
 * sends the newest document. The Emscripten part supplies the read and write functions over
 * localStorage.
 */
#include "platform/settings/browser_settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>

#include "platform/log/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A value of a settings item is a number; deeper than this it is nothing the game wrote, and
// writing it out again (which recurses) could run out of stack.
constexpr int kDeepestValue = 64;

std::string Shorten(std::string text) {
    constexpr size_t kMax = 40;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace

// _path is built from _name because itemName has already been moved from; this relies on _name
// being declared before _path.
BrowserSettingsStore::BrowserSettingsStore(TextStorage storage, std::string itemName)
    : _storage(std::move(storage)), _name(std::move(itemName)), _path("localStorage:" + _name) {
    Load();
}

void BrowserSettingsStore::Load() {
    _document = nlohmann::json::object();
    std::optional<std::string> text = _storage.read(_name);
    if (!text) return;
    // The parser itself does not recurse; it notes which keys hold values nested too deep.
    std::set<std::string> tooDeep;
    // The last top-level key seen, so that a value found too deep is charged to the setting that
    // holds it.
    std::string key;
    nlohmann::json parsed = nlohmann::json::parse(
        *text,
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key) key = parsed.get<std::string>();
            if (depth > kDeepestValue) tooDeep.insert(key);
            // True keeps every element: the callback only observes, and the deep values are erased
            // after parsing.
            return true;
        },
        false);
    // With exceptions off, a syntax error yields a discarded value, so broken text and valid JSON
    // such as [1] both end up here.
    if (!parsed.is_object()) {
        const std::string aside = _name + ".corrupt-" + Timestamp();
        const bool kept = _storage.write(aside, *text);
        Log::Warning("Settings in " + _path + " are damaged (not a JSON object); " +
                     (kept ? "kept them as " + aside : "they could not be kept aside") +
                     " and starting from defaults");
        // Nothing is marked pending, so the item keeps its damaged text until the first change
        // writes over it.
        return;
    }
    _document = std::move(parsed);
    if (!tooDeep.empty()) {
        // The stored text, bad values and all, goes aside; the settings go on without them.
        const std::string aside = _name + ".corrupt-" + Timestamp();
        const bool kept = _storage.write(aside, *text);
        for (const std::string& name : tooDeep) {
            // Must come before anything dumps the document, both the save below and the warnings
            // in the loop after it, because dump recurses.
            _document.erase(name);
            Log::Warning("Settings: \"" + Shorten(name) + "\" in " + _path +
                         " holds a value nested deeper than " + std::to_string(kDeepestValue) + " levels; " +
                         (kept ? "kept the stored settings as " + aside : "they could not be kept aside") +
                         " and dropped it");
        }
        Changed();  // storage gets the settings without it
    }
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    for (const auto& [key, value] : _document.items()) {
        // Fractions, strings and booleans fail this test, and so does 3.0, which parses as a
        // float. They stay in the document, so later saves write them back.
        if (!value.is_number_integer()) {
            Log::Warning("Settings: \"" + key + "\" in " + _path + " is not a whole number (" +
                         Shorten(value.dump()) + "); it reads as absent");
            continue;
        }
        // Unsigned JSON numbers beyond 63 bits read as the largest value.
        const int64_t stored = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(hi)
                                   ? hi + 1
                                   : value.get<int64_t>();
        // Using hi + 1 above keeps the difference visible here: 5000000000 becomes 2147483648, is
        // clamped to 2147483647 and gets the warning.
        const int64_t clamped = std::clamp(stored, lo, hi);
        if (clamped != stored)
            Log::Warning("Settings: \"" + key + "\" in " + _path + " holds " + value.dump() +
                         ", beyond the 32-bit range; it reads as " + std::to_string(clamped));
        // Only the map gets the clamped number; the document keeps the stored one until SetInt
        // replaces it.
        _values.emplace(key, static_cast<int>(clamped));
    }
}

int BrowserSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

// In key order, as the desktop's store: a recorded run's header and its state hash list them so.
void BrowserSettingsStore::ForEachValue(
    const std::function<void(std::string_view key, int value)>& visit) const {
    for (const auto& [key, value] : _values) visit(key, value);
}

bool BrowserSettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void BrowserSettingsStore::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
    _document[std::string(key)] = value;
    Changed();
}

// Also removes a stored value that is not a whole number, which HasKey reports as absent.
void BrowserSettingsStore::DeleteKey(std::string_view key) {
    _values.erase(std::string(key));
    _document.erase(std::string(key));
    Changed();
}

void BrowserSettingsStore::DeleteAll() {
    _values.clear();
    _document = nlohmann::json::object();
    Changed();
}

void BrowserSettingsStore::BeginGroup() {
    ++_groupDepth;
}

// With two groups open, the first call lowers the depth to 1 and writes nothing; the second
// reaches 0 and saves. A call without an open group does nothing.
void BrowserSettingsStore::EndGroup() {
    if (_groupDepth > 0 && --_groupDepth == 0 && _pending) Flush();
}

bool BrowserSettingsStore::RetryPendingWrites() {
    return !_pending || Flush();
}

// The mark is set before the write, so a refusal leaves it standing for the retry.
void BrowserSettingsStore::Changed() {
    _pending = true;
    if (_groupDepth == 0) Flush();
}

// Clears the pending mark only on success. _refusalReported limits a run of refusals to one
// warning, and a success resets it so that the next run is reported again.
bool BrowserSettingsStore::Flush() {
    if (!_storage.write(_name, _document.dump())) {
        if (!_refusalReported)
            Log::Warning("Settings: the browser refused to save " + _path +
                         " for now; the changes are kept and saving is retried every frame");
        _refusalReported = true;
        return false;
    }
    if (_refusalReported) Log::Info("Settings: the waiting changes are saved in " + _path);
    _refusalReported = false;
    _pending = false;
    return true;
}

#ifdef __EMSCRIPTEN__

namespace {

// Both return 0 / false when the browser has no storage for the page or refuses (quota, privacy).
EM_JS(char*, LocalStorageRead, (const char* name), {
    try {
        // Inside the try because merely reaching localStorage can throw when the browser denies
        // it.
        var text = window.localStorage.getItem(UTF8ToString(name));
        // An empty text is not null, so it comes back as a one-byte copy and stays distinct from a
        // missing item.
        if (text == null) return 0;
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        // The caller owns this buffer and must free it.
        return copy;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, LocalStorageWrite, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

BrowserSettingsStore::TextStorage BrowserSettingsStore::LocalStorage() {
    TextStorage storage;
    storage.read = [](const std::string& name) -> std::optional<std::string> {
        char* text = LocalStorageRead(name.c_str());
        if (!text) return std::nullopt;
        std::string copy(text);
        // Releases the buffer that the script side allocated with _malloc, now that the string has
        // its own copy.
        free(text);
        return copy;
    };
    storage.write = [](const std::string& name, const std::string& text) {
        return LocalStorageWrite(name.c_str(), text.c_str()) != 0;
    };
    return storage;
}

std::unique_ptr<BrowserSettingsStore> BrowserSettingsStore::OpenLocalStorage(std::string_view name) {
    return std::make_unique<BrowserSettingsStore>(LocalStorage(), ItemName(name));
}

#endif

}  // namespace engine
