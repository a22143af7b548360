#pragma once

#include <memory>

#include "engine/core/FieldBuilder.h"

// A record held by shared pointer (the ad units, which SDK callbacks keep alive beyond their owner)
// reads and copies like the record itself; a copy gets a record of its own.
template <Engine::Record T>
struct Engine::FieldTraits<std::shared_ptr<T>> {
    static std::string Read(const FieldNode& n, std::shared_ptr<T>& out, RefResolver& refs) {
        auto record = out ? std::make_shared<T>(*out) : std::make_shared<T>();
        std::string error = FieldTraits<T>::Read(n, *record, refs);
        if (error.empty()) out = std::move(record);
        return error;
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap& map) {
        d = std::make_shared<T>();
        if (s) FieldTraits<T>::Copy(*d, *s, map);
    }
};
