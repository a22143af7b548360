/*
 * Keeps every value in the `_values` map, so reads never touch SQLite, and notes changed keys in
 * `_dirty` until Flush writes them. Opening runs in a fixed order: Connect checks the layout,
 * loads the rows, sets the journal mode and only then prepares the three write statements. Each
 * step returns a Problem, and Start decides by its fault whether to move the file aside or only
 * read it. A null `_db` marks a store that lives in memory, and Flush then just drops the change
 * marks.
 */
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The file holds this one table and nothing else; anything different is not ours.
constexpr const char* kSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// A second game on the same folder may hold the write lock for a moment; the frame should not wait longer.
constexpr int kBusyTimeoutMs = 50;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The result is null when the SQL cannot be prepared, so callers test it and then ask FromDatabase
// for the reason. The deleter finalizes the statement on every return path, before Disconnect
// closes the connection.
Statement PrepareStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// The persistent flag tells SQLite that the statement will be kept and reused for a long time. The
// caller owns the raw pointer; Disconnect finalizes it.
sqlite3_stmt* PreparePersistent(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// The reset is needed on failure as well as success: a statement that has been stepped cannot take
// new bindings until it is reset, and WriteChanges reuses the same one for many keys.
bool Run(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

std::string Text(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size, because this call may convert the value and the byte
    // count must describe the converted form. SQL NULL gives a null pointer and becomes an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, size);
}

// The integrity report runs to many lines; the first real finding is enough for the log.
std::string FirstFinding(const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines starting with three asterisks are headings that name the database, so a report of
        // a heading followed by a finding yields the finding.
        if (!line.empty() && !line.starts_with("***")) return "damaged contents: " + line;
    }
    return "damaged contents";
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    // Eight digits, a hyphen and six digits make 15 characters, well inside the buffer. The stamp
    // has no colons or spaces and sorts by time, which suits a file name.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

}  // namespace

// Construction does not report a failed open to the caller; IsPersistent tells whether a file is
// behind the store.
SettingsStore::SettingsStore(const std::filesystem::path& file) : _file(file) {
    Start();
}

SettingsStore::~SettingsStore() {
    Flush();
    Disconnect();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    // The map's transparent comparator finds a string_view without building a std::string, so a
    // read allocates nothing. A missing key gives the default without storing it.
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), value);
    } else {
        // Some screens write the same value every frame; that must not cost a transaction each time.
        if (it->second == value) return;
        it->second = value;
    }
    // Only the key is marked; the value is looked up at flush time. A key set to 1, 2 and 3 within
    // one frame therefore costs one row, written as 3.
    _dirty.emplace(key);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    // The mark outlives the entry: WriteChanges finds the key in `_dirty` but not in `_values` and
    // deletes its row.
    _dirty.emplace(key);
}

void SettingsStore::DeleteAll() {
    // With no values held, any rows still in the file already have their deletion pending through
    // `_dirty` or `_clearAll`.
    if (_values.empty()) return;
    _values.clear();
    // Wiping the table covers the pending single changes. Keys set after this are marked afresh
    // and written after the wipe, in the same transaction.
    _dirty.clear();
    _clearAll = true;
}

void SettingsStore::Flush() {
    if (_dirty.empty() && !_clearAll) return;
    if (_db != nullptr && FileWasRemoved()) StartAgain();
    // Returning here keeps the marks, so the next flush tries the same changes again. If
    // StartAgain has just fallen back to memory, `_db` is null, the write is skipped and the marks
    // are cleared.
    if (_db != nullptr && !WriteChanges()) return;
    _dirty.clear();
    _clearAll = false;
}

void SettingsStore::Start() {
    Problem problem = Connect();
    if (problem.fault == Fault::None) return;
    Disconnect();
    // Load may have stored some rows before it met a bad one, and a partly read set must not pass
    // for the player's settings.
    _values.clear();
    const std::string file = _file.string();
    if (problem.fault == Fault::Unwritable) {
        // A read-only folder or a full disk must not cost the player the progress already stored.
        std::string read = ReadOnly();
        Log::Error("Cannot keep the stored settings in " + file + " (" + problem.text + "); " + read +
                   " and keeping changes in memory for this run only");
        return;
    }
    const std::string damaged = "Stored settings file " + file + " is damaged (" + problem.text + ")";
    std::string moveError;
    std::filesystem::path aside = MoveAside(moveError);
    // An empty path means the rename failed. The damaged file is then still in place, so
    // connecting again would only meet it once more.
    if (aside.empty()) {
        Log::Error(damaged + " and cannot be moved aside (" + moveError +
                   "); using the defaults in memory for this run only");
        return;
    }
    // The path is free now, so this creates a new file. It is tried once; a second failure leaves
    // the store in memory with no values.
    Problem retry = Connect();
    if (retry.fault != Fault::None) {
        Disconnect();
        _values.clear();
        Log::Error(damaged + "; moved it to " + aside.string() + " but cannot start a new one (" +
                   retry.text + "); using the defaults in memory for this run only");
        return;
    }
    Log::Error(damaged + "; moved it to " + aside.string() + " and started from the defaults");
}

