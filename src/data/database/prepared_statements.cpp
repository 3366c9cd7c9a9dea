/*
 * Caches one compiled statement per SQL text for a connection and lends each one out to a single
 * user at a time. take compiles the statement on first use and marks the entry as leased. The
 * Lease points at both the statement and that flag. The Lease's destructor resets the statement,
 * clears its bindings and lowers the flag.
 */
#include "data/database/prepared_statements.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <stdexcept>

PreparedStatements::Lease::Lease(SQLite::Statement& statement, bool& leased)
    : _statement(&statement)
    , _leased(&leased)
{
    leased = true;
}

PreparedStatements::Lease::Lease(Lease&& other) noexcept
    : _statement(other._statement)
    , _leased(other._leased)
{
    // A moved-from lease holds null, so its destructor does nothing and the flag is lowered only
    // once.
    other._statement = nullptr;
    other._leased = nullptr;
}

PreparedStatements::Lease::~Lease()
{
    if (!_statement) {
        return;
    }
    // After a failed step the reset returns that step's error again; it was already thrown.
    _statement->tryReset();
    // Cannot fail: SQLite's clearing of bindings always succeeds.
    _statement->clearBindings();
    *_leased = false;
}

PreparedStatements::PreparedStatements(SQLite::Database& db)
    : _db(db)
{
}

PreparedStatements::~PreparedStatements() = default;

PreparedStatements::Lease PreparedStatements::take(std::string_view sql)
{
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        auto statement = std::make_unique<SQLite::Statement>(_db, std::string(sql));
        // The key is an owned std::string copy, so the map never points into the caller's text.
        found = _statements.emplace(std::string(sql), Entry{std::move(statement)}).first;
    }
    Entry& entry = found->second;
    // A second take of the same text throws while the first lease is alive, instead of running two
    // queries on one statement.
    if (entry.leased) {
        throw std::logic_error("statement already in use: " + std::string(sql));
    }
    return Lease(*entry.statement, entry.leased);
}
