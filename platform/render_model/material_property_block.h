// Per-renderer overrides of shader properties (floats and colours by property id). A renderer keeps
// its own copy: SetPropertyBlock copies the block in, GetPropertyBlock copies it out.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

class MaterialPropertyBlock {
  public:
    void SetFloat(int id, float value);
    void SetColor(int id, Rgba value);
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Rgba value);
    // 0 and a clear colour for properties never set.
    float GetFloat(int id) const;
    Rgba GetColor(int id) const;
    bool HasFloat(int id) const;
    bool HasColor(int id) const;
    bool isEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

  private:
    struct Entry {
        int id;
        bool isColor;
        Rgba value;  // a float lives in r
    };
    const Entry* Find(int id, bool isColor) const;
    void Set(int id, bool isColor, Rgba value);

    std::vector<Entry> _entries;
};

}  // namespace engine
