#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.json, the menu scene.

  /Menu           MainMenuManager: coins, settings, profile, ranking, the small buttons' handlers
  /DailyRewards   the daily-reward kit and its listener; their panel is /Canvas/DailyRewardPanel
  /LevelSelection LevelManager: the story levels of the match scene, the boss battles, the modes
  /WeaponShop     WeaponSelectionManager: 22 weapons, their models under /WeaponModels
  /MenuCamera     looks at the weapon model that is shown
  /Canvas         the menu's interface: top bar (coins, profile, settings), the mode buttons (play =
                  missions, sniper, endless, three boss battles), ranking, link and quit buttons, and
                  the missions, weapon, profile, ranking, daily-reward, exit and loading panels

A match starts the way a player starts one: a mode button (or a level and Continue in the missions
panel) opens the weapon panel in that mode, and its play button loads "Gameplay".

Each controller's objects come from a function of their own, so that more controllers can join the
scene beside them. Run from anywhere: python3 tools/gen_menu_scene.py; the output depends only on this
file, so running it twice writes the same bytes.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_gameplay_scene import (CONTENT, GOLD, LOADING, PANEL, SNIPER_WEAPONS, WHITE, call, comp, image,  # noqa: E402
                                label, obj, rect, stretched, story_levels, to_json)
from settings_panel import settings_button, settings_panel, subtitles  # noqa: E402

MENU = "/Menu"
LEVELS = "/LevelSelection"
SHOP = "/WeaponShop"
AVATARS = 4
RANKING_ROWS = 30
LINK = "https://horde.example/more-games"
DARK = "#202020"
MENU_PANEL = "#101010F2"  # nearly opaque: the menu opens panels over panels (profile, then daily reward)


def menu_call(operation, arg=None):
    return call(MENU, "MainMenuManager." + operation, arg)


def levels_call(operation, arg=None):
    return call(LEVELS, "LevelManager." + operation, arg)


def shop_call(operation, arg=None):
    return call(SHOP, "WeaponSelectionManager." + operation, arg)


def show(path, shown=True):
    return call(path, "SetActive", shown)


def button(name, caption, calls, anchor, offset, size=(220, 60), framework=False, children=()):
    """A button whose clicks are the scene's calls (none when code wires it); its caption is its first
    child. `framework` adds the interface kit's FrameworkButton, for buttons that are enabled and
    disabled."""
    fields = {"onClick": calls} if calls else {}
    components = [rect(anchor, list(size), offset), comp("Image", sprite="button", color=WHITE),
                  comp("Button", **fields)]
    if framework:
        components.append(comp("FrameworkButton"))
    return obj(name, components=components,
               children=[label("Label", caption, [0.5, 0.5], list(size), font=22, color=DARK), *children])


def panel(name, children, active=False):
    return obj(name, active=active, components=[stretched(), comp("Image", sprite="panel", color=MENU_PANEL)],
               children=children)


# ---- Main controller -----------------------------------------------------------------------------

def main_menu_manager():
    return obj("Menu", components=[comp(
        "MainMenuManager",
        coinTexts=["/Canvas/TopBar/CoinsText", "/Canvas/PlayerInfoPanel/CoinsText"],
        volSlider="/Canvas/TopBar/Volume",
        autoShootToggle="/Canvas/TopBar/AutoShoot",
        playerInfoPanel="/Canvas/PlayerInfoPanel",
        nameInput="/Canvas/PlayerInfoPanel/NameInput",
        setNameButton="/Canvas/PlayerInfoPanel/SetNameButton",
        setNameButtonByReward="/Canvas/PlayerInfoPanel/SetNameButtonByReward",
        playerNamesTexts=["/Canvas/TopBar/Profile/PlayerName", "/Canvas/PlayerInfoPanel/PlayerName"],
        avatarIconImages=["/Canvas/TopBar/Profile", "/Canvas/PlayerInfoPanel/Avatar"],
        playerProfileImages=[f"avatar{i}" for i in range(AVATARS)],
        avatarButtons=[f"/Canvas/PlayerInfoPanel/Avatars/Avatar{i}" for i in range(AVATARS)],
        rankingPanels=[f"/Canvas/RankingPanel/Rows/Row{i}" for i in range(RANKING_ROWS)],
        playerRankingText="/Canvas/RankingPanel/PlayerRankingText",
    )])


