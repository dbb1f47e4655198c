/*
 * Maps a skill level to the numbers the player model plays with, and to its name and back.
 */
#include "app/player_skill.h"

namespace app {

PlayerSkill SkillSettings(Skill skill) {
    switch (skill) {
        case Skill::Novice:
            // The values fill PlayerSkill by position, in the order its fields are declared, so
            // reordering the fields would silently change these levels.
            return {0.34f, 0.08f, 1.3f, 0.25f, 0.12f, 0.5f, 20.0f, 0.8f};
        case Skill::Casual:
            return {0.25f, 0.05f, 2.0f, 0.12f, 0.06f, 0.4f, 26.0f, 0.5f};
        case Skill::Skilled:
            return {0.2f, 0.03f, 3.0f, 0.06f, 0.02f, 0.3f, 32.0f, 0.3f};
    }
    // The field defaults equal the casual numbers, so a value outside the enum plays as casual, in
    // step with SkillName's fallback.
    return {};
}

std::string_view SkillName(Skill skill) {
    switch (skill) {
        case Skill::Novice:
            return "novice";
        case Skill::Casual:
            return "casual";
        case Skill::Skilled:
            return "skilled";
    }
    return "casual";
}

std::optional<Skill> SkillFromName(std::string_view name) {
    for (Skill s : kSkills)
        if (SkillName(s) == name) return s;
    return std::nullopt;
}

}  // namespace app
