#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/FieldInfo.h"

namespace Engine {

// Reads asset files (materials, textures, clips, controllers, sounds) under the content folder:
// reads and parses the file, hands its value to the kind's reader as a field node, names the file
// in every error, and keeps the result in the current world's cache. Without a world every call
// reads the file.
class AssetLoader {
public:
    template <class T>
    using Reader = std::function<std::shared_ptr<T>(const FieldNode&, RefResolver&, std::string&)>;

    // Null with `error` ("path: ...") when the file cannot be read, is not JSON or does not fit.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, const Reader<T>& read, std::string& error) {
        return std::static_pointer_cast<T>(Load(typeid(T), path, Untyped(read), true, error));
    }
    // The same, read afresh every time, for assets that are kept elsewhere.
    template <class T>
    static std::shared_ptr<T> Read(const std::string& path, const Reader<T>& read, std::string& error) {
        return std::static_pointer_cast<T>(Load(typeid(T), path, Untyped(read), false, error));
    }

private:
    template <class T>
    static Reader<void> Untyped(const Reader<T>& read) {
        return [read](const FieldNode& node, RefResolver& refs, std::string& error) -> std::shared_ptr<void> {
            return read(node, refs, error);
        };
    }
    static std::shared_ptr<void> Load(std::type_index kind, const std::string& path, const Reader<void>& read,
                                      bool cached, std::string& error);
};

}  // namespace Engine
