/*
 * Parses a skeleton's JSON text and fills a SkeletonData, carrying on past bad values.
 * ReadSkeletonJson hands the parsed root to Reader, which reads bones, slots, skins, events and
 * animations in that order, because later sections name things from earlier ones. Each level
 * builds a longer object name for its messages and passes it down. Bones and slots are appended
 * only after their checks, so a skipped one leaves no gap in the numbering. Text that is not valid
 * JSON makes the call return false; problems inside valid JSON are only reported.
 */
#include "SkeletonJsonReader.h"

#include "engine/anim/MeshAttachment.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/core/Log.h"

#include "data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

// Members are kept in file order, the order clips, skins and animations are listed in.
using Json = nlohmann::ordered_json;

// Quoted("bone", "arm") gives: bone "arm". Joined with spaces, such pieces form the object names
// in the messages.
std::string Quoted(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) + "\"";
}

// The member, or null when absent.
const Json& Field(const Json& object, const char* field) {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const Json none;
    auto it = object.find(field);
    return it == object.end() ? none : *it;
}

// Used where no name is known yet or none exists: Indexed("key", 2) gives "key 2", the third key,
// as counting starts at 0.
std::string Indexed(std::string_view kind, size_t index) {
    return std::string(kind) + " " + std::to_string(index);
}

// Reads one skeleton file into SkeletonData. Every problem is reported with the file, the object
// (for example: animation "walk" bone "arm" rotate key 2) and the field, then skipped or
// replaced by the field's default, so one bad value never loses the rest of the file.
class Reader : JsonFieldReader {
public:
    // The base class takes its copy of the file label from data.source, so the caller must have
    // set that before the reader is made.
    Reader(SkeletonData& data, std::string_view imageFolder, DataReporter& reporter)
        : JsonFieldReader({data.source}, reporter), data_(data), imageFolder_(imageFolder) {}

    void Read(const Json& root) {
        if (!root.is_object()) {
            Report("skeleton", "", "the file must hold a JSON object");
            return;
        }
        // The order matters. Slots look up bones, skins look up both, the setup check needs the
        // finished skins, and animations look up bones, slots and events. Moving a section ahead
        // of one it refers to would make its names unknown and get its entries skipped.
        ReadBones(Member(root, "bones", Json::value_t::array, "skeleton"));
        ReadSlots(Member(root, "slots", Json::value_t::array, "skeleton"));
        ReadSkins(Member(root, "skins", Json::value_t::object, "skeleton"));
        CheckSetupAttachments();
        ReadEventData(Member(root, "events", Json::value_t::object, "skeleton"));
        ReadAnimations(Member(root, "animations", Json::value_t::object, "skeleton"));
    }

private:
    // ---- bones and slots ----

    void ReadBones(const Json& bones) {
        for (size_t i = 0; i < bones.size(); ++i) {
            ReadBone(bones[i], Indexed("bone", i));
        }
    }

