#pragma once
// Creates the database schema and brings an older one up to date; safe when several servers start at once.
#include "UnitDatabase.h"

namespace cubrix::server {

// The schema version this server writes.
int CurrentSchemaVersion();
// Applies every missing migration in one transaction; throws TDbError when the database is newer than the
// server.
void MigrateSchema(TDbConnection& db);

} // namespace cubrix::server
