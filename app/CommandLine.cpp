#include "CommandLine.h"

#include <charconv>

namespace {

bool ParseNumber(const std::string& text, long long min, long long max, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: quellmark [options]\n"
           "  --help              show this help\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep saved progress and records in DIR\n"
           "  --seed N            seed the random numbers\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --log               print the log to the terminal\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--log") {
            line.log = true;
        } else if (flag == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 1, 100000000, number)) {
                error = "--frames needs a whole number of frames above 0, not '" + text + "'";
                return std::nullopt;
            }
            line.frames = static_cast<int>(number);
        } else if (flag == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, 0, 4294967295LL, number)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
                return std::nullopt;
            }
            line.seed = static_cast<unsigned>(number);
        } else if (flag == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(line.screenshot)) return std::nullopt;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    return line;
}