    void ReadBone(const Json& json, const std::string& position) {
        std::string name;
        if (!NamedObject(json, position, name)) {
            return;
        }
        std::string object = Quoted("bone", name);
        // The first bone of a name stays, since parents, slots, weights and timelines all refer to
        // bones by name.
        if (data_.FindBoneIndex(name) >= 0) {
            Report(object, "name", "another bone has this name; this one is skipped");
            return;
        }
        BoneData bone;
        bone.name = name;
        // The index is the bone's place in data_.bones, not in the file: if the second of three
        // bones is skipped, the third gets index 1.
        bone.index = static_cast<int>(data_.bones.size());
        std::string parent = Text(json, "parent", "", object);
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so only earlier bones can be found. This
            // rules out cycles and keeps parents ahead of their children, the order Skeleton
            // relies on.
            bone.parent = data_.FindBoneIndex(parent);
            if (bone.parent < 0) {
                Report(object, "parent",
                       "no bone \"" + parent + "\" before this one; the bone becomes a root");
            }
        }
        bone.length = Number(json, "length", 0, object);
        bone.x = Number(json, "x", 0, object);
        bone.y = Number(json, "y", 0, object);
        bone.rotation = Number(json, "rotation", 0, object);
        // Scale defaults to 1 where the other fields default to 0, so a bone that gives no scale
        // keeps its size.
        bone.scaleX = Number(json, "scaleX", 1, object);
        bone.scaleY = Number(json, "scaleY", 1, object);
        data_.bones.push_back(std::move(bone));
    }

    // An object with a non-empty "name"; reported and false otherwise.
    bool NamedObject(const Json& json, const std::string& position, std::string& name) const {
        if (!json.is_object()) {
            Report(position, "", "must be an object; skipped");
            return false;
        }
        name = Text(json, "name", "", position);
        // Refusing empty names also means that an empty reference, such as a slot without "bone",
        // can match nothing.
        if (name.empty()) {
            Report(position, "name", "is missing; skipped");
            return false;
        }
        return true;
    }

    void ReadSlots(const Json& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            ReadSlot(slots[i], Indexed("slot", i));
        }
    }

    void ReadSlot(const Json& json, const std::string& position) {
        std::string name;
        if (!NamedObject(json, position, name)) {
            return;
        }
        std::string object = Quoted("slot", name);
        if (data_.FindSlotIndex(name) >= 0) {
            Report(object, "name", "another slot has this name; this one is skipped");
            return;
        }
        SlotData slot;
        slot.name = name;
        // As with bones, skipped slots take no number, so the index is the slot's place in
        // data_.slots.
        slot.index = static_cast<int>(data_.slots.size());
        std::string bone = Text(json, "bone", "", object);
        slot.bone = data_.FindBoneIndex(bone);
        // A bone with an unknown parent can still serve as a root, but a slot has nothing to
        // follow without its bone, so it is dropped.
        if (slot.bone < 0) {
            Report(object, "bone",
                   bone.empty() ? "is missing; skipped" : "no bone \"" + bone + "\"; skipped");
            return;
        }
        slot.color = HexColor(json, "color", Color::White(), object);
        // Stored unchecked, because the skins are read later; CheckSetupAttachments looks at it
        // then.
        slot.attachment = Text(json, "attachment", "", object);
        data_.slots.push_back(std::move(slot));
    }

    // ---- skins and attachments ----

    void ReadSkins(const Json& skins) {
        for (const auto& [skinName, slots] : skins.items()) {
            std::string object = Quoted("skin", skinName);
            if (!slots.is_object()) {
                Report(object, "", "must be an object of slots; skipped");
                continue;
            }
            // The skin is made for the number of slots known now, so the slot list must be
            // complete before any skin is read.
            Skin skin(skinName, static_cast<int>(data_.slots.size()));
            for (const auto& [slotName, attachments] : slots.items()) {
                ReadSkinSlot(skin, slotName, attachments, object);
            }
            data_.skins.push_back(std::move(skin));
        }
    }

    void ReadSkinSlot(Skin& skin, const std::string& slotName, const Json& attachments,
                      const std::string& owner) {
        std::string object = owner + " " + Quoted("slot", slotName);
        // Skins store attachments by slot index; the name in the file serves only to find it.
        int slot = data_.FindSlotIndex(slotName);
        if (slot < 0) {
            Report(owner, slotName, "no such slot; skipped");
            return;
        }
        if (!attachments.is_object()) {
            Report(object, "", "must be an object of attachments; skipped");
            return;
        }
        for (const auto& [name, json] : attachments.items()) {
            // A null result has already been reported. Only that attachment is lost, and the
            // others of the slot are still read.
            if (auto attachment = ReadAttachment(name, json, object + " " + Quoted("attachment", name))) {
                skin.SetAttachment(slot, std::move(attachment));
            }
        }
    }

    std::unique_ptr<Attachment> ReadAttachment(const std::string& name, const Json& json,
                                               const std::string& object) {
        if (!json.is_object()) {
            Report(object, "", "must be an object; skipped");
            return nullptr;
        }
        // "type" may be left out for a region, but a mesh has to say so.
        std::string type = Text(json, "type", "region", object);
        std::unique_ptr<Attachment> attachment;
        if (type == "region") {
            attachment = ReadRegion(json, object);
        } else if (type == "mesh") {
            attachment = ReadMesh(json, object);
        } else {
            Report(object, "type", "must be \"region\" or \"mesh\"; skipped");
            return nullptr;
        }
        if (attachment) {
            // The fields common to both kinds are filled in here, before the caller hands the
            // attachment to the skin. The name is the key of the JSON member, under which slots
            // and timelines ask for it.
            attachment->name = name;
            attachment->color = HexColor(json, "color", Color::White(), object);
            std::string image = Text(json, "image", "", object);
            // A missing image is reported, yet the attachment is kept with an empty image.
            if (image.empty()) {
                Report(object, "image", "is missing");
            }
            // Image paths are relative to the image folder, and the joined path is normalized:
            // folder "anim/hero" with image "../arm.png" becomes "anim/arm.png". Without a folder
            // the path stays as written.
            attachment->image =
                image.empty() || imageFolder_.empty()
                    ? image
                    : (std::filesystem::path(imageFolder_) / image).lexically_normal().string();
        }
        return attachment;
    }

    std::unique_ptr<Attachment> ReadRegion(const Json& json, const std::string& object) {
        auto region = std::make_unique<RegionAttachment>();
        region->x = Number(json, "x", 0, object);
        region->y = Number(json, "y", 0, object);
        region->rotation = Number(json, "rotation", 0, object);
        region->scaleX = Number(json, "scaleX", 1, object);
        region->scaleY = Number(json, "scaleY", 1, object);
        region->width = RequiredNumber(json, "width", 0, object);
        region->height = RequiredNumber(json, "height", 0, object);
        region->pivotX = Number(json, "pivotX", 0.5f, object);
        region->pivotY = Number(json, "pivotY", 0.5f, object);
        // An absent "uv" is no error and leaves the region's defaults; only one that is present
        // but malformed is reported.
        if (json.contains("uv")) {
            std::vector<float> uv;
            // The size is tested before the four elements are used below. Only the range is
            // checked, so u0 may be larger than u1.
            if (ReadFloats(Field(json, "uv"), uv) && uv.size() == 4 && InUnitRange(uv)) {
                region->uvMin = {uv[0], uv[1]};
                region->uvMax = {uv[2], uv[3]};
            } else {
                Report(object, "uv", "must be [u0, v0, u1, v1] in 0..1; the whole image is used");
            }
        }
        // Has to come after all the fields above, because the corners and uvs are computed from
        // them here and not when drawing.
        region->UpdateGeometry();
        return region;
    }

    static bool InUnitRange(const std::vector<float>& values) {
        return std::all_of(values.begin(), values.end(), [](float v) { return v >= 0 && v <= 1; });
    }

    // False, with `out` empty, unless `list` is an array of numbers.
    static bool ReadFloats(const Json& list, std::vector<float>& out) {
        out.clear();
        // The whole list is checked before anything is copied, so a bad element in the middle
        // leaves no partial result.
        bool good = list.is_array() &&
                    std::all_of(list.begin(), list.end(), [](const Json& v) { return v.is_number(); });
        for (size_t i = 0; good && i < list.size(); ++i) {
            out.push_back(list[i].get<float>());
        }
        return good;
    }

    std::unique_ptr<Attachment> ReadMesh(const Json& json, const std::string& object) {
        auto mesh = std::make_unique<MeshAttachment>();
        const Json& vertices = Field(json, "vertices");
        // The first element decides the format: [[...], ...] is weighted, [0, 0, 10, 0, ...] is
        // plain. The empty check must come before vertices[0]. A missing or non-array "vertices"
        // goes to the plain reader, which reports it.
        bool weighted = vertices.is_array() && !vertices.empty() && vertices[0].is_array();
        if (!(weighted ? ReadWeightedVertices(*mesh, vertices, object)
                       : ReadPlainVertices(*mesh, vertices, object))) {
            return nullptr;
        }
        // vertexCount works only once the vertices are in, and both the uvs and the triangles are
        // checked against it.
        size_t count = static_cast<size_t>(mesh->vertexCount());
        std::vector<float> uvs;
        // Four vertices need exactly eight numbers. A wrong count drops the mesh, as it would
        // leave vertices without a uv or pairs without a vertex.
        if (!ReadFloats(Field(json, "uvs"), uvs) || uvs.size() != count * 2) {
            Report(object, "uvs", "must hold two numbers per vertex; skipped");
            return nullptr;
        }
        if (!InUnitRange(uvs)) {
            Report(object, "uvs", "values must lie in 0..1; clamped");
        }
        for (size_t i = 0; i < count; ++i) {
            // Values outside the range are pulled to its edge one by one, so 1.2 becomes 1 and the
            // rest of the mesh is unaffected.
            mesh->uvList.emplace_back(std::clamp(uvs[2 * i], 0.0f, 1.0f),
                                      std::clamp(uvs[2 * i + 1], 0.0f, 1.0f));
        }
        // On failure the half-filled mesh is destroyed here and the caller gets null.
        return ReadTriangles(*mesh, json, object) ? std::move(mesh) : nullptr;
    }

    bool ReadPlainVertices(MeshAttachment& mesh, const Json& vertices, const std::string& object) const {
        std::vector<float> xy;
        // Pairs are required, so an odd count such as 7 is refused and the loop below can read i +
        // 1 without passing the end.
        if (!ReadFloats(vertices, xy) || xy.empty() || xy.size() % 2 != 0) {
            Report(object, "vertices",
                   "must hold x, y pairs, or one array of bone weights per vertex; skipped");
            return false;
        }
        for (size_t i = 0; i < xy.size(); i += 2) {
            mesh.vertices.emplace_back(xy[i], xy[i + 1]);
        }
        return true;
    }

    // Each vertex: [{"bone": name, "x": .., "y": .., "weight": ..}, ...] with weights adding up to 1.
    bool ReadWeightedVertices(MeshAttachment& mesh, const Json& vertices, const std::string& object) const {
        // Fills two flat lists: weights holds the influences of all vertices one after another,
        // and weightStarts says where each vertex begins. One bad vertex drops the whole mesh,
        // since leaving it out would shift the indices that the uvs and triangles use.
        for (size_t v = 0; v < vertices.size(); ++v) {
            std::string vertex = object + " " + Indexed("vertex", v);
            const Json& influences = vertices[v];
            if (!influences.is_array() || influences.empty()) {
                Report(vertex, "vertices", "each vertex must be a non-empty array of bone weights; skipped");
                return false;
            }
            // Taken before this vertex's influences are added. Vertices with 2 and 1 influences
            // record 0 and 2, and the closing entry after the loop is 3.
            mesh.weightStarts.push_back(static_cast<uint32_t>(mesh.weights.size()));
            float total = 0;
            for (const Json& influence : influences) {
                MeshAttachment::BoneWeight weight;
                if (!ReadInfluence(influence, vertex, weight)) {
                    return false;
                }
                total += weight.weight;
                mesh.weights.push_back(weight);
            }
            // The tolerance of 0.001 lets rounded weights such as 0.333 three times pass without a
            // message.
            if (std::fabs(total - 1) > 1e-3f) {
                Report(vertex, "weight", "weights must add up to 1; scaled to do so");
                // Rescales only the weights of this vertex: 1 and 3 add up to 4 and become 0.25
                // and 0.75. The test of total prevents a division by zero when all of them are 0;
                // they then stay 0.
                for (size_t w = mesh.weightStarts.back(); w < mesh.weights.size() && total > 0; ++w) {
                    mesh.weights[w].weight /= total;
                }
            }
        }
        // Gives the last vertex its end. Both MeshAttachment::vertexCount and its world vertex
        // loop count on this extra entry.
        mesh.weightStarts.push_back(static_cast<uint32_t>(mesh.weights.size()));
        return true;
    }

    bool ReadInfluence(const Json& json, const std::string& vertex, MeshAttachment::BoneWeight& out) const {
        if (!json.is_object()) {
            Report(vertex, "vertices", "a bone weight must be an object; mesh skipped");
            return false;
        }
        std::string bone = Text(json, "bone", "", vertex);
        out.bone = data_.FindBoneIndex(bone);
        if (out.bone < 0) {
            Report(vertex, "bone", "no bone \"" + bone + "\"; mesh skipped");
            return false;
        }
        // The position is given in the space of this influence's bone, so one vertex has a
        // separate position for each bone that moves it.
        out.position = {Number(json, "x", 0, vertex), Number(json, "y", 0, vertex)};
        out.weight = RequiredNumber(json, "weight", 0, vertex);
        // Without negative weights the total can be 0 only if every weight is 0, which the
        // rescaling of the vertex depends on.
        if (out.weight < 0) {
            Report(vertex, "weight", "must not be negative; mesh skipped");
            return false;
        }
        return true;
    }

    bool ReadTriangles(MeshAttachment& mesh, const Json& json, const std::string& object) const {
        const Json& list = Field(json, "triangles");
        auto count = static_cast<int64_t>(mesh.vertexCount());
        // Starts with the shape of the list; the loop then clears good at the first bad index, and
        // nothing more is added. Indices already added do no harm, because ReadMesh discards the
        // mesh on false.
        bool good = list.is_array() && !list.empty() && list.size() % 3 == 0;
        for (const Json& index : list) {
            // The type is tested before the value is read. Comparing as 64-bit integers catches
            // negative and very large indices before they are narrowed to uint32_t. With 4
            // vertices the valid indices are 0 to 3.
            good = good && index.is_number_integer() && index.get<int64_t>() >= 0 &&
                   index.get<int64_t>() < count;
            if (good) {
                mesh.triangleList.push_back(index.get<uint32_t>());
            }
        }
        if (!good) {
            Report(object, "triangles", "must hold vertex indices, three per triangle; skipped");
        }
        return good;
    }

    // A set-up attachment that no skin holds would silently show nothing.
    void CheckSetupAttachments() const {
        for (const SlotData& slot : data_.slots) {
            if (slot.attachment.empty()) {
                continue;
            }
            // One skin holding the attachment is enough, as the skin can be switched while
            // running. The data is not changed here.
            bool found = std::any_of(data_.skins.begin(), data_.skins.end(), [&](const Skin& skin) {
                return skin.GetAttachment(slot.index, slot.attachment) != nullptr;
            });
            if (!found) {
                Report(Quoted("slot", slot.name), "attachment",
                       "no skin has \"" + slot.attachment + "\" for this slot");
            }
        }
    }

    // ---- events and animations ----

    void ReadEventData(const Json& events) {
        for (const auto& [name, json] : events.items()) {
            std::string object = Quoted("event", name);
            if (!json.is_object()) {
                Report(object, "", "must be an object; skipped");
                continue;
            }
            // These values are the defaults for every key that fires the event; ReadEventKeys
            // falls back to them field by field.
            data_.events.push_back({name, WholeNumber(json, "int", 0, object),
                                    Number(json, "float", 0, object), Text(json, "string", "", object)});
        }
    }

    void ReadAnimations(const Json& animations) {
        for (const auto& [name, json] : animations.items()) {
            std::string object = Quoted("animation", name);
            if (!json.is_object()) {
                Report(object, "", "must be an object; skipped");
                continue;
            }
            Animation animation;
            animation.name = name;
            ReadBoneTimelines(animation, Member(json, "bones", Json::value_t::object, object), object);
            ReadSlotTimelines(animation, Member(json, "slots", Json::value_t::object, object), object);
            ReadEventKeys(animation, Member(json, "events", Json::value_t::array, object), object);
            // Must come after the three reads above, because the duration depends on the last key
            // of them all.
            SetDuration(animation, json, object);
            data_.animations.push_back(std::move(animation));
        }
    }

    void SetDuration(Animation& animation, const Json& json, const std::string& object) const {
        float last = LastKeyTime(animation);
        // Without "duration" the animation ends at its last key. With a last key at 1.2, a
        // duration of 2 is kept and leaves 0.8 after the key, while 1 is raised to 1.2 so that no
        // key is cut off.
        animation.duration = Number(json, "duration", last, object);
        if (animation.duration < last) {
            Report(object, "duration", "is shorter than the last key; the last key's time is used");
            animation.duration = last;
        }
    }

    static float LastKeyTime(const Animation& animation) {
        // An animation without any keys gets 0.
        float last = 0;
        for (const auto& timeline : animation.boneTimelines) {
            // back() needs at least one key, and is the latest only in sorted keys. The timeline
            // readers ensure both: they drop empty timelines and sort the rest before storing
            // them.
            last = std::max(last, timeline.keys.back().time);
        }
        for (const auto& timeline : animation.colorTimelines) {
            last = std::max(last, timeline.keys.back().time);
        }
        for (const auto& timeline : animation.attachmentTimelines) {
            last = std::max(last, timeline.keys.back().time);
        }
        for (const auto& event : animation.events) {
            last = std::max(last, event.time);
        }
        return last;
    }

    void ReadBoneTimelines(Animation& animation, const Json& bones, const std::string& owner) {
        for (const auto& [boneName, properties] : bones.items()) {
            std::string object = owner + " " + Quoted("bone", boneName);
            int bone = data_.FindBoneIndex(boneName);
            if (bone < 0) {
                // An unknown bone loses only its own timelines; the animation goes on without
                // them.
                Report(owner + " bones", boneName, "no such bone; skipped");
                continue;
            }
            if (!properties.is_object()) {
                Report(object, "", "must be an object of timelines; skipped");
                continue;
            }
            for (const auto& [property, keys] : properties.items()) {
                ReadBoneTimeline(animation, bone, property, keys, object);
            }
        }
    }

    void ReadBoneTimeline(Animation& animation, int bone, const std::string& property, const Json& keys,
                          const std::string& object) {
        BoneTimeline timeline;
        timeline.bone = bone;
        if (property == "rotate") {
            timeline.property = BoneTimeline::Property::Rotate;
        } else if (property == "translate") {
            timeline.property = BoneTimeline::Property::Translate;
        } else if (property == "scale") {
            timeline.property = BoneTimeline::Property::Scale;
        } else {
            Report(object, property, "bone timelines are \"rotate\", \"translate\" and \"scale\"; skipped");
            return;
        }
        // The value that changes nothing for the property. A key with only "x": 2 becomes (2, 1)
        // for scale but (2, 0) for translate.
        float fallback = timeline.property == BoneTimeline::Property::Scale ? 1.0f : 0.0f;
        ForEachKey(keys, object, property, [&](const Json& json, float time, const std::string& key) {
            glm::vec2 value{fallback, fallback};
            if (timeline.property == BoneTimeline::Property::Rotate) {
                // A rotation is a single number kept in x; y stays at the fallback of 0.
                value.x = Number(json, "value", 0, key);
            } else {
                value = {Number(json, "x", fallback, key), Number(json, "y", fallback, key)};
            }
            timeline.keys.push_back({time, value, ReadCurve(json, key)});
        });
        // No timeline is stored when every key was skipped, since LastKeyTime reads the last key
        // without a check.
        if (!timeline.keys.empty()) {
            SortKeys(timeline.keys, object, property);
            animation.boneTimelines.push_back(std::move(timeline));
        }
    }

    void ReadSlotTimelines(Animation& animation, const Json& slots, const std::string& owner) {
        for (const auto& [slotName, properties] : slots.items()) {
            std::string object = owner + " " + Quoted("slot", slotName);
            int slot = data_.FindSlotIndex(slotName);
            if (slot < 0) {
                Report(owner + " slots", slotName, "no such slot; skipped");
                continue;
            }
            if (!properties.is_object()) {
                Report(object, "", "must be an object of timelines; skipped");
                continue;
            }
            // Each property is handled by itself, so an unknown one does not affect the slot's
            // other timelines.
            for (const auto& [property, keys] : properties.items()) {
                if (property == "attachment") {
                    ReadAttachmentTimeline(animation, slot, keys, object);
                } else if (property == "color") {
                    ReadColorTimeline(animation, slot, keys, object);
                } else {
                    Report(object, property, "slot timelines are \"attachment\" and \"color\"; skipped");
                }
            }
        }
    }

    void ReadAttachmentTimeline(Animation& animation, int slot, const Json& keys, const std::string& object) {
        SlotAttachmentTimeline timeline;
        timeline.slot = slot;
        ForEachKey(keys, object, "attachment", [&](const Json& json, float time, const std::string& key) {
            // An empty name is a valid key that hides the attachment, so absence is tested with
            // contains and not by comparing the text with "".
            if (!json.contains("name")) {
                Report(key, "name", "is missing (use \"\" to show nothing); skipped");
                return;
            }
            // Attachment keys have no curve: a name cannot be blended with the next one.
            timeline.keys.push_back({time, Text(json, "name", "", key)});
        });
        if (!timeline.keys.empty()) {
            SortKeys(timeline.keys, object, "attachment");
            animation.attachmentTimelines.push_back(std::move(timeline));
        }
    }

    void ReadColorTimeline(Animation& animation, int slot, const Json& keys, const std::string& object) {
        SlotColorTimeline timeline;
        timeline.slot = slot;
        ForEachKey(keys, object, "color", [&](const Json& json, float time, const std::string& key) {
            // Unlike an attachment key without a name, this key is kept, so its time and curve
            // still count.
            if (!json.contains("color")) {
                Report(key, "color", "is missing; white is used");
            }
            timeline.keys.push_back(
                {time, HexColor(json, "color", Color::White(), key), ReadCurve(json, key)});
        });
        if (!timeline.keys.empty()) {
            SortKeys(timeline.keys, object, "color");
            animation.colorTimelines.push_back(std::move(timeline));
        }
    }

    void ReadEventKeys(Animation& animation, const Json& keys, const std::string& owner) {
        ForEachKey(keys, owner, "events", [&](const Json& json, float time, const std::string& key) {
            std::string name = Text(json, "name", "", key);
            // Needs the event declarations to be read already. An undeclared event is skipped, as
            // there would be no defaults for its values.
            const AnimationEventData* declared = data_.FindEvent(name);
            if (!declared) {
                Report(key, "name", "no event \"" + name + "\" is declared in \"events\"; skipped");
                return;
            }
            // Each field falls back on its own: if the event declares int 3 and float 0.5 and the
            // key sets only "int": 7, the key carries 7 and 0.5.
            animation.events.push_back({name, time, WholeNumber(json, "int", declared->intValue, key),
                                        Number(json, "float", declared->floatValue, key),
                                        Text(json, "string", declared->stringValue, key)});
        });
        // Keys come in file order, while playback and the rest of the data expect time order; an
        // empty list counts as sorted and passes unreported.
        SortKeys(animation.events, owner, "events");
    }

    // Calls visit(key json, time, key object name) for every well-formed key of a timeline array.
    template <class Visit>
    void ForEachKey(const Json& keys, const std::string& object, const std::string& timeline,
                    Visit visit) const {
        if (!keys.is_array()) {
            // Null stands for an absent list and is passed over in silence; any other non-array is
            // reported.
            if (!keys.is_null()) {
                Report(object, timeline, "must be an array of keys; skipped");
            }
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            // The number is the key's place in the file, so messages stay right even when earlier
            // keys were skipped or the keys are sorted later.
            std::string key = object + " " + timeline + " " + Indexed("key", i);
            if (!keys[i].is_object()) {
                Report(key, "", "must be an object; skipped");
                continue;
            }
            float time = RequiredNumber(keys[i], "time", 0, key);
            // A negative time is moved to the start and the key is kept, so stored keys never lie
            // before 0.
            if (time < 0) {
                Report(key, "time", "must not be negative; 0 is used");
                time = 0;
            }
            visit(keys[i], time, key);
        }
    }

    template <class Key>
    void SortKeys(std::vector<Key>& keys, const std::string& object, const std::string& timeline) const {
        // Compares by time alone, so keys at the same time count as ordered and cause no message.
        auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
        if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
            Report(object, timeline, "keys are not in time order; sorted");
            // Stable, so keys sharing a time keep their file order. Two keys at 0.5 can form a
            // jump, and swapping them would reverse it.
            std::stable_sort(keys.begin(), keys.end(), earlier);
        }
    }

    // "linear" (the default), "stepped" or [cx1, cy1, cx2, cy2] with cx1, cx2 in 0..1.
    TimelineCurve ReadCurve(const Json& json, const std::string& key) const {
        auto it = json.find("curve");
        if (it == json.end()) {
            return {};
        }
        // Any other string falls through to the array check below, fails it and is reported.
        if (it->is_string() && (*it == "linear" || *it == "stepped")) {
            return *it == "stepped" ? TimelineCurve::Stepped() : TimelineCurve{};
        }
        bool good = it->is_array() && it->size() == 4 &&
                    std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); });
        if (!good) {
            Report(key, "curve", "must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]; linear is used");
            return {};
        }
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            c[i] = (*it)[i].get<float>();
        }
        // Only the x values are limited. Within 0..1 they keep the curve from running backwards in
        // time, so each moment has one value; cy1 and cy2 may lie outside to overshoot.
        if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) {
            Report(key, "curve", "cx1 and cx2 must lie in 0..1; clamped");
        }
        return TimelineCurve::Bezier(std::clamp(c[0], 0.0f, 1.0f), c[1], std::clamp(c[2], 0.0f, 1.0f), c[3]);
    }

    // Not owned; the data has to outlive the reader, which ReadSkeletonJson ensures by using the
    // reader only as a temporary.
    SkeletonData& data_;
    // A copy, so it does not depend on the text behind the string_view passed in.
    std::string imageFolder_;
};

} // namespace

bool ReadSkeletonJson(SkeletonData& data, std::string_view text, std::string_view imageFolder) {
    Json root;
    try {
        // On a parse error data keeps what the caller had set, as reading into it has not begun.
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Log::Error("{0}: not valid JSON: {1}", data.source, error.what());
        return false;
    }
    DataReporter reporter;
    Reader(data, imageFolder, reporter).Read(root);
    // True even when problems were reported: a root that is not an object, for example, gives a
    // skeleton without bones.
    return true;
}

} // namespace engine
