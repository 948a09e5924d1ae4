/*
 * Checks that the UI components can be created by the type name scene data uses and that their
 * field lists can be addressed from such data. For each name the registry makes a component, and
 * the component's Reflect then reports its fields to a visitor that only collects names. Those
 * names must not clash with the keys scene data keeps for itself, nor with each other.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NullFieldVisitor.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

// Collects the names of the top-level fields a component lists.
class FieldNames : public NullFieldVisitor {
public:
    // A multiset keeps repeats, which is what lets the test see a field listed twice; a plain set
    // would merge them.
    std::multiset<std::string> names;

protected:
    void Int(std::string_view n, int&) override { names.emplace(n); }
    void Float(std::string_view n, float&) override { names.emplace(n); }
    void Bool(std::string_view n, bool&) override { names.emplace(n); }
    void String(std::string_view n, std::string&) override { names.emplace(n); }
    void Vec2(std::string_view n, glm::vec2&) override { names.emplace(n); }
    void Vec3(std::string_view n, glm::vec3&) override { names.emplace(n); }
    void Vec4(std::string_view n, glm::vec4&) override { names.emplace(n); }
    void ColorField(std::string_view n, Color&) override { names.emplace(n); }
    void Enum(std::string_view n, int&, const EnumInfo&) override { names.emplace(n); }
    void Reference(std::string_view n, RefBase&, const RefType&) override { names.emplace(n); }
    void Asset(std::string_view n, AssetRefBase&) override { names.emplace(n); }
    // Takes the list's own name and does not go into its elements, so a nested field called "type"
    // is not counted. Record does the same.
    void List(std::string_view n, ListAccess&) override { names.emplace(n); }
    void Record(std::string_view n, RecordAccess&) override { names.emplace(n); }
    void EventField(std::string_view n, Event&) override { names.emplace(n); }
};

// Scene data gives a component as {"type": NAME, "id"?, "enabled"?, FIELD: VALUE...}: a field
// with one of those names could never be loaded.
TEST(UiComponents, AreRegisteredWithFieldsSceneDataCanName) {
    RegisterUiComponents();
    for (const char* type :
         {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text", "RectMask2D",
          "Button", "ScrollRect", "GridLayoutGroup", "ContentSizeFitter", "InputField"}) {
        const auto* entry = ComponentRegistry::Find(type);
        // Fatal, because the next lines use the entry; the types after a missing one are then not
        // checked.
        ASSERT_NE(entry, nullptr) << type;
        auto component = entry->create();
        // The typeid of the dereferenced object is that of its real class, so this closes the
        // circle from name to object and back to the same name.
        EXPECT_STREQ(ComponentRegistry::NameOf(typeid(*component)), type);
        EXPECT_EQ(entry->isTransform, std::string(type) == "RectTransform");
        FieldNames fields;
        component->Reflect(fields);
        for (const char* reserved : {"type", "id", "enabled"}) {
            EXPECT_EQ(fields.names.count(reserved), 0u) << type << " lists a field named " << reserved;
        }
        for (const auto& name : fields.names) {
            EXPECT_EQ(fields.names.count(name), 1u) << type << " lists " << name << " twice";
        }
    }
}

} // namespace
} // namespace engine
