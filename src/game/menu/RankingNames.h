#pragma once

#include <array>
#include <string_view>

namespace horde {

/// The display names the ranking draws its opponents from, in their fixed order (UTF-8). "Ghost" is
/// listed twice; nine names use letters of other scripts, combining marks and symbols, two of them
/// characters beyond the Basic Multilingual Plane, so every text that shows them must take any Unicode.
inline constexpr std::array<std::string_view, 60> builtInRankingNames{
    "ShadowHunter",  "xX_Sniper_Xx",  "NoScope360",  "ZombieSlayer", "DeadShot",    "Ðëstrøyér",
    "Headshot King", "RapidFire",     "Ghost",       "IronWolf",     "BulletStorm", "NightOwl99",
    "ΩmegaΣ",        "Reaper",        "Lone Ranger", "Viper",        "Blaze_21",    "Frostbite",
    "Убийца_77",     "TheUndertaker", "Sgt. Pepper", "Mad Max",      "Outlaw",      "Kill-Switch",
    "Արծիվ Eagle",   "Predator",      "Doomsday",    "Phantom",      "CrazyHorse",  "Tank",
    "ᏣᎳᎩ Warrior",   "Sharpshooter",  "Wolfpack",    "Maverick",     "Rogue",       "Cobra_X",
    "เสือ Tiger",     "Hitman47",      "Nova",        "Striker",      "Spectre",     "BadBoy",
    "ༀ Monk ★",      "Bone Crusher",  "Apex",        "Joker",        "Rambo",       "Z̶o̶m̶b̶i̶e̶ 💀",
    "Titan",         "Venom",         "Grim",        "Dragon",       "Hawkeye",     "Zed",
    "🔥𝔇𝔢𝔞𝔡𝔩𝔶🔥",      "Raptor!",       "Thunder",     "Ghost",        "ProGamer",    "Survivor",
};

}  // namespace horde
