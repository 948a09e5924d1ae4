#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQL statement of the preference store. Values only ever enter through Bind*, never
// through the SQL text. Step() returns the SQLite result code; Reset() makes the statement
// reusable and drops its bindings.
class PrefsStatement {
public:
    PrefsStatement() = default;
    PrefsStatement(sqlite3* db, std::string_view sql);
    ~PrefsStatement();
    PrefsStatement(PrefsStatement&& other) noexcept;
    PrefsStatement& operator=(PrefsStatement&& other) noexcept;
    PrefsStatement(const PrefsStatement&) = delete;
    PrefsStatement& operator=(const PrefsStatement&) = delete;

    // False when the SQL did not compile; PrepareResult() then holds the SQLite code.
    bool IsValid() const { return stmt_ != nullptr; }
    int PrepareResult() const { return prepareResult_; }

    // Parameters count from 1, as in SQLite.
    int BindText(int index, std::string_view text);
    int BindInt(int index, std::int64_t value);
    int Step();
    void Reset();

    // Column readers for the current row (after Step() returned SQLITE_ROW).
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareResult_ = 0;
};

} // namespace engine
