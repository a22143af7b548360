/*
 * Turns the JSON scene list into scene entries in file order, all or nothing: the first malformed
 * item logs an error and gives an empty list, even if earlier items were good.
 */
#include "src/levels/GameScenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

std::vector<Engine::SceneEntry> GameScenes(const std::string& listFile) {
    std::string error;
    const std::optional<std::string> text = Engine::ContentFolder::Read(listFile, error);
    if (!text) {
        Engine::Log::Error(error);
        return {};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    const auto fail = [&](const std::string& why) {
        Engine::Log::Error(listFile + ": " + why);
        return std::vector<Engine::SceneEntry>{};
    };
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        return fail("expected {\"scenes\": [...]}");
    }
    std::vector<Engine::SceneEntry> entries;
    for (const nlohmann::json& item : list["scenes"]) {
        // value() gives null for an absent key, so a missing name fails like one of the wrong
        // type.
        if (!item.is_object() || !item.value("name", nlohmann::json()).is_string() ||
            !item.value("file", nlohmann::json()).is_string()) {
            // The count of finished entries is the bad item's index from 0: after two good scenes
            // it says 2.
            return fail("scene " + std::to_string(entries.size()) + " needs a name and a file");
        }
        Engine::SceneEntry entry;
        entry.name = item["name"].get<std::string>();
        entry.file = item["file"].get<std::string>();
        for (const nlohmann::json& alias : item.value("aliases", nlohmann::json::array())) {
            if (!alias.is_string()) return fail("scene " + entry.name + ": aliases must be texts");
            entry.aliases.push_back(alias.get<std::string>());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