def top_bar():
    return obj("TopBar", components=[rect([0.5, 1], [1800, 100], [0, -60])], children=[
        obj("Profile", components=[
            rect([0, 0.5], [90, 90], [60, 0]),
            comp("Image", sprite="avatar0", color=WHITE),
            comp("Button", onClick=[show("/Canvas/PlayerInfoPanel")]),
        ], children=[label("PlayerName", "", [0, 0.5], [300, 50], [250, 0], font=26)]),
        image("CoinsIcon", "coin", [0.5, 0.5], [50, 50], [-80, 0], GOLD),
        label("CoinsText", "0", [0.5, 0.5], [200, 50], [50, 0], font=30, color=GOLD),
        obj("Volume", components=[
            rect([1, 0.5], [260, 30], [-420, 0]),
            comp("Slider", minValue=0, maxValue=1, value=1, onValueChanged=[menu_call("SetVol")]),
        ]),
        obj("AutoShoot", components=[
            rect([1, 0.5], [160, 50], [-150, 0]),
            comp("Toggle", onValueChanged=[menu_call("AutoShootToggle")]),
        ], children=[label("Label", "Auto shoot", [0.5, 0.5], [160, 50], font=18)]),
    ])


def main_buttons():
    centre = [0.5, 0.5]
    return [
        button("PlayButton", "Play", [show("/Canvas/MissionsPanel"), levels_call("MissionButtonClick")], centre,
               [0, 120], size=(320, 90)),
        button("SniperButton", "Sniper", open_weapons("SniperButtonClick", "SniperModeButtonClick"), centre,
               [-120, 20]),
        button("EndlessButton", "Endless", open_weapons("BonusRoundButtonClick", "BonusModeButtonClick"), centre,
               [120, 20]),
        boss_buttons(),
        button("RankingButton", "Ranking", [show("/Canvas/RankingPanel"), menu_call("ProcessRanking"),
                                            menu_call("ShowBigBanner", 0.5)], centre, [0, -180]),
        settings_button("/Canvas", centre, [0, -250]),
        button("LinkButton", "More games", [menu_call("OpenLink", LINK)], centre, [0, -320]),
        button("QuitButton", "Quit", [show("/Canvas/ExitPanel"), menu_call("ShowExitBanner", 0.5)], centre,
               [0, -390]),
    ]


def player_info_panel():
    centre = [0.5, 0.5]
    avatars = [obj(f"Avatar{i}", components=[
        rect(centre, [110, 110], [(i - (AVATARS - 1) / 2) * 130, 0]),
        comp("Image", color=WHITE),
        comp("Button"),
    ]) for i in range(AVATARS)]
    return panel("PlayerInfoPanel", [
        label("Title", "Profile", centre, [600, 80], [0, 300], font=44),
        image("Avatar", "avatar0", centre, [140, 140], [0, 180]),
        label("PlayerName", "", centre, [500, 50], [0, 90], font=30),
        label("CoinsText", "0", centre, [300, 40], [0, 45], font=24, color=GOLD),
        obj("NameInput", components=[rect(centre, [420, 60], [0, -10]), comp("Image", sprite="field", color=WHITE),
                                     comp("InputField", characterLimit=20)]),
        # The two name buttons are wired in code: the free one until the first change, then the other.
        button("SetNameButton", "Set name", [], centre, [0, -90]),
        button("SetNameButtonByReward", "Watch ad to rename", [], centre, [0, -90], size=(300, 60)),
        obj("Avatars", components=[rect(centre, [600, 130], [0, -200])], children=avatars),
        button("CloseButton", "Close", [show("/Canvas/PlayerInfoPanel", False)], centre, [0, -320]),
    ])


