/*
 * Reads JSON text in one forward pass, building the result directly in the library's own
 * containers. Parse calls Value, which picks a reader by the first character; Object and Array
 * call Value again for what they hold. They share the cursor _at, which is not put back after a
 * failure, so a false from Value has to end the whole parse. An object therefore serves for one
 * Parse.
 */
#include "engine/core/internal/QuickJsonParser.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// A plain range test: unlike std::isdigit it needs no cast for negative chars and does not depend
// on the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Longer numbers (more digits than a double holds) are left to the library.
constexpr long MaxNumberLength = 30;

}  // namespace

bool QuickJsonParser::Parse(nlohmann::json& out) {
    nlohmann::json value;
    SkipSpace();
    if (!Value(value, 0)) return false;
    SkipSpace();
    // Only white space may follow the value: "1 2" fails here although its first number was read.
    if (_at != _end) return false;
    out = std::move(value);
    return true;
}

void QuickJsonParser::SkipSpace() {
    while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
}

// Callers skip white space first. depth counts the containers around the value, and only Object
// and Array raise it: with a limit of 2, [[1]] is read and [[[1]]] is refused.
bool QuickJsonParser::Value(nlohmann::json& out, int depth) {
    if (_at == _end) return false;
    switch (*_at) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't':
            if (!Literal("true")) return false;
            out = true;
            return true;
        case 'f':
            if (!Literal("false")) return false;
            out = false;
            return true;
        case 'n':
            if (!Literal("null")) return false;
            out = nullptr;
            return true;
        // Stray characters end up here too; Number refuses whatever does not start with a minus or
        // a digit.
        default:
            return Number(out);
    }
}

// White space is skipped even when the answer is false, so the cursor then stands on the next
// character that matters, or at the end.
bool QuickJsonParser::Take(char c) {
    SkipSpace();
    if (_at == _end || *_at != c) return false;
    ++_at;
    return true;
}

bool QuickJsonParser::Object(nlohmann::json& out, int depth) {
    // Checked before going deeper, which bounds the recursion and so the stack that nested text
    // can use.
    if (depth > _maxDepth) return false;
    ++_at;
    // As the library's own reader does: a repeated key keeps its place and takes the later value.
    out = nlohmann::json::object();
    auto& members = *out.get_ptr<nlohmann::json::object_t*>();
    if (Take('}')) return true;
    std::string key;
    do {
        SkipSpace();
        if (_at == _end || *_at != '"') return false;
        // String appends to what it is given, and the key may be moved from or, after a repeated
        // name, still hold its text.
        key.clear();
        if (!String(key) || !Take(':')) return false;
        SkipSpace();
        if (!Value(members.try_emplace(std::move(key)).first->second, depth)) return false;
    } while (Take(','));
    // A comma makes the loop demand another key, so {"a":1,} has already failed on the missing
    // quote.
    return Take('}');
}

bool QuickJsonParser::Array(nlohmann::json& out, int depth) {
    if (depth > _maxDepth) return false;
    ++_at;
    out = nlohmann::json::array();
    auto& items = *out.get_ptr<nlohmann::json::array_t*>();
    if (Take(']')) return true;
    do {
        SkipSpace();
        // The new element is filled in place; items does not grow until Value returns, so the
        // reference stays valid. After the comma in [1,] Value meets the bracket and fails.
        if (!Value(items.emplace_back(), depth)) return false;
    } while (Take(','));
    return Take(']');
}

// Starts on the opening quote and appends to out. run marks the first byte not yet copied, so
// plain text is copied in stretches, at an escape or the closing quote: a\tb goes out as "a", a
// tab, then "b".
bool QuickJsonParser::String(std::string& out) {
    ++_at;
    const char* run = _at;
    while (_at != _end) {
        const auto c = static_cast<unsigned char>(*_at);
        if (c == '"') {
            out.append(run, _at);
            ++_at;
            return true;
        }
        if (c < 0x20) return false;
        if (c >= 0x80) {
            // The cursor moves past the sequence but run stays, so these bytes are copied with the
            // stretch around them.
            if (!Utf8Sequence()) return false;
            continue;
        }
        if (c != '\\') {
            ++_at;
            continue;
        }
        out.append(run, _at);
        if (++_at == _end) return false;
        switch (*_at) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!Escaped(out)) return false;
                // Escaped has already moved past the last hex digit; the extra step made after the
                // one-letter escapes would lose a character here.
                run = _at;
                continue;
            default:
                return false;
        }
        run = ++_at;
    }
    return false;
}

// The sequences that well-formed UTF-8 allows, byte by byte: no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool QuickJsonParser::Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(*_at);
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) low = 0xA0;
        // The bytes ED A0 80 would spell the surrogate U+D800; with this bound the A0 is refused.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    ++_at;
    for (int i = 0; i < more; ++i, ++_at) {
        if (_at == _end) return false;
        const auto c = static_cast<unsigned char>(*_at);
        if (c < low || c > high) return false;
        // Only the byte right after the lead has a narrowed range; later ones may be anything from
        // 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return true;
}

bool QuickJsonParser::Hex4(unsigned& out) {
    // Tested once up front, so the loop can read four characters without looking for the end.
    if (_end - _at < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *_at++;
        const int digit = IsDigit(c)               ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) return false;
        out = out * 16 + static_cast<unsigned>(digit);
    }
    return true;
}

// After "\\u": the code point, a surrogate pair joined, written as UTF-8.
bool QuickJsonParser::Escaped(std::string& out) {
    ++_at;
    unsigned code = 0;
    if (!Hex4(code)) return false;
    // The second half of a surrogate pair cannot stand first.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
        _at += 2;
        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        // Each half carries ten bits. For D83D DE00: 3D shifted by ten is F400, plus 200 is F600,
        // plus 10000 gives U+1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: the top bits (3) go into the lead byte, the low six (29 hex) into
        // the next.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

// The library's rules: a whole number without a sign is unsigned, one with a minus is signed, and
// either becomes a floating-point number when it does not fit; a fraction or exponent makes one too.
bool QuickJsonParser::Number(nlohmann::json& out) {
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) ++_at;
    if (_at == _end || !IsDigit(*_at)) return false;
    // A leading zero ends the whole part, so 01 stops after the 0 and the caller trips over the 1.
    if (*_at++ != '0') {
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    bool whole = true;
    if (_at != _end && *_at == '.') {
        whole = false;
        if (++_at == _end || !IsDigit(*_at)) return false;
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) {
        whole = false;
        if (++_at != _end && (*_at == '+' || *_at == '-')) ++_at;
        if (_at == _end || !IsDigit(*_at)) return false;
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    // The length includes the sign, the point and the exponent, not just digits.
    if (_at - start > MaxNumberLength) return false;
    // Correctly rounded, as the C library's conversion that the JSON library calls.
    if (whole) {
        if (negative) {
            nlohmann::json::number_integer_t value = 0;
            // A value out of range is no failure yet: it falls through to the conversion to double
            // below.
            if (std::from_chars(start, _at, value).ec == std::errc()) {
                out = value;
                return true;
            }
        } else {
            nlohmann::json::number_unsigned_t value = 0;
            if (std::from_chars(start, _at, value).ec == std::errc()) {
                out = value;
                return true;
            }
        }
    }
    double value = 0;
    if (std::from_chars(start, _at, value).ec != std::errc() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool QuickJsonParser::Literal(std::string_view word) {
    // The length comes first so that the comparison cannot run past _end. What follows the word is
    // not looked at: in "truex" the x is left for the caller to refuse.
    if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
        return false;
    _at += word.size();
    return true;
}

}  // namespace Engine
