#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's flags. Parse reports a bad flag or value as an error text (exit status 2).
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool log = false;
    std::optional<int> frames;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string screenshot;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
