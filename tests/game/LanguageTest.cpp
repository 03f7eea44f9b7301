// The player's language: which languages are offered, the texts every screen shows in them, the
// choice in the options kept in the profile and taken up on the next start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "GameFlowFixture.h"
#include "engine/render/TextMesh.h"
#include "src/core/clGameData.h"
#include "src/profile/clLanguageRow.h"
#include "src/profile/clLocStrings.h"
#include "src/race/clGhostRace.h"
#include "src/ui/clFitText.h"
#include "src/ui/clGhostResults.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clOptRenderScale.h"
#include "support/TempFolder.h"

namespace {
using L = clLocStrings;
using flow_test::FirstScene;

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* v) : name(n), had(std::getenv(n) != nullptr) {
    if (had) old = std::getenv(n);
    if (v)
      ::setenv(n, v, 1);
    else
      ::unsetenv(n);
  }
  ~ScopedEnv() {
    if (had)
      ::setenv(name.c_str(), old.c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
};

TEST(Language, TheCompleteLanguagesAreOfferedWithTheSystemsFirst) {
  // The tables leave German (and the rest) empty for the main menu's "TAP TO PLAY": only the
  // languages with every text are offered.
  using V = std::vector<int>;
  const int en = L::cLANGUAGE_IDX_EN, pt = L::cLANGUAGE_IDX_PT, br = L::cLANGUAGE_IDX_BR,
            es = L::cLANGUAGE_IDX_ES, fr = L::cLANGUAGE_IDX_FR;
  EXPECT_EQ(L::mOfferedLanguages(-1), (V{pt, br, es, fr, en}));
  EXPECT_EQ(L::mOfferedLanguages(fr), (V{fr, pt, br, es, en})) << "the system's first, English last";
  EXPECT_EQ(L::mOfferedLanguages(en), (V{en, pt, br, es, fr}));
  EXPECT_EQ(L::mOfferedLanguages(L::cLANGUAGE_IDX_DE), (V{pt, br, es, fr, en})) << "German is not complete";
  for (int i : L::mOfferedLanguages(-1)) EXPECT_TRUE(L::mIsComplete(i)) << i;

  struct Case {
    const char *language, *country;
    int idx;
  } cases[] = {{"fr", "CA", L::cLANGUAGE_IDX_FR},
               {"pt", "BR", L::cLANGUAGE_IDX_BR},
               {"pt", "PT", L::cLANGUAGE_IDX_PT},
               {"pt", "", L::cLANGUAGE_IDX_PT},
               {"zh", "TW", L::cLANGUAGE_IDX_CN_T},
               {"zh", "CN", L::cLANGUAGE_IDX_CN_S},
               {"ja", "JP", L::cLANGUAGE_IDX_JP},
               {"nl", "NL", -1},
               {"", "", -1}};
  for (const Case& c : cases) EXPECT_EQ(L::mLanguageOfLocale(c.language, c.country), c.idx) << c.language;

  // English stays the default: a saved choice counts only when it is offered.
  EXPECT_EQ(L::mStartLanguage(L::cLANGUAGE_IDX_ES), L::cLANGUAGE_IDX_ES);
  EXPECT_EQ(L::mStartLanguage(L::cLANGUAGE_IDX_DE), L::cLANGUAGE_IDX_EN);
  EXPECT_EQ(L::mStartLanguage(-3), L::cLANGUAGE_IDX_EN);
  EXPECT_EQ(L::mStartLanguage(99), L::cLANGUAGE_IDX_EN);
}

// Every text that a screen's template shows is translated into every offered language (a new
// caption without its translations fails here), and an unknown text falls back to English.
TEST(Language, EveryTextOfTheScreensHasItsTranslations) {
  // Names, numbers and the developer's screens stay as they are.
  const std::set<std::string> asIs = {"QUORVANE", "Level 1", "x2", "en", "developer console  (F1 closes)"};
  const std::set<std::string> developerOnly = {"PopupDebugFeatures.json", "SubDebugConsole.json"};
  int seen = 0;
  for (const char* folder : {"Menus", "Game"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             std::string(QUORVANE_SOURCE_RESOURCES) + "/" + folder)) {
      if (e.path().extension() != ".json" || developerOnly.count(e.path().filename().string())) continue;
      std::ifstream in(e.path());
      const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      std::vector<const nlohmann::json*> unvisited = {&doc};
      while (!unvisited.empty()) {
        const nlohmann::json& j = *unvisited.back();
        unvisited.pop_back();
        if (j.is_object() && j.value("type", "") == "TextMesh" && j.contains("text")) {
          const std::string t = j["text"].get<std::string>();
          if (t.empty() || asIs.count(t) || t.find_first_not_of("0123456789+-/ ?") == std::string::npos)
            continue;
          ++seen;
          for (int i : L::mOfferedLanguages(-1))
            EXPECT_TRUE(L::mHasText(t, i))
                << "'" << t << "' in " << e.path().filename() << " has no " << L::mLanguageName(i);
        }
        if (j.is_structured())
          for (const auto& child : j) unvisited.push_back(&child);
      }
    }
  }
  EXPECT_GT(seen, 20) << "the templates were found";

  clGameData::pLocalization.pLanguageIdx = L::cLANGUAGE_IDX_FR;
  EXPECT_EQ(L::mText("sound"), "son");
  EXPECT_EQ(L::mText("TAP TO PLAY"), "TOUCHE POUR JOUER") << "the tables' texts too";
  EXPECT_EQ(L::mText("no such text"), "no such text");
  clGameData::pLocalization.pLanguageIdx = L::cLANGUAGE_IDX_DE;
  EXPECT_EQ(L::mGet(L::cLST_SUB_MAIN_TAP_TO_PLAY), "TAP TO PLAY") << "an empty entry shows the English one";
  clGameData::pLocalization.pLanguageIdx = L::cLANGUAGE_IDX_EN;
}

