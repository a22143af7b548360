#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target;
};

// Base of scene objects and components: carries the token that weak handles watch.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { _life->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return _life; }

private:
    std::shared_ptr<LifeToken> _life;
};

// A weak handle: reads as absent (null) once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _life = static_cast<const Object*>(target)->Life();
        } else {
            // Interfaces implemented by components reach the token through the component.
            if (auto* object = dynamic_cast<const Object*>(target)) _life = object->Life();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_life && _life->target) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

private:
    std::shared_ptr<LifeToken> _life;
    T* _ptr = nullptr;
};

}  // namespace Engine
