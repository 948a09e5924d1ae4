/*
 * Makes sprites, which are a pixel rectangle of an image plus pivot, border and scale, from PNG
 * files or existing textures. Load finds the image and its optional JSON sidecar, and FromFile
 * reads just the PNG header, so a sprite can be built without a render device. The texture is
 * loaded by the first GetTexture and shared between sprites of the same file. ReleaseIdleTextures
 * lets go of textures not asked for since its previous call, and GetTexture brings them back when
 * needed.
 */
#include "engine/render/Sprite.h"

#include "engine/app/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include "data/DataReporter.h"
#include "data/JsonChecks.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Counts the calls of Sprite::ReleaseIdleTextures; a sprite drawn in the current period keeps its
// texture at the next call.
unsigned releasePeriod = 1;

// Every sprite made from a file, for ReleaseIdleTextures; expired entries are dropped there. Sprites
// are made on worker threads too (a level template built ahead), hence the lock.
std::vector<std::weak_ptr<Sprite>>& FileSprites() {
    // Hold fileSpritesMutex for as long as the returned reference is in use.
    static std::vector<std::weak_ptr<Sprite>> sprites;
    return sprites;
}
std::mutex fileSpritesMutex;

// The texture of an image file on a device, shared by every sprite of the file while one holds it.
struct SharedTexture {
    // The pointer alone is not enough: a new device may sit at the address of a destroyed one, so
    // the weak token is checked with it.
    const RenderDevice* device = nullptr;
    std::weak_ptr<const void> deviceAlive;
    std::weak_ptr<Texture> texture;
};

// The map has no lock of its own, so calls must not overlap between threads. It holds weak
// references and does not keep a texture loaded by itself.
std::shared_ptr<Texture> TextureOfFile(RenderDevice& device, const std::string& file) {
    static std::unordered_map<std::string, SharedTexture> textures;
    // A new file gets an empty entry here, whose null device fails the test below and leads to a
    // load.
    SharedTexture& shared = textures[file];
    if (shared.device == &device && !shared.deviceAlive.expired()) {
        if (std::shared_ptr<Texture> texture = shared.texture.lock()) {
            return texture;
        }
    }
    std::shared_ptr<Texture> texture = Texture::FromFile(device, file);
    shared = {&device, device.aliveToken(), texture};
    return texture;
}

uint32_t BigEndian32(const unsigned char* p) {
    // Widened to 32 bits before shifting, so a high top byte cannot overflow an int. The bytes 0,
    // 0, 1, 44 give 256 + 44 = 300.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The pixel size from a PNG's IHDR chunk, which always comes first after the signature.
bool ReadPngSize(const std::string& file, glm::ivec2& size) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type at 12,
    // then width at 16 and height at 20.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()) || header[12] != 'I' ||
        header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return false;
    }
    uint32_t w = BigEndian32(&header[16]);
    uint32_t h = BigEndian32(&header[20]);
    // The upper bound keeps both sizes within int and within the whole numbers a float holds
    // exactly, which the uv division relies on.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) {
        return false;
    }
    size = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// The length has to match exactly, so three numbers are refused for a pivot. out needs room for
// count floats.
bool ReadNumbers(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// Every field is optional: a missing one leaves the caller's setting alone, and a bad one is
// reported without stopping the fields after it.
void ReadSidecar(const std::string& file, Sprite::Settings& settings) {
    const JsonSource source{file, "", "", "sprite settings"};
    DataReporter reporter;
    std::string text;
    if (!Assets::ReadText(file, text)) {
        reporter.Report(source, "", "cannot be read; the image's defaults are used");
        return;
    }
    // With exceptions off, bad JSON gives a discarded value, which is not an object; the one test
    // below also catches valid JSON of another kind, such as a list.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        reporter.Report(source, "", "not valid JSON; the image's defaults are used");
        return;
    }
    auto bad = [&](const char* field, const char* expected) {
        reporter.Report(source, field, JsonChecks::Expected(expected, json[field], "the default is used"));
    };
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0) {
            settings.pixelsPerUnit = it->get<float>();
        } else {
            bad("pixelsPerUnit", "a number above 0");
        }
    }
    if (auto it = json.find("pivot"); it != json.end() && !ReadNumbers(*it, &settings.pivot.x, 2)) {
        bad("pivot", "[x, y]");
    }
    if (auto it = json.find("border"); it != json.end() && !ReadNumbers(*it, &settings.border.x, 4)) {
        bad("border", "[left, bottom, right, top]");
    }
    if (auto it = json.find("rect"); it != json.end()) {
        // Read into a local first, so a bad rect leaves settings.rect untouched. Fractions are cut
        // off: 10.9 becomes 10.
        std::array<float, 4> r{};
        if (ReadNumbers(*it, r.data(), 4)) {
            settings.rect = {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                             static_cast<int>(r[3])};
        } else {
            bad("rect", "[x, y, width, height]");
        }
    }
}

} // namespace

// textureSize_ must be set before this runs, as the rectangle is measured against it.
void Sprite::Apply(const Settings& settings) {
    // Zero, negative, infinite and NaN scales all give the default, because size() divides by this
    // value.
    pixelsPerUnit_ = settings.pixelsPerUnit > 0 && std::isfinite(settings.pixelsPerUnit)
                         ? settings.pixelsPerUnit
                         : kDefaultPixelsPerUnit;
    pivot_ = settings.pivot;
    IntRect whole{0, 0, textureSize_.x, textureSize_.y};
    // An empty rect stands for the whole image.
    rect_ = settings.rect.empty() ? whole : settings.rect;
    // A rect reaching outside the image would sample beyond it: keep it inside.
    rect_.x = std::clamp(rect_.x, 0, textureSize_.x);
    rect_.y = std::clamp(rect_.y, 0, textureSize_.y);
    // The width is limited to what remains to the right of x, so x has to be clamped first: in an
    // image 100 wide, x 90 and width 30 leave 10.
    rect_.w = std::clamp(rect_.w, 0, textureSize_.x - rect_.x);
    rect_.h = std::clamp(rect_.h, 0, textureSize_.y - rect_.y);
    border_ = glm::max(settings.border, glm::vec4(0.0f));
}