def ranking_row(index):
    """One ranking panel: place, name, coins, wins and total, left to right."""
    height = 26
    columns = [("SRText", 60, -360), ("NameText", 360, -140), ("coinsText", 140, 130),
               ("WinsText ", 140, 270), ("TottelText", 140, 410)]
    return obj(f"Row{index}", active=False,
               components=[rect([0.5, 1], [900, height], [0, -20 - index * (height + 2)])],
               children=[label(name, "", [0.5, 0.5], [width, height], [x, 0], font=18)
                         for name, width, x in columns])


def ranking_panel():
    centre = [0.5, 0.5]
    return panel("RankingPanel", [
        label("Title", "Ranking", centre, [600, 60], [0, 470], font=40),
        obj("Rows", components=[rect(centre, [900, 30 * 28], [0, 20])],
            children=[ranking_row(i) for i in range(RANKING_ROWS)]),
        label("PlayerRankingText", "", centre, [400, 40], [0, -430], font=28, color=GOLD),
        button("CloseButton", "Close", [show("/Canvas/RankingPanel", False), menu_call("HideBigBanner", 0)],
               centre, [0, -490]),
    ])


def exit_panel():
    centre = [0.5, 0.5]
    return panel("ExitPanel", [
        label("Title", "Leave the game?", centre, [600, 80], [0, 120], font=40),
        button("YesButton", "Quit", [menu_call("QuitButtonClick")], centre, [-130, 0]),
        button("NoButton", "Stay", [show("/Canvas/ExitPanel", False), menu_call("HideExitBanner", 0)], centre,
               [130, 0]),
    ])


def loading_panel():
    return obj("LoadingPanel", active=False,
               components=[stretched(), comp("Image", sprite="loading", color=LOADING),
                           comp("LoadingPanelScript", progressBar="/Canvas/LoadingPanel/Progress")],
               children=[label("Text", "Loading...", [0.5, 0.5], [400, 60], font=36),
                         obj("Progress", components=[rect([0.5, 0.5], [400, 24], [0, -60]),
                                                     comp("Slider", maxValue=1, value=0, interactable=False)])])


# ---- Level and mode selection --------------------------------------------------------------------

BOSS_BATTLES = 3


def open_weapons(level_operation, shop_operation, arg=None):
    """A mode button: the level selection records the mode, then the weapon panel opens in it."""
    return [levels_call(level_operation, arg), show("/Canvas/WeaponPanel"), shop_call(shop_operation)]


def boss_buttons():
    centre = [0.5, 0.5]
    return obj("BossButtons", components=[rect(centre, [700, 70], [0, -80])], children=[
        button(f"Boss{n}", f"Boss x{n}", open_weapons("BossLevelButtonClick", "BonusModeButtonClick", n), centre,
               [(n - 2) * 230, 0], framework=True,
               children=[image("textBG", "label_bg", [0.5, 0], [200, 30], [0, -20], PANEL,
                               children=[label("Text", "locked", [0.5, 0.5], [200, 30], font=16)])])
        for n in range(1, BOSS_BATTLES + 1)])


def story_level_entries():
    """The match scene's story levels after its placeholder, as the gameplay generator makes them."""
    return story_levels()[1][1:]


def level_manager():
    entries = [{}] + [{"levelTitle": level["levelTitle"], "levelDiscription": level["levelDescription"],
                       "btn": f"/Canvas/MissionsPanel/List/Level{i}"}
                      for i, level in enumerate(story_level_entries())]
    return obj("LevelSelection", components=[comp(
        "LevelManager",
        loadingPanel="/Canvas/LoadingPanel",
        levelToLoad="Gameplay",
        continueButton="/Canvas/MissionsPanel/ContinueButton",
        levelUIInfos=entries,
        bossesButtons=[f"/Canvas/BossButtons/Boss{n}" for n in range(1, BOSS_BATTLES + 1)],
    )])


LEVEL_BUTTONS_PER_ROW = 5
LEVEL_BUTTON_SIZE = (260, 70)


def level_button_offset(index):
    """Rows of five buttons, the first row on top."""
    column, row = index % LEVEL_BUTTONS_PER_ROW, index // LEVEL_BUTTONS_PER_ROW
    return [(column - (LEVEL_BUTTONS_PER_ROW - 1) / 2) * 280, 40 - row * 90]


