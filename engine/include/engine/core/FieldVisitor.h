#pragma once

#include "engine/core/AssetRefBase.h"
#include "engine/core/Color.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/MethodRef.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class FieldVisitor;
class Component;
class GameObject;
class Event;

// What a reference field may point at.
struct RefType {
    const char* name; // "GameObject" or a component type name
    bool isGameObject;
    bool (*accepts)(const Object* candidate); // the target has the right type
};

// Type-erased access to a list field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

// Type-erased access to a nested record (a struct with a Reflect member).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Visit(FieldVisitor& visitor) = 0;
};

template <class R>
concept Reflectable = requires(R& r, FieldVisitor& v) {
    r.Reflect(v);
};

// The reference type of a field: T is GameObject or a component type (complete where used).
template <class T> const RefType& RefTypeOf() {
    static const RefType type{
        std::is_same_v<T, GameObject> ? "GameObject" : "Component",
        std::is_same_v<T, GameObject>,
        [](const Object* candidate) { return dynamic_cast<const T*>(candidate) != nullptr; },
    };
    return type;
}

// The one list of a component's or record's fields and bindable methods. A type writes
// `void Reflect(FieldVisitor& v) { v.Field("speed", speed); v.Method("Play", [this] { Play(); }); }`
// and every loader, writer, copier and event binder walks it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    void Field(std::string_view name, int& v) { Int(name, v); }
    void Field(std::string_view name, float& v) { Float(name, v); }
    void Field(std::string_view name, bool& v) { Bool(name, v); }
    void Field(std::string_view name, std::string& v) { String(name, v); }
    void Field(std::string_view name, glm::vec2& v) { Vec2(name, v); }
    void Field(std::string_view name, glm::vec3& v) { Vec3(name, v); }
    void Field(std::string_view name, glm::vec4& v) { Vec4(name, v); }
    void Field(std::string_view name, Color& v) { ColorField(name, v); }
    void Field(std::string_view name, Event& v) { EventField(name, v); }
    void Field(std::string_view name, AssetRefBase& v) { Asset(name, v); }

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Enum(name, raw, EnumNames(E{}));
        value = static_cast<E>(raw);
    }

    template <class T> void Field(std::string_view name, Ref<T>& ref) {
        Reference(name, ref, RefTypeOf<T>());
    }

    template <class T> void Field(std::string_view name, std::vector<T>& list);

    template <Reflectable R>
    requires(!std::is_base_of_v<Component, R>) void Field(std::string_view name, R& record) {
        struct Access final : RecordAccess {
            R& r;
            explicit Access(R& rec) : r(rec) {}
            void Visit(FieldVisitor& v) override { r.Reflect(v); }
        } access(record);
        Record(name, access);
    }

    // A method that scene events and buttons can call: a lambda taking nothing or one int, float,
    // string or bool.
    template <class F> void Method(std::string_view name, F&& f) {
        if (WantsMethods()) {
            BindableMethod(name, MethodRef::Of(f));
        }
    }

protected:
    virtual void Int(std::string_view name, int& v) = 0;
    virtual void Float(std::string_view name, float& v) = 0;
    virtual void Bool(std::string_view name, bool& v) = 0;
    virtual void String(std::string_view name, std::string& v) = 0;
    virtual void Vec2(std::string_view name, glm::vec2& v) = 0;
    virtual void Vec3(std::string_view name, glm::vec3& v) = 0;
    virtual void Vec4(std::string_view name, glm::vec4& v) = 0;
    virtual void ColorField(std::string_view name, Color& v) = 0;
    virtual void Enum(std::string_view name, int& v, const EnumInfo& info) = 0;
    virtual void Reference(std::string_view name, RefBase& ref, const RefType& type) = 0;
    virtual void Asset(std::string_view name, AssetRefBase& asset) = 0;
    virtual void List(std::string_view name, ListAccess& list) = 0;
    virtual void Record(std::string_view name, RecordAccess& record) = 0;
    virtual void EventField(std::string_view name, Event& event) = 0;
    virtual bool WantsMethods() const { return false; }
    virtual void BindableMethod(std::string_view, const MethodRef&) {}
};

template <class T> void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
    struct Access final : ListAccess {
        std::vector<T>& items;
        explicit Access(std::vector<T>& l) : items(l) {}
        size_t Size() const override { return items.size(); }
        void Resize(size_t size) override { items.resize(size); }
        void VisitElement(size_t index, FieldVisitor& v) override { v.Field("", items[index]); }
    } access(list);
    List(name, access);
}

} // namespace engine
