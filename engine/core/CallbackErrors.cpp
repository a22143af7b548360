/*
 * Logs the exception being handled with the object and component it came from, or rethrows it when
 * the current world asks for that.
 */
#include "engine/core/CallbackErrors.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Rethrows the current exception to learn its type, so it must run while a handler is active; a
// bare throw without one ends the program.
std::string What() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

void CallbackErrors::Report(const Component* component, std::string_view callback) {
    if (World::Exists() && World::Current().CallbackErrorsFatal()) throw;
    std::string where = component ? "object '" + component->GetGameObject().Name() + "': component '" +
                                        component->TypeName() + "'"
                                  : std::string("a component destroyed by its own callback");
    Log::Error(where + ": " + std::string(callback) + ": " + What());
}

}  // namespace Engine
