/*
 * Drives the match interface from its start to the end screens. Calls from play and from buttons
 * change the flags, and the timed parts run as sequences that outlive the call that started them.
 * gameFinish lets one outcome through per match. reviveOfferOpen and canRevive decide whether a
 * revive offer may open. The world's time scale is shared by pause, revive and the end screens, so
 * a sequence that waits on scaled time has to finish its waits before it freezes the match, and
 * one that runs during a freeze has to wait on real time.
 */
#include "game/hud/UIManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardReceivers.h"
#include "game/match/GameManager.h"
#include "game/settings/SettingsController.h"
#include "game/state/CoinBalance.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde {

namespace {

constexpr std::string_view menuSceneName = "MainMenu";
// Upper limit for CommonInfo::bossesToSpawn, applied when NextButtonClick raises it after a boss
// battle.
constexpr int mostBosses = 3;
constexpr int leastWinCoins = 1000;
constexpr int mostWinCoins = 1500;
constexpr float endScreenDelay = 2.0f;
constexpr float starDelay = 0.3f;
constexpr float reviveResetDelay = 0.5f;
// Silence after an ambient clip ends, added to the clip's own length.
constexpr float ambientGap = 2.0f;
constexpr float typingDelay = 0.1f;

// The upper bound is exclusive, so a count of 4 gives 0 to 3. Callers rule out an empty list
// first, as it has no valid index.
int RandomIndex(std::size_t count) {
    return Random::Range(0, static_cast<int>(count));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

/// Bytes the UTF-8 of a text grows by when `unit` completes a character (see Utf8::FromUtf16): a pair
/// of surrogates makes four, a high surrogate left unpaired before it three more (U+FFFD).
std::size_t Utf8BytesOf(char16_t unit, bool afterHighSurrogate) {
    // The high half added nothing when it was read, so all four bytes of the pair are counted
    // here.
    if (afterHighSurrogate && unit >= 0xDC00 && unit <= 0xDFFF) {
        return 4;
    }
    // A low surrogate with no high one before it falls through to the last case and counts 3, the
    // same length as U+FFFD.
    const std::size_t unpaired = afterHighSurrogate ? 3 : 0;
    return unpaired + (unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3);
}

}  // namespace

Ref<UIManager> UIManager::instance;

// Publishes the scene's fields and the callable operations by name. The strings match the members'
// spelling exactly, so renaming a member in C++ leaves its published name alone as long as the
// string stays.
void UIManager::Reflect(Reflector& r) {
    r.Field("sniperCorssHair", &UIManager::sniperCorssHair);
    r.Field("uiPlayElements", &UIManager::uiPlayElements);
    r.Field("timerBg", &UIManager::timerBg);
    r.Field("timerText", &UIManager::timerText);
    r.Field("autoShootToggle", &UIManager::autoShootToggle);
    r.Field("healthSlider", &UIManager::healthSlider);
    r.Field("loadingPanel", &UIManager::loadingPanel);
    r.Field("pausePanel", &UIManager::pausePanel);
    r.Field("gameLosePanel", &UIManager::gameLosePanel);
    r.Field("gameWinPanel", &UIManager::gameWinPanel);
    r.Field("stars", &UIManager::stars);
    r.Field("descriptionPanel", &UIManager::descriptionPanel);
    r.Field("titleText", &UIManager::titleText);
    r.Field("descriptionText", &UIManager::descriptionText);
    r.Field("killEffectsSound", &UIManager::killEffectsSound);
    r.Field("killEffectSoundSource", &UIManager::killEffectSoundSource);
    r.Field("randomSounds", &UIManager::randomSounds);
    r.Field("randomSoundSource", &UIManager::randomSoundSource);
    r.Field("victorySoundSource", &UIManager::victorySoundSource);
    r.Field("revivePanel", &UIManager::revivePanel);
    r.Field("reviveTimeText", &UIManager::reviveTimeText);
    r.Field("winCoinsText", &UIManager::winCoinsText);
    r.Operation("GameWin", &UIManager::GameWin);
    r.Operation("GameLose", &UIManager::GameLose);
    r.Operation("UpDateHealth", &UIManager::UpDateHealth);
    r.Operation("Revive", &UIManager::Revive);
    r.Operation("ReviveButtonClick", &UIManager::ReviveButtonClick);
    r.Operation("GiveReviveReward", &UIManager::GiveReviveReward);
    r.Operation("NextButtonClick", &UIManager::NextButtonClick);
    r.Operation("RestartButtonClick", &UIManager::RestartButtonClick);
    r.Operation("HomeButtonClick", &UIManager::HomeButtonClick);
    r.Operation("SceneLoad", &UIManager::SceneLoad);
    r.Operation("ToggleUIPlayElements", &UIManager::ToggleUIPlayElements);
    r.Operation("PlayVictorySound", &UIManager::PlayVictorySound);
    r.Operation("SetTimer", &UIManager::SetTimer);
    r.Operation("KillEffectSound", &UIManager::KillEffectSound);
    r.Operation("ToggleAutoShoot", &UIManager::ToggleAutoShoot);
    r.Operation("ToggleSniperCrossHair", &UIManager::ToggleSniperCrossHair);
    r.Operation("PauseButtonClick", &UIManager::PauseButtonClick);
    r.Operation("ResumeButtonClick", &UIManager::ResumeButtonClick);
    r.Operation("StopTime", &UIManager::StopTime);
    r.Operation("ResumeTime", &UIManager::ResumeTime);
}

// ---- Creation and start ------------------------------------------------------------------------

void UIManager::OnCreate() {
    canRevive = true;
    CommonInfo::autoShoot = SavedKeys::autoShoot.IsSet();
    if (Toggle* toggle = autoShootToggle.Get()) {
        // Set without notifying, because the switch's change event is bound to ToggleAutoShoot,
        // which would write the setting straight back and reload the settings.
        toggle->SetIsOnWithoutNotify(CommonInfo::autoShoot);
    }
    gameFinish = false;
    // While another UIManager is live, a second one neither replaces it nor takes over the revive
    // reward.
    if (!instance.Get()) {
        instance = this;
        RewardReceivers::Set(RewardType::Revive, *this, &UIManager::GiveReviveReward);
    }
}

void UIManager::OnStart() {
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->ShowGameplayBanner();
        ads->HideBanners();
    }
    StartSequence(PlayRandomSounds());
}

