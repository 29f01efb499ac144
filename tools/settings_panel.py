"""The settings panel and the subtitles line, shared by the menu and the match scene. Offsets are
written y up, as rect() takes them.

settings_panel(canvas, look, player) gives the panel object (placed under `canvas`, hidden) and the
SettingsController object that drives it (a root object "Settings"). Every control calls the
controller, which saves and applies the setting at once. `look` and `player` are the references of the
player's LookController and PlayerController (None in the menu, where there is no player).

subtitles(canvas) gives the caption line near the bottom of the screen with a caption for every sound
the game plays.
"""

from gen_gameplay_scene import PANEL, WHITE, call, comp, label, obj, rect, stretched

ACTIONS = ["MoveForward", "MoveBack", "MoveLeft", "MoveRight", "Sprint", "Jump", "Fire", "Aim", "Reload",
           "NextWeapon", "PreviousWeapon", *[f"Weapon{i}" for i in range(1, 10)], "Pause"]
CAPTIONS = {
    "MoveForward": "Move forward", "MoveBack": "Move back", "MoveLeft": "Move left", "MoveRight": "Move right",
    "NextWeapon": "Next weapon", "PreviousWeapon": "Previous weapon",
    **{f"Weapon{i}": f"Weapon {i}" for i in range(1, 10)},
}
SOUND_CAPTIONS = [
    ("weapon_fire", "[Gunshot]"),
    ("weapon_reload", "[Reloading]"),
    ("weapon_empty", "[Click: magazine empty]"),
    ("weapon_draw", "[Weapon drawn]"),
    ("player_death", "[You cry out]"),
    ("player_drown", "[You are drowning]"),
    ("explosion", "[Explosion]"),
    ("victory", "[Victory fanfare]"),
    ("kill_splat", "[Zombie splatters]"),
    ("kill_crunch", "[Bones crunch]"),
    ("ambient_wind", "[Wind howls]"),
    ("ambient_groans", "[Zombies groan in the distance]"),
    ("bullet_whiz", "[Bullet whizzes]"),
]
DARK = "#202020"
# Covers what is under it (the menu's buttons, the pause menu), and is light enough that a slider's dark
# track shows beyond its fill.
OPAQUE = "#2A3039FF"
CONFLICT = "#FF9F00"
PANEL_PATH = "SettingsPanel"
CONTROLLER = "/Settings"


def settings_call(operation, arg=None):
    return call(CONTROLLER, "SettingsController." + operation, arg)


def slider_row(name, caption, y, operation, low, high, value):
    return obj(name, components=[rect([0.5, 0.5], [520, 36], [-300, y])], children=[
        label("Label", caption, [0, 0.5], [220, 36], [110, 0], font=18),
        obj("Slider", components=[
            rect([1, 0.5], [280, 24], [-150, 0]),
            comp("Slider", minValue=low, maxValue=high, value=value, onValueChanged=[settings_call(operation)]),
        ]),
    ])


def toggle_row(name, caption, y, operation):
    return obj(name, components=[
        rect([0.5, 0.5], [520, 36], [-300, y]),
        comp("Toggle", onValueChanged=[settings_call(operation)]),
    ], children=[label("Label", caption, [0.5, 0.5], [520, 36], font=18)])


def small_button(name, caption, calls, anchor, size, offset, font=16):
    return obj(name, components=[rect(anchor, list(size), offset), comp("Image", sprite="button", color=WHITE),
                                 comp("Button", onClick=calls)],
               children=[label("Label", caption, [0.5, 0.5], list(size), font=font, color=DARK)])


def binding_row(action, y):
    """An action's row: its name, the keyboard-or-mouse control, the gamepad control, and which other
    actions share a control with it."""
    centre = [0.5, 0.5]
    return obj(action, components=[rect(centre, [600, 24], [320, y])], children=[
        label("Name", CAPTIONS.get(action, action), [0, 0.5], [150, 24], [75, 0], font=15),
        small_button("Key", "", [settings_call("RebindKey", action)], [0, 0.5], [120, 22], [220, 0], font=14),
        small_button("Pad", "", [settings_call("RebindPad", action)], [0, 0.5], [140, 22], [360, 0], font=14),
        # Wide enough for "Also" and two captions.
        label("Conflict", "", [0, 0.5], [260, 24], [570, 0], font=13, color=CONFLICT),
    ])


