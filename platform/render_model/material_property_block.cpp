/*
 * Holds property overrides in one flat list searched by id and kind. Names become ids through
 * Shader::PropertyToID; from there the setters end in Set and the getters in Find.
 */
#include "platform/render_model/material_property_block.h"

#include "platform/render_model/shader.h"

namespace engine {

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, bool isColor) const {
    for (const auto& e : _entries)
        if (e.id == id && e.isColor == isColor) return &e;
    return nullptr;
}

// Overwrites the entry with the same id and kind, or appends one, so a pair is never stored twice
// and Find may stop at its first match. A float and a colour under the same id are separate
// entries and do not replace each other.
void MaterialPropertyBlock::Set(int id, bool isColor, Rgba value) {
    for (auto& e : _entries)
        if (e.id == id && e.isColor == isColor) {
            e.value = value;
            return;
        }
    _entries.push_back({id, isColor, value});
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Set(id, false, Rgba(value, 0, 0, 0));
}
void MaterialPropertyBlock::SetColor(int id, Rgba value) {
    Set(id, true, value);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Rgba value) {
    SetColor(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    const Entry* e = Find(id, false);
    return e ? e->value.r : 0.0f;
}

Rgba MaterialPropertyBlock::GetColor(int id) const {
    const Entry* e = Find(id, true);
    return e ? e->value : Rgba::Clear();
}

bool MaterialPropertyBlock::HasFloat(int id) const {
    return Find(id, false) != nullptr;
}
bool MaterialPropertyBlock::HasColor(int id) const {
    return Find(id, true) != nullptr;
}

}  // namespace engine
