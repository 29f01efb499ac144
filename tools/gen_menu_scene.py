#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.json, the menu scene.

  /Menu          MainMenuManager: coins, settings, profile, ranking, the small buttons' handlers
  /DailyRewards  the daily-reward kit and its listener; their panel is /Canvas/DailyRewardPanel
  /PlayLoader    inactive; the play button switches it on, and its Splash loads "Gameplay" at once
  /Canvas        the menu's interface: top bar (coins, profile, settings), play, ranking, link and quit
                 buttons, and the profile, ranking, daily-reward, exit and loading panels

Each controller's objects come from a function of their own, so that more controllers can join the
scene beside them. Run from anywhere: python3 tools/gen_menu_scene.py; the output depends only on this
file, so running it twice writes the same bytes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_gameplay_scene import CONTENT, GOLD, PANEL, WHITE, call, comp, image, label, obj, rect, stretched, to_json  # noqa: E402

MENU = "/Menu"
AVATARS = 4
RANKING_ROWS = 30
LINK = "https://horde.example/more-games"
DARK = "#202020"


def menu_call(operation, arg=None):
    return call(MENU, "MainMenuManager." + operation, arg)


def show(path, shown=True):
    return call(path, "SetActive", shown)


def button(name, caption, calls, anchor, offset, size=(220, 60)):
    """A button whose clicks are the scene's calls (none when code wires it)."""
    fields = {"onClick": calls} if calls else {}
    return obj(name, components=[
        rect(anchor, list(size), offset),
        comp("Image", sprite="button", color=WHITE),
        comp("Button", **fields),
    ], children=[label("Label", caption, [0.5, 0.5], list(size), font=22, color=DARK)])


def panel(name, children, active=False):
    return obj(name, active=active, components=[stretched(), comp("Image", sprite="panel", color=PANEL)],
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
        # Until the level selection takes the play button over, it starts story level 0 at once.
        button("PlayButton", "Play", [show("/Canvas/LoadingPanel"), show("/PlayLoader")], centre, [0, 40],
               size=(320, 90)),
        button("RankingButton", "Ranking", [show("/Canvas/RankingPanel"), menu_call("ProcessRanking"),
                                            menu_call("ShowBigBanner", 0.5)], centre, [0, -80]),
        button("LinkButton", "More games", [menu_call("OpenLink", LINK)], centre, [0, -160]),
        button("QuitButton", "Quit", [show("/Canvas/ExitPanel"), menu_call("ShowExitBanner", 0.5)], centre,
               [0, -240]),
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
               components=[stretched(), comp("Image", sprite="loading", color=WHITE), comp("LoadingPanelScript")],
               children=[label("Text", "Loading...", [0.5, 0.5], [400, 60], font=36)])


def play_loader():
    return obj("PlayLoader", active=False, components=[comp("Splash", sceneToLoad="Gameplay", waitSeconds=0)])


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
                   player_info_panel(),
                   ranking_panel(),
                   daily_reward_panel(),
                   exit_panel(),
                   loading_panel(),
               ])


def scene():
    return {"scene": "MainMenu", "objects": [
        main_menu_manager(),
        daily_rewards(),
        play_loader(),
        canvas(),
    ]}


def main():
    with open(os.path.join(CONTENT, "scenes", "MainMenu.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(to_json(scene()) + "\n")


if __name__ == "__main__":
    main()
