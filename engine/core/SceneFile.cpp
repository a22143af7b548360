/*
 * Turns a JSON scene or template file into template objects in two passes. The first walks the
 * object tree, makes each object with its transform, components and children, and notes ids and
 * field records. The second reads those fields once the ids of the whole file are known, so a
 * reference may point to an object further down. Errors travel up as a text, empty on success, and
 * on failure the roots made so far are destroyed. The notes point into the parsed document, which
 * therefore has to outlive both passes.
 */
#include "engine/core/SceneFile.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FieldBuilder.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// The member `key` of an object value, or null: one look-up where contains() and [] take two.
const Json* Member(const Json& o, std::string_view key) {
    // find() gives end() on a value that is not an object, so a number or a list yields null here
    // rather than an exception.
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// The members that an object description may have, found in one pass over it rather than a look-up
// each.
struct Description {
    // Null means that the key is absent; a key present with the JSON value null still gives a
    // pointer.
    const Json* instance = nullptr;
    const Json* name = nullptr;
    const Json* id = nullptr;
    const Json* active = nullptr;
    const Json* layer = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;

    explicit Description(const Json& o) {
        // Pairs each key with the member it fills. A key that is not in this table is passed over
        // without an error.
        static constexpr std::pair<std::string_view, const Json * Description::*> keys[] = {
            {"instance", &Description::instance},
            {"name", &Description::name},
            {"id", &Description::id},
            {"active", &Description::active},
            {"layer", &Description::layer},
            {"position", &Description::position},
            {"rotation", &Description::rotation},
            {"scale", &Description::scale},
            {"components", &Description::components},
            {"children", &Description::children},
        };
        // get_ref throws on anything but an object, so Build checks the type before it makes a
        // Description.
        for (const auto& [key, value] : o.get_ref<const Json::object_t&>()) {
            for (const auto& [name, member] : keys) {
                if (key == name) {
                    this->*member = &value;
                    break;
                }
            }
        }
    }
};

// A component's "fields" record, put aside until the whole tree is built. It only points to the
// component and into the document, so both must still exist when ReadFields runs.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string name;
    // The component's type as the file names it; the message of a failure is made only then.
    const std::string* typeName;
};

// Reads one file in a single Run; its lists are not cleared for a second one. It is also the
// resolver handed to the field readers, which call back into it to turn a reference in the file
// into an object.
class Reader : public RefResolver {
public:
    Reader(World& world, std::string path, GameObject* into)
        : _world(world), _path(std::move(path)), _into(into) {}

    // Returns an empty text on success. The caller's list is assigned only then, so a failure
    // leaves it as it was.
    std::string Run(std::vector<GameObject*>& roots, SceneFile::Parse parse) {
        std::string error = ReadDocument(parse);
        if (!error.empty()) return error;
        try {
            BuildAll(error);
        } catch (const std::exception& e) {
            // A value that fits its type but not its use, such as a number too large for the field.
            error = (_current.empty() ? _path : Where(_current)) + ": " + e.what();
        }
        if (!error.empty()) {
            // Objects under a parent go with their root, so walking the roots is enough.
            for (GameObject* root : _roots) _world.DestroyImmediate(root);
            return error;
        }
        roots = _roots;
        return {};
    }

    // Differs from ResolveObject only for a template path that is a text: GetLater takes the place
    // of Get. Everything else, including a malformed template value, goes to ResolveObject, which
    // also words the error.
    GameObject* ResolveObjectLater(const FieldNode& node, std::string& error) override {
        const Json* templatePath = TemplatePath(*static_cast<const Json*>(node.Raw()));
        if (!templatePath || !templatePath->is_string()) return ResolveObject(node, error);
        return _world.Templates().GetLater(templatePath->get_ref<const std::string&>(), error);
    }

