// A fingerprint of what defines a run at one moment, in named parts so that two runs that part
// ways can say where: each part is a 64-bit FNV-1a hash over the little-endian bytes of its fields
// (floats by their bit patterns), and the whole is FNV-1a over the parts' hashes in order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace replay {

class StateHash {
  public:
    enum Part : size_t {
        Scene,      // build index of the active scene
        Clock,      // frame count, game time and fixed-step time in microseconds
        TimeScale,  // the time scale
        Progress,   // the player's progress along the path
        Pose,       // the player's body position and rotation
        Offset,     // the player's sideways offset and lean
        Form,       // the fish's form (kind and model index)
        Health,     // current and maximum health
        Score,      // the run's score
        Objects,    // number of live objects, and each one's active flag and local position (objects
                    // marked PresentationOnly left out)
        Random,     // the random generator's state
        Settings,   // every key and value of the settings store
        kPartCount
    };
    static constexpr std::array<std::string_view, kPartCount> kPartNames = {
        "scene", "clock",  "timescale", "progress", "pose",   "offset",
        "form",  "health", "score",     "objects",  "random", "settings"};

    // Hashes the running game as it stands (between frames).
    static StateHash Take();

    uint64_t part(Part p) const { return _parts[p]; }
    void SetPart(Part p, uint64_t value) { _parts[p] = value; }
    // FNV-1a over the parts.
    uint64_t Combined() const;
    bool operator==(const StateHash& other) const { return _parts == other._parts; }

  private:
    std::array<uint64_t, kPartCount> _parts{};
};

}  // namespace replay
