// Players without accounts: a client makes up a random id and secret on its first start and keeps
// them with its progress. The server keeps only a salted hash of the secret; the first submission
// under an id claims it, and every later one must prove the same secret.
#pragma once

#include <string>
#include <string_view>

#include "replay/player_rules.h"
#include "server/score_store.h"

namespace server {

enum class Identity { Claimed, Proved, WrongSecret, Malformed };

using replay::DefaultName;
using replay::IsDisplayName;
using replay::IsPlayerId;
using replay::IsPlayerSecret;

// Checks the secret against the stored hash, or claims the id for it when it is new.
Identity CheckIdentity(ScoreStore& store, const std::string& playerId, const std::string& secret);

std::string Sha256Hex(std::string_view data);
std::string RandomHex(int bytes);

}  // namespace server
