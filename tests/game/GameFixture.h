/*
 * Gives game tests a world with a controlled clock and calendar, and builds the persistent root
 * with a small made-up shop catalogue. Time moves only through Frames, so a test decides exactly
 * how much of it passes. Preferences and the run's static state are cleared on both sides of a
 * test, which keeps tests independent of their order.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"

#include "game/app/ResetRun.h"
#include "game/core/AssetController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

// A world with an empty in-memory preference store and a fixed calendar day; the run's static state
// is fresh for every test and put back after it.
class GameFixture : public ::testing::Test {
protected:
    // Counted in whole days, so adding 1 to today moves the game to the next day.
    static constexpr int kToday = 20810; // 2026-12-23
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        game::ResetRun();
        // Reads the member at each call, so a test can change today while it runs.
        game::DataController::Today = [this] { return today; };
        engine::Time::Reset();
        world.AddSystem(&tweens);
    }
    void TearDown() override {
        // Objects go first, so whatever they do while being removed still meets the run's state.
        world.Clear();
        game::ResetRun();
        // The function holds a pointer to this fixture and must not outlive it.
        game::DataController::Today = nullptr;
        engine::PlayerPrefs::DeleteAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::Advance(1.0f / 60);
            world.Frame();
        }
    }
    // The persistent root's controllers in their start order: catalogue, data, global.
    engine::GameObject* MakeRoot(int skins = 3, int weapons = 2) {
        auto* root = engine::GameObject::Create("Root");
        // Stays inactive until the lists are filled and the controllers added, so that they start
        // together on complete data.
        root->SetActive(false);
        auto* catalogue = root->AddComponent<game::AssetController>();
        catalogue->ListSkinSprites.resize(static_cast<size_t>(skins));
        catalogue->ListHeadsetSprites.resize(static_cast<size_t>(weapons));
        for (int i = 0; i < skins; ++i)
            catalogue->ListSkinItemData.push_back(Item(i, game::ItemType::Skin));
        for (int i = 0; i < weapons; ++i)
            catalogue->ListWeaponItemData.push_back(Item(i, game::ItemType::Weapon));
        root->AddComponent<game::DataController>();
        root->AddComponent<game::GlobalController>();
        root->SetActive(true);
        return root;
    }
    static game::ShopItemData Item(int id, game::ItemType type) {
        game::ShopItemData item;
        // Ids start at 0 in both lists, so skin 0 and weapon 0 differ only by type.
        item.ID = id;
        item.Type = type;
        item.UCTotal = 3;
        return item;
    }
    int today = kToday;
    engine::World world;
    engine::TweenSystem tweens;
};