LEVEL_LIST_Y = 200  # the list's centre in the missions panel
LEVEL_INFO_Y = 20  # the selected level's description, below both rows and above Continue


def level_info_offset(index):
    """Where the description, a child of its level's button, goes from the button's bottom edge: the same
    place for every level, clear of the other buttons."""
    x, y = level_button_offset(index)
    return [-x, LEVEL_INFO_Y - (LEVEL_LIST_Y + y - LEVEL_BUTTON_SIZE[1] / 2)]


def level_button(index, title):
    centre = [0.5, 0.5]
    info = obj("infoPanel", active=False, components=[rect([0.5, 0], [600, 140], level_info_offset(index)),
                                                      comp("Image", sprite="panel", color=PANEL)],
               children=[label("titleText", "", centre, [580, 40], [0, 40], font=28, color=GOLD),
                         label("discriptionText", "", centre, [580, 80], [0, -20], font=20)])
    return obj(f"Level{index}", components=[
        rect(centre, list(LEVEL_BUTTON_SIZE), level_button_offset(index)),
        comp("Image", sprite="level_button", color=WHITE),
        comp("Button"),
    ], children=[label("Label", title, centre, list(LEVEL_BUTTON_SIZE), font=22, color=DARK), info])


def missions_panel():
    centre = [0.5, 0.5]
    levels = story_level_entries()
    return panel("MissionsPanel", [
        label("Title", "Missions", centre, [600, 80], [0, 380], font=44),
        obj("List", components=[rect(centre, [1400, 170], [0, LEVEL_LIST_Y])],
            children=[level_button(i, level["levelTitle"]) for i, level in enumerate(levels)]),
        button("ContinueButton", "Continue",
               [show("/Canvas/MissionsPanel", False), levels_call("ContinueButtonClick"),
                show("/Canvas/WeaponPanel"), shop_call("ContinueButtonClick")],
               centre, [0, -200], framework=True),
        button("CloseButton", "Back", [show("/Canvas/MissionsPanel", False)], centre, [0, -280]),
    ])


# ---- Weapon selection and shop -------------------------------------------------------------------

SNIPER_SLOT = 21
# name, template, slot of the match player's weapon switcher, price, ads to unlock, stability rating. A
# price of 0 makes a weapon free; a weapon with ads to unlock is also sold for its price, and one with a
# price but no ads to unlock is unlocked by a single ad. The range, zoom and damage ratings come from the
# template's Weapon, so a change of a weapon's figures reaches the panel.
WEAPONS = [
    ("Rifle", "WeaponRifle", 20, 0, 0, 60),
    ("Pistol", "WeaponPistol", 1, 0, 0, 70),
    ("Shotgun", "WeaponShotgun", 2, 1000, 0, 40),
    ("Carbine", "WeaponCarbine", 3, 2000, 3, 65),
    ("Revolver", "WeaponRevolver", 4, 800, 0, 55),
    ("SMG", "WeaponSMG", 5, 1500, 0, 50),
    ("Assault", "WeaponAssault", 6, 2500, 0, 55),
    ("Pump", "WeaponPump", 7, 1200, 2, 45),
    ("Magnum", "WeaponMagnum", 8, 1500, 2, 45),
    ("Bullpup", "WeaponBullpup", 9, 4200, 0, 70),
    ("Auto Shotgun", "WeaponAutoShotgun", 10, 1400, 0, 35),
    ("Battle Rifle", "WeaponBattleRifle", 11, 3500, 4, 60),
    ("Compact", "WeaponCompact", 12, 600, 0, 80),
    ("Scout", "WeaponScout", 13, 2000, 0, 75),
    ("Machine Pistol", "WeaponMachinePistol", 14, 900, 0, 40),
    ("Double Barrel", "WeaponDoubleBarrel", 15, 1800, 0, 30),
    ("Machine Gun", "WeaponMachineGun", 16, 5000, 0, 50),
    ("Heavy MG", "WeaponHeavyMG", 17, 6500, 3, 45),
    ("Marksman", "WeaponMarksman", 18, 2000, 0, 70),
    ("Hunter", "WeaponHunter", 19, 4000, 2, 65),
    ("Longshot", "WeaponLongshot", 22, 6000, 0, 60),
    ("Sniper", "WeaponSniper", SNIPER_SLOT, 0, 0, 75),
]


