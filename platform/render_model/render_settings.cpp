/*
 * Hands out one shared, mutable RenderSettings, built with its defaults on first call.
 */
#include "platform/render_model/render_settings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

}  // namespace engine