// ---- Win and lose ------------------------------------------------------------------------------

void UIManager::GameWin() {
    // GameLose tests the same flag, so whichever outcome comes first wins and later calls of
    // either do nothing: no second coin reward and no second end screen.
    if (gameFinish) {
        return;
    }
    gameFinish = true;
    Play(victorySoundSource, "victorySoundSource");
    GameManager* gm = GameManager::instance.Get();
    if (gm != nullptr) {
        gm->GameFinish();
    }
    ToggleUIPlayElements(false);
    const Slider* health = healthSlider.Get();
    if (health == nullptr) {
        Log::Error("UIManager: healthSlider is not set; the win earns 1 star");
    }
    // The health is read back from the slider, where UpDateHealth put it. Without a slider it
    // counts as 0, which still earns one star.
    starsCount = StarsFor(health ? health->GetValue() : 0.0f);
    // Without a match controller the mode is unknown: nothing is unlocked.
    if (gm != nullptr && gm->GetBattleType() == BattleType::Story) {
        WriteStoryProgress();
    }
    // The + 1 makes 1500 itself possible, since the upper bound is exclusive.
    const int coinsWon = Random::Range(leastWinCoins, mostWinCoins + 1);
    CoinBalance::Add(coinsWon);
    if (Text* label = winCoinsText.Get()) {
        label->text = fmt::format("+{} coins", coinsWon);
    }
    StartSequence(WaitThenGameWin());
}

// Full health earns 3 stars, anything above 75 earns 2, and the rest 1: 99.5 gives 2, while
// exactly 75 gives 1.
int UIManager::StarsFor(float health) const {
    if (health >= 100.0f) {
        return 3;
    }
    return health > 75.0f ? 2 : 1;
}

// Stores the unlock flag and the current level for the level after this one: with levelToLoad at
// 4, both are written for 5. levelToLoad itself stays as it is until NextButtonClick moves it on.
void UIManager::WriteStoryProgress() {
    const int nextLevel = CommonInfo::levelToLoad + 1;
    PreferenceStore& store = PreferenceStore::Current();
    SetFlag(store, SavedKeys::LevelKey(gameObject().GetWorld().ActiveSceneName(), nextLevel), true);
    SavedKeys::currentLevel.Write(store, nextLevel);
}

Sequence UIManager::WaitThenGameWin() {
    co_await Wait(endScreenDelay);
    SetShown(gameWinPanel, true, "gameWinPanel");
    // The wait also follows the last star. With three stars they appear 2.0, 2.3 and 2.6 seconds
    // after the win, and the match freezes at 2.9.
    for (int i = 0; i < starsCount; ++i) {
        if (static_cast<std::size_t>(i) < stars.size()) {
            SetShown(stars[static_cast<std::size_t>(i)], true, "stars");
        } else {
            Log::Error("UIManager: stars holds {} images; star {} is not shown", stars.size(), i + 1);
        }
        co_await Wait(starDelay);
    }
    ShowEndScreenBanners();
    // Comes last because the waits above run on scaled time and would never end at scale 0.
    SetTimeScale(0.0f);
}

