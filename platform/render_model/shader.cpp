/*
 * Hands out shader property ids in order of first use, starting at 1, and maps them back to names.
 * Id n sits at names[n - 1], so names must never be removed or reordered; an unknown id yields an
 * empty string.
 */
#include "platform/render_model/shader.h"

#include <unordered_map>
#include <vector>

namespace engine::Shader {

namespace {
struct Registry {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

int PropertyToID(std::string_view name) {
    auto& r = Reg();
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    int id = static_cast<int>(r.names.size()) + 1;  // 0 is never an id
    r.names.emplace_back(name);
    r.ids.emplace(r.names.back(), id);
    return id;
}

const std::string& PropertyName(int id) {
    static const std::string empty;
    auto& r = Reg();
    if (id < 1 || id > static_cast<int>(r.names.size())) return empty;
    return r.names[static_cast<size_t>(id - 1)];
}

}  // namespace engine::Shader
