/*
 * Stores typed values through three prepared statements on one SQLite connection. Open sets up the
 * connection, the table and the statements in that order, and hands out an object only when all of
 * them succeeded. The typed setters go through Put and the typed getters through Get, which
 * compares the stored type tag with the requested one. Each use of a statement resets it, binds,
 * steps, then resets and clears it for the next call.
 */
#include "platform/engine/Preferences.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/engine/Log.h"

namespace engine {

namespace {
std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }
}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

Result<std::unique_ptr<Preferences>> Preferences::Open(const std::string& path) {
    using R = Result<std::unique_ptr<Preferences>>;
    // Owned from the start, so each failing return below runs the destructor, which finalizes
    // whatever was prepared and closes the connection.
    std::unique_ptr<Preferences> p(new Preferences(path));
    const char* file = p->InMemory() ? ":memory:" : path.c_str();
    if (sqlite3_open_v2(file, &p->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        return R::Fail("Cannot open preferences " + path + ": " + DbError(p->db_));
    // Set before the setup script, so a lock held by another connection is waited on for up to
    // 2000 ms instead of failing at once.
    sqlite3_busy_timeout(p->db_, 2000);
    // v has no declared type, so SQLite keeps each value in the form it was bound: integer, real
    // or text.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(k TEXT PRIMARY KEY NOT NULL, t INTEGER NOT NULL, v) WITHOUT ROWID;";
    char* err = nullptr;
    if (sqlite3_exec(p->db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : DbError(p->db_);
        sqlite3_free(err);
        return R::Fail("Cannot open preferences " + path + ": " + msg);
    }
    if (sqlite3_prepare_v2(
            p->db_, "INSERT INTO prefs(k,t,v) VALUES(?1,?2,?3) ON CONFLICT(k) DO UPDATE SET t=excluded.t, v=excluded.v",
            -1, &p->put_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(p->db_, "SELECT t, v FROM prefs WHERE k=?1", -1, &p->get_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(p->db_, "DELETE FROM prefs WHERE k=?1", -1, &p->del_, nullptr) != SQLITE_OK)
        return R::Fail("Cannot prepare preferences " + path + ": " + DbError(p->db_));
    return R::Ok(std::move(p));
}

Preferences::~Preferences() {
    // Statements go before their connection. Finalizing or closing a null pointer does nothing,
    // which covers a half-finished Open.
    sqlite3_finalize(put_);
    sqlite3_finalize(get_);
    sqlite3_finalize(del_);
    sqlite3_close_v2(db_);
}

// At most one of text, integer and real is filled, the first non-null one in that order, and only
// on a true result. Kind{} is 0, matches no enumerator and skips the type check, so Has finds a
// key whatever its type.
bool Preferences::Get(std::string_view key, Kind kind, std::string* text, int64_t* integer, double* real) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        found = true;
        if (kind != Kind{} && sqlite3_column_int(get_, 0) != static_cast<int>(kind)) {
            found = false;
        } else if (text) {
            const unsigned char* t = sqlite3_column_text(get_, 1);
            // Read after sqlite3_column_text, so it counts the bytes of that text, embedded zeros
            // included.
            int n = sqlite3_column_bytes(get_, 1);
            text->assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
        } else if (integer) {
            *integer = sqlite3_column_int64(get_, 1);
        } else if (real) {
            *real = sqlite3_column_double(get_, 1);
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preferences read failed for \"" + std::string(key) + "\": " + DbError(db_));
    }
    // Ends the read, so the statement does not keep its snapshot open between calls.
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    int64_t v = 0;
    return Get(key, Kind::Int, nullptr, &v, nullptr) ? static_cast<int32_t>(v) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    double v = 0;
    return Get(key, Kind::Float, nullptr, nullptr, &v) ? static_cast<float>(v) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string v;
    return Get(key, Kind::String, &v, nullptr, nullptr) ? v : std::string(defaultValue);
}

bool Preferences::Has(std::string_view key) const { return Get(key, Kind{}, nullptr, nullptr, nullptr); }

// value must point to what kind names: int32_t, float or std::string_view. The casts below rely on
// it.
Status Preferences::Put(std::string_view key, Kind kind, const void* value) {
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int64(put_, 3, *static_cast<const int32_t*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(put_, 3, *static_cast<const float*>(value));
            break;
        case Kind::String: {
            auto* s = static_cast<const std::string_view*>(value);
            sqlite3_bind_text(put_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            break;
        }
    }
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (rc != SQLITE_DONE) {
        std::string msg = "Preference write failed for \"" + std::string(key) + "\": " + DbError(db_);
        Log::Error(msg);
        return Status::Fail(msg);
    }
    return Status::Ok();
}

Status Preferences::SetInt(std::string_view key, int32_t value) { return Put(key, Kind::Int, &value); }
Status Preferences::SetFloat(std::string_view key, float value) { return Put(key, Kind::Float, &value); }
Status Preferences::SetString(std::string_view key, std::string_view value) { return Put(key, Kind::String, &value); }

Status Preferences::Delete(std::string_view key) {
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A delete that matches no row also ends with SQLITE_DONE.
    int rc = sqlite3_step(del_);
    sqlite3_reset(del_);
    sqlite3_clear_bindings(del_);
    if (rc != SQLITE_DONE) {
        std::string msg = "Preference delete failed for \"" + std::string(key) + "\": " + DbError(db_);
        Log::Error(msg);
        return Status::Fail(msg);
    }
    return Status::Ok();
}

}  // namespace engine