    // Accepts a text or {"template": path} for a template, and a whole number or {"ref": id} for
    // an object of this file. The template test comes first, so a record with both keys is read as
    // a template. An id is found only if Build has already registered it, which is why fields are
    // read in the second pass.
    GameObject* ResolveObject(const FieldNode& node, std::string& error) override {
        const Json& j = *static_cast<const Json*>(node.Raw());
        if (const Json* templatePath = TemplatePath(j)) {
            if (!templatePath->is_string()) {
                error = "template: expected a path";
                return nullptr;
            }
            return _world.Templates().Get(templatePath->get_ref<const std::string&>(), error);
        }
        const Json* id = j.is_number_integer() ? &j : Member(j, "ref");
        if (!id || !id->is_number_integer()) {
            error = "expected {\"ref\": id} or {\"template\": \"path\"}";
            return nullptr;
        }
        auto it = _ids.find(id->get<long long>());
        if (it == _ids.end()) {
            error = "no object with id " + std::to_string(id->get<long long>());
            return nullptr;
        }
        GameObject* object = it->second;
        // With {"ref": 7, "path": "Arm/Hand"} the search starts at the transform of object 7. A
        // path that is not a text counts as not found, and dump() can still show it in the
        // message.
        if (const Json* path = Member(j, "path")) {
            Transform* found = path->is_string()
                                   ? object->GetTransform().Find(path->get_ref<const std::string&>())
                                   : nullptr;
            if (!found) {
                error = "object '" + object->Name() + "' has no child at \"" + path->dump() + "\"";
                return nullptr;
            }
            object = &found->GetGameObject();
        }
        return object;
    }

private:
    // A bare text is the short form of {"template": "path"}; null means that the value is no
    // template reference.
    static const Json* TemplatePath(const Json& j) { return j.is_string() ? &j : Member(j, "template"); }

    // Afresh parses into a document that this reader alone owns. A kept one is shared with the
    // world, so _doc is const and nothing here may alter it.
    std::string ReadDocument(SceneFile::Parse parse) {
        if (parse == SceneFile::Parse::Kept) return JsonFile::ReadContentKept(_path, _world.Assets(), _doc);
        auto doc = std::make_shared<Json>();
        std::string error = JsonFile::ReadContent(_path, *doc);
        _doc = std::move(doc);
        return error;
    }

