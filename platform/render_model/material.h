// A material: base colour and the shader keywords switched on. Renderers share a material until one
// asks for its own instance (MeshRenderer::material), which copies it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

class Material {
  public:
    explicit Material(std::string name = "Default", Rgba color = Rgba::White())
        : name(std::move(name)), color(color) {}

    std::string name;
    Rgba color;
    // Glossiness of the lit look, 0 (matte) to 1.
    float smoothness = 0.3f;
    // Light given off regardless of lighting (0 none, 1 fully self-lit).
    float emission = 0.0f;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }

  private:
    std::vector<std::string> _keywords;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Rgba color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace engine
