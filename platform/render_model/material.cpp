/*
 * Keeps a material's shader keywords in a plain list searched from the front; enabling adds a
 * keyword only when it is absent, so disabling has one copy to erase.
 */
#include "platform/render_model/material.h"

#include <algorithm>

namespace engine {

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(_keywords.begin(), _keywords.end(), keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine
