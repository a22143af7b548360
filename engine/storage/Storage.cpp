/*
 * Passes static calls on to a single SettingsStore, held in a function-local static and opened by
 * Opened on first use. Writes, deletes and Close also raise `_changes`, which tells cached readers
 * to read again.
 */
#include "engine/storage/Storage.h"

#include <memory>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace Engine {

namespace {

std::unique_ptr<SettingsStore>& Current() {
    // A store still open at exit flushes from its destructor and may report a failure, so the log is
    // built first and therefore torn down after the store.
    Log::IsEnabled();
    static std::unique_ptr<SettingsStore> current;
    return current;
}

SettingsStore& Opened() {
    // Settings can be used before a world exists; the SQLite store is then taken.
    if (!Current())
        Storage::Open(World::Exists() ? World::Current().Config().settings : SettingsBackend::Sqlite);
    return *Current();
}

}  // namespace

void Storage::Open(const std::filesystem::path& file) {
    // The old store must flush and let go of its file first, so that opening the same file again
    // loads its latest values.
    Close();
    Current() = std::make_unique<SettingsStore>(file);
}

void Storage::Open(SettingsBackend backend) {
    if (backend == SettingsBackend::Memory) {
        Close();
        Current() = std::make_unique<SettingsStore>();
    } else {
        Open(DataFolder::Path() / "settings.db");
    }
}

void Storage::Close() {
    // Both Open overloads pass through here, so opening counts as a change too.
    ++_changes;
    Current().reset();
}

bool Storage::IsOpen() {
    return Current() != nullptr;
}

int32_t Storage::GetInt(std::string_view key, int32_t defaultValue) {
    return Opened().GetInt(key, defaultValue);
}

void Storage::SetInt(std::string_view key, int32_t value) {
    ++_changes;
    Opened().SetInt(key, value);
}

bool Storage::HasKey(std::string_view key) {
    return Opened().HasKey(key);
}

const std::map<std::string, int32_t, std::less<>>& Storage::Values() {
    return Opened().Values();
}

void Storage::DeleteKey(std::string_view key) {
    ++_changes;
    Opened().DeleteKey(key);
}

void Storage::DeleteAll() {
    ++_changes;
    Opened().DeleteAll();
}

void Storage::Flush() {
    // Goes past Opened on purpose: flushing must not open a store.
    if (Current()) Current()->Flush();
}

}  // namespace Engine
