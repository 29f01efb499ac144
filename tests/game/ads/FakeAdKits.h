/*
 * Writes each call made to the two ad kits as a text line in a vector the test owns, so the order
 * across banners, full-screen ads and both kits can be compared as one list. The primary kit
 * passes its journal reference on to the ads it creates, so the vector must outlive the kits and
 * those ads. Callbacks are stored and wait until the test invokes them through Close, Earn,
 * Reward, a fill or fail method, or the secondary kit's public listener. The one exception is
 * failLoadsAtOnce, which makes the secondary kit answer inside Load.
 */
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdEnumNames.h"
#include "services/ads/AdPrimaryKit.h"
#include "services/ads/AdSecondaryKit.h"

namespace horde::test {

// Small fakes of the two ad networks. Every call the service makes is written into one journal, and
// the test plays the network's part by calling back by hand, so each case controls exactly what is
// loaded and when a report arrives.

using AdJournal = std::vector<std::string>;

class FakeBannerView final : public AdBannerView {
public:
    // The name prefixes each entry: a banner named Top writes "Top.Show", which tells several
    // banners apart in the shared journal.
    FakeBannerView(AdJournal& log, std::string slotName) : journal(log), name(std::move(slotName)) {}
    void LoadAd(const AdRequest&) override { journal.push_back(name + ".Load"); }
    void Show() override { journal.push_back(name + ".Show"); }
    void Hide() override { journal.push_back(name + ".Hide"); }

private:
    AdJournal& journal;
    std::string name;
};

class FakeInterstitial final : public AdInterstitial {
public:
    explicit FakeInterstitial(AdJournal& log) : journal(log) {}
    // Handlers add up instead of replacing each other, so subscribing twice gives two journal
    // entries and two calls on Close.
    void AddClosedHandler(std::function<void()> handler) override {
        journal.push_back("interstitial.SubscribeClosed");
        closed.push_back(std::move(handler));
    }
    void LoadAd(const AdRequest&) override { journal.push_back("interstitial.Load"); }
    bool IsLoaded() const override { return loaded; }
    void Show() override { journal.push_back("interstitial.Show"); }
    // Runs the handlers in subscription order and leaves `loaded` as it is. The loop walks the
    // stored list itself, so a handler must not subscribe to this ad or destroy it while it runs.
    void Close() {
        for (const auto& handler : closed) {
            handler();
        }
    }

    // Neither LoadAd nor Show changes this; the test sets it to say whether an ad is ready.
    bool loaded = false;

private:
    AdJournal& journal;
    std::vector<std::function<void()>> closed;
};

class FakeRewarded final : public AdRewarded {
public:
    explicit FakeRewarded(AdJournal& log) : journal(log) {}
    void AddClosedHandler(std::function<void()> handler) override {
        journal.push_back("rewarded.SubscribeClosed");
        closed.push_back(std::move(handler));
    }
    void AddUserEarnedRewardHandler(std::function<void(const AdReward&)> handler) override {
        journal.push_back("rewarded.SubscribeEarnedReward");
        earned.push_back(std::move(handler));
    }
    void LoadAd(const AdRequest&) override { journal.push_back("rewarded.Load"); }
    bool IsLoaded() const override { return loaded; }
    void Show() override { journal.push_back("rewarded.Show"); }
    // Kept apart from Close so that a test can pick the order of reward and closing, or close
    // without a reward.
    void Earn() {
        for (const auto& handler : earned) {
            handler(AdReward{"coins", 5.0});
        }
    }
    void Close() {
        for (const auto& handler : closed) {
            handler();
        }
    }

