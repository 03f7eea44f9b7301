/*
 * Supplies fixed numbers and strings to the rest of the game; nothing here changes after start-up
 * and no object of the class is needed. The integers and floats are compile-time constants, with
 * the integers usable as case labels or array sizes, while the strings are inline objects built
 * once during start-up. Some groups work by joining: a folder or prefix followed by a name gives a
 * resource path. In others an index and a numbered name describe the same item and must be kept in
 * step.
 */
#pragma once
#ifndef QUORVANE_VERSION
// Used when the build does not define the macro. Each source file of a program must see the same
// value, since cVERSION is an inline variable and needs one identical definition everywhere.
#define QUORVANE_VERSION "0.0.0"
#endif
// The game's constants: application settings, screen and timing, element kinds, object tags,
// physics layer names, resource paths and object names, music and sound indices, particle
// effect names; and the asset definition record.
#include <array>
#include <string>

class clGameDefs {
 public:
  // An asset of a catalogue: its number and the resource name of its template.
  struct stAssetDef {
    int pID = 0;
    std::string pName;
    // Declared because the constructor below would otherwise remove the default one; a record made
    // this way has id 0 and an empty name.
    stAssetDef() = default;
    stAssetDef(int aID, std::string aName) : pID(aID), pName(std::move(aName)) {}
  };

  // --- application -------------------------------------------------------------------------
  static constexpr int cAPP_ID = 67;
  inline static const std::string cVERSION = QUORVANE_VERSION;  // the build's, as --version says
  inline static const std::string cAPP_NAME = "Quorvane";
  // Joined during start-up, so it has to stay below cVERSION, which is initialised first. With the
  // fallback version the text ends in "v0.0.0".
  inline static const std::string cCOPYRIGHT_NOTICE = "(c) 2026 Brassloom Games - v" + cVERSION;
  inline static const std::string cBRASSLOOM_TWITTER_PAGE = "https://twitter.com/brassloomgames";
  inline static const std::string cRATE_APP_URL_IOS = "https://apps.apple.com/app/quorvane/id1700000067";
  inline static const std::string cRATE_APP_URL_ADR = "market://details?id=com.brassloom.quorvane";

  // --- screen and timing -------------------------------------------------------------------
  static constexpr int cSCREEN_VIRTUAL_WIDTH = 768;
  static constexpr int cSCREEN_VIRTUAL_HEIGHT = 1024;
  // Not computed from the virtual size: 768 / 1024 is exactly 0.75, a little more than this.
  // Changing the width or height leaves it as it is.
  static constexpr float cASPECT_RATIO = 0.7496617f;
  static constexpr int cTARGET_FRAME_RATE = 60;
  static constexpr float cGAME_SPEED = 2.0f;

  // --- shop --------------------------------------------------------------------------------
  static constexpr int cNUMBER_PRODUCTS = 56;

  // --- level element kinds -----------------------------------------------------------------
  static constexpr int cGAME_ELEMENT_NULL = -1;
  // 0 is a real kind, so an integer left at zero means the player; the absence of a kind has to be
  // set explicitly as cGAME_ELEMENT_NULL.
  static constexpr int cGAME_ELEMENT_PLAYER = 0;
  static constexpr int cGAME_ELEMENT_PLATFORM = 1;
  static constexpr int cGAME_ELEMENT_ITEM = 2;
  static constexpr int cGAME_ELEMENT_BARRIER = 3;
  static constexpr int cGAME_ELEMENT_HAZARD = 4;
  static constexpr int cGAME_ELEMENT_ENEMY = 5;
  static constexpr int cGAME_ELEMENT_PROP = 6;
  static constexpr int cGAME_ELEMENT_CHECKPOINT = 7;
  static constexpr int cGAME_ELEMENT_SPAWNPOINT = 8;
  static constexpr int cGAME_ELEMENT_WAYPOINT = 9;
  // The numbering jumps from 9 to 100, so a loop or table over the kinds cannot assume that each
  // number up to 101 is in use.
  static constexpr int cGAME_ELEMENT_PROJECTILE = 100;
  static constexpr int cGAME_ELEMENT_PARTICLE = 101;

  // --- object tags -------------------------------------------------------------------------
  inline static const std::string cTAG_PLAYER = "Player";
  inline static const std::string cTAG_PLATFORM = "Platform";
  inline static const std::string cTAG_ITEM = "Item";
  inline static const std::string cTAG_SPECIAL = "Special";
  inline static const std::string cTAG_BARRIER = "Barrier";
  inline static const std::string cTAG_HAZARD = "Hazard";
  inline static const std::string cTAG_ENEMY = "Enemy";
  inline static const std::string cTAG_PROP = "Prop";
  inline static const std::string cTAG_PROJECTILE = "Projectile";
  inline static const std::string cTAG_CAMERA = "MainCamera";

  // --- physics layer names -----------------------------------------------------------------
  inline static const std::string cLAYERMASK_GROUND = "Ground";
  // These constants hold layer names, not bit masks, and must match the names the layers are
  // registered under. Ground is layer 8, so its bit in a mask would be 1 << 8 = 256.
  inline static const std::string cLAYERMASK_SOLID = "Solid";
  inline static const std::string cLAYERMASK_PLAYER = "Player";
  inline static const std::string cLAYERMASK_ENEMY = "Enemy";
  inline static const std::string cLAYERMASK_TRIGGER = "Trigger";

