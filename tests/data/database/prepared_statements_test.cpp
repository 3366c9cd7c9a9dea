/*
 * Tests PreparedStatements, the cache of compiled statements on the program's connection, which
 * lends one statement per SQL text through a Lease. Each test works on a notes table holding keys
 * a, b and c in a TempDatabase. The tests show what ending a lease must do: end an unfinished read
 * so its snapshot is released, clear the bound values, recover from a failed run, and hand the
 * same statement back for the next take. Taking a text that is already lent, or one that does not
 * compile, throws.
 */
#include "data/database/prepared_statements.h"
#include "support/temp_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class PreparedStatementsTest : public ::testing::Test {
protected:
    PreparedStatementsTest()
    {
        database.db().exec("CREATE TABLE notes (key TEXT PRIMARY KEY, value TEXT)");
        database.db().exec("INSERT INTO notes VALUES ('a', '1'), ('b', '2'), ('c', '3')");
    }

    std::vector<std::string> rows(const std::string& sql) { return rowsAsText(database.db(), sql); }

    // Whether a checkpoint from another connection can empty the write-ahead log: it cannot while
    // any reader of the program's connection still holds its snapshot of the file.
    bool anotherConnectionCanCheckpoint() const
    {
        // The other connection writes and deletes a row so the log has frames to move.
        // wal_checkpoint's first result column is the busy flag, which is 0 only when the TRUNCATE
        // checkpoint could run to its end.
        SQLite::Database other(database.filePath().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("INSERT INTO notes VALUES ('from-other', 'x')");
        other.exec("DELETE FROM notes WHERE key = 'from-other'");
        return other.execAndGet("PRAGMA wal_checkpoint(TRUNCATE)").getInt() == 0;
    }

    TempDatabase database;
    // A reference into the AppDatabase owned by database; it is declared after database, so that
    // object exists when the reference is bound.
    PreparedStatements& statements = database.appDatabase()->statements();
};

} // namespace

TEST_F(PreparedStatementsTest, AReadLeftMidRowsEndsWithItsLease)
{
    {
        const PreparedStatements::Lease query =
            statements.take("SELECT key FROM notes ORDER BY key");
        ASSERT_TRUE(query->executeStep());
        // One step into a two-or-more-row result keeps the read open, which blocks the checkpoint.
        EXPECT_FALSE(anotherConnectionCanCheckpoint());
    }
    // Once the lease has ended, the checkpoint succeeds, so ending a lease ends its read.
    EXPECT_TRUE(anotherConnectionCanCheckpoint());

    // The next lease reads from the first row again.
    const PreparedStatements::Lease again = statements.take("SELECT key FROM notes ORDER BY key");
    ASSERT_TRUE(again->executeStep());
    EXPECT_EQ(again->getColumn(0).getString(), "a");
}

TEST_F(PreparedStatementsTest, NoValueIsLeftBoundForTheNextUse)
{
    constexpr auto insert = "INSERT INTO notes (key, value) VALUES (?, ?)";
    {
        const PreparedStatements::Lease statement = statements.take(insert);
        statement->bind(1, "d");
        statement->bind(2, "4");
        statement->exec();
    }
    {
        // This use binds only the first parameter; the expected NULL value for 'e' proves the '4'
        // bound by the first use was cleared.
        const PreparedStatements::Lease statement = statements.take(insert);
        statement->bind(1, "e");
        statement->exec();
    }
    EXPECT_EQ(rows("SELECT key, value FROM notes WHERE key IN ('d', 'e') ORDER BY key"),
              (std::vector<std::string>{"d|4", "e|NULL"}));
}

TEST_F(PreparedStatementsTest, AStatementThatFailedServesTheNextUse)
{
    constexpr auto insert = "INSERT INTO notes (key, value) VALUES (?, ?)";
    const auto write = [&](const char* key) {
        const PreparedStatements::Lease statement = statements.take(insert);
        statement->bind(1, key);
        statement->bind(2, "v");
        statement->exec();
    };
    // 'a' already exists as a primary key, so this insert throws. The statement must still be
    // usable for 'f' afterwards.
    EXPECT_THROW(write("a"), SQLite::Exception);
    write("f");
    EXPECT_EQ(rows("SELECT key FROM notes WHERE value = 'v'"), std::vector<std::string>{"f"});
}

TEST_F(PreparedStatementsTest, EachTextIsCompiledOnceAndLentToOneUserAtATime)
{
    constexpr auto byKey = "SELECT value FROM notes WHERE key = ?";
    SQLite::Statement* first = nullptr;
    {
        const PreparedStatements::Lease lease = statements.take(byKey);
        // The statement's address identifies the compiled object, so later takes can be compared
        // with it.
        first = &*lease;
        // Another text may be used meanwhile; the same text may not.
        const PreparedStatements::Lease other = statements.take("SELECT COUNT(*) FROM notes");
        EXPECT_NE(&*other, first);
        // The same text while its statement is lent throws std::logic_error instead of handing one
        // statement to two users.
        EXPECT_THROW(statements.take(byKey), std::logic_error);

        lease->bind(1, "b");
        ASSERT_TRUE(lease->executeStep());
        EXPECT_EQ(lease->getColumn(0).getString(), "2");
    }
    const PreparedStatements::Lease later = statements.take(byKey);
    // The same object comes back after the lease ends, so the text was compiled once.
    EXPECT_EQ(&*later, first);
}

TEST_F(PreparedStatementsTest, AMovedLeaseEndsOnce)
{
    constexpr auto count = "SELECT COUNT(*) FROM notes";
    std::optional<PreparedStatements::Lease> kept;
    {
        PreparedStatements::Lease lease = statements.take(count);
        // The moved lease now owns the statement, and the emptied one must not return it when its
        // scope closes.
        kept.emplace(std::move(lease));
    }
    // The moved-from lease ended without giving the statement back.
    EXPECT_THROW(statements.take(count), std::logic_error);
    ASSERT_TRUE((*kept)->executeStep());
    EXPECT_EQ((*kept)->getColumn(0).getInt(), 3);
    kept.reset();
    // Resetting the optional ends the last lease, which returns the statement.
    EXPECT_NO_THROW(statements.take(count));
}

TEST_F(PreparedStatementsTest, TextThatDoesNotCompileIsRefusedEveryTime)
{
    // Both takes throw SQLite::Exception, so a text that fails to compile never yields a lease.
    EXPECT_THROW(statements.take("SELECT FROM nowhere"), SQLite::Exception);
    EXPECT_THROW(statements.take("SELECT FROM nowhere"), SQLite::Exception);
}