bool SettingsStore::IsFileOrMissing() const {
    std::error_code error;
    // When the status cannot be read, for instance for lack of permission, the type is neither of
    // the two below and the answer is false. Connect then reports the file as unwritable and
    // leaves it where it is.
    const std::filesystem::file_type type = std::filesystem::status(_file, error).type();
    return type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found;
}

bool SettingsStore::FileWasRemoved() const {
    std::error_code error;
    // Only a definite "not found" counts. A status that fails for another reason gives a different
    // type, so the open connection is kept.
    return std::filesystem::status(_file, error).type() == std::filesystem::file_type::not_found;
}

void SettingsStore::StartAgain() {
    // Writes would go on into the removed file and be lost with it.
    Disconnect();
    const std::string removed = "Stored settings file " + _file.string() + " was removed while the game ran";
    if (Problem problem = Connect(); problem.fault != Fault::None) {
        Disconnect();
        Log::Error(removed + " and cannot be made again (" + problem.text +
                   "); keeping changes in memory for this run only");
        return;
    }
    Log::Warning(removed + "; writing the " + std::to_string(_values.size()) + " values held to a new one");
    // The new file is empty, so every held value has to be written, not just the recent changes.
    // For the same reason there is nothing left to wipe, and the pending `_clearAll` is dropped.
    for (const auto& entry : _values) _dirty.insert(entry.first);
    _clearAll = false;
}

// On failure the connection may be left half open and `_values` partly filled; callers must call
// Disconnect before they try again or carry on in memory.
SettingsStore::Problem SettingsStore::Connect() {
    std::error_code error;
    // A bare file name has no parent folder to create. A folder that exists already is not an
    // error.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
    if (error) {
        return {Fault::Unwritable, "cannot create " + _file.parent_path().string() + ": " + error.message()};
    }
    if (!IsFileOrMissing()) return {Fault::Unwritable, "it is not a file"};

    if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return FromDatabase();
    }
    // SQLite may open a write-protected file read-only and still report success, so the result of
    // the open alone does not prove that the file can be written.
    if (sqlite3_db_readonly(_db, "main") == 1) return {Fault::Unwritable, "the file is read-only"};
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Checked before anything is changed: a file that is not ours is moved aside exactly as it was.
    Problem problem = CheckLayout();
    if (problem.fault == Fault::None) problem = Load();
    if (problem.fault != Fault::None) return problem;
    // WAL with NORMAL sync: commits do not wait for the disk, and a crash never half-writes the store.
    if (sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return FromDatabase();
    }
    problem = Prepare();
    if (problem.fault != Fault::None) return problem;
    // Installed last, so creating the table is not counted as a commit. Returning 0 lets the
    // commit go on; any other value would turn it into a rollback. The hook keeps `this`, which
    // stays valid because the store cannot be copied or moved.
    sqlite3_commit_hook(
        _db,
        [](void* store) {
            ++static_cast<SettingsStore*>(store)->_commits;
            return 0;
        },
        this);
    return {};
}

std::string SettingsStore::ReadOnly() {
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) return "nothing was stored yet";
    if (!IsFileOrMissing()) return "the stored values cannot be read either, so the defaults apply";
    // Immutable is the fallback for a folder where not even the shared-memory file can be made.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        std::string uri = "file:" + _file.string() + "?" + mode;
        if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            Load().fault == Fault::None) {
            Disconnect();
            return "read the " + std::to_string(_values.size()) + " stored values";
        }
        // Each attempt must start clean: a failed open can still leave a handle, and a failed load
        // can leave some rows behind.
        Disconnect();
        _values.clear();
    }
    return "the stored values cannot be read either, so the defaults apply";
}

