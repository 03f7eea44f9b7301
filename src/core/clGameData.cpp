/*
 * Holds the values shared by the race, the menus and the profile code, and carries them from
 * start-up through each game to the finish line. mReset prepares two racers whose place in pRacers
 * equals their id. During a race the setters store positions and distances, mCalculateRacersRank
 * turns the distances into ranks, and mSetRacerReachGoal settles the winner. The ranking relies on
 * the ids that mReset writes, so a reset has to come first.
 */
#include "src/core/clGameData.h"

#include "engine/platform/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ProcessState.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/profile/clLocStrings.h"
#include "src/profile/clProfileManager.h"
#include "src/services/clAndroidTools.h"
#include "src/util/clAuxFunctions.h"

using R = clGameData;

// A list shorter than cRACER_NAME_COUNT would still compile, with empty strings filling the end,
// and one of those could be drawn as the rival's name. A longer list does not compile.
const std::array<std::string, R::cRACER_NAME_COUNT> R::cRACER_NAMES = {
    "ScaryNinja",  "Goliatlas",   "PinkPanda",   "Jelly94",      "AwesomeBaby",   "Stinkbuggy",
    "Tourtoise",   "ClumsyJoe",   "Sardiner99",  "Bandroid",     "TitanKiwi",     "Catnip",
    "FireOx",      "FlaminGoat",  "Rhinosaur4",  "AntBrain",     "Leprecorn",     "Viking82",
    "Auredswe",    "Beachnich",   "Beveris22",   "Born2Ara",     "Buellee",       "Bunnyplay",
    "CartChronos", "Contarch",    "Contrix",     "Deerdel-8",    "Hello-9",       "Klixedan",
    "LolBeast",    "Manatech",    "MaxNeko",     "MonkeyBago",   "Muniumni",      "Ochsnownl",
    "Ocuslywh",    "Olanners",    "Ontopti",     "Personalve",   "Phoenixoniz",   "Piggyro",
    "Poolonicor",  "ReeFunny",    "RoyalWeblog", "XboxMo",       "Blankield",     "Bozicalis",
    "BuddieWeb",   "Dihongbo",    "Draventram",  "EliteBill",    "EnergyRunning", "Festiveya",
    "Finester",    "Forbelogro",  "Forummyer",   "Freshictele",  "Gorgeouste",    "Gynaest",
    "Hasterre",    "HeadIcy",     "Invency",     "MamaThin",     "Mseyetsoon",    "PsychTopic",
    "RappaPinch",  "Redbruche",   "Ronintetr",   "ShoesSummers", "Shortya",       "Snookkeyman",
    "SpotUout",    "Staasys",     "Stellwave",   "Tonnect",      "Adipaco",       "Amylatotape",
    "AniEyes",     "Balsaps",     "BlondFate",   "CheeseClear",  "ChirpFlash",    "Expeducts",
    "Faction",     "Holashed",    "Inediadi",    "Inflipa",      "Jungseli",      "Landamicom",
    "LittlePapa",  "Logotherefi", "Momentila",   "SexyRacing",   "SurrealWarm",   "Thenornerel",
    "TipsWacky",   "Vallerra",    "Venuerozion", "Verheolo",     "Viatican",      "Volcasdoc",
    "Yogareamco",  "Zingatech"};

R::stProperties R::pProperties;
R::stGame R::pGame;
R::stPlayer R::pPlayer;
R::stEnemy R::pEnemy;
R::stStage R::pStage;
R::stLocalization R::pLocalization;
R::stLastGame R::pLastGame;
std::array<R::stRacer, R::cNUMBER_OF_RACERS> R::pRacers{};
std::array<R::stRacerDist, R::cNUMBER_OF_RACERS> R::pRacerDist{};
std::array<R::stRacerDist, R::cNUMBER_OF_RACERS> R::pRankTemp{};
std::vector<std::vector<R::stCheckpoint>> R::pCheckpoints;
// Equal to cLANGUAGE_IDX_CN. It is a variable, and mClear repeats the 5 to restore it, so change
// both together.
int R::cLANGUAGE_LAST_IDX = 5;

void clGameData::mReset() {
  engine::log("clGameData.Reset");

  std::vector<int> names(cRACER_NAME_COUNT), countries(cRACER_COUNTRY_COUNT);
  clAuxFunctions::mGetNumberMixer(names, cRACER_NAME_COUNT - 1);
  clAuxFunctions::mGetNumberMixer(countries, cRACER_COUNTRY_COUNT - 1);

  // Clears pReachGoal, pGoalTime and pResult as well; a finish flag left from the last race would
  // make mSetRacerReachGoal return at once.
  pRacers = {};
  for (int i = 0; i < cNUMBER_OF_RACERS; ++i) {
    stRacer& r = pRacers[static_cast<size_t>(i)];
    r.pID = i;
    r.pName = cRACER_NAMES[static_cast<size_t>(names[static_cast<size_t>(i)])];
    r.pCountry = countries[static_cast<size_t>(i)];
    // Both racers take a drawn name and country first and the player's are then overwritten, so
    // only entry 1 of each mixed list matters.
    if (r.pID == cPLAYER_RACER_ID) {
      r.pCountry = 0;
      r.pName = cPLAYER_NAME;
    }
  }

  pCheckpoints.clear();
  pProperties = {};
  pGame = {};
  pGame.pSpeedRun = 1.0f;

  pStage = {};
  if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
    if (const clLevelManager* levels = clGameRefs::pLevelManager.get(); levels && levels->pLevelDefs)
      profile->mCorrectStageIndex(int32_t(levels->pLevelDefs->pPattern.size()));
    // Read after mCorrectStageIndex, so that an index corrected for the number of level patterns
    // is the one stored. Without a profile manager both numbers stay 0.
    pStage.pNumber = profile->mGetStageNumberIndex();
    pStage.pDisplay = profile->mGetStageNumberDisplay();
  } else {
    engine::log("ERROR: clGameData.Reset without a profile manager");
  }

  pPlayer = {};
  pEnemy.pPosition = {};
}

