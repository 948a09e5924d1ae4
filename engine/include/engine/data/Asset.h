#pragma once

#include "engine/core/AssetRefBase.h"
#include "engine/data/Resources.h"

#include <memory>

namespace engine {

// A field that refers to an asset of type T by path. T names itself with
// `static constexpr const char* kAssetKind` and its area registers a loader with
// Resources::RegisterLoader<T>.
template <class T> class Asset final : public AssetRefBase {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> asset, std::string path = {}) : asset_(std::move(asset)) {
        path_ = std::move(path);
    }

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }
    void Set(std::shared_ptr<T> asset, std::string path = {}) {
        asset_ = std::move(asset);
        path_ = std::move(path);
    }

    bool Assign(const std::string& path) override {
        path_ = path;
        asset_ = path.empty() ? nullptr : Resources::LoadAsset<T>(path);
        return asset_ != nullptr || path.empty();
    }
    void CopyFrom(const AssetRefBase& other) override {
        const auto& o = static_cast<const Asset<T>&>(other);
        path_ = o.path_;
        asset_ = o.asset_;
    }
    const char* Kind() const override { return T::kAssetKind; }

private:
    std::shared_ptr<T> asset_;
};

} // namespace engine
