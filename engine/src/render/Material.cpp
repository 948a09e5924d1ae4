/*
 * Keeps a material's named textures and colours in two short lists searched by name, and builds
 * materials from JSON files. Load resolves and parses the file, then applies the fields one by one
 * through the same setters other callers use; a bad field is reported and costs only its own
 * value. Setters add a missing property, while getters fall back to a neutral default and add
 * nothing. The constructor seeds the main texture and main colour, so both exist before any field
 * is read.
 */
#include "engine/render/Material.h"

#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"

#include "data/DataReporter.h"
#include "data/JsonChecks.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {

namespace {

// Accepts a hex string or an array of four numbers. out is written only on success, so a failed
// parse leaves the caller's value alone. Array components are taken as they are, without clamping
// to 0..1.
bool ParseColor(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() != 7 && text.size() != 9) {
            return false;
        }
        if (text[0] != '#') {
            return false;
        }
        uint32_t raw = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), raw, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so the end has to be checked too: "#12G456" would otherwise pass as 0x12.
        if (error != std::errc() || end != text.data() + text.size()) {
            return false;
        }
        // Eight digits carry alpha in the lowest byte: "#FF800080" gives the colour 0xFF8000 and
        // alpha 128/255, about 0.5.
        out = text.size() == 7 ? Color::FromHex(raw)
                               : Color::FromHex(raw >> 8, static_cast<float>(raw & 255) / 255.0f);
        return true;
    }
    if (value.is_array() && value.size() == 4) {
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!value[i].is_number()) {
                return false;
            }
            c[i] = value[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

bool ParseVec2(const nlohmann::json& value, glm::vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// Each key of the object is a texture property name. Entries are independent: a bad one is
// reported and the loop goes on with the next, and within an entry a bad field does not stop the
// others.
void ReadTextures(const nlohmann::json& textures, const JsonSource& source, DataReporter& reporter,
                  Material& material) {
    if (!textures.is_object()) {
        reporter.Report(source, "textures", JsonChecks::Expected("an object", textures, "no texture is set"));
        return;
    }
    for (const auto& item : textures.items()) {
        // Named copies, not structured bindings: lambdas may not capture those before C++20 in clang 14.
        const std::string& property = item.key();
        const nlohmann::json& entry = item.value();
        auto bad = [&](const char* field, const char* expected, const nlohmann::json& found) {
            reporter.Report(source, "textures." + property + "." + field,
                            JsonChecks::Expected(expected, found, "the default is used"));
        };
        if (!entry.is_object()) {
            reporter.Report(source, "textures." + property,
                            JsonChecks::Expected("an object", entry, "the texture is left as it is"));
            continue;
        }
        if (auto it = entry.find("texture"); it != entry.end()) {
            if (it->is_string()) {
                // The result is stored unchecked, so a sprite that fails to load as null leaves
                // the property present but without a texture.
                auto sprite = Resources::LoadAsset<Sprite>(it->get<std::string>());
                material.SetTexture(property, sprite);
            } else {
                bad("texture", "a sprite path", *it);
            }
        } else {
            // Leaving out "texture" clears the slot, and creates it if needed, so HasProperty
            // finds a property that is listed with only an offset or a scale, or with nothing.
            material.SetTexture(property, nullptr);
        }
        glm::vec2 v;
        if (auto it = entry.find("offset"); it != entry.end()) {
            // v is read only after ParseVec2 has filled it, so one variable can serve both fields.
            ParseVec2(*it, v) ? material.SetTextureOffset(property, v) : bad("offset", "[x, y]", *it);
        }
        if (auto it = entry.find("scale"); it != entry.end()) {
            ParseVec2(*it, v) ? material.SetTextureScale(property, v) : bad("scale", "[x, y]", *it);
        }
    }
}

} // namespace

// Nothing here removes entries, so the main texture stays first in textures_ and the main colour
// first in colors_.
Material::Material() {
    textures_.push_back({kMainTex, nullptr, glm::vec2(0.0f), glm::vec2(1.0f)});
    colors_.push_back({kColor, Color::White()});
}

// Returns null when the file is not found, cannot be read or does not hold a JSON object. Only the
// last case is reported here; errors in single fields still give a usable material.
std::shared_ptr<Material> Material::Load(const std::string& assetPath) {
    std::string file = Assets::Resolve(assetPath, {".material.json"});
    std::string text;
    if (file.empty() || !Assets::ReadText(file, text)) {
        return nullptr;
    }
    const JsonSource source{file, "", "", "material"};
    DataReporter reporter;
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so the check below covers both broken JSON and a wrong top-level type.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        reporter.Report(source, "", "not valid JSON; the material is not loaded");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    // The name is the asset path as requested, not the resolved file.
    material->name = assetPath;
    if (auto it = json.find("blend"); it != json.end()) {
        // Comparing a JSON value of another type with a string is simply false, so a number or
        // null here ends in the report below instead of throwing.
        if (*it == "Alpha") {
            material->blend = BlendMode::Alpha;
        } else if (*it == "Additive") {
            material->blend = BlendMode::Additive;
        } else if (*it == "Opaque") {
            material->blend = BlendMode::Opaque;
        } else {
            reporter.Report(
                source, "blend",
                JsonChecks::Expected("\"Alpha\", \"Additive\" or \"Opaque\"", *it, "the default is used"));
        }
    }
    if (auto it = json.find("color"); it != json.end()) {
        Color c;
        if (ParseColor(*it, c)) {
            material->SetColor(c);
        } else {
            reporter.Report(source, "color",
                            JsonChecks::Expected("\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", *it,
                                                 "the default is used"));
        }
    }
    if (auto it = json.find("textures"); it != json.end()) {
        ReadTextures(*it, source, reporter, *material);
    }
    return material;
}

void Material::RegisterLoader() {
    Resources::RegisterLoader<Material>(&Material::Load);
}

// The pointer leads into textures_, so use it before another slot is added, which may move the
// entries.
Material::TextureProperty* Material::FindTexture(std::string_view property) {
    for (auto& t : textures_) {
        if (t.name == property) {
            return &t;
        }
    }
    return nullptr;
}

const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
    // Dropping const is sound because the other overload only searches, and the result is handed
    // out as const again.
    return const_cast<Material*>(this)->FindTexture(property);
}

