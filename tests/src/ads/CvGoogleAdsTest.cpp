/*
 * Tests the ad manager through the bus, the way the game reaches it, against the local ad network.
 * A manager listens as soon as it is created, but its network starts only when frames run, so
 * requests can come before, during or after the loads. The first manager holds the single slot and
 * serves requests; later ones step aside. The last part opens one ad over another and watches the
 * softened music, which has to follow the ad that is really up.
 */
#include <stdexcept>

#include "AdsFixture.h"
#include "engine/audio/MusicDucking.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/MobileAds.h"
#include "src/tools/events/CvEventManager.h"

using LocalAds::AdFormat;

namespace {

using CvGoogleAdsTest = AdsFixture;

TEST_F(CvGoogleAdsTest, InitialisationLogsEachAdapterAndStartsEveryUnit) {
    WriteSettings(R"({"adapters": {"Alpha": true, "Beta": false}})");
    MakeManager();
    RunUntilLoaded();
    EXPECT_EQ(Lines("Adapter: Alpha is initialized."), 1);
    EXPECT_EQ(Lines("Adapter: Beta not ready."), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Banner), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 1);
    EXPECT_TRUE(LocalAds::MobileAds::GetRequestConfiguration().SameAppKeyEnabled);
}

// No frame runs here, so the loads counted come from the requests alone. With no rewarded ad to
// show, the fail callback runs before the call returns.
TEST_F(CvGoogleAdsTest, RequestsBeforeTheNetworkIsReadyStartLoads) {
    MakeManager();
    int fails = 0;
    CvGoogleAdsEvent::ShowInterstitialAd();
    CvGoogleAdsEvent::ShowRewardedAd(nullptr, [&] { ++fails; });
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 1);
    EXPECT_EQ(fails, 1);
}

TEST_F(CvGoogleAdsTest, UnknownRequestKindIsOutOfRangeAndRemoveAdsIsAccepted) {
    MakeManager();
    CvGoogleAdsEvent unknown;
    // A value outside the kinds the manager handles. The exception passes through the event
    // manager to whoever posted the record.
    unknown.ADEventType = static_cast<CvGoogleAdsEvents>(6);
    EXPECT_THROW(Corvane::Tools::Events::CvEventManager::TriggerEvent(unknown), std::out_of_range);
    EXPECT_NO_THROW(CvGoogleAdsEvent::RemoveAds());
}

TEST_F(CvGoogleAdsTest, CopyWithoutTheSlotIgnoresRequestsAndRemovesItself) {
    CvGoogleAds* owner = MakeManager();
    // Watched through a Ref, which turns false when the copy is gone; a plain pointer would be
    // left dangling.
    Engine::Ref<CvGoogleAds> copy = MakeManager();
    CvGoogleAdsEvent::ShowInterstitialAd();
    // Only the owner's unit started a load.
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 1);
    runner->StepFrames(1);
    EXPECT_FALSE(copy);
    // The copy leaves without clearing the slot, which still belongs to the first manager.
    EXPECT_EQ(CvGoogleAds::Instance(), owner);
}

TEST_F(CvGoogleAdsTest, TemplateCopyTakesOverTheUnitsSettings) {
    Engine::GameObject* model = world->CreateTemplate("Manager");
    auto* configured = model->AddComponent<CvGoogleAds>();
    configured->interstitialAd->adUnitId = "ca-app-pub-1/1";
    configured->enableSameAppKey = false;
    Engine::GameObject* made = Engine::Instantiate(model);
    auto* manager = made->GetComponent<CvGoogleAds>();
    ASSERT_NE(manager, nullptr);
    // The unit is an object behind a pointer, so the copy needs its own unit with the same
    // settings. If they shared it, changes made by the live manager would reach the template.
    EXPECT_NE(manager->interstitialAd, configured->interstitialAd);
    EXPECT_EQ(manager->interstitialAd->adUnitId, "ca-app-pub-1/1");
    EXPECT_EQ(CvGoogleAds::Instance(), manager);
    RunUntilLoaded();
    EXPECT_FALSE(LocalAds::MobileAds::GetRequestConfiguration().SameAppKeyEnabled);
    EXPECT_TRUE(manager->IsInterstitialAvailable());
    // Index 1 is the second load the network received, here the interstitial's.
    EXPECT_EQ(world->GetSystem<LocalAds::AdNetworkSystem>().LoadRequests().at(1).adUnitId, "ca-app-pub-1/1");
}

// One order of two ads: `up` opens the first, `asked` requests the second while the first is
// showing. The name becomes part of the test's name.
struct OverlapCase {
    const char* name;
    void (*up)();
    void (*asked)();
};

void AskInterstitial() {
    CvGoogleAdsEvent::ShowInterstitialAd();
}
void AskRewarded() {
    CvGoogleAdsEvent::ShowRewardedAd(nullptr, nullptr);
}

class AdOverlapTest : public AdsFixture, public ::testing::WithParamInterface<OverlapCase> {};

// Two fingers on two ad buttons: the second ad cannot open over the first, and its failure must not take
// the softened music back from under the ad that is up.
TEST_P(AdOverlapTest, AnAdThatCannotOpenOverAnotherLeavesTheMusicSoftUnderIt) {
    // Three seconds keep the first ad in its countdown over the few frames stepped before it is
    // closed by hand.
    WriteSettings(R"({"countdownSeconds": 3})");
    MakeManager();
    RunUntilLoaded();
    GetParam().up();
    runner->StepFrames(1);
    ASSERT_TRUE(Engine::MusicDucking::Active());
    GetParam().asked();
    // Gives the second ad's failure time to be delivered, since that is what could wrongly bring
    // the music back.
    runner->StepFrames(2);
    EXPECT_TRUE(LocalAds::AdOverlay::Current().visible);
    EXPECT_TRUE(Engine::MusicDucking::Active());
    LocalAds::AdOverlay::PressClose();
    runner->StepFrames(1);
    // Closing the ad that was up does bring the music back, so the refused ad has not left it soft
    // for good.
    EXPECT_FALSE(Engine::MusicDucking::Active());
}

// Runs both orders, as each format reports its failure through its own unit. The names may hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdOverlapTest,
    ::testing::Values(OverlapCase{"RewardedOverInterstitial", AskInterstitial, AskRewarded},
                      OverlapCase{"InterstitialOverRewarded", AskRewarded, AskInterstitial}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
