#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// The statements of one connection, each compiled once on first use and kept for the life of the
// connection, so that a sale does not pay for compiling its SQL again every time. Must be
// destroyed before its connection: SQLite cannot close a connection whose statements are alive.
class PreparedStatements {
public:
    // Hands out one statement until it ends; then the statement is reset (a read ends, so it
    // holds no read transaction open) and its bindings are cleared (no value leaks into the next
    // use), also when the lease ends by an exception.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();

        SQLite::Statement& operator*() const { return *_statement; }
        SQLite::Statement* operator->() const { return _statement; }

    private:
        friend class PreparedStatements;
        Lease(SQLite::Statement& statement, bool& leased);

        SQLite::Statement* _statement;
        bool* _leased;
    };

    explicit PreparedStatements(SQLite::Database& db);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // The statement for this SQL text, compiled on its first use. Throws SQLite::Exception when
    // the text does not compile, and std::logic_error when the same text is still leased: one
    // statement cannot run two queries at once.
    Lease take(std::string_view sql);

private:
    struct Entry {
        std::unique_ptr<SQLite::Statement> statement;
        bool leased = false;
    };
    // Looks texts up without copying them into a std::string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };

    SQLite::Database& _db;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> _statements;
};
