// Verifies submitted runs by playing each back in a child process of its own (reefrun-verify), on a
// pool of as many at once as there are cores. Each verification is bounded: the file's size before
// anything starts, the game time by the child, its memory by the kernel, its wall time by a kill.
#pragma once

#include <cstdint>
#include <semaphore>
#include <string>
#include <string_view>

namespace server {

struct VerifierLimits {
    size_t maxFileBytes = 4 * 1024 * 1024;
    double maxGameSeconds = 300.0;
    long maxMemoryMb = 1024;
    double maxWallSeconds = 30.0;
    int workers = 0;  // 0: as many as the machine has cores
};

struct Verdict {
    enum class Kind { Won, Refused } kind = Kind::Refused;
    std::string reason;  // for a refusal: what the client can show
    int level = 0;       // for a win: the level won, the level the run started in and its score
    int start = 0;
    int64_t score = 0;
    uint64_t seed = 0;
};

class RunVerifier {
  public:
    RunVerifier(std::string verifierPath, VerifierLimits limits);

    // Plays the run and says whether it wins a level with every checkpoint matching.
    Verdict Verify(std::string_view runText);
    const VerifierLimits& limits() const { return _limits; }

  private:
    Verdict RunChild(const std::string& filePath);

    std::string _verifierPath;
    VerifierLimits _limits;
    std::counting_semaphore<4096> _slots;
};

}  // namespace server
