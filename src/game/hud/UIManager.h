#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace horde {

class AudioSource;
class Reflector;
class Slider;
class Text;
class Toggle;

/// The in-match interface: how a match ends (win and lose screens, stars, the coin reward, story
/// unlocks), the revive offer, the buttons that leave a match, and what runs during play (timer,
/// typed level description, ambient and kill sounds, pause, auto-shoot switch, sniper crosshair).
///
/// Designer notes: one per match scene, created anew with each load. The panels, `stars` (three
/// images, inactive) and the labels are set on the component; bind the end-screen buttons to
/// NextButtonClick, RestartButtonClick and HomeButtonClick, the revive panel's button to
/// ReviveButtonClick and the auto-shoot switch's value change to ToggleAutoShoot.
class UIManager final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The live interface of the loaded match scene; empty outside one.
    static Ref<UIManager> instance;

    /// Health at or below which a revive offer opens, when an ad is ready.
    static constexpr float reviveHealthThreshold = 20.0f;
    /// Health a granted low-health revive gives back.
    static constexpr float reviveHealth = 80.0f;
    /// Real seconds the revive offer stays open.
    static constexpr int reviveSeconds = 5;

    /// Restores the auto-shoot setting and registers as `instance` (and as the ad service's revive
    /// receiver).
    void OnCreate() override;
    /// Banners for play, then the endless chain of ambient sounds.
    void OnStart() override;

    // Outcome.
    void GameWin();
    void GameLose();
    void UpDateHealth(float amt);
    void Revive(bool isGameOverAfterTime);
    void ReviveButtonClick();
    void GiveReviveReward();
    void NextButtonClick();
    void RestartButtonClick();
    void HomeButtonClick();
    void SceneLoad(std::string sceneName);
    void ToggleUIPlayElements(bool isOn);
    void PlayVictorySound();

    // Play.
    void SetTimer(float timer);
    void KillEffectSound();
    void SetLevelDescription(std::string title, std::string description, float t);
    void ToggleAutoShoot(bool isOn);
    void ToggleSniperCrossHair(bool isOn);
    void PauseButtonClick();
    void ResumeButtonClick();
    void StopTime();
    void ResumeTime();

    /// "minutes:seconds" of a remaining time, whole numbers without leading zeros (125 -> "2:5").
    static std::string TimerText(float timer);

    // Read-only views of the interface state.
    bool IsGameFinish() const { return gameFinish; }
    bool CanRevive() const { return canRevive; }
    bool IsReviveOfferOpen() const { return reviveOfferOpen; }
    int GetStarsCount() const { return starsCount; }

    // Configured in the scene.
    Ref<GameObject> sniperCorssHair;
    std::vector<Ref<GameObject>> uiPlayElements;
    Ref<GameObject> timerBg;
    Ref<Text> timerText;
    Ref<Toggle> autoShootToggle;
    Ref<Slider> healthSlider;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> gameLosePanel;
    Ref<GameObject> gameWinPanel;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> descriptionPanel;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    /// Clip names of the world's clip library.
    std::vector<std::string> killEffectsSound;
    Ref<AudioSource> killEffectSoundSource;
    std::vector<std::string> randomSounds;
    Ref<AudioSource> randomSoundSource;
    Ref<AudioSource> victorySoundSource;
    Ref<GameObject> revivePanel;
    Ref<Text> reviveTimeText;
    /// The win screen's label of the coins the win earned; optional.
    Ref<Text> winCoinsText;

private:
    // Clocks: the end screens, sounds and description run on scaled time, so a pause holds them; the
    // revive offer runs on real time, since it is shown while the match is frozen.
    /// Scaled: 2 s, then each star 0.3 s apart, then banners and time scale 0.
    Sequence WaitThenGameWin();
    /// Scaled: 2 s, then the lose screen, banners and time scale 0.
    Sequence WaitThenGameLose();
    /// Real: shows 5 to 1, a second each, then closes the offer.
    Sequence SettingReviveTimer(bool canGameOver);
    /// Real: 0.5 s after a granted revive, play resumes.
    Sequence WaitThenResetThings();
    /// Scaled: each ambient clip, then a new one its length plus 2 s later.
    Sequence PlayRandomSounds();
    /// Scaled: one character every 0.1 s.
    Sequence SettingLevelDescription(std::string description);
    /// Scaled: hides the description panel after `t` seconds.
    Sequence WaitThenHideDescriptionPanel(float t);

    int StarsFor(float health) const;
    void WriteStoryProgress();
    void ShowEndScreenBanners();
    void CloseReviveOffer();
    void SetTimeScale(float scale);
    /// Shows or hides a configured object; an unset one is reported with the field's name.
    void SetShown(const Ref<GameObject>& object, bool shown, std::string_view fieldName) const;
    void SetLabel(const Ref<Text>& label, std::string text, std::string_view fieldName) const;
    void Play(const Ref<AudioSource>& source, std::string_view fieldName) const;
    /// Makes `clip` the source's clip and plays it.
    void Play(const Ref<AudioSource>& source, const std::string& clip, std::string_view fieldName) const;

    bool canRevive = true;
    bool isSniperRevive = false;
    /// From Revive until its panel closes: a second Revive meanwhile is ignored.
    bool reviveOfferOpen = false;
    SequenceHandle couroutine;
    bool gameFinish = false;
    int starsCount = 0;
};

}  // namespace horde
