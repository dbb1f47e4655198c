// How well the player model plays: the numbers that make a novice, a casual player and a skilled
// one. The casual player is the yardstick of a level's difficulty.
#pragma once

#include <optional>
#include <string_view>

namespace app {

enum class Skill { Novice, Casual, Skilled };

struct PlayerSkill {
    // Seconds from seeing something to the finger starting to answer it, and the spread of that
    // delay from one decision to the next.
    float reactionSeconds = 0.25f;
    float reactionSpread = 0.05f;
    // The fastest the thumb slides, in screen widths per second.
    float thumbWidthsPerSecond = 2.0f;
    // Spread of where the thumb comes to rest around the place it meant (world units sideways).
    float aimSpread = 0.12f;
    // Chance that a thing on the track is misread when first seen, and by how far sideways.
    float misjudgeChance = 0.06f;
    float misjudgeBy = 0.4f;
    // How far ahead (world units along the track) the player pays attention to what the camera shows.
    float attention = 26.0f;
    // Seconds it takes to notice that the steering has been mirrored.
    float invertNoticeSeconds = 0.5f;
};

PlayerSkill SkillSettings(Skill skill);
std::string_view SkillName(Skill skill);
std::optional<Skill> SkillFromName(std::string_view name);

inline constexpr Skill kSkills[] = {Skill::Novice, Skill::Casual, Skill::Skilled};

}  // namespace app
