/*
 * Gives the pure virtual hooks of FieldVisitor empty bodies, so visited fields keep their values.
 * WantsMethods stays false as inherited, so a derived class that needs bindable methods must
 * override it together with BindableMethod.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// A visitor that ignores every field; derive from it to look at only some kinds.
class NullFieldVisitor : public FieldVisitor {
protected:
    void Int(std::string_view, int&) override {}
    void Float(std::string_view, float&) override {}
    void Bool(std::string_view, bool&) override {}
    void String(std::string_view, std::string&) override {}
    void Vec2(std::string_view, glm::vec2&) override {}
    void Vec3(std::string_view, glm::vec3&) override {}
    void Vec4(std::string_view, glm::vec4&) override {}
    void ColorField(std::string_view, Color&) override {}
    void Enum(std::string_view, int&, const EnumInfo&) override {}
    void Reference(std::string_view, RefBase&, const RefType&) override {}
    void Asset(std::string_view, AssetRefBase&) override {}
    // Does not go into the elements, nor Record into the nested fields: a derived visitor looking
    // for something inside them must override both and call VisitElement or Visit itself.
    void List(std::string_view, ListAccess&) override {}
    void Record(std::string_view, RecordAccess&) override {}
    void EventField(std::string_view, Event&) override {}
};

} // namespace engine
