/*
 * Wraps one SQLite prepared statement from compilation to finalizing and passes binds, steps and
 * column reads to it. Moving hands the handle over and leaves null behind, so one object at a time
 * finalizes it. A use runs bind, step, column reads, then reset before the next binds.
 */
#include "PrefsStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

PrefsStatement::PrefsStatement(sqlite3* db, std::string_view sql) {
    prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

PrefsStatement::~PrefsStatement() {
    sqlite3_finalize(stmt_);
}

PrefsStatement::PrefsStatement(PrefsStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepareResult_(other.prepareResult_) {}

PrefsStatement& PrefsStatement::operator=(PrefsStatement&& other) noexcept {
    if (this != &other) {
        // Finalizing null does nothing, so an empty target needs no check. The self check above
        // keeps a self-move from finalizing the handle it should keep.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        prepareResult_ = other.prepareResult_;
    }
    return *this;
}

int PrefsStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away before Step().
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int PrefsStatement::BindInt(int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int PrefsStatement::Step() {
    return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

void PrefsStatement::Reset() {
    if (!stmt_) {
        return;
    }
    // Resetting alone keeps the bound values, so they are cleared separately.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int PrefsStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::int64_t PrefsStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string PrefsStatement::ColumnText(int column) const {
    // Text may hold NUL bytes: take the length from SQLite, not from strlen.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked for after the text call, which may convert the value to UTF-8 and so change its byte
    // count.
    int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

} // namespace engine