def weapon_figures(template):
    """The template's Weapon fields, through the templates it is an instance of."""
    with open(os.path.join(CONTENT, "templates", template + ".json"), encoding="utf-8") as f:
        root = json.load(f)["object"]
    if "instance" in root:
        figures = weapon_figures(root["instance"][1:])
        for override in root.get("overrides", []):
            if override.get("type") == "Weapon" and not override.get("path"):
                figures.update({k: v for k, v in override.items() if k != "type"})
        return figures
    return next(c for c in root["components"] if c["type"] == "Weapon")


def ratings(template):
    """Range, zoom and damage ratings from 0 to 100: 600 m of range, a zoomed field of view of 12 degrees
    and 500 damage a second of steady fire rate 100."""
    weapon = weapon_figures(template)
    def rated(value):
        return max(0, min(100, round(value)))
    return (rated(weapon["range"] / 6), rated((60 - weapon["zoomFieldOfView"]) * 100 / 48),
            rated(weapon["damage"] / weapon["fireRate"] / 5))


# The sniper rifles are those the match scene gives the kill camera.
SNIPER_TEMPLATES = set(SNIPER_WEAPONS.values())


def weapon_shop():
    weapons = []
    for name, template, slot, price, ads, stability in WEAPONS:
        rng, zoom, damage = ratings(template)
        sniper = template in SNIPER_TEMPLATES
        weapons.append({
            "model": f"/WeaponModels/{name}", "weaponGameplayIndex": slot, "price": price,
            "watchAdToUnlockTimes": ads, "range": rng, "stability": stability, "zoom": zoom, "damage": damage,
            **({"isSniper": True} if sniper else {}),
        })
    return obj("WeaponShop", components=[comp(
        "WeaponSelectionManager",
        rangeSlider="/Canvas/WeaponPanel/Range",
        stabilitySlider="/Canvas/WeaponPanel/Stability",
        zoomSlider="/Canvas/WeaponPanel/Zoom",
        damageSlider="/Canvas/WeaponPanel/Damage",
        playButton="/Canvas/WeaponPanel/PlayButton",
        buyButton="/Canvas/WeaponPanel/BuyButton",
        watchAdToUnlockButon="/Canvas/WeaponPanel/WatchAdButton",
        weaponButtons=[f"/Canvas/WeaponPanel/List/Weapon{i}" for i in range(len(WEAPONS))],
        weapons=weapons,
    )])


def weapon_models():
    """Each weapon's model, shown in front of the menu camera while the weapon is selected."""
    def model(name, sniper, index):
        length = 0.9 if sniper else 0.35 + (index % 4) * 0.1
        return obj(name, active=False, rotation=[0, 90, 0], components=[
            comp("MeshRenderer", mesh="Cube", color="#2A2A2E" if not sniper else "#4A3A22")],
                   scale=[0.08, 0.12, length])
    return obj("WeaponModels", position=[0, 0, 2],
               children=[model(weapon[0], weapon[1] in SNIPER_TEMPLATES, i) for i, weapon in enumerate(WEAPONS)])


def menu_camera():
    return obj("MenuCamera", components=[comp("Camera", fieldOfView=40, depth=0)])


def weapon_button(index, name):
    centre = [0.5, 0.5]
    column, row = index % 11, index // 11
    return obj(f"Weapon{index}", active=False, components=[
        rect([0, 0], [150, 80], [90 + column * 160, 220 - row * 90]),
        comp("Image", sprite="weapon_button", color=WHITE),
        comp("Button"),
    ], children=[
        label("gunNameText", "", centre, [150, 30], [0, -25], font=16, color=DARK),
        image("icon", "weapon_icon", centre, [90, 40], [0, 10]),
        image("lock", "lock", [1, 1], [28, 28], [-14, -14], color=DARK),  # dark: the button is white
    ])


