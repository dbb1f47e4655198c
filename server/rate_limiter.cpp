/*
 * Refills a key's bucket by the time since its last call, then spends a token, all under one
 * mutex.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(_mutex);
    const double refill = _burst / _perSecond;  // seconds for an empty bucket to fill
    if (now - _lastSweep > std::chrono::seconds(60)) {
        // Forgetting loses nothing: with burst 10 and 2 per second, a bucket idle over 5 seconds
        // would be full, just like a new one.
        std::erase_if(_buckets, [&](const auto& entry) {
            return std::chrono::duration<double>(now - entry.second.seen).count() > refill;
        });
        _lastSweep = now;
    }
    auto [it, added] = _buckets.try_emplace(key, Bucket{_burst, now});
    Bucket& bucket = it->second;
    if (!added) {
        const double elapsed = std::chrono::duration<double>(now - bucket.seen).count();
        bucket.tokens = std::min(_burst, bucket.tokens + elapsed * _perSecond);
        bucket.seen = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace server
