#pragma once

#include "engine/core/AssetRefBase.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"

#include <memory>

namespace engine {

// A field that refers to an asset of type T by path, like Asset<T>, but loads it at its first
// use instead of with the file that names it: for assets a scene lists and seldom uses, such as
// the templates of a level catalogue. A missing file is still reported with the field (T names
// its file extension with `static constexpr const char* kFileExtension`); a file that is there
// but cannot be read as a T is reported when it is first used.
template <class T> class LazyAsset final : public AssetRefBase {
public:
    T* get() const { return shared().get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::shared_ptr<T>& shared() const {
        if (!loaded_) {
            loaded_ = true;
            asset_ = path_.empty() ? nullptr : Resources::LoadAsset<T>(path_);
        }
        return asset_;
    }

    bool Assign(const std::string& path) override {
        path_ = path;
        asset_.reset();
        loaded_ = false;
        return path.empty() || !Assets::Resolve(path, {T::kFileExtension}).empty();
    }
    void CopyFrom(const AssetRefBase& other) override {
        const auto& o = static_cast<const LazyAsset<T>&>(other);
        path_ = o.path_;
        asset_ = o.asset_;
        loaded_ = o.loaded_;
    }
    const char* Kind() const override { return T::kAssetKind; }

private:
    mutable std::shared_ptr<T> asset_;
    mutable bool loaded_ = false;
};

} // namespace engine
