// Token buckets by key (a player id, an address): each key may do `burst` things at once and gets
// back one every `perSecond`-th of a second. Keys idle long enough to be full again are forgotten,
// so the table stays as small as the set of recent clients.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}

    // Takes one token for the key: false when it has none left.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens;
        Clock::time_point seen;
    };
    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
    Clock::time_point _lastSweep{};
};

}  // namespace server
