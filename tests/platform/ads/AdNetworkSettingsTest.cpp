/*
 * Checks how ad settings are read from JSON, from files and from command-line overrides, and what
 * the errors say. Good input is compared with a default-constructed settings object or with the
 * JSON written back. Bad input goes through ErrorOf, which turns the thrown AdSettingsError into
 * text, so the tests can search it for the file, the setting and any value that must stay hidden.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/TempDirectory.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSettingsError.h"

namespace horde::test {
namespace {

std::string ErrorOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const AdSettingsError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(AdNetworkSettingsTest, FileEntriesReplaceOnlyTheDefaultsTheyName) {
    const AdNetworkSettings settings = AdNetworkSettings::FromJson(Json::parse(R"({
        "primary": { "fillRate": 0.25, "loadError": "networkerror" },
        "secondary": { "showError": "VideoPlayerError", "placements": ["A"] },
        "viewer": "Skip", "reportsOnWorkerThread": true })"),
                                                                   "ads.json");
    // Supplies the expected value for entries the JSON leaves out, so this test need not change
    // when a default does. The lower-case "networkerror" above also shows that error names are
    // matched without regard to case.
    const AdNetworkSettings defaults;
    EXPECT_FLOAT_EQ(settings.primary.fillRate, 0.25f);
    EXPECT_EQ(settings.primary.loadError, AdErrorCode::NetworkError);
    EXPECT_FLOAT_EQ(settings.primary.loadDelay, defaults.primary.loadDelay);
    EXPECT_EQ(settings.secondary.showError, SecondaryShowError::VideoPlayerError);
    EXPECT_EQ(settings.secondary.placements, std::vector<std::string>{"A"});
    EXPECT_EQ(settings.viewer, AdViewerAction::Skip);
    EXPECT_TRUE(settings.reportsOnWorkerThread);
    EXPECT_EQ(settings.identifiers.gameID, defaults.identifiers.gameID);
    EXPECT_TRUE(AdIdentifiers::IsGameIdentifier(defaults.identifiers.gameID));
}

TEST(AdNetworkSettingsTest, SavedSettingsReadBackTheSame) {
    AdNetworkSettings settings;
    settings.secondary.loadError = SecondaryLoadError::Timeout;
    settings.viewer = AdViewerAction::Wait;
    settings.adLength = 7.5f;
    const AdNetworkSettings copy = AdNetworkSettings::FromJson(settings.ToJson(), "saved");
    // Comparing the JSON forms covers each entry that ToJson writes, not just the three changed
    // above.
    EXPECT_EQ(copy.ToJson(), settings.ToJson());
}

// The JSON of each case is well formed; the fault is an unknown key or a value of the wrong type,
// range or form.
struct BadSettingsCase {
    const char* json;
    const char* expected;  ///< in the message
    const char* hidden;    ///< never in the message (a secret value), or ""
};

class BadAdSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadAdSettings, NameTheFileAndTheSettingAndNeverASecret) {
    const BadSettingsCase& c = GetParam();
    const std::string message =
        ErrorOf([&] { AdNetworkSettings::FromJson(Json::parse(c.json), "ads.json"); });
    EXPECT_NE(message.find("ads.json: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    // Searching for an empty text succeeds at position 0, so a case with nothing to hide must skip
    // this check or it would fail.
    if (*c.hidden != '\0') {
        EXPECT_EQ(message.find(c.hidden), std::string::npos) << message;
    }
}

// Identifiers are treated as secrets: the message names the setting but leaves out the value, even
// when it has the wrong type, such as the number 42.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdSettings,
    ::testing::Values(
        BadSettingsCase{R"({"fillRate": 1})", "fillRate: unknown setting", ""},
        BadSettingsCase{R"({"primary": {"fillRate": 1.5}})",
                        "primary.fillRate: expected a number from 0 to 1", ""},
        BadSettingsCase{R"({"secondary": {"loadDelay": -1}})",
                        "secondary.loadDelay: expected a number of at least 0", ""},
        BadSettingsCase{R"({"viewer": "dance"})", "viewer: expected watch, close, skip or wait", ""},
        BadSettingsCase{R"({"secondary": {"loadError": "Bogus"}})",
                        "secondary.loadError: expected InitializeFailed", ""},
        BadSettingsCase{R"({"secondary": {"placements": ["A", ""]}})", "secondary.placements", ""},
        BadSettingsCase{R"({"reportsOnWorkerThread": 1})", "reportsOnWorkerThread: expected true or false",
                        ""},
        BadSettingsCase{R"({"identifiers": {"gameID": "98765"}})",
                        "identifiers.gameID: must be seven decimal digits", "98765"},
        BadSettingsCase{R"({"identifiers": {"rewardedID": ""}})",
                        "identifiers.rewardedID: expected a non-empty", ""},
        BadSettingsCase{R"({"identifiers": {"bannerID": 42}})", "identifiers.bannerID", "42"}),
    // Named after the setting the message names: "primary.fillRate: ..." -> "PrimaryFillRate".
    [](const auto& tested) {
        // An expected text without a colon, such as "secondary.placements", is used whole, because
        // substr accepts npos as a length. GoogleTest needs unique names within a suite, so two
        // cases must not expect the same setting.
        const std::string_view expected = tested.param.expected;
        return horde::test::CaseName(expected.substr(0, expected.find(':')));
    });

TEST(AdNetworkSettingsTest, UnreadableFilesAreNamed) {
    const TempDirectory folder;  // of this run's own, as other runs of the suite may be under way
    const auto missing = folder / "no-such-ad-settings.json";
    EXPECT_NE(ErrorOf([&] { AdNetworkSettings::FromFile(missing); }).find(missing.string() + ": cannot open"),
              std::string::npos);

    const auto broken = folder / "broken-ad-settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below. The text stops after the key, so it cannot be parsed.
    std::ofstream(broken) << "{ \"viewer\": ";
    EXPECT_NE(
        ErrorOf([&] { AdNetworkSettings::FromFile(broken); }).find(broken.string() + ": not valid JSON"),
        std::string::npos);
}

TEST(AdNetworkSettingsTest, OverridesSetOneEntryFromTheCommandLine) {
    AdNetworkSettings settings;
    settings.Override("secondary.fillRate=0.25");
    settings.Override("viewer=close");  // a bare word is a string
    settings.Override("primary.loadError=NoFill");
    // A JSON null clears the optional error that the line above has just set.
    settings.Override("primary.loadError=null");
    EXPECT_FLOAT_EQ(settings.secondary.fillRate, 0.25f);
    EXPECT_EQ(settings.viewer, AdViewerAction::Close);
    EXPECT_FALSE(settings.primary.loadError.has_value());
}

TEST(AdNetworkSettingsTest, ARefusedOverrideChangesNothing) {
    AdNetworkSettings settings;
    settings.primary.fillRate = 0.5f;
    // Taken after the fill rate is changed, so the final comparison would also notice a refused
    // override that reset the settings to their defaults.
    const Json before = settings.ToJson();
    // Setting names are matched by case, unlike error names: "fillrate" is refused and the message
    // lists the spellings known at that level.
    EXPECT_NE(ErrorOf([&] {
                  settings.Override("primary.fillrate=1");
              }).find("primary.fillrate: unknown setting; known here: fillRate, loadDelay"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { settings.Override("primary.fillRate=2"); }).find("primary.fillRate: expected"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { settings.Override("fillRate"); }).find("expected key=value"), std::string::npos);
    // This value holds letters, so it cannot be an identifier of seven digits. The message must
    // name the setting without repeating the value.
    const std::string secret = ErrorOf([&] { settings.Override("identifiers.gameID=12ab567"); });
    EXPECT_NE(secret.find("identifiers.gameID"), std::string::npos);
    EXPECT_EQ(secret.find("12ab567"), std::string::npos);
    EXPECT_EQ(settings.ToJson(), before);
}

}  // namespace
}  // namespace horde::test