// Returns null if the header cannot be read. Pixel data is not decoded here, so a PNG damaged
// further on shows up at the first GetTexture.
std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file, const Settings& settings) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    if (!ReadPngSize(file, sprite->textureSize_)) {
        Log::Error("Sprite image missing or not a PNG: {0}", file);
        return nullptr;
    }
    sprite->file_ = file;
    sprite->fromFile_ = true;
    sprite->Apply(settings);
    // Locked once the sprite is complete, so file reading on several threads does not wait for the
    // list.
    std::lock_guard lock(fileSpritesMutex);
    FileSprites().push_back(sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const Settings& settings) {
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->textureSize_ = {texture->width(), texture->height()};
    sprite->file_ = texture->name();
    // Moved only after size and name have been read from it. fromFile_ is not set on this path, so
    // GetTexture returns this texture as it is, and ReleaseIdleTextures does not see the sprite.
    sprite->texture_ = std::move(texture);
    sprite->Apply(settings);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file) {
    return FromFile(file, Settings{});
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    return FromTexture(std::move(texture), Settings{});
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
    std::string file = Assets::Resolve(assetPath, {".png"});
    if (file.empty()) {
        return nullptr;
    }
    Settings settings;
    // Set before the sidecar is read, so a pixelsPerUnit there wins over the design's.
    settings.pixelsPerUnit = DesignSpace::pixelsPerUnit();
    std::string stem = assetPath;
    // "hero" and "hero.png" both lead to "hero.sprite.json". A path that is nothing but ".png" is
    // left whole.
    if (stem.size() > 4 && stem.ends_with(".png")) {
        stem.resize(stem.size() - 4);
    }
    std::string sidecar = Assets::Resolve(stem + ".sprite.json");
    if (!sidecar.empty()) {
        ReadSidecar(sidecar, settings);
    }
    return FromFile(file, settings);
}

void Sprite::RegisterLoader() {
    Resources::RegisterLoader<Sprite>(&Sprite::Load);
}

// A sprite asked for its texture in period 5 survives the call that ends period 5; if it is not
// asked again in period 6, the next call drops it. The result counts sprites that let go, and a
// shared texture lives on while another sprite holds it.
int Sprite::ReleaseIdleTextures() {
    int released = 0;
    std::lock_guard lock(fileSpritesMutex);
    std::erase_if(FileSprites(), [&released](const std::weak_ptr<Sprite>& entry) {
        std::shared_ptr<Sprite> sprite = entry.lock();
        if (sprite && sprite->texture_ && sprite->drawnIn_ != releasePeriod) {
            sprite->texture_.reset();
            ++released;
        }
        // True removes the entry, which happens once the sprite itself is gone; a sprite that
        // merely lost its texture stays listed.
        return sprite == nullptr;
    });
    ++releasePeriod;
    return released;
}

const Texture* Sprite::GetTexture(RenderDevice& device) const {
    if (!fromFile_) {
        return texture_.get();
    }
    // Stamped before any return below, so a request marks the sprite as in use even when the
    // texture is already there.
    drawnIn_ = releasePeriod;
    bool sameDevice = textureDevice_ == &device && !deviceAlive_.expired();
    if (texture_ && sameDevice) {
        return texture_.get();
    }
    // A failed load is not tried again on the same device, which spares a file access and an error
    // per frame. A new device gets a fresh try.
    if (loadFailed_ && sameDevice) {
        return nullptr;
    }
    texture_ = TextureOfFile(device, file_);
    textureDevice_ = &device;
    deviceAlive_ = device.aliveToken();
    loadFailed_ = texture_ == nullptr;
    return texture_.get();
}

glm::vec2 Sprite::size() const {
    // 200 by 100 pixels at 100 pixels per unit give 2 by 1 units.
    return glm::vec2(rect_.w, rect_.h) / pixelsPerUnit_;
}

Bounds Sprite::bounds() const {
    glm::vec2 s = size();
    // The pivot is a fraction of the size and lands on the origin: pivot (0.5, 0.5) and size (2,
    // 1) give corners (-1, -0.5) and (1, 0.5).
    glm::vec2 lo = -pivot_ * s;
    return {glm::vec3(lo, 0.0f), glm::vec3(lo + s, 0.0f)};
}

glm::vec2 Sprite::uvMin() const {
    // Without a size there is nothing to divide by; uvMin and uvMax then span the full 0 to 1.
    if (textureSize_.x <= 0 || textureSize_.y <= 0) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(rect_.x, rect_.y) / glm::vec2(textureSize_);
}

glm::vec2 Sprite::uvMax() const {
    if (textureSize_.x <= 0 || textureSize_.y <= 0) {
        return glm::vec2(1.0f);
    }
    // In an image 200 wide, a rect with x 50 and width 100 runs from u 0.25 to 0.75.
    return glm::vec2(rect_.x + rect_.w, rect_.y + rect_.h) / glm::vec2(textureSize_);
}

} // namespace engine
