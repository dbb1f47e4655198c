// Shader property names to integer ids. An id stays the same for the whole process, so components
// look a name up once and keep the id.
#pragma once

#include <string>
#include <string_view>

namespace engine {

namespace Shader {
int PropertyToID(std::string_view name);
// The name an id was made from; empty for an unknown id.
const std::string& PropertyName(int id);
}  // namespace Shader

}  // namespace engine