void UIManager::GameLose() {
    if (gameFinish) {
        return;
    }
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->GameFinish();
    }
    gameFinish = true;
    ToggleUIPlayElements(false);
    StartSequence(WaitThenGameLose());
}

Sequence UIManager::WaitThenGameLose() {
    co_await Wait(endScreenDelay);
    SetShown(gameLosePanel, true, "gameLosePanel");
    ShowEndScreenBanners();
    SetTimeScale(0.0f);
}

// Shared by both end screens: swaps the gameplay banner for the menu ones and asks for a
// full-screen ad. Without an AdManager the end screen simply appears without ads.
void UIManager::ShowEndScreenBanners() {
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->HideGameplayBanner();
        ads->ShowBanners();
        ads->ShowBigBanner();
        ads->ShowIntertitial();
    }
}

// ---- Health and revive -------------------------------------------------------------------------

void UIManager::UpDateHealth(float amt) {
    if (Slider* slider = healthSlider.Get()) {
        slider->SetValue(amt);
    } else {
        Log::Error("UIManager: healthSlider is not set; health {} is not shown", amt);
    }
    // The threshold is inclusive: health of 20 can open the offer, 20.5 can't. Further hits while
    // the offer is open come back here too, and Revive turns them away.
    if (amt <= reviveHealthThreshold) {
        if (AdManager* ads = AdManager::instance.Get()) {
            if (ads->IsRewardReady() && canRevive) {
                Revive(false);
            }
        }
    }
}

// The argument picks the kind of offer. With true, running out of time loses the match and a
// reward resets the sniper enemies; with false, play goes on after the timeout and a reward
// restores health.
void UIManager::Revive(bool isGameOverAfterTime) {
    if (reviveOfferOpen) {
        Log::Info("UIManager: a revive offer is already open; this Revive is ignored");
        return;
    }
    reviveOfferOpen = true;
    isSniperRevive = isGameOverAfterTime;
    SetShown(revivePanel, true, "revivePanel");
    SetTimeScale(0.0f);
    // The handle is kept so that GiveReviveReward can stop the countdown.
    couroutine = StartSequence(SettingReviveTimer(isGameOverAfterTime));
}

Sequence UIManager::SettingReviveTimer(bool canGameOver) {
    int i = reviveSeconds;
    // The number is shown before its second is waited out, so the label runs 5, 4, 3, 2, 1 and the
    // offer closes after five real seconds without showing 0.
    do {
        SetLabel(reviveTimeText, std::to_string(i), "reviveTimeText");
        co_await WaitRealtime(1.0f);
        --i;
    } while (i > 0);
    if (canGameOver) {
        // Time has to run again before GameLose, whose sequence waits two scaled seconds before
        // the lose screen.
        SetTimeScale(1.0f);
        CloseReviveOffer();
        GameLose();
    } else {
        CloseReviveOffer();
        SetTimeScale(1.0f);
    }
    // An offer that ran out is not repeated: UpDateHealth opens no more until a granted revive
    // sets this back to true.
    canRevive = false;
}

void UIManager::ReviveButtonClick() {
    if (AdManager* ads = AdManager::instance.Get()) {
        // Set before the ad is shown, so that the reward is of the type for which OnCreate
        // registered GiveReviveReward.
        CommonInfo::rewardType = RewardType::Revive;
        ads->ShowRewardedAD();
    }
}

void UIManager::GiveReviveReward() {
    // Stopped first, or the countdown could still run out and, for a sniper offer, lose the match
    // the player has just been granted.
    StopSequence(couroutine);
    if (GameManager* gm = GameManager::instance.Get()) {
        if (isSniperRevive) {
            gm->ResetSniperEnemiesPosition();
        } else {
            gm->GiveHealth(reviveHealth);
        }
    }
    // The offer still counts as open during this short delay, so a health update caused by
    // GiveHealth can't open another one.
    StartSequence(WaitThenResetThings());
}

Sequence UIManager::WaitThenResetThings() {
    // Real time, because the match is still frozen at scale 0 here.
    co_await WaitRealtime(reviveResetDelay);
    SetTimeScale(1.0f);
    CloseReviveOffer();
    canRevive = true;
}

// Hiding the panel and clearing the flag belong together: if the flag stayed set, Revive would
// ignore every later offer.
void UIManager::CloseReviveOffer() {
    SetShown(revivePanel, false, "revivePanel");
    reviveOfferOpen = false;
}

