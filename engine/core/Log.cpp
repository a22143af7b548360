/*
 * Sends log lines to the terminal and to registered sinks through one process-wide state, built on
 * first use. Info, Warning and Error all end in Write, which tests the switch, then under one lock
 * cleans the text, prints it and hands it to the sinks in the order they were added. LogCapture is
 * itself such a sink: it registers on construction and gathers lines until it is destroyed.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {

namespace {

// The mutex guards every member but `enabled`, which is atomic so that a silenced Write returns
// without locking or copying text.
struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    bool echo = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

// Text from files and the network may carry terminal escapes or fake line breaks; a log line is one line
// of plain text.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // A plain char may be signed; UTF-8 bytes would then be negative and blanked as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    return out;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled.load()) return;
    std::lock_guard lock(s.mutex);
    LogLine line{level, Printable(text)};
    // Errors and warnings always reach the terminal; the switch is for the rest.
    if (s.echo || level != LogLevel::Info) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(out, "%s%s\n", prefix, line.text.c_str());
        std::fflush(out);
    }
    // Sinks run with the log's mutex held, so a sink must not write to the log or add or remove
    // sinks: it would lock the same mutex twice.
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled.load();
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : _state(new State) {
    State* state = _state;
    _sink = Log::AddSink([state](const LogLine& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Removal waits for the log's mutex, so no Write is still inside the sink when the state it
    // points to is deleted.
    Log::RemoveSink(_sink);
    delete _state;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_state->mutex);
    return _state->lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const LogLine& line : Lines()) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Matches whole lines, without the level prefix, not parts of them.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& line : Lines()) n += line.text == text;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->lines.clear();
}

}  // namespace Engine