SettingsStore::Problem SettingsStore::CheckLayout() {
    Statement check = PrepareStatement(_db, "PRAGMA quick_check");
    // SQLite reads the file lazily, so a file that is no database at all is often noticed only at
    // this first step. FromDatabase then classes it as damaged.
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FromDatabase();
    if (std::string verdict = Text(check.get(), 0); verdict != "ok") {
        return {Fault::Damaged, FirstFinding(verdict)};
    }

    Statement objects = PrepareStatement(_db, "SELECT type, name, sql FROM sqlite_master");
    if (!objects) return FromDatabase();
    int count = 0;
    int code;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        ++count;
        std::string type = Text(objects.get(), 0);
        std::string name = Text(objects.get(), 1);
        if (type != "table" || name != "settings") return {Fault::Damaged, "unexpected " + type + " " + name};
        // SQLite keeps the text of the CREATE statement, and it is compared literally. Changing
        // even a space in kSchema would make existing files count as damaged and be moved aside.
        if (Text(objects.get(), 2) != kSchema) return {Fault::Damaged, "unexpected layout of table settings"};
    }
    if (code != SQLITE_DONE) return FromDatabase();
    // No objects means a new or empty file, and the table is made here. It must exist before Load
    // and Prepare, whose statements name it.
    if (count == 0 && sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return FromDatabase();
    return {};
}

SettingsStore::Problem SettingsStore::Load() {
    Statement rows = PrepareStatement(_db, "SELECT key, value FROM settings");
    if (!rows) return FromDatabase();
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // The column types are only declarations to SQLite; a row of another type is not ours either.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
            return {Fault::Damaged, "a stored value is not a named integer"};
        }
        sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        // The check is done in 64 bits, before the cast: 2147483647 is accepted, while 2147483648
        // would no longer be the same number as an int32.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return {Fault::Damaged, "a stored value does not fit 32 bits"};
        }
        _values.insert_or_assign(Text(rows.get(), 0), static_cast<int32_t>(value));
    }
    // The loop also ends on an error, which must not be taken for the end of the table.
    if (code != SQLITE_DONE) return FromDatabase();
    return {};
}

SettingsStore::Problem SettingsStore::Prepare() {
    _upsert = PreparePersistent(_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    _delete = PreparePersistent(_db, "DELETE FROM settings WHERE key = ?1");
    _deleteAll = PreparePersistent(_db, "DELETE FROM settings");
    // One check after all three is enough, since Disconnect finalizes those that were made and
    // accepts null for the rest.
    if (_upsert == nullptr || _delete == nullptr || _deleteAll == nullptr) return FromDatabase();
    return {};
}

SettingsStore::Problem SettingsStore::FromDatabase() const {
    // The low byte is the primary code, so an extended code such as 267 (256 + 11) still counts as
    // SQLITE_CORRUPT, which is 11. Call this straight after the failure, before another call on
    // the connection replaces the error.
    int code = sqlite3_errcode(_db) & 0xff;
    Fault fault = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Fault::Damaged : Fault::Unwritable;
    return {fault, sqlite3_errmsg(_db)};
}

void SettingsStore::Disconnect() {
    for (sqlite3_stmt** statement : {&_upsert, &_delete, &_deleteAll}) {
        // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive
        // until its last statement is finalized. Both calls accept null, so this works after a
        // Connect that stopped at any step.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SettingsStore::WriteChanges() {
    // IMMEDIATE takes the write lock at once, so a file locked by someone else fails here, before
    // any row is touched.
    bool written = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (written && _clearAll) written = Run(_deleteAll);
    for (auto key = _dirty.begin(); written && key != _dirty.end(); ++key) {
        auto value = _values.find(*key);
        sqlite3_stmt* statement = value == _values.end() ? _delete : _upsert;
        // SQLITE_STATIC makes SQLite use the key's own memory without a copy. That holds because
        // `_dirty` is not changed until the statement has run.
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        // The delete statement has only one parameter; the value is bound for the upsert alone.
        if (value != _values.end()) sqlite3_bind_int(statement, 2, value->second);
        written = Run(statement);
    }
    if (written) written = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (written) {
        _writeFailing = false;
        return true;
    }
    // Keep the changes for the next flush, and say so once rather than every frame.
    if (!_writeFailing) {
        // The message is read before the rollback below, which would replace it.
        Log::Error("Cannot write the stored settings to " + _file.string() + " (" + sqlite3_errmsg(_db) +
                   "); will try again");
    }
    _writeFailing = true;
    // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already rolled
    // back by itself, there is nothing to undo.
    if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::filesystem::path SettingsStore::MoveAside(std::string& error) const {
    const std::string base = _file.string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code code;
    // A rename may replace an existing file, so a free name is looked for first: a second file in
    // the same second gets "-2", a third "-3".
    for (int n = 2; std::filesystem::exists(aside, code); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(_file, aside, code);
    if (code) {
        error = code.message();
        return {};
    }
    // The journal files belong to the damaged file; left behind, they would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The suffix goes after the whole new name, because SQLite looks for the journal files
        // under the database's name plus the suffix.
        std::filesystem::path journal = _file.string() + suffix;
        if (std::filesystem::exists(journal, code))
            std::filesystem::rename(journal, aside.string() + suffix, code);
    }
    return aside;
}

}  // namespace Engine
