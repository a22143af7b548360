#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace LocalAnalytics {

// Appends one JSON object per line to a file in the data folder, so that a user can read what would
// have been reported. Each line is written and closed at once: nothing is lost when the program ends.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}

    // Adds "time" (UTC, ISO 8601) in front of the record's own keys.
    void Append(const nlohmann::ordered_json& record) const;

private:
    std::string _fileName;
};

}  // namespace LocalAnalytics