// ---- Leaving the match -------------------------------------------------------------------------

void UIManager::NextButtonClick() {
    // Without a match controller the mode is unknown, so the button does nothing and the scene is
    // not reloaded.
    GameManager* gm = GameManager::instance.Get();
    if (gm == nullptr) {
        return;
    }
    switch (gm->GetBattleType()) {
        case BattleType::Story:
            CommonInfo::levelToLoad += 1;
            // Past the last level the story starts over: with 10 levels, 9 becomes 10 and then 0.
            if (CommonInfo::levelToLoad >= gm->GetStoryLevelCount()) {
                CommonInfo::levelToLoad = 0;
            }
            break;
        case BattleType::BossBattles:
            CommonInfo::bossesToSpawn = std::min(CommonInfo::bossesToSpawn + 1, mostBosses);
            break;
        case BattleType::Infinite:
        case BattleType::Sniper:
            gm->IncreaseZombiesIniniteMode();
            break;
    }
    // The next round is the same scene loaded again, so the progress above has to be changed
    // before this call.
    RestartButtonClick();
}

void UIManager::RestartButtonClick() {
    SceneLoad(gameObject().GetWorld().ActiveSceneName());
}

void UIManager::HomeButtonClick() {
    SceneLoad(std::string(menuSceneName));
}

void UIManager::SceneLoad(std::string sceneName) {
    SetShown(loadingPanel, true, "loadingPanel");
    gameObject().GetWorld().LoadScene(sceneName);
}

void UIManager::ToggleUIPlayElements(bool isOn) {
    for (const Ref<GameObject>& element : uiPlayElements) {
        SetShown(element, isOn, "an entry of uiPlayElements");
    }
}

void UIManager::PlayVictorySound() {
    Play(victorySoundSource, "victorySoundSource");
}

// ---- Play --------------------------------------------------------------------------------------

Sequence UIManager::PlayRandomSounds() {
    // Checked once, before the endless loop: an empty list has no index to draw, and without a
    // source there would be an error for every clip.
    if (randomSounds.empty() || !randomSoundSource) {
        Log::Error("UIManager: no ambient sounds: {}",
                   randomSounds.empty() ? "the list randomSounds is empty" : "randomSoundSource is not set");
        co_return;
    }
    for (;;) {
        const std::string clip = randomSounds[static_cast<std::size_t>(RandomIndex(randomSounds.size()))];
        Play(randomSoundSource, clip, "randomSoundSource");
        // Counted from the start of the clip, so a 5 second clip is followed by the next one after
        // 7 seconds. The wait is what hands control back to the game on each round.
        co_await Wait(AudioSystem::In(gameObject().GetWorld()).Clips().Length(clip) + ambientGap);
    }
}

void UIManager::KillEffectSound() {
    if (killEffectsSound.empty()) {
        Log::Error("UIManager: the list killEffectsSound is empty; no kill sound");
        return;
    }
    const std::string& clip =
        killEffectsSound[static_cast<std::size_t>(RandomIndex(killEffectsSound.size()))];
    Play(killEffectSoundSource, clip, "killEffectSoundSource");
}

std::string UIManager::TimerText(float timer) {
    // A countdown that overshoots zero (a start of 2.5 ends on -0.5) shows 0:0, never a negative time.
    constexpr float longest = 1.0e9f;
    // The cap keeps the conversions to whole numbers in range. An infinite timer counts as the
    // cap, and a NaN fails the comparison and shows 0:0.
    const float remaining = timer > 0.0f ? std::min(timer, longest) : 0.0f;
    const auto minutes = static_cast<long long>(std::floor(remaining / 60.0f));
    // Rounded down like the minutes, so 61.9 shows as 1:1.
    const auto seconds = static_cast<long long>(std::floor(std::fmod(remaining, 60.0f)));
    return fmt::format("{}:{}", minutes, seconds);
}

void UIManager::SetTimer(float timer) {
    SetShown(timerBg, true, "timerBg");
    SetLabel(timerText, TimerText(timer), "timerText");
}

// Typing and hiding run side by side, and t counts from this call, not from the last character.
// Forty UTF-16 units take about 4 seconds to type, so with a t of 3 the panel goes away first.
void UIManager::SetLevelDescription(std::string title, std::string description, float t) {
    SetShown(descriptionPanel, true, "descriptionPanel");
    SetLabel(titleText, std::move(title), "titleText");
    StartSequence(SettingLevelDescription(std::move(description)));
    StartSequence(WaitThenHideDescriptionPanel(t));
}