def rating(name, offset):
    return obj(name, components=[rect([1, 0.5], [300, 24], offset),
                                 comp("Slider", minValue=0, maxValue=100, value=0, interactable=False)],
               children=[label("Label", name, [0, 0.5], [140, 24], [-80, 0], font=18)])


def below_top_bar():
    """The screen under the top bar (100 px tall, 10 px from the top edge), y down as the engine's
    rectangles run."""
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[0, -120],
                anchoredPosition=[0, 60])


def weapon_panel():
    """Laid out on the whole screen. Its background covers the mode buttons, which would show through and
    overlap its own, but not the top bar, so the coins stay in view while buying."""
    centre = [0.5, 0.5]
    return obj("WeaponPanel", active=False, components=[stretched()], children=[
        obj("Background", components=[below_top_bar(), comp("Image", sprite="panel", color=MENU_PANEL)]),
        label("Title", "Choose your weapon", [0.5, 1], [700, 70], [0, -150], font=40),
        obj("DragZone", components=[rect(centre, [700, 360], [-200, 80]), comp("DragArea"),
                                    comp("WeaponRotatorZoneForWeaponPanel", rotattionSpeed=100)]),
        rating("Range", [-220, 180]),
        rating("Stability", [-220, 140]),
        rating("Zoom", [-220, 100]),
        rating("Damage", [-220, 60]),
        obj("List", components=[rect([0.5, 0], [1800, 200], [0, 120])],
            children=[weapon_button(i, w[0]) for i, w in enumerate(WEAPONS)]),
        # The play button's own listener (added by the shop) hides the model; the scene loads the match.
        # The right-hand column ends above the weapon list's first row.
        button("PlayButton", "Play", [levels_call("LoadLevel")], centre, [400, -30], size=(260, 80)),
        button("BuyButton", "buy", [], centre, [400, -30], size=(260, 80)),
        button("WatchAdButton", "watch ad to unlock", [], centre, [400, -110], size=(320, 60)),
        button("BackButton", "Back", [show("/Canvas/WeaponPanel", False), shop_call("HideWeapon", 0)], centre,
               [400, -190]),
    ])


# ---- Daily reward --------------------------------------------------------------------------------

DAILY_REWARDS = [100, 100, 200, 250, 300, 400, 1000]


def daily_rewards():
    return obj("DailyRewards", components=[
        comp("DailyRewardKit", rewards=[{"unit": "Coins", "amount": a} for a in DAILY_REWARDS],
             panel="/Canvas/DailyRewardPanel", rewardText="/Canvas/DailyRewardPanel/RewardText"),
        comp("IntegrationDailyRewards", dailyRewards="/DailyRewards"),
    ])


def daily_reward_panel():
    centre = [0.5, 0.5]
    return panel("DailyRewardPanel", [
        label("Title", "Daily reward", centre, [600, 80], [0, 140], font=44),
        label("RewardText", "", centre, [600, 60], [0, 40], font=32, color=GOLD),
        button("ClaimButton", "Claim", [call("/DailyRewards", "DailyRewardKit.Claim")], centre, [0, -60]),
        button("CloseButton", "Later", [show("/Canvas/DailyRewardPanel", False)], centre, [0, -140]),
    ])


# ---- Scene ---------------------------------------------------------------------------------------

def canvas():
    return obj("Canvas", components=[comp("Canvas"), stretched(), comp("Image", sprite="menu_bg", color="#1A1A1A")],
               children=[
                   top_bar(),
                   *main_buttons(),
                   missions_panel(),
                   weapon_panel(),
                   player_info_panel(),
                   ranking_panel(),
                   daily_reward_panel(),
                   exit_panel(),
                   settings_panel("/Canvas")[1],
                   subtitles("/Canvas"),
                   loading_panel(),
               ])


def scene():
    return {"scene": "MainMenu", "objects": [
        main_menu_manager(),
        daily_rewards(),
        level_manager(),
        weapon_shop(),
        menu_camera(),
        weapon_models(),
        settings_panel("/Canvas")[0],
        canvas(),
    ]}


def main():
    with open(os.path.join(CONTENT, "scenes", "MainMenu.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(to_json(scene()) + "\n")


if __name__ == "__main__":
    main()
