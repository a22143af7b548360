#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

// A parser for well-formed JSON that builds the very value the JSON library builds, without the
// library's per-byte token buffer. It gives up on anything else (any fault, a byte order mark, nesting
// deeper than the limit, a number written with more digits than files use or too large for a double)
// so that the library reads that text and names what is wrong with it.
class QuickJsonParser {
public:
    QuickJsonParser(std::string_view text, int maxDepth)
        : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

    // True with `out` set when the whole text was read; `out` is left alone otherwise.
    bool Parse(nlohmann::json& out);

private:
    void SkipSpace();
    // Past white space and then `c`, when `c` stands there.
    bool Take(char c);
    bool Value(nlohmann::json& out, int depth);
    bool Object(nlohmann::json& out, int depth);
    bool Array(nlohmann::json& out, int depth);
    bool String(std::string& out);
    bool Utf8Sequence();
    bool Hex4(unsigned& out);
    bool Escaped(std::string& out);
    bool Number(nlohmann::json& out);
    bool Literal(std::string_view word);

    const char* _at;
    const char* _end;
    int _maxDepth;
};

}  // namespace Engine