    // Runs both passes and stops at the first error. A list under "objects" takes precedence over
    // "object" when a file has both.
    void BuildAll(std::string& error) {
        const Json& doc = *_doc;
        if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
            for (const Json& o : doc["objects"]) {
                if (!Build(o, nullptr, error)) return;
            }
        } else if (doc.is_object() && doc.contains("object")) {
            if (!Build(doc["object"], nullptr, error)) return;
        } else {
            error = _path + ": expected \"objects\" (a scene) or \"object\" (a template)";
            return;
        }
        for (PendingFields& p : _pending) {
            // An exception does not say which object it came from; the handler in Run takes the
            // name from here.
            _current = p.name;
            if (!ReadFields(p, error)) return;
        }
    }

    std::string Where(const std::string& name) const { return _path + ": object '" + name + "'"; }

    // The caller passes the present value in `out`, which stays untouched when the key is absent.
    // A single number fills all three axes, so 2 gives (2, 2, 2); anything else is read as three
    // floats.
    bool ReadVector(const Json* value, const char* key, Vector3& out, const std::string& name,
                    std::string& error) {
        if (!value) return true;
        const Json& v = *value;
        if (v.is_number()) {
            out = Vector3(v.get<float>());
            return true;
        }
        std::string e = ReadFloats(FieldNode(&v), &out[0], 3);
        if (!e.empty()) error = Where(name) + ": " + key + ": " + e;
        return e.empty();
    }

    // Makes one object and, by recursion, its children. The object is hung under its parent or
    // added to _roots before its id, transform and components are read, so that a failure in those
    // finds it among what Run destroys. On false, `error` is set and the whole reading ends.
    bool Build(const Json& o, GameObject* parent, std::string& error) {
        if (!o.is_object()) {
            error = _path + ": expected an object description";
            return false;
        }
        const Description d(o);
        const Json* instance = d.instance;
        const bool isInstance = instance != nullptr;
        // An empty name marks an instance that gives none and so keeps the name it got from its
        // template.
        std::string name = isInstance ? "" : "GameObject";
        if (const Json* named = d.name) {
            if (!named->is_string()) {
                error = _path + ": object " + named->dump() + ": name: expected a text";
                return false;
            }
            name = named->get_ref<const std::string&>();
        }
        _current = name;
        // The exchange hands out _into once: in a scene with two roots the first is built into it,
        // and the second gets null and an object of its own.
        GameObject* into = parent ? nullptr : std::exchange(_into, nullptr);
        GameObject* object = nullptr;
        if (isInstance) {
            if (!instance->is_string()) {
                return Fail(error, name.empty() ? "(unnamed)" : name, "instance: expected a template path");
            }
            const std::string& templatePath = instance->get_ref<const std::string&>();
            std::string templateError;
            GameObject* model = _world.Templates().Get(templatePath, templateError);
            if (!model) {
                // Without a name of its own the instance is identified by its template path.
                error = Where(name.empty() ? templatePath : name) + ": instance: " + templateError;
                return false;
            }
            if (into) {
                _world.CopyInto(*model, *into);
                object = into;
            } else {
                object = _world.Instantiate(*model, nullptr, nullptr, nullptr, true);
            }
            if (!name.empty()) object->SetName(name);
            // Later messages and pending fields use the object's actual name, also when the file
            // gives none.
            name = object->Name();
            _current = name;
        } else if (into) {
            object = into;
            object->SetName(name);
        } else {
            object = _world.CreateTemplate(name);
        }
        // Children are read only after this test, so it also bounds how deep Build recurses.
        if (parent && !parent->GetTransform().CanHold(object->GetTransform())) {
            _roots.push_back(object);  // so that it goes with the rest
            return Fail(error, name,
                        "children nested deeper than " + std::to_string(Transform::MaxDepth) + " levels");
        }
        if (parent) {
            object->GetTransform().SetParent(&parent->GetTransform(), false);
        } else {
            _roots.push_back(object);
        }
        if (const Json* id = d.id) {
            // A repeated id is refused because the map would otherwise redirect references to the
            // later object. Only objects described in this file are registered; one that came with
            // an instance's template is reached through "path".
            if (!id->is_number_integer() || _ids.count(id->get<long long>())) {
                error = Where(name) + ": id must be a whole number used once";
                return false;
            }
            _ids[id->get<long long>()] = object;
        }
        if (const Json* active = d.active) {
            if (!active->is_boolean()) return Fail(error, name, "active: expected true or false");
            object->SetActive(active->get<bool>());
        }
        if (const Json* layer = d.layer) {
            if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31) {
                return Fail(error, name, "layer: expected a whole number from 0 to 31");
            }
            object->SetLayer(layer->get<int>());
        }
        Transform& t = object->GetTransform();
        // Starting from the current values lets an instance keep what its template set for each
        // key it leaves out.
        Vector3 position = t.LocalPosition(), rotation = t.LocalEulerAngles(), scale = t.LocalScale();
        if (!ReadVector(d.position, "position", position, name, error) ||
            !ReadVector(d.rotation, "rotation", rotation, name, error) ||
            !ReadVector(d.scale, "scale", scale, name, error)) {
            return false;
        }
        t.SetLocalPosition(position);
        // Set only when given: a trip through Euler angles and back could change the template's
        // rotation slightly.
        if (d.rotation) t.SetLocalRotation(Math::Euler(rotation));
        t.SetLocalScale(scale);

        if (const Json* components = d.components) {
            if (!components->is_array()) return Fail(error, name, "components: expected a list");
            for (const Json& c : *components) {
                if (!AddComponent(*object, c, name, isInstance, error)) return false;
            }
        }
        if (const Json* children = d.children) {
            if (!children->is_array()) return Fail(error, name, "children: expected a list");
            for (const Json& child : *children) {
                // A child entry makes a new object, on an instance too; it is not matched with a
                // child that the template brought.
                if (!Build(child, object, error)) return false;
            }
        }
        return true;
    }

    // Returns false so that a caller can set the message and leave in one statement.
    bool Fail(std::string& error, const std::string& name, const std::string& what) {
        error = Where(name) + ": " + what;
        return false;
    }

    // On an instance an entry sets the fields of the instance's component of that type (added when
    // missing); on a plain object every entry is a component of its own.
    bool AddComponent(GameObject& object, const Json& c, const std::string& name, bool isInstance,
                      std::string& error) {
        const Json* typeValue = c.is_object() ? Member(c, "type") : nullptr;
        if (!typeValue || !typeValue->is_string()) {
            return Fail(error, name, "each component needs a \"type\"");
        }
        const std::string& typeName = typeValue->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return Fail(error, name, "component '" + typeName + "': unknown type");
        Component* component = nullptr;
        for (const auto& existing : object.Components()) {
            // Types are compared by address. If an instance has one Orb and the file lists two Orb
            // entries, both find that same component, and their fields are read into it one after
            // the other in file order.
            if (isInstance && &existing->Type() == type) {
                component = existing.get();
                break;
            }
        }
        if (!component) component = object.AddComponent(*type);
        if (!component) return Fail(error, name, "component '" + typeName + "': the type cannot be made");
        if (const Json* enabled = Member(c, "enabled")) {
            if (!enabled->is_boolean()) {
                return Fail(error, name, "component '" + typeName + "': enabled: expected true or false");
            }
            component->SetEnabled(enabled->get<bool>());
        }
        if (const Json* fields = Member(c, "fields")) {
            if (!fields->is_object())
                return Fail(error, name, "component '" + typeName + "': fields: expected a record");
            // typeName refers to the text inside the document, not to a local copy, so its address
            // stays valid as long as _doc holds the document.
            _pending.push_back({component, fields, name, &typeName});
        }
        return true;
    }

    // Looks up each key among the fields of the component's type and lets that field's reader
    // store the value, with this Reader as the resolver for references. It stops at the first
    // failure; fields already stored are not rolled back, since Run then destroys the roots.
    bool ReadFields(const PendingFields& p, std::string& error) {
        // A lambda, so that the text is put together only when something fails.
        const auto where = [&] { return Where(p.name) + ": component '" + *p.typeName + "'"; };
        const auto& fields = p.component->Type().fields;
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldInfo* field = FindField(fields, it.key());
            // A field that has no read function is reported as unknown as well.
            if (!field || !field->read) {
                error = where() + ": field '" + it.key() + "': unknown field";
                return false;
            }
            std::string e = field->read(FieldNode(&it.value()), p.component, *this);
            if (!e.empty()) {
                error = where() + ": field '" + it.key() + "': " + e;
                return false;
            }
        }
        return true;
    }

    World& _world;
    std::string _path;
    // What the first root object is built into, until it is.
    GameObject* _into;
    // Keeps the document alive for the pointers in _pending; it must not be replaced before
    // BuildAll has ended.
    std::shared_ptr<const Json> _doc;
    // Objects without a parent, plus any refused for depth; Run hands them out or destroys them.
    std::vector<GameObject*> _roots;
    // Ids hold within one file only, so two files may use the same numbers.
    std::map<long long, GameObject*> _ids;
    std::vector<PendingFields> _pending;
    // The object being read, for messages about failures that do not say where they happened.
    std::string _current;
};

}  // namespace

std::string SceneFile::Read(World& world, const std::string& path, std::vector<GameObject*>& roots,
                            Parse parse, GameObject* into) {
    // A new reader for each call, so ids and pending fields cannot carry over from one file to the
    // next.
    Reader reader(world, path, into);
    return reader.Run(roots, parse);
}

}  // namespace Engine
