/*
 * Copies an object tree in two passes. CloneShape first creates every object and component and
 * notes which copy belongs to which original. CloneDetached then carries field values across, one
 * component at a time: Capture records them from the source and Apply replays them into the copy,
 * turning references inside the tree towards the copies. Instantiate takes a prepared spare copy
 * if there is one, otherwise clones, and then attaches the result to a parent or to the active
 * scene.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine {

namespace {

// Each object and component of the original with its copy, sorted by the original once the copy's
// shape is made: one list instead of a hash node per entry.
using Remap = std::vector<std::pair<const Object*, Object*>>;

// Copying walks the source's fields once to capture their values, then the copy's fields (same
// type, same order) to apply them. Lists capture their size first.
struct ListSize {
    size_t size;
};
using Value = std::variant<int, float, bool, std::string, glm::vec2, glm::vec3, glm::vec4, Color, RefBase,
                           const AssetRefBase*, ListSize, std::vector<Event::Call>>;

class Capture final : public FieldVisitor {
public:
    std::vector<Value> values;

protected:
    void Int(std::string_view, int& v) override { values.emplace_back(v); }
    void Float(std::string_view, float& v) override { values.emplace_back(v); }
    void Bool(std::string_view, bool& v) override { values.emplace_back(v); }
    void String(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Vec2(std::string_view, glm::vec2& v) override { values.emplace_back(v); }
    void Vec3(std::string_view, glm::vec3& v) override { values.emplace_back(v); }
    void Vec4(std::string_view, glm::vec4& v) override { values.emplace_back(v); }
    void ColorField(std::string_view, Color& v) override { values.emplace_back(v); }
    void Enum(std::string_view, int& v, const EnumInfo&) override { values.emplace_back(v); }
    void Reference(std::string_view, RefBase& r, const RefType&) override { values.emplace_back(r); }
    // Keeps the address of the source's own field, so the values are good only while the source
    // component exists unchanged. CloneDetached applies them straight after capturing.
    void Asset(std::string_view, AssetRefBase& a) override { values.emplace_back(&a); }
    void List(std::string_view, ListAccess& list) override {
        // The size comes before the elements so that Apply can resize first: a list holding 7 and
        // 9 is stored as ListSize 2, 7, 9.
        values.emplace_back(ListSize{list.Size()});
        for (size_t i = 0; i < list.Size(); ++i) {
            list.VisitElement(i, *this);
        }
    }
    // Adds no entry of its own; the record's fields follow in line, and Apply reads them the same
    // way.
    void Record(std::string_view, RecordAccess& r) override { r.Visit(*this); }
    void EventField(std::string_view, Event& e) override { values.emplace_back(e.calls()); }
};

// Must visit fields in the order Capture did, since values are matched by position and the field
// names are ignored. It holds references to the values and the remap, so both must outlive it.
class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<Value>& values, const Remap& remap) : values_(values), remap_(remap) {}

protected:
    void Int(std::string_view, int& v) override { v = Next<int>(); }
    void Float(std::string_view, float& v) override { v = Next<float>(); }
    void Bool(std::string_view, bool& v) override { v = Next<bool>(); }
    void String(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Vec2(std::string_view, glm::vec2& v) override { v = Next<glm::vec2>(); }
    void Vec3(std::string_view, glm::vec3& v) override { v = Next<glm::vec3>(); }
    void Vec4(std::string_view, glm::vec4& v) override { v = Next<glm::vec4>(); }
    void ColorField(std::string_view, Color& v) override { v = Next<Color>(); }
    void Enum(std::string_view, int& v, const EnumInfo&) override { v = Next<int>(); }
    void Reference(std::string_view, RefBase& r, const RefType&) override {
        // A reference to something inside the copied tree now points to its copy; one to an
        // outside object, or to null, is kept.
        r.Reset(Mapped(Next<RefBase>().object()));
    }
    void Asset(std::string_view, AssetRefBase& a) override {
        if (const AssetRefBase* source = Next<const AssetRefBase*>()) {
            a.CopyFrom(*source);
        }
    }
    void List(std::string_view, ListAccess& list) override {
        list.Resize(Next<ListSize>().size);
        for (size_t i = 0; i < list.Size(); ++i) {
            list.VisitElement(i, *this);
        }
    }
    void Record(std::string_view, RecordAccess& r) override { r.Visit(*this); }
    void EventField(std::string_view, Event& e) override {
        // Only the stored calls are carried over, not listeners added in code. Their targets
        // follow the same rule as references, so a button that calls its own panel calls the
        // copied panel after cloning.
        e.calls() = Next<std::vector<Event::Call>>();
        for (auto& call : e.calls()) {
            call.target.Reset(Mapped(call.target.object()));
        }
    }

private:
    template <class T> const T& Next() {
        // Same type, same Reflect: the sequence matches unless a Reflect branches on its data.
        static const T fallback{};
        if (index_ >= values_.size()) {
            return fallback;
        }
        // The index moves on even when the type does not fit, so one mismatch gives a default
        // value for that field instead of stopping the copy.
        const T* v = std::get_if<T>(&values_[index_++]);
        return v ? *v : fallback;
    }
    Object* Mapped(Object* o) const {
        // Binary search, so remap_ must already be sorted by original. Null is never a key and
        // comes back as null.
        auto it = std::lower_bound(remap_.begin(), remap_.end(), o,
                                   [](const auto& entry, const Object* key) { return entry.first < key; });
        return it == remap_.end() || it->first != o ? o : it->second;
    }
    const std::vector<Value>& values_;
    const Remap& remap_;
    size_t index_ = 0;
};

// Makes an empty component of the source's dynamic type, or returns null when the type is not
// registered; its fields are filled in later by Apply.
std::unique_ptr<Component> CreateLike(const Component& source) {
    const auto* entry = ComponentRegistry::FindType(typeid(source));
    if (!entry) {
        Log::Error("Instantiate: component type {0} on {1} is not registered; it is not copied",
                   typeid(source).name(), source.name());
        return nullptr;
    }
    return entry->create();
}

// Recreates the hierarchy without field values. Every copied part goes into both lists: remap is
// used to redirect references, pairs to copy the fields.
std::unique_ptr<GameObject> CloneShape(const GameObject& src, Remap& remap,
                                       std::vector<std::pair<Component*, Component*>>& pairs) {
    std::unique_ptr<Transform> transform;
    // Only a derived transform needs the registry. For a plain one the pointer stays null and the
    // GameObject constructor makes it.
    if (typeid(*src.transform()) != typeid(Transform)) {
        auto made = CreateLike(*src.transform());
        if (auto* t = dynamic_cast<Transform*>(made.get())) {
            // Ownership passes over only once the cast has succeeded; otherwise made frees the
            // component and the copy gets a plain Transform.
            made.release();
            transform.reset(t);
        }
    }
    auto dst = GameObject::CreateDetached(src.name(), std::move(transform));
    dst->SetTag(src.tag());
    dst->SetLayer(src.layer());
    dst->SetActive(src.activeSelf());
    remap.emplace_back(&src, dst.get());
    remap.emplace_back(src.transform(), dst->transform());
    pairs.emplace_back(src.transform(), dst->transform());
    for (const auto& c : src.components()) {
        // The transform is among the components but was handled above; without this check the copy
        // would get a second one.
        if (c.get() == src.transform()) {
            continue;
        }
        if (auto made = CreateLike(*c)) {
            // Set before AddComponent, while the component has no object yet, so SetEnabled just
            // stores the flag and the world is not involved.
            made->SetEnabled(c->enabled());
            remap.emplace_back(c.get(), made.get());
            pairs.emplace_back(c.get(), dst->AddComponent(std::move(made)));
        }
    }
    for (const auto& child : src.children()) {
        dst->transform()->AttachChild(CloneShape(*child, remap, pairs));
    }
    return dst;
}

// Spare copies by their original. A template loaded on a worker (a nested prefab) keeps its spare
// there, so the list is guarded; the count spares Instantiate the lock while there is none.
std::mutex sparesMutex;
// Keyed by address, so an entry has to be dropped before its original goes away, or a new object
// at the same address would be given the wrong copy.
std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> spares;
std::atomic<size_t> spareCount{0};

std::unique_ptr<GameObject> TakeSpareCopy(const GameObject& original) {
    // A quick look without the lock; the map itself is searched only under it.
    if (spareCount == 0) {
        return nullptr;
    }
    std::lock_guard lock(sparesMutex);
    auto it = spares.find(&original);
    if (it == spares.end()) {
        return nullptr;
    }
    // Handed out once and then removed, so the next Instantiate of this original clones again
    // unless another spare has been kept.
    auto copy = std::move(it->second);
    spares.erase(it);
    spareCount = spares.size();
    return copy;
}

std::unique_ptr<GameObject> CopyOf(const GameObject& original) {
    auto spare = TakeSpareCopy(original);
    return spare ? std::move(spare) : CloneDetached(original);
}

} // namespace

// Stores one spare per original, replacing and destroying an earlier one; a null copy removes the
// entry.
void KeepSpareCopy(const GameObject& original, std::unique_ptr<GameObject> copy) {
    std::lock_guard lock(sparesMutex);
    if (copy) {
        spares[&original] = std::move(copy);
    } else {
        spares.erase(&original);
    }
    spareCount = spares.size();
}

void DropSpareCopy(const GameObject& original) {
    KeepSpareCopy(original, nullptr);
}

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    Remap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    auto root = CloneShape(original, remap, pairs);
    // Sorted once all shapes exist, because Mapped searches by halves and a field may refer to an
    // object that comes later in the tree.
    std::sort(remap.begin(), remap.end());
    // One capture for every component: its list keeps the room the largest one needed.
    Capture capture;
    for (auto& [src, dst] : pairs) {
        capture.values.clear();
        src->Reflect(capture);
        Apply apply(capture.values, remap);
        dst->Reflect(apply);
        if (auto* st = dynamic_cast<Transform*>(src)) {
            auto* dt = static_cast<Transform*>(dst);
            // The local position, rotation and scale are copied explicitly, whatever the
            // transform's Reflect covers.
            dt->SetLocalPosition(st->localPosition());
            dt->SetLocalRotation(st->localRotation());
            dt->SetLocalScale(st->localScale());
        }
    }
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    auto copy = CopyOf(original);
    // Taken before the move, which leaves copy empty.
    GameObject* raw = copy.get();
    if (parent) {
        parent->AttachChild(std::move(copy));
        return raw;
    }
    return World::Current().ActiveScene().AddRoot(std::move(copy));
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    auto copy = CopyOf(original);
    // Set before the copy joins a scene or parent, so it does not first appear at the original's
    // place. For a root, local and world values are the same.
    copy->transform()->SetLocalPosition(position);
    copy->transform()->SetLocalRotation(rotation);
    GameObject* raw = copy.get();
    if (parent) {
        parent->AttachChild(std::move(copy));
        // Under a parent the local values set above count from that parent, so position and
        // rotation are set again here in world terms.
        raw->transform()->SetPosition(position);
        raw->transform()->SetRotation(rotation);
        return raw;
    }
    return World::Current().ActiveScene().AddRoot(std::move(copy));
}

} // namespace engine