// Unlike mReset, this also drops the locale and the last-race record, and leaves pSpeedRun at 0
// and the racers nameless until the next reset.
void clGameData::mClear() {
  pProperties = {};
  pGame = {};
  pPlayer = {};
  pEnemy = {};
  pStage = {};
  pLocalization = {};
  pLastGame = {};
  pRacers = {};
  pRacerDist = {};
  pRankTemp = {};
  pCheckpoints.clear();
  cLANGUAGE_LAST_IDX = 5;
}
// The list names the same twelve variables that mClear sets back; a new class-wide variable needs
// a place in both.
QUORVANE_PROCESS_STATE(pProperties, pGame, pPlayer, pEnemy, pStage, pLocalization, pLastGame, pRacers,
                       pRacerDist, pRankTemp, pCheckpoints, cLANGUAGE_LAST_IDX) {
  clGameData::mClear();
}

void clGameData::mInitiate() {
  pLastGame.pWon = true;
  pLastGame.pEnemyID = 0;
  if (clAndroidTools::mIsAndroid()) {
    pLocalization.pCountry = clAndroidTools::mGetAndroidLocaleCountryCode();
    pLocalization.pLanguage = clAndroidTools::mGetAndroidLocaleLanguageCode();
  }
  pLocalization.pLanguageIdx = cLANGUAGE_IDX_EN;
  engine::log("Country: " + pLocalization.pCountry.value_or("") +
              " Language: " + pLocalization.pLanguage.value_or(""));
  // The player's language: the one chosen in the options and kept in the profile, when its texts
  // are complete; English otherwise. Every text drawn goes through the chosen language's table.
  const int saved = clGameRefs::pProfileManager ? clGameRefs::pProfileManager->mGetPrefsLanguage() : 0;
  pLocalization.pLanguageIdx = clLocStrings::mStartLanguage(saved);
  engine::TextMesh::setTranslator(&clLocStrings::mText);
  const int system = clLocStrings::mSystemLanguage();
  // The part in brackets is added only when the system index is 0 or more and differs from the
  // language chosen, for example French (4) while playing in English (0).
  engine::log("Playing in " + clLocStrings::mLanguageName(pLocalization.pLanguageIdx) +
              (system >= 0 && system != pLocalization.pLanguageIdx
                   ? " (the system's language, " + clLocStrings::mLanguageName(system) +
                         (clLocStrings::mIsComplete(system) ? ", is offered first in the options)"
                                                            : ", has no complete translation)")
                   : ""));
}

// The smaller distance left is ahead. With the player at 12.0 and the rival at 8.5 the entries
// swap, giving the rival rank 1 and the player rank 2; on equal distances the player stays first.
// The single comparison is a full sort for two racers only.
void clGameData::mCalculateRacersRank() {
  for (size_t i = 0; i < pRacers.size(); ++i) pRacerDist[i] = {pRacers[i].pID, pRacers[i].pDistGoal};
  if (pRacerDist[0].pDistGoal > pRacerDist[1].pDistGoal) std::swap(pRacerDist[0], pRacerDist[1]);
  for (size_t k = 0; k < pRacerDist.size(); ++k) {
    const int id = pRacerDist[k].pID;
    if (id < 0 || id >= cNUMBER_OF_RACERS) continue;
    stRacer& r = pRacers[static_cast<size_t>(id)];
    // A racer that has finished keeps the rank it last had, whatever its distance does afterwards.
    if (!r.pReachGoal) r.pRank = static_cast<int>(k) + 1;
  }
}

void clGameData::mSetRacerPosition(int aID, engine::Vector3 aPosition) {
  pRacers[static_cast<size_t>(aID)].pPosition = aPosition;
}

void clGameData::mSetRacerDistanceToGoal(int aID, int aCheckpointNodeID, float aDistance) {
  stRacer& r = pRacers[static_cast<size_t>(aID)];
  r.pDistGoal = aDistance;
  r.pCheckpointNodeID = aCheckpointNodeID;
}

// Counts one finish per racer, and may revise the other's result. If the player is reported first
// at 30.02 and marked Won, and the rival is then reported at 30.01, the results are exchanged.
// Equal times, or a time of -1 on either side, leave the first one reported as the winner.
void clGameData::mSetRacerReachGoal(int aID, float aTime) {
  if (aID < 0 || aID >= cNUMBER_OF_RACERS) return;
  stRacer& r = pRacers[static_cast<size_t>(aID)];
  if (r.pReachGoal) return;
  r.pReachGoal = true;
  r.pGoalTime = aTime;
  const int other = aID == cPLAYER_RACER_ID ? cENEMY_RACER_ID : cPLAYER_RACER_ID;
  stRacer& o = pRacers[static_cast<size_t>(other)];
  // The other racer was moved first in this frame but reached the goal in a later step.
  if (o.pReachGoal && aTime >= 0 && o.pGoalTime > aTime && o.pResult == enRaceResult::Won) {
    o.pResult = enRaceResult::Lost;
    r.pResult = enRaceResult::Won;
    return;
  }
  r.pResult = o.pReachGoal ? enRaceResult::Lost : enRaceResult::Won;
}

bool clGameData::mHasRacerReachGoal(int aID) { return pRacers[static_cast<size_t>(aID)].pReachGoal; }

void clGameData::mAddRacerTokens(int aID) { pRacers[static_cast<size_t>(aID)].pTokens += 1; }