// The description is taken by value so that the sequence owns its text across the waits, after the
// caller's string is gone.
Sequence UIManager::SettingLevelDescription(std::string description) {
    SetLabel(descriptionText, std::string(), "descriptionText");
    // One step per UTF-16 unit, as the text is counted; a pair of surrogates shows on its second step,
    // so the label never holds half a character.
    // What is typed so far is a prefix of the whole text, copied into the label's string, which keeps
    // its room: typing allocates nothing.
    const std::u16string units = Utf8::ToUtf16(description);
    // Converted back rather than taken from description, so that typedBytes, counted from the
    // units, matches this string's bytes even where a broken character was replaced.
    const std::string whole = Utf8::FromUtf16(units);
    if (Text* target = descriptionText.Get()) {
        target->text.reserve(whole.size());
    }
    std::size_t typedBytes = 0;
    bool afterHighSurrogate = false;
    for (const char16_t unit : units) {
        co_await Wait(typingDelay);
        if (IsHighSurrogate(unit)) {
            // Two high surrogates in a row: the earlier one can no longer be paired, so its
            // replacement's 3 bytes are counted now.
            typedBytes += afterHighSurrogate ? 3 : 0;
            afterHighSurrogate = true;
            continue;
        }
        // An A followed by a surrogate pair gives 1, 1 and 5 bytes over its three steps.
        typedBytes += Utf8BytesOf(unit, afterHighSurrogate);
        afterHighSurrogate = false;
        if (Text* target = descriptionText.Get()) {
            target->text.assign(whole, 0, typedBytes);
        } else {
            // Reached when the label is unset; SetLabel then logs the text that can't be shown.
            SetLabel(descriptionText, whole.substr(0, typedBytes), "descriptionText");
        }
    }
}

Sequence UIManager::WaitThenHideDescriptionPanel(float t) {
    co_await Wait(t);
    SetShown(descriptionPanel, false, "descriptionPanel");
}

void UIManager::ToggleAutoShoot(bool isOn) {
    // The saved key and the live value are both written before the reload, so whatever it
    // refreshes finds them in agreement.
    SavedKeys::autoShoot.Write(isOn);
    CommonInfo::autoShoot = isOn;
    SettingsController::Reload();  // the settings panel and the transcript see the change
}

void UIManager::ToggleSniperCrossHair(bool isOn) {
    SetShown(sniperCorssHair, isOn, "sniperCorssHair");
}

void UIManager::PauseButtonClick() {
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->HideGameplayBanner();
        ads->ShowBanners();
        ads->ShowBigBanner();
    }
    SetShown(pausePanel, true, "pausePanel");
    SetTimeScale(0.0f);
}

// Undoes PauseButtonClick step by step; a change to the banners or the panel in one needs its
// counterpart in the other.
void UIManager::ResumeButtonClick() {
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->ShowGameplayBanner();
        ads->HideBanners();
        ads->HideBigBanner();
    }
    SetShown(pausePanel, false, "pausePanel");
    SetTimeScale(1.0f);
}

void UIManager::StopTime() {
    SetTimeScale(0.0f);
}

void UIManager::ResumeTime() {
    SetTimeScale(1.0f);
}

// ---- Helpers -----------------------------------------------------------------------------------

void UIManager::SetTimeScale(float scale) {
    gameObject().GetWorld().SetTimeScale(scale);
}

void UIManager::SetShown(const Ref<GameObject>& object, bool shown, std::string_view fieldName) const {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    } else {
        Log::Error("UIManager on {}: {} is not set; nothing to {}", gameObject().Path(), fieldName,
                   shown ? "show" : "hide");
    }
}

// The text is moved only when there is a label, so the error message can still print it.
void UIManager::SetLabel(const Ref<Text>& label, std::string text, std::string_view fieldName) const {
    if (Text* target = label.Get()) {
        target->text = std::move(text);
    } else {
        Log::Error("UIManager on {}: {} is not set; \"{}\" is not shown", gameObject().Path(), fieldName,
                   text);
    }
}

void UIManager::Play(const Ref<AudioSource>& source, std::string_view fieldName) const {
    if (AudioSource* target = source.Get()) {
        target->Play();
    } else {
        Log::Error("UIManager on {}: {} is not set; nothing to play", gameObject().Path(), fieldName);
    }
}

void UIManager::Play(const Ref<AudioSource>& source, const std::string& clip,
                     std::string_view fieldName) const {
    if (AudioSource* target = source.Get()) {
        // The clip is assigned before Play, so one source can serve a whole list of clips.
        target->clip = clip;
        target->Play();
    } else {
        Log::Error("UIManager on {}: {} is not set; nothing to play", gameObject().Path(), fieldName);
    }
}

}  // namespace horde
