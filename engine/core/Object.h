#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

class Object;
struct LifeToken;

// Makes a target that waits until a handle first reads it (a template named by a file, read when used).
class LazyTarget {
public:
    // Sets the token's target, or leaves it null when the target cannot be made; either way the token
    // stops waiting.
    virtual void Make(LifeToken& token) = 0;

protected:
    ~LazyTarget() = default;
};

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target;
    // Set while the target waits to be made: the first handle to read it makes it.
    LazyTarget* lazy = nullptr;
};

// Base of scene objects and components: carries the token that weak handles watch.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() {
        _life->target = nullptr;
        _life->lazy = nullptr;
    }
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

    T* Get() const {
        if (_life && _life->target) return _ptr;
        return _life && _life->lazy ? Make() : nullptr;
    }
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
    T* Make() const {
        _life->lazy->Make(*_life);
        return _life->target ? _ptr : nullptr;
    }

    std::shared_ptr<LifeToken> _life;
    T* _ptr = nullptr;
};

}  // namespace Engine
