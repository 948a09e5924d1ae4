/*
 * Digs the AssetController entry out of the splash scene's JSON, wraps it as the only component of
 * a one-object scene and loads that, which gives the shop tests the authored catalogue without the
 * other splash objects.
 */
#include "ShopFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

std::unique_ptr<engine::GameObject> ShopFixture::LoadSplashCatalogue() {
    const std::string path = std::string(GAME_ASSETS) + "/scenes/Splash.json";
    std::ifstream file(path);
    nlohmann::json component;
    // A std::function can call itself by name; if several entries match, the last one visited
    // wins.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object() && j.value("type", "") == "AssetController")
            component = j;
        if (j.is_structured()) {
            for (const auto& child : j)
                find(child);
        }
    };
    find(nlohmann::json::parse(file));
    EXPECT_TRUE(component.is_object()) << path << ": no AssetController";
    const nlohmann::json scene = {{"objects", {{{"name", "Catalogue"}, {"components", {component}}}}}};
    auto result = engine::SceneLoader::LoadText(scene.dump(), path);
    EXPECT_EQ(result.problems, 0) << path;
    return result.roots.empty() ? nullptr : std::move(result.roots.front());
}
