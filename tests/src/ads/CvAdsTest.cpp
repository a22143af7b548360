/*
 * Checks the ads facade from outside: which manager it creates, which requests it passes on and
 * which it holds back. A call to the facade or a record on its bus channel leads to a record on
 * the manager's channel, and the manager's units then load or show ads. The tests watch both ends,
 * with a spy on the bus and with the list of load requests the network received. Until frames run,
 * no ad is loaded.
 */
#include "AdsFixture.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/ads/CvAds.h"
#include "src/tools/events/RegisterEvent.h"

using LocalAds::AdFormat;
using namespace Corvane::Tools::Events;

namespace {

// Counts what reaches the bus on one channel.
template <class T>
class BusSpy : public ICvEventListener<T> {
public:
    // Only records posted after this point are caught, so where a test creates its spy decides
    // what it counts.
    BusSpy() { RegisterEvent::CvEventStartListening<T>(this); }
    void OnCvEvent(T record) override { records.push_back(record); }
    std::vector<T> records;
};

// A facade made from a template, as a scene brings it, with the manager's template set.
class CvAdsTest : public AdsFixture {
protected:
    // The facade's template points to the manager's template, so the reference is already set when
    // the copy is made. A facade added in code lacks it at first, as the last test shows.
    CvAds* MakeFacade() {
        Engine::GameObject* managerModel = world->CreateTemplate("GoogleAds");
        managerModel->AddComponent<CvGoogleAds>();
        Engine::GameObject* facadeModel = world->CreateTemplate("Ads");
        facadeModel->AddComponent<CvAds>()->googleAdsTemplate = managerModel;
        return Engine::Instantiate(facadeModel)->GetComponent<CvAds>();
    }
    // Counts managers living in the world. The template carries the component too but is not
    // visited, so one copy counts as 1.
    int Managers() {
        int n = 0;
        world->ForEachObject([&](Engine::GameObject& o) {
            n += o.GetComponent<CvGoogleAds>() != nullptr;
            return false;
        });
        return n;
    }
};

TEST_F(CvAdsTest, CreationMakesTheManagerOncePerFacade) {
    CvAds* ads = MakeFacade();
    EXPECT_EQ(Managers(), 1);
    ads->Init();
    ads->Init();
    EXPECT_EQ(Managers(), 1);
    EXPECT_EQ(CvAds::Instance(), ads);
}

TEST_F(CvAdsTest, InterstitialIsRequestedOnlyWhileOneIsLoaded) {
    CvAds* ads = MakeFacade();
    BusSpy<CvGoogleAdsEvent> spy;
    // With nothing loaded, the call neither posts a record nor starts a load.
    ads->ShowInterstitial();
    EXPECT_TRUE(spy.records.empty());
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 0);

    RunUntilLoaded();
    EXPECT_TRUE(ads->IsInterstitialAvailable());
    ads->ShowInterstitial();
    ASSERT_EQ(spy.records.size(), 1u);
    EXPECT_EQ(spy.records[0].ADEventType, CvGoogleAdsEvents::ShowInterstitial);
    EXPECT_TRUE(LocalAds::AdOverlay::Current().visible);
    // The first ad is up and used up, so none is available and the second call posts nothing.
    ads->ShowInterstitial();
    EXPECT_EQ(spy.records.size(), 1u);
}

TEST_F(CvAdsTest, RewardedRequestReachesTheUnitEvenWithoutAnAd) {
    CvAds* ads = MakeFacade();
    // One frame only starts the initialisation, so the single load request counted below comes
    // from the call itself.
    runner->StepFrames(1);
    int successes = 0;
    ads->ShowRewarded([&] { ++successes; });
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 1);
    RunUntilLoaded();
    // Loading the ad that was asked for does not grant the reward; the player has not seen
    // anything.
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(ads->IsRewardedAvailable());
}

TEST_F(CvAdsTest, BusRequestsActAsTheFacadeCalls) {
    WriteSettings(R"({"failToLoad": true})");
    MakeFacade();
    RunUntilLoaded();
    int successes = 0, fails = 0;
    CvAdsEvent::ShowRewarded([&] { ++successes; }, [&] { ++fails; });
    EXPECT_EQ(fails, 1);
    // One load from the start-up and one from this request, which found no ad and failed at once.
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 2);
    // The interstitial record's callbacks are not used; with nothing loaded nothing is posted.
    BusSpy<CvGoogleAdsEvent> spy;
    CvAdsEvent::ShowInterstitial([&] { ++successes; }, [&] { ++fails; });
    EXPECT_TRUE(spy.records.empty());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(fails, 1);
}

TEST_F(CvAdsTest, EachRewardedLoadAnnouncesAvailabilityWhichTheFacadeIgnores) {
    MakeFacade();
    BusSpy<CvAdsEvent> spy;
    RunUntilLoaded();
    ASSERT_EQ(spy.records.size(), 1u);
    EXPECT_EQ(spy.records[0].Event, CvAdEvents::RewardAdAvailable);
    // Still one load: the facade did not answer the announcement with a request of its own.
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 1);
}

TEST_F(CvAdsTest, FacadeAddedInCodeMakesTheManagerOnceItHasATemplate) {
    auto* ads = Engine::GameObject::Create("Ads")->AddComponent<CvAds>();
    // Without a template there is nothing to copy, so adding the facade creates no manager; Init
    // makes up for it once the template is set.
    EXPECT_EQ(Managers(), 0);
    Engine::GameObject* managerModel = world->CreateTemplate("GoogleAds");
    managerModel->AddComponent<CvGoogleAds>();
    ads->googleAdsTemplate = managerModel;
    ads->Init();
    EXPECT_EQ(Managers(), 1);
}

}  // namespace
