#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The program's one log. Safe to call from any thread; one switch silences all of it. Control characters
// in a line are replaced by spaces.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Extra sinks (tests, the on-screen console); they see only lines that pass the switch.
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether information lines also go to the terminal; errors and warnings always go to standard error.
    static void SetEcho(bool echo);
};

// Collects the log lines written while it lives; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    int _sink;
    struct State;
    State* _state;
};

}  // namespace Engine
