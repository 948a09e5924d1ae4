#pragma once

#include <string>

namespace engine {

// A reference to an asset by path (relative to the assets folder, e.g. "art/ui/button.png" or a
// resource path). Asset<T> resolves it through the resource store.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    const std::string& path() const { return path_; }
    // Sets the path and loads the asset; false (and the reference stays empty) when it cannot load.
    virtual bool Assign(const std::string& path) = 0;
    virtual void CopyFrom(const AssetRefBase& other) = 0;
    virtual const char* Kind() const = 0;

protected:
    std::string path_;
};

} // namespace engine
