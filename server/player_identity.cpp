/*
 * Ties a player id to the secret first presented with it and checks later requests against that.
 * The store keeps a random salt and a hash of salt and secret, not the secret itself. Sha256Hex
 * also serves the leaderboard server as the fingerprint of a submitted run.
 */
#include "server/player_identity.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        // The high half comes first: 0xAF gives 'a', then 'f'.
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

std::array<unsigned char, 32> Sha256(std::string_view data) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

// Stored hashes depend on this exact layout; changing it would make every existing secret fail.
std::string SecretHash(const std::string& salt, const std::string& secret) {
    return Sha256Hex(salt + ":" + secret);
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
    const auto digest = Sha256(data);
    return Hex(digest.data(), digest.size());
}

// The result has two characters per byte, so 16 bytes give 32.
std::string RandomHex(int bytes) {
    std::string raw(static_cast<size_t>(bytes), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes) != 1)
        throw std::runtime_error("no random bytes for a salt");
    return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

Identity CheckIdentity(ScoreStore& store, const std::string& playerId, const std::string& secret) {
    if (!IsPlayerId(playerId) || !IsPlayerSecret(secret)) return Identity::Malformed;
    Identity claimed = Identity::Proved;
    std::optional<StoredSecret> stored = store.FindSecret(playerId);
    if (!stored) {
        const std::string salt = RandomHex(16);
        if (store.AddPlayer(playerId, {salt, SecretHash(salt, secret)}, DefaultName(playerId)))
            claimed = Identity::Claimed;
        // If two requests claim an id together, the loser reads the winner's salt and hash and is
        // judged against those.
        stored = store.FindSecret(playerId);  // another request may have claimed it first
        if (!stored) throw std::runtime_error("a player just added cannot be read back");
    }
    const std::string hash = SecretHash(stored->salt, secret);
    // CRYPTO_memcmp needs equal lengths, hence the size test first; its time does not depend on
    // where the bytes differ.
    const bool same = hash.size() == stored->hash.size() &&
                      CRYPTO_memcmp(hash.data(), stored->hash.data(), hash.size()) == 0;
    if (!same) return Identity::WrongSecret;
    return claimed;
}

}  // namespace server