    bool loaded = false;

private:
    AdJournal& journal;
    std::vector<std::function<void()>> closed;
    std::vector<std::function<void(const AdReward&)>> earned;
};

class FakeRewardedInterstitial final : public AdRewardedInterstitial {
public:
    explicit FakeRewardedInterstitial(AdJournal& log) : journal(log) {}
    void Show(std::function<void(const AdReward&)> onReward) override {
        journal.push_back("rewardedInterstitial.Show");
        // A later Show replaces the callback. Before the first Show it is empty, and calling
        // Reward would then throw std::bad_function_call.
        reward = std::move(onReward);
    }
    /// The viewer watched the last show to its end.
    void Reward() { reward(AdReward{"coins", 5.0}); }

private:
    AdJournal& journal;
    std::function<void(const AdReward&)> reward;
};

class FakePrimaryKit final : public AdPrimaryKit {
public:
    explicit FakePrimaryKit(AdJournal& log) : journal(log) {}

    // The completion callback is dropped, so this kit never reports that its start-up finished.
    void Initialize(std::function<void()>) override { journal.push_back("primary.Initialize"); }
    std::unique_ptr<AdBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) override {
        const std::string name(AdEnumName(position));
        // A 320 by 50 banner at the position named Top writes "Top.Create 320x50".
        journal.push_back(fmt::format("{}.Create {}x{}", name, size.width, size.height));
        adUnits.push_back(adUnitId);
        return std::make_unique<FakeBannerView>(journal, name);
    }
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) override {
        journal.push_back("interstitial.Create");
        adUnits.push_back(adUnitId);
        auto made = std::make_unique<FakeInterstitial>(journal);
        // Taken before the return gives ownership away. It points to the newest interstitial only
        // and is not reset when that ad is destroyed.
        interstitial = made.get();
        return made;
    }
    std::unique_ptr<AdRewarded> CreateRewarded(const std::string& adUnitId) override {
        journal.push_back("rewarded.Create");
        adUnits.push_back(adUnitId);
        auto made = std::make_unique<FakeRewarded>(journal);
        rewarded = made.get();
        return made;
    }
    void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest&,
                                  RewardedInterstitialLoaded onLoaded) override {
        journal.push_back("rewardedInterstitial.Load");
        adUnits.push_back(adUnitId);
        // Only the latest load can be answered, because a new one overwrites the callback before
        // it.
        pendingLoad = std::move(onLoaded);
    }

    /// Answers the last rewarded-interstitial load with an ad; returns it.
    FakeRewardedInterstitial& FillRewardedInterstitial() {
        // The local share ends with this method, so the returned reference stays valid only if the
        // receiver of the callback kept its own.
        auto ad = std::make_shared<FakeRewardedInterstitial>(journal);
        pendingLoad(ad, std::nullopt);
        return *ad;
    }
    void FailRewardedInterstitial() { pendingLoad(nullptr, AdError{AdErrorCode::NoFill, "no fill"}); }

    FakeInterstitial* interstitial = nullptr;  // owned by the service
    FakeRewarded* rewarded = nullptr;          // owned by the service
    std::vector<std::string> adUnits;          ///< every ad-unit identifier the service passed, in order

private:
    AdJournal& journal;
    RewardedInterstitialLoaded pendingLoad;
};

class FakeSecondaryKit final : public AdSecondaryKit {
public:
    explicit FakeSecondaryKit(AdJournal& log) : journal(log) {}

    void Initialize(const std::string& id, bool testMode, const SecondaryAdListener& given) override {
        journal.push_back(fmt::format("secondary.Initialize testMode={}", testMode));
        gameId = id;
        listener = given;
    }
    void Load(const std::string& placement, const SecondaryAdListener& given) override {
        journal.push_back("secondary.Load " + placement);
        // Stored before the answer below, which goes through `given`: a callback that loads again
        // re-enters this method and overwrites `listener`. While the flag is set, a handler that
        // retries at once would recurse without end.
        listener = given;
        if (failLoadsAtOnce) {
            // The worst a network can do: answer inside the call.
            given.onFailedToLoad(placement, SecondaryLoadError::NoFill, "no fill");
        }
    }
    void Show(const std::string& placement, const SecondaryAdListener& given) override {
        journal.push_back("secondary.Show " + placement);
        listener = given;
    }

    bool failLoadsAtOnce = false;
    std::string gameId;
    SecondaryAdListener listener;  ///< the last one handed over

private:
    AdJournal& journal;
};

}  // namespace horde::test
