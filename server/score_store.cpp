/*
 * Chooses the store by URL prefix alone; PostgreSQL gets four connections, so at most four
 * requests use it at once.
 */
#include "server/score_store.h"

#include "server/postgres_score_store.h"
#include "server/sqlite_score_store.h"

namespace server {

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<PostgresScoreStore>(database, 4);
    return std::make_unique<SqliteScoreStore>(database);
}

}  // namespace server