// Words the code puts together (a time in a sentence, a setting's value, why a friend's link
// cannot be raced) come in the player's language too, with their numbers in place.
TEST(Language, TheWordsMadeInCodeFollowTheLanguage) {
  clGhostRace::stResult beat;
  beat.pFinished = true;
  beat.pGhost = clGhostRace::enGhost::Challenge;
  beat.pTime = 19.5f;
  beat.pGhostTime = 20.0f;
  const struct {
    int pLanguage;
    std::string pGhost, pPicture, pStage, pDamaged;
  } cases[] = {
      {L::cLANGUAGE_IDX_EN, "you beat your friend by 0.50 s", "picture: auto",
       "the challenge link is for stage 14, which this game does not have",
       "the challenge link is damaged or cut short"},
      {L::cLANGUAGE_IDX_FR, "tu as battu ton ami de 0.50 s", "image : auto",
       "le lien du défi est pour l'étape 14, que ce jeu n'a pas", "le lien du défi est abîmé ou incomplet"},
      {L::cLANGUAGE_IDX_BR, "você venceu seu amigo por 0.50 s", "imagem: auto",
       "o link do desafio é da fase 14, que este jogo não tem",
       "o link do desafio está danificado ou incompleto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(L::mLanguageName(c.pLanguage));
    clGameData::pLocalization.pLanguageIdx = c.pLanguage;
    EXPECT_EQ(clGhostResults::mGhostLine(beat), c.pGhost);
    EXPECT_EQ(clOptRenderScale::mCaption(0), c.pPicture);
    EXPECT_EQ(clGhostRace::mPlayerReason("the challenge link is for stage 14, which this game does not have"),
              c.pStage);
    EXPECT_EQ(clGhostRace::mPlayerReason("the challenge link is damaged (the samples run backwards)"),
              c.pDamaged);
  }
  clGameData::pLocalization.pLanguageIdx = L::cLANGUAGE_IDX_EN;
}

// The real options: the language row, pressed, moves through the offered languages (the
// system's first), every caption follows at once, the profile keeps the choice, and a new start
// on the same save folder plays in it.
TEST(Language, TheOptionsRowChangesTheLanguageAndTheNextStartKeepsIt) {
  ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
      lang("LANG", "es_ES.UTF-8");
  testing_support::TempFolder between;
  {
    FirstScene s;
    ASSERT_TRUE(s.bootToMenu());
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, L::cLANGUAGE_IDX_EN) << "English by default";
    FirstScene::menus()->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    clLanguageRow* row = nullptr;
    ASSERT_TRUE(s.stepUntil(
        [&] {
          return (row = FirstScene::menus()->object().getComponentInChildren<clLanguageRow>()) != nullptr;
        },
        120));
    s.step(30);
    engine::TextMesh* caption = nullptr;
    for (engine::TextMesh* t : FirstScene::menus()->object().getComponentsInChildren<engine::TextMesh>())
      if (t->text == "sound") caption = t;
    ASSERT_TRUE(caption);
    ASSERT_TRUE(row->txtName);
    EXPECT_EQ(row->txtName->shownText(), "language: English");

    clNotificationCenter::PostNotification(nullptr, NTF::BTN_LANGUAGE);
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, L::cLANGUAGE_IDX_ES) << "the system's language first";
    EXPECT_EQ(caption->shownText(), "sonido");
    EXPECT_EQ(row->txtName->shownText(), "idioma: Español");
    clNotificationCenter::PostNotification(nullptr, NTF::BTN_LANGUAGE);
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, L::cLANGUAGE_IDX_PT);
    clNotificationCenter::PostNotification(nullptr, NTF::BTN_LANGUAGE);
    clNotificationCenter::PostNotification(nullptr, NTF::BTN_LANGUAGE);
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, L::cLANGUAGE_IDX_FR);
    EXPECT_EQ(caption->shownText(), "son");
    std::filesystem::copy(s.game.savedFile("profiles.dat"), between.path + "/profiles.dat");
  }
  FirstScene again;
  std::filesystem::copy(between.path + "/profiles.dat", again.game.savedFile("profiles.dat"),
                        std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(again.bootToMenu());
  EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, L::cLANGUAGE_IDX_FR);
}