  // --- resource templates and object names -------------------------------------------------
  inline static const std::string cPLAYFIELD = "Playfield";  // template path and object name
  inline static const std::string cMENU_MAIN = "Menus/MenuMain";
  inline static const std::string cMENU_PAUSED = "Menus/MenuPaused";
  // The folders in this group end in a slash so that a name can follow directly: cFOLDER_GAME +
  // cNAME_ENGINE gives "Game/Engine", the template mCreateEngine asks for.
  inline static const std::string cFOLDER_MANAGERS = "Managers/";
  inline static const std::string cFOLDER_GAME = "Game/";
  inline static const std::string cFOLDER_PLAYERS = "Game/Players/";
  inline static const std::string cFOLDER_SHOP = "Game/Shop/";
  inline static const std::string cFOLDER_SUBMENUS = "Menus/SubMenus/";
  inline static const std::string cNAME_PROFILE_MANAGER = "ProfileManager";
  inline static const std::string cNAME_ASSET_MANAGER = "AssetManager";
  inline static const std::string cNAME_SCENE_MANAGER = "SceneManager";
  inline static const std::string cNAME_GAME_MANAGER = "GameManager";
  inline static const std::string cNAME_LEVEL_MANAGER = "LevelManager";
  inline static const std::string cNAME_SOUND_MANAGER = "SoundManager";
  inline static const std::string cNAME_AD_MANAGER = "AdManager";
  inline static const std::string cNAME_NEWS_MANAGER = "NewsManager";
  inline static const std::string cNAME_ENGINE = "Engine";
  inline static const std::string cNAME_WATER = "Water";
  // Same text as cTAG_PLAYER and cLAYERMASK_PLAYER but a separate constant: changing the object
  // name changes neither the tag nor the layer.
  inline static const std::string cNAME_PLAYER = "Player";
  inline static const std::string cNAME_DISPENSER = "Dispenser";
  inline static const std::string cNAME_INTERFACE = "Interface";

  // --- music -------------------------------------------------------------------------------
  static constexpr int cMUSIC_DEFAULT = 0;
  static constexpr int cMUSIC_GAME = 1;
  inline static const std::string cMUSIC_NAME_DEFAULT = "00_Default";
  inline static const std::string cMUSIC_NAME_GAME = "01_Game";

  // --- sound effects (indices into the sound manager's effect list) ------------------------
  static constexpr int cSOUND_CLICK_TAP = 0;
  static constexpr int cSOUND_JUMP_MOTION = 1;
  static constexpr int cSOUND_HIT = 2;
  static constexpr int cSOUND_MONEY = 3;
  static constexpr int cSOUND_PISTOL = 4;
  static constexpr int cSOUND_MONEY_SPLASH = 5;
  static constexpr int cSOUND_POINT = 6;
  static constexpr int cSOUND_PASSING = 7;
  static constexpr int cSOUND_BOUNCE = 8;
  static constexpr int cSOUND_MISSION_COMPLETED = 9;
  static constexpr int cSOUND_UNLOCK_PLAYER = 10;
  static constexpr int cSOUND_HAND_TOUCH = 11;
  static constexpr int cSOUND_WIN = 12;
  static constexpr int cSOUND_RUBY_EXPLODE = 13;
  static constexpr int cSOUND_CATCH_TURBO = 14;
  static constexpr int cSOUND_JUMP_TURBO = 15;
  static constexpr int cSOUND_NEW_JUMP = 16;
  // One more than the last index. A new effect takes index 17, this becomes 18, and its name goes
  // last in cSOUND_NAMES with "17_" in front. If only the count grew, the array would end in an
  // empty name; if only the name were added, it would not compile.
  static constexpr int cSOUND_COUNT = 17;
  // Resource names of the clips in the folder "Sounds": the number in front keeps the folder's
  // name order equal to the index order above.
  inline static const std::array<std::string, cSOUND_COUNT> cSOUND_NAMES = {
      "00_ClickTap",     "01_JumpMotion", "02_Hit",     "03_Money",       "04_Pistol",
      "05_MoneySplash",  "06_Point",      "07_Passing", "08_Bounce",      "09_MissionCompleted",
      "10_UnlockPlayer", "11_HandTouch",  "12_Win",     "13_RubyExplode", "14_CatchTurbo",
      "15_JumpTurbo",    "16_NewJump"};
  // No slash at the end here, unlike the folders above, so a path to one clip needs a separator
  // added.
  inline static const std::string cFOLDER_MUSICS = "Musics";
  inline static const std::string cFOLDER_SOUNDS = "Sounds";

  // --- particle effects (joined to "Particles/PAR_") ---------------------------------------
  inline static const std::string cPARTICLE_PREFIX = "Particles/PAR_";
  inline static const std::string cPARTICLE_NULL = "";
  inline static const std::string cPARTICLE_COLLECT_GEM = "CollectGem";
  inline static const std::string cPARTICLE_SPAWN_GEM = "SpawnGem";
  inline static const std::string cPARTICLE_EXPLODE_GEM = "ExplodeGem";
  inline static const std::string cPARTICLE_PLAYER_HIT = "PlayerHit";
  inline static const std::string cPARTICLE_ENEMY_HIT = "EnemyHit";
  inline static const std::string cPARTICLE_PROJECTILE_HIT = "ProjectileHit";
  inline static const std::string cPARTICLE_MENU_REWARD_COLLECT = "MenuRewardCollect";
  inline static const std::string cPARTICLE_COLLECT_COIN = "CollectCoin";
  inline static const std::string cPARTICLE_PLAYER_WIN = "PlayerWin";
  inline static const std::string cPARTICLE_FEVER = "Fever";
  // The text has to match the template, and it is longer than the constant's name suggests: with
  // the prefix it becomes "Particles/PAR_ConfettiCelebration".
  inline static const std::string cPARTICLE_CONFETTI = "ConfettiCelebration";
  inline static const std::string cPARTICLE_GRAB_ITEM = "GrabItem";
  inline static const std::string cPARTICLE_MULTIPLIER = "Multiplier";
};
