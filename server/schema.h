// The leaderboard's tables, the same for SQLite and PostgreSQL. Statements use $1, $2, ... for their
// parameters, which both databases read as numbered parameters.
#pragma once

namespace server::schema {

// Run in order each time a store opens: players comes first because the other tables refer to it,
// and IF NOT EXISTS leaves existing tables and their data alone.
inline constexpr const char* kCreate[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY, salt TEXT NOT NULL, secret_hash TEXT NOT NULL, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs ("
    " run_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
    " level INTEGER NOT NULL, score BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS bests ("
    " player_id TEXT NOT NULL REFERENCES players(id), level INTEGER NOT NULL, score BIGINT NOT NULL,"
    " PRIMARY KEY (player_id, level))",
    "CREATE TABLE IF NOT EXISTS totals ("
    " player_id TEXT PRIMARY KEY REFERENCES players(id), total BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS totals_by_total ON totals (total DESC, player_id)",
};

inline constexpr const char* kFindSecret = "SELECT salt, secret_hash FROM players WHERE id = $1";
// A taken id is no error here; callers see it as zero changed rows.
inline constexpr const char* kAddPlayer =
    "INSERT INTO players (id, salt, secret_hash, name) VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO NOTHING";
inline constexpr const char* kSetName = "UPDATE players SET name = $2 WHERE id = $1";
// The hash alone is the key, so the same run sent by a second player also counts as a duplicate.
inline constexpr const char* kAddRun =
    "INSERT INTO runs (run_hash, player_id, level, score) VALUES ($1, $2, $3, $4)"
    " ON CONFLICT (run_hash) DO NOTHING";
inline constexpr const char* kRunOwner = "SELECT player_id FROM runs WHERE run_hash = $1";
// The best only ever rises: a worse run leaves it as it is.
inline constexpr const char* kKeepBest =
    "INSERT INTO bests (player_id, level, score) VALUES ($1, $2, $3)"
    " ON CONFLICT (player_id, level) DO UPDATE SET score = excluded.score WHERE excluded.score > bests.score";
inline constexpr const char* kBest = "SELECT score FROM bests WHERE player_id = $1 AND level = $2";
// Sums afresh instead of adding a difference, so an improved best replaces its old score: bests of
// 100 and 50 give 150, and raising the 50 to 80 gives 180. The WHERE also keeps SQLite from
// reading ON CONFLICT as part of a join.
inline constexpr const char* kKeepTotal =
    "INSERT INTO totals (player_id, total) SELECT $1, SUM(score) FROM bests WHERE player_id = $1"
    " ON CONFLICT (player_id) DO UPDATE SET total = excluded.total";
inline constexpr const char* kMine =
    "SELECT t.total, p.name FROM totals t JOIN players p ON p.id = t.player_id WHERE t.player_id = $1";
inline constexpr const char* kNameOf = "SELECT name FROM players WHERE id = $1";
// Ties share a rank and the next one is skipped: totals of 500, 300, 300 and 100 rank 1, 2, 2 and
// 4.
inline constexpr const char* kRankOf = "SELECT COUNT(*) + 1 FROM totals WHERE total > $1";
// The ladder orders players by total, then by id: those just before and just after the player.
inline constexpr const char* kAbove =
    "SELECT p.name, t.total FROM totals t JOIN players p ON p.id = t.player_id"
    " WHERE t.total > $1 OR (t.total = $1 AND t.player_id < $2)"
    " ORDER BY t.total ASC, t.player_id DESC LIMIT $3";
// The mirror of kAbove. Among equal totals with ids a, b and c, player b has a above and c below,
// and the strict comparison of ids leaves b out of both lists.
inline constexpr const char* kBelow =
    "SELECT p.name, t.total FROM totals t JOIN players p ON p.id = t.player_id"
    " WHERE t.total < $1 OR (t.total = $1 AND t.player_id > $2)"
    " ORDER BY t.total DESC, t.player_id ASC LIMIT $3";

}  // namespace server::schema