// The options' captions and pills hold every language's words: each fitted text is drawn no
// wider than its room, and the longest ones are drawn smaller rather than over the card's edge.
TEST(Language, TheOptionsTextsStayWithinTheirRoomInEveryLanguage) {
  FirstScene s;
  ASSERT_TRUE(s.bootToMenu());
  FirstScene::menus()->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
  ASSERT_TRUE(
      s.stepUntil([] { return FirstScene::menus()->object().getComponentInChildren<clLanguageRow>(); }, 120));
  s.step(30);
  int shrunk = 0;
  for (size_t i = 0; i < L::mOfferedLanguages(L::cLANGUAGE_IDX_EN).size(); ++i) {
    clNotificationCenter::PostNotification(nullptr, NTF::BTN_LANGUAGE);  // the options' language row
    SCOPED_TRACE(L::mLanguageName(clGameData::pLocalization.pLanguageIdx));
    s.step(2);
    int fitted = 0;
    for (clFitText* f : FirstScene::menus()->object().getComponentsInChildren<clFitText>()) {
      auto* t = f->getComponent<engine::TextMesh>();
      if (!t || t->shownText().empty()) continue;
      const float width = t->localBounds().width;
      ASSERT_GT(width, 0) << t->shownText();
      EXPECT_LE(width, f->maxWidth * 1.001f) << t->shownText();
      ++fitted;
      if (width > f->maxWidth * 0.999f) ++shrunk;
    }
    EXPECT_GE(fitted, 6) << "the four captions, the language and the picture";
  }
  EXPECT_GT(shrunk, 0) << "some language's words are longer than their room";
}

}  // namespace