// Finds the slot or appends one with no texture, offset 0 and scale 1. All texture setters go
// through it, so they may be called in any order and a name never appears twice.
Material::TextureProperty& Material::TextureSlot(std::string_view property) {
    if (TextureProperty* t = FindTexture(property)) {
        return *t;
    }
    textures_.push_back({std::string(property), nullptr, glm::vec2(0.0f), glm::vec2(1.0f)});
    return textures_.back();
}

// Looks through textures and colours alike; a texture slot counts even while its texture is null.
bool Material::HasProperty(std::string_view property) const {
    if (FindTexture(property)) {
        return true;
    }
    for (const auto& c : colors_) {
        if (c.name == property) {
            return true;
        }
    }
    return false;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Sprite> texture) {
    TextureSlot(property).texture = std::move(texture);
}

// Null can mean an unknown property or a slot without a texture; HasProperty tells them apart.
std::shared_ptr<Sprite> Material::GetTexture(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    return t ? t->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    TextureSlot(property).offset = offset;
}

// An unknown property gives the same offset a new slot would start with.
glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    return t ? t->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
    TextureSlot(property).scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    return t ? t->scale : glm::vec2(1.0f);
}

// Overwrites the entry in place if the name is known, so names stay unique and GetColor's first
// match is the only one.
void Material::SetColor(std::string_view property, const Color& color) {
    for (auto& c : colors_) {
        if (c.name == property) {
            c.value = color;
            return;
        }
    }
    colors_.push_back({std::string(property), color});
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& c : colors_) {
        if (c.name == property) {
            return c.value;
        }
    }
    // White leaves a colour unchanged when multiplied in as a tint.
    return Color::White();
}

// Names come in the order the slots were added, the main texture first, as copies that do not
// depend on the material.
std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& t : textures_) {
        names.push_back(t.name);
    }
    return names;
}

} // namespace engine
