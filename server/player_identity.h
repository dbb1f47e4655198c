// Players without accounts: a client makes up a random id and secret on its first start and keeps
// them with its progress. The server keeps only a salted hash of the secret; the first submission
// under an id claims it, and every later one must prove the same secret.
#pragma once

#include <string>
#include <string_view>

#include "server/score_store.h"

namespace server {

enum class Identity { Claimed, Proved, WrongSecret, Malformed };

// An id is 32 lowercase hexadecimal digits; a secret 64.
bool IsPlayerId(std::string_view id);
bool IsPlayerSecret(std::string_view secret);

// Checks the secret against the stored hash, or claims the id for it when it is new.
Identity CheckIdentity(ScoreStore& store, const std::string& playerId, const std::string& secret);

// A display name: 1 to 16 letters, digits, spaces, '-' or '_', not starting or ending with a space.
bool IsDisplayName(std::string_view name);
// The name a player has until they pick one.
std::string DefaultName(std::string_view playerId);

std::string Sha256Hex(std::string_view data);
std::string RandomHex(int bytes);

}  // namespace server
