/*
 * Builds what screen tests work on: coins, labels, buttons, a running game and an ad network, on
 * top of the runner and data folder that AdsFixture sets up. A test that shows ads calls
 * StartAdNetwork first, acts on its screens, then asks AdShowing while an ad may be up and
 * AdRecords for what was written to disk. MakeGame wires the controller, player, panels and
 * buttons by hand instead of loading a scene.
 */
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdShowRecords.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "tests/src/ads/AdsFixture.h"

// The stored settings and the ad network in a folder of their own, with screens made in code.
class ScreensFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The time scale is set through a static call, so a test always starts at normal speed,
        // even after one that left time stopped.
        Engine::Time::SetTimeScale(1);
    }

    static void SetCoins(int32_t coins) {
        CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, coins);
    }
    static int32_t Coins() { return CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins); }

    static Engine::Text* MakeLabel(const std::string& name, const std::string& value = "") {
        Engine::Text* label = Engine::GameObject::Create(name)->AddComponent<Engine::Text>();
        label->text = value;
        return label;
    }
    static Engine::Button* MakeButton(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Button>();
    }

    // Ads that close by themselves once their countdown has ended, loaded and ready.
    void StartAdNetwork(const std::string& settings = R"({"autoCloseAfterSeconds": 0})") {
        WriteSettings(settings);
        MakeManager();
        RunUntilLoaded();
    }

    // A controller of its own level, past its loading second and playing, with a player of `strength`.
    GameplayController* MakeGame(int32_t strength = 5) {
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        player->AddComponent<PlayerController>()->strength = strength;
        Engine::GameObject* game = Engine::GameObject::Create("Game");
        auto* controller = game->AddComponent<GameplayController>();
        auto* ui = game->AddComponent<UIManager>();
        ui->loadinpanel = Engine::GameObject::Create("LoadingPanel");
        ui->UserRewardPanel = Engine::GameObject::Create("UserRewardPanel");
        // Both panels start hidden, so a test that later finds one active knows the code under
        // test opened it.
        ui->loadinpanel->SetActive(false);
        ui->UserRewardPanel->SetActive(false);
        controller->uiManager = ui;
        controller->playerController = player->GetComponent<PlayerController>();
        controller->MultipleRewardBtn = MakeButton("MultiplierOffer");
        controller->GlovesBtn = MakeButton("GlovesOffer");
        controller->MultipleLifeeBtn = MakeButton("LifeOffer");
        controller->MultipleLifeBtn = &controller->MultipleLifeeBtn->GetGameObject();
        // The controller's first frames run here, so all its references have to be wired above.
        // The extra 0.05 s keeps frame rounding from leaving the game a step short of the end of
        // loading.
        runner->RunSeconds(GameplayController::LoadingCoverTime + 0.05f);
        controller->ResetTime();
        return controller;
    }

    // What the ad network wrote of the ads it showed: "format outcome" per line.
    std::vector<std::string> AdRecords() const {
        std::vector<std::string> records;
        // A file that is not there leaves the stream failed, so the loop does not run and the list
        // is empty. Each line is parsed as a JSON document of its own.
        std::ifstream in(DataPath() / LocalAds::AdShowRecords::FileName);
        for (std::string line; std::getline(in, line);) {
            const auto record = nlohmann::json::parse(line);
            records.push_back(record["format"].get<std::string>() + " " +
                              record["outcome"].get<std::string>());
        }
        return records;
    }

    bool AdShowing() const {
        auto* system = LocalAds::AdNetworkSystem::Find();
        // A null system counts as no ad showing.
        return system && system->Showing();
    }
};