def settings_panel(canvas, look=None, player=None):
    panel_path = f"{canvas}/{PANEL_PATH}"
    general = f"{panel_path}/General"
    fields = dict(
        panel=panel_path,
        volumeSlider=f"{general}/Volume/Slider",
        sensitivityXSlider=f"{general}/LookX/Slider",
        sensitivityYSlider=f"{general}/LookY/Slider",
        invertYToggle=f"{general}/InvertY",
        fieldOfViewSlider=f"{general}/FieldOfView/Slider",
        gamepadSensitivitySlider=f"{general}/Gamepad/Slider",
        autoShootToggle=f"{general}/AutoShoot",
        reduceFlashesToggle=f"{general}/ReduceFlashes",
        colourBlindToggle=f"{general}/ColourBlind",
        subtitlesToggle=f"{general}/Subtitles",
        skipKillCamToggle=f"{general}/SkipKillCam",
        bindingRows=f"{panel_path}/Bindings",
        bindingPrompt=f"{panel_path}/Prompt",
    )
    if look:
        fields["look"] = look
    if player:
        fields["player"] = player
    controller = obj("Settings", components=[comp("SettingsController", **fields)])

    top, step = 250, 44
    rows = [
        slider_row("Volume", "Volume", top, "SetVolume", 0, 1, 1),
        slider_row("LookX", "Mouse look, across", top - step, "SetMouseSensitivityX", 0.1, 10, 2),
        slider_row("LookY", "Mouse look, up and down", top - 2 * step, "SetMouseSensitivityY", 0.1, 10, 2),
        toggle_row("InvertY", "Invert up and down", top - 3 * step, "SetInvertY"),
        slider_row("FieldOfView", "Field of view", top - 4 * step, "SetFieldOfView", 50, 110, 60),
        slider_row("Gamepad", "Gamepad look speed", top - 5 * step, "SetGamepadSensitivity", 30, 720, 180),
        toggle_row("AutoShoot", "Auto shoot", top - 6 * step, "SetAutoShoot"),
        toggle_row("ReduceFlashes", "Reduce flashes and camera shake", top - 7 * step, "SetReduceFlashes"),
        toggle_row("ColourBlind", "Colour-blind safe crosshair", top - 8 * step, "SetColourBlindCrosshair"),
        toggle_row("Subtitles", "Subtitles for sounds", top - 9 * step, "SetSubtitles"),
        toggle_row("SkipKillCam", "Skip the kill cam with any key", top - 10 * step, "SetSkipKillCam"),
    ]
    bindings = [binding_row(action, 270 - 25 * i) for i, action in enumerate(ACTIONS)]
    centre = [0.5, 0.5]
    panel = obj(PANEL_PATH, active=False, components=[stretched(), comp("Image", sprite="panel", color=OPAQUE)],
                children=[
                    label("Title", "Settings", centre, [400, 50], [0, 320], font=36),
                    obj("General", components=[stretched()], children=rows),
                    # Over the binding rows' key and pad columns.
                    label("KeysHeading", "Keyboard and mouse", centre, [150, 30], [240, 296], font=15),
                    label("PadHeading", "Gamepad", centre, [150, 30], [380, 296], font=15),
                    obj("Bindings", components=[stretched()], children=bindings),
                    label("Prompt", "", centre, [900, 30], [0, -280], font=18),
                    small_button("ResetButton", "Default keys", [settings_call("ResetBindings")], centre,
                                 [180, 44], [-120, -340], font=18),
                    small_button("BackButton", "Back", [settings_call("Close")], centre, [180, 44],
                                 [120, -340], font=18),
                ])
    return controller, panel


def settings_button(canvas, anchor, offset, size=(220, 60)):
    """Opens the settings panel."""
    return small_button("SettingsButton", "Settings",
                        [settings_call("Refresh"), call(f"{canvas}/{PANEL_PATH}", "SetActive", True)], anchor,
                        size, offset, font=22)


def subtitles(canvas):
    return obj("Subtitles", components=[
        rect([0.5, 0], [900, 100], [0, 150]),
        comp("Text", text="", fontSize=22, color=WHITE),
        comp("Subtitles", subtitleText=f"{canvas}/Subtitles",
             captions=[{"clip": clip, "caption": caption} for clip, caption in SOUND_CAPTIONS]),
    ])
