// The game's own texts in the players' languages, and the choice of the language itself.
// Each row: the English text, then en, pt, br, es, fr, de, it, ru, jp, cn_s, cn_t (null: none).
// A text that a screen shows must be here or in one of the tables of clLocStrings.cpp, or the
// check of the templates' texts fails (tests/game/LanguageTest.cpp).
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/platform/DeviceInfo.h"
#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"

namespace {
using R = clLocStrings::stGameText;
// Builds a row from six texts. The English one is used twice, as the key that lookups search for
// and as the entry at index 0. The five null entries stand for it, ru, jp, cn_s and cn_t, in the
// order given at the top. They keep those languages out of mOfferedLanguages, because mIsComplete
// needs a text in every row. Giving one of them texts means adding a parameter here and a text to
// each row, as a single gap is enough to hold the language back.
#define QV_ROW(en, pt, br, es, fr, de)                                          \
  R {                                                                           \
    en, { en, pt, br, es, fr, de, nullptr, nullptr, nullptr, nullptr, nullptr } \
  }
}  // namespace

// The rows are built on the first call and live until the program ends, so the reference can be
// kept. The English text is the key and has to match what a screen asks for character by
// character, line breaks and capitals included. That is why "Level\nCompleted!" and "Level
// Completed!" are separate rows, and why "resume" and "resume (Esc)" are too. Changing the English
// wording of a row therefore means changing it at the place that asks for it, or the lookup misses
// and the player sees English.
const std::vector<clLocStrings::stGameText>& clLocStrings::mGameTexts() {
  // A row with %s needs it in each of its translations, since mFormat puts the value wherever the
  // translation has the mark. The place may differ: English ends with it in "you beat your friend
  // by %s", while German has it in the middle, "du warst %s schneller als dein Freund". A
  // translation without the mark would be shown without the value.
  static const std::vector<stGameText> rows = {
      // the options
      QV_ROW("sound", "som", "som", "sonido", "son", "Ton"),
      QV_ROW("privacy", "privacidade", "privacidade", "privacidad", "confidentialité", "Datenschutz"),
      QV_ROW("show tutorial", "ver tutorial", "ver tutorial", "ver tutorial", "voir le tutoriel",
             "Anleitung zeigen"),
      QV_ROW("language", "idioma", "idioma", "idioma", "langue", "Sprache"),
      // ghosts and challenges
      QV_ROW("ghosts: on", "fantasmas: sim", "fantasmas: sim", "fantasmas: sí", "fantômes : oui",
             "Geister: an"),
      QV_ROW("ghosts: off", "fantasmas: não", "fantasmas: não", "fantasmas: no", "fantômes : non",
             "Geister: aus"),
      QV_ROW("challenge\na friend", "desafiar\num amigo", "desafiar\num amigo", "reta a\nun amigo",
             "défier\nun ami", "Freund\nherausfordern"),
      QV_ROW("link\ncopied!", "link\ncopiado!", "link\ncopiado!", "¡enlace\ncopiado!", "lien\ncopié !",
             "Link\nkopiert!"),
      QV_ROW("shared!", "partilhado!", "compartilhado!", "¡compartido!", "partagé !", "geteilt!"),
      QV_ROW("see the log", "ver o registo", "veja o log", "mira el registro", "voir le journal",
             "siehe Protokoll"),
      // the results' ghost line (%s: a time, "0.40 s")
      QV_ROW("you beat your friend by %s", "venceste o teu amigo por %s", "você venceu seu amigo por %s",
             "le ganaste a tu amigo por %s", "tu as battu ton ami de %s",
             "du warst %s schneller als dein Freund"),
      QV_ROW("your friend was %s faster", "o teu amigo foi %s mais rápido", "seu amigo foi %s mais rápido",
             "tu amigo fue %s más rápido", "ton ami a été %s plus rapide", "dein Freund war %s schneller"),
      QV_ROW("a tie with your friend", "empate com o teu amigo", "empate com seu amigo",
             "empate con tu amigo", "égalité avec ton ami", "Gleichstand mit deinem Freund"),
      QV_ROW("new best! %s faster", "novo recorde! %s mais rápido", "novo recorde! %s mais rápido",
             "¡nuevo récord! %s más rápido", "nouveau record ! %s plus vite", "neuer Rekord! %s schneller"),
      QV_ROW("new best: race your ghost next time", "novo recorde: corre contra o teu fantasma",
             "novo recorde: corra contra seu fantasma", "nuevo récord: corre contra tu fantasma",
             "nouveau record : affronte ton fantôme", "neuer Rekord: fahr gegen deinen Geist"),
      QV_ROW("%s behind your best", "%s atrás do teu recorde", "%s atrás do seu recorde",
             "%s detrás de tu récord", "%s derrière ton record", "%s hinter deinem Rekord"),
      QV_ROW("as fast as your best", "tão rápido como o teu recorde", "tão rápido quanto seu recorde",
             "tan rápido como tu récord", "aussi vite que ton record", "so schnell wie dein Rekord"),
      // a friend's link the game cannot race (said over the first menu)
      QV_ROW("friend's challenge", "desafio de um amigo", "desafio de um amigo", "reto de un amigo",
             "défi d'un ami", "Herausforderung"),
      QV_ROW("the challenge link is too long", "o link do desafio é demasiado longo",
             "o link do desafio é longo demais", "el enlace del reto es demasiado largo",
             "le lien du défi est trop long", "der Link der Herausforderung ist zu lang"),
      QV_ROW("the challenge link holds no run", "o link do desafio não tem nenhuma corrida",
             "o link do desafio não tem nenhuma corrida", "el enlace del reto no tiene ninguna carrera",
             "le lien du défi ne contient aucune course", "der Link der Herausforderung enthält kein Rennen"),
      QV_ROW("the challenge link is damaged or cut short", "o link do desafio está danificado ou incompleto",
             "o link do desafio está danificado ou incompleto", "el enlace del reto está dañado o incompleto",
             "le lien du défi est abîmé ou incomplet",
             "der Link der Herausforderung ist beschädigt oder unvollständig"),
      QV_ROW("the challenge link holds too much", "o link do desafio tem dados a mais",
             "o link do desafio tem dados demais", "el enlace del reto lleva demasiados datos",
             "le lien du défi contient trop de données",
             "der Link der Herausforderung enthält zu viele Daten"),
      QV_ROW("the challenge link was made by another version of the game",
             "o link do desafio foi feito por outra versão do jogo",
             "o link do desafio foi feito por outra versão do jogo",
             "el enlace del reto es de otra versión del juego",
             "le lien du défi vient d'une autre version du jeu",
             "der Link der Herausforderung stammt aus einer anderen Version des Spiels"),
      QV_ROW("the challenge link holds an empty run", "o link do desafio tem uma corrida vazia",
             "o link do desafio tem uma corrida vazia", "el enlace del reto tiene una carrera vacía",
             "le lien du défi contient une course vide",
             "der Link der Herausforderung enthält ein leeres Rennen"),
      QV_ROW("the challenge link is for stage %s, which this game does not have",
             "o link do desafio é da etapa %s, que este jogo não tem",
             "o link do desafio é da fase %s, que este jogo não tem",
             "el enlace del reto es de la etapa %s, que este juego no tiene",
             "le lien du défi est pour l'étape %s, que ce jeu n'a pas",
             "der Link der Herausforderung ist für Etappe %s, die es in diesem Spiel nicht gibt"),
      QV_ROW("the challenge file could not be read", "não foi possível ler o ficheiro do desafio",
             "não foi possível ler o arquivo do desafio", "no se pudo leer el archivo del reto",
             "impossible de lire le fichier du défi", "die Datei der Herausforderung ließ sich nicht lesen"),
      // the options' picture row (%s: "auto" or "85%")
      QV_ROW("picture: %s", "imagem: %s", "imagem: %s", "imagen: %s", "image : %s", "Bild: %s"),
      QV_ROW("the tutorial will show\nnext time you play", "o tutorial aparece\nna próxima vez que jogares",
             "o tutorial vai aparecer\nna próxima vez que jogar",
             "el tutorial saldrá\nla próxima vez que juegues",
             "le tutoriel s'affichera\nà ta prochaine partie", "die Anleitung kommt\nbeim nächsten Spiel"),
      // the main menu and its popups
      QV_ROW("river race", "corrida no rio", "corrida no rio", "carrera en el río", "course sur la rivière",
             "Flussrennen"),
      QV_ROW("Level", "Nível", "Nível", "Nivel", "Niveau", "Level"),
      QV_ROW("quit?", "sair?", "sair?", "¿salir?", "quitter ?", "beenden?"),
      QV_ROW("leave the river\nfor now?", "deixar o rio\npor agora?", "deixar o rio\npor enquanto?",
             "¿dejar el río\npor ahora?", "quitter la rivière\npour l'instant ?",
             "den Fluss\nvorerst verlassen?"),
      QV_ROW("yes", "sim", "sim", "sí", "oui", "ja"),
      QV_ROW("no", "não", "não", "no", "non", "nein"),
      QV_ROW("cancel", "cancelar", "cancelar", "cancelar", "annuler", "abbrechen"),
      QV_ROW("leaderboard", "classificação", "classificação", "clasificación", "classement", "Bestenliste"),
      QV_ROW("your best", "o teu recorde", "seu recorde", "tu récord", "ton record", "dein Rekord"),
      QV_ROW("no score yet:\nwin a race!", "ainda sem pontos:\nganha uma corrida!",
             "ainda sem pontos:\nganhe uma corrida!", "aún sin puntos:\n¡gana una carrera!",
             "pas encore de score :\ngagne une course !", "noch keine Punkte:\ngewinne ein Rennen!"),
      QV_ROW("more games", "mais jogos", "mais jogos", "más juegos", "plus de jeux", "mehr Spiele"),
      QV_ROW("more games!", "mais jogos!", "mais jogos!", "¡más juegos!", "plus de jeux !", "mehr Spiele!"),
      QV_ROW("GET NOW", "OBTER", "BAIXAR", "OBTENER", "OBTENIR", "HOLEN"),
      QV_ROW("LATER", "DEPOIS", "DEPOIS", "LUEGO", "PLUS TARD", "SPÄTER"),
      QV_ROW("while you were away", "enquanto estavas fora", "enquanto você estava fora",
             "mientras no estabas", "pendant ton absence", "während du weg warst"),
      QV_ROW("double", "dobro", "dobro", "doble", "double", "doppelt"),
      // the shop and a new racer
      QV_ROW("SHOP", "LOJA", "LOJA", "TIENDA", "BOUTIQUE", "LADEN"),
      QV_ROW("coins earn a new racer", "as moedas dão um novo corredor", "moedas dão um novo corredor",
             "las monedas dan un nuevo corredor", "les pièces offrent un nouveau coureur",
             "Münzen bringen einen neuen Fahrer"),
      QV_ROW("swipe to browse", "desliza para ver", "deslize para ver", "desliza para ver",
             "glisse pour parcourir", "wischen zum Blättern"),
      QV_ROW("your racer", "o teu corredor", "seu corredor", "tu corredor", "ton coureur", "dein Fahrer"),
      QV_ROW("locked", "bloqueado", "bloqueado", "bloqueado", "verrouillé", "gesperrt"),
      QV_ROW("like us to unlock", "gosta de nós para desbloquear", "curta para desbloquear",
             "danos un me gusta para desbloquear", "aime-nous pour débloquer", "like uns zum Freischalten"),
      QV_ROW("all unlocked!", "tudo desbloqueado!", "tudo desbloqueado!", "¡todo desbloqueado!",
             "tout est débloqué !", "alles freigeschaltet!"),
      QV_ROW("NEW", "NOVO", "NOVO", "NUEVO", "NOUVEAU", "NEU"),
      QV_ROW("new racer!", "novo corredor!", "novo corredor!", "¡nuevo corredor!", "nouveau coureur !",
             "neuer Fahrer!"),
      QV_ROW("RACE!", "CORRE!", "CORRA!", "¡CORRE!", "COURS !", "LOS!"),
      QV_ROW("show your friends", "mostra aos amigos", "mostre aos amigos", "enséñalo a tus amigos",
             "montre à tes amis", "zeig es deinen Freunden"),
      // the race and its end
      QV_ROW("START", "PARTIDA", "LARGADA", "SALIDA", "DÉPART", "START"),
      QV_ROW("FINISH", "META", "CHEGADA", "META", "ARRIVÉE", "ZIEL"),
      QV_ROW("Drag left and right\nto steer", "Arrasta para a esquerda\ne para a direita",
             "Arraste para a esquerda\ne para a direita", "Arrastra a izquierda\ny a derecha",
             "Glisse à gauche\net à droite", "Zum Lenken nach links\nund rechts ziehen"),
      QV_ROW("Level\nCompleted!", "Nível\nConcluído!", "Nível\nConcluído!", "¡Nivel\nCompletado!",
             "Niveau\nTerminé !", "Level\ngeschafft!"),
      QV_ROW("Level Completed!", "Nível Concluído!", "Nível Concluído!", "¡Nivel Completado!",
             "Niveau Terminé !", "Level geschafft!"),
      QV_ROW("Try\nAgain!", "Tenta\nOutra Vez!", "Tente\nDe Novo!", "¡Inténtalo\nOtra Vez!",
             "Essaie\nEncore !", "Nochmal\nversuchen!"),
      // the frame around a race: countdown, pause card, results, the tutorial's cards (the captions
      // under the pause card's small buttons and the tutorial's line have little room: short words)
      QV_ROW("GO!", "JÁ!", "VAI!", "¡YA!", "PARTEZ !", "LOS!"),
      QV_ROW("PAUSED", "PAUSA", "PAUSADO", "PAUSA", "PAUSE", "PAUSE"),
      QV_ROW("resume (Esc)", "continuar (Esc)", "continuar (Esc)", "seguir (Esc)", "reprendre (Échap)",
             "weiter (Esc)"),
      QV_ROW("resume", "continuar", "continuar", "seguir", "reprendre", "weiter"),
      QV_ROW("restart", "recomeçar", "reiniciar", "reiniciar", "rejouer", "nochmal"),
      QV_ROW("main menu", "menu", "menu", "menú", "menu", "Hauptmenü"),
      QV_ROW("continue", "continuar", "continuar", "continuar", "continuer", "weiter"),
      QV_ROW("retry (R)", "repetir (R)", "tentar de novo (R)", "reintentar (R)", "réessayer (R)",
             "nochmal (R)"),
      QV_ROW("retry", "repetir", "tentar de novo", "reintentar", "réessayer", "nochmal"),
      QV_ROW("next stage", "próxima etapa", "próxima fase", "siguiente etapa", "étape suivante",
             "nächste Etappe"),
      QV_ROW("coins", "moedas", "moedas", "monedas", "pièces", "Münzen"),
      QV_ROW("drag to steer", "arrasta para guiar", "arraste para guiar", "arrastra para girar",
             "glisse pour diriger", "zum Lenken ziehen"),
      QV_ROW("drag left and right to steer", "arrasta para os lados para guiar",
             "arraste para os lados para guiar", "arrastra a los lados para girar",
             "glisse de côté pour diriger", "zum Lenken seitwärts ziehen"),
      QV_ROW("drag left and right to steer\n(or the arrow keys)",
             "arrasta para a esquerda e a direita\n(ou as setas)",
             "arraste para a esquerda e a direita\n(ou as setas)",
             "arrastra a izquierda y derecha\n(o las flechas)",
             "glisse à gauche et à droite\n(ou les flèches)",
             "nach links und rechts ziehen\n(oder die Pfeiltasten)"),
      QV_ROW("or the arrow keys, A / D, a controller's stick", "ou as setas, A / D, o manípulo do comando",
             "ou as setas, A / D, o analógico do controle", "o las flechas, A / D, el stick del mando",
             "ou les flèches, A / D, le stick d'une manette",
             "oder die Pfeiltasten, A / D, den Stick eines Controllers"),
      QV_ROW("boards: their number goes\nto your score", "placas: o número delas\nvai para a tua pontuação",
             "placas: o número delas\nvai para sua pontuação", "tablas: su número va\na tu puntuación",
             "panneaux : leur nombre\ns'ajoute à ton score", "Tafeln: ihre Zahl kommt\nzu deinen Punkten"),
      QV_ROW("boost: a burst of speed", "turbo: um impulso de velocidade", "turbo: um impulso de velocidade",
             "turbo: un acelerón", "turbo : un coup de vitesse", "Turbo: ein Schub Tempo"),
      QV_ROW("cake: grab it and it flies\nat your rival", "bolo: apanha-o e ele voa\ncontra o teu rival",
             "bolo: pegue e ele voa\ncontra seu rival", "pastel: cógelo y vuela\nhacia tu rival",
             "gâteau : attrape-le, il vole\nvers ton rival",
             "Kuchen: schnapp ihn, er fliegt\nzu deinem Rivalen"),
      QV_ROW("coins: score, and fill the jar\nfor a new look",
             "moedas: pontos, e enchem o frasco\npara um novo visual",
             "moedas: pontos, e enchem o pote\npara um novo visual",
             "monedas: puntos, y llenan el bote\npara un nuevo aspecto",
             "pièces : du score, et le bocal\nse remplit pour un nouveau look",
             "Münzen: Punkte, sie füllen das Glas\nfür ein neues Aussehen"),
      QV_ROW("tomato: grab it to splat\nyour rival", "tomate: apanha-o para acertar\nno teu rival",
             "tomate: pegue para acertar\nseu rival", "tomate: cógelo para manchar\na tu rival",
             "tomate : attrape-la pour\néclabousser ton rival",
             "Tomate: schnapp sie und\ntriff deinen Rivalen"),
      QV_ROW("x2: doubles what you score next", "x2: dobra os próximos pontos",
             "x2: dobra os próximos pontos", "x2: duplica lo próximo que puntúes",
             "x2 : double tes prochains points", "x2: verdoppelt deine nächsten Punkte"),
  };
  return rows;
}
#undef QV_ROW

// These tables count in two places: byEnglish makes their texts available to mText, and
// mIsComplete demands an entry in each of them. Adding a table here that lacks, say, a French text
// therefore takes French out of the options. The list holds addresses, not copies, so the tables
// must stay in place for as long as the program runs. Entry 0 of each table has to be its English
// text, because it becomes the key.
const std::vector<const clLocStrings::Texts*>& clLocStrings::mPlayerTables() {
  static const std::vector<const Texts*> tables = {
      &cLST_SUB_MAIN_TAP_TO_PLAY,
      &cLST_POPUP_BTN_OK,
      &cLST_POPUP_TITLE_ERROR,
      &cLST_POPUP_MSG_NO_INTERNET,
      &cLST_SUB_GAME_OVER_TITLE,
      &cLST_SUB_GAME_OVER_DESC_SCORE,
      &cLST_SUB_GAME_OVER_DESC_BEST,
      &cLST_COLLECT,
      &cLST_YOU_EARNED_T,
      &cLST_THIS_RUN,
      &cLST_NEW_BEST,
      &cLST_SUB_GAME_OVER_TAP_TO_RESTART,
      &cLST_POPUP_TITLE_CONGRATULATIONS,
  };
  return tables;
}

namespace {
// English text -> its entries in every language, from the game texts and the player's tables.
const std::unordered_map<std::string, std::array<std::string, clLocStrings::cLANGUAGE_COUNT>>& byEnglish() {
  // Built once, on the first lookup. An entry holds the texts of all languages, so a change of
  // language needs no rebuild: mText only reads another index. Since the map is never refilled, a
  // text added to the tables after that first lookup would not be found.
  static const auto map = [] {
    std::unordered_map<std::string, std::array<std::string, clLocStrings::cLANGUAGE_COUNT>> m;
    // emplace leaves an existing key alone, so if two of these tables share an English text, the
    // earlier one in the list is used.
    for (const clLocStrings::Texts* t : clLocStrings::mPlayerTables()) m.emplace((*t)[0], *t);
    for (const clLocStrings::stGameText& g : clLocStrings::mGameTexts()) {
      std::array<std::string, clLocStrings::cLANGUAGE_COUNT> texts;
      // A std::string cannot be made from a null pointer, so a missing text becomes an empty one.
      // Empty is also what mText and mHasText take as the sign that a translation is missing.
      for (size_t i = 0; i < texts.size(); ++i) texts[i] = g.pTexts[i] ? g.pTexts[i] : "";
      // Assignment replaces what is there, unlike the emplace above. When a row and a player's
      // table have the same English text, the row wins with all its entries, the empty ones too; a
      // later row likewise wins over an earlier one with the same key.
      m[g.pEnglish] = texts;
    }
    return m;
  }();
  return map;
}
}  // namespace

// Looks up a text in the current language, with the English text itself as the fallback. At index
// 3, "sound" gives "sonido"; at index 6 the entry is empty and "sound" comes back. The result
// refers either to the map, which lasts, or to aEnglish, which is the caller's. A caller that
// passes a temporary string must copy the result before the statement ends, as mFormat does with
// its own argument.
const std::string& clLocStrings::mText(const std::string& aEnglish) {
  const int idx = clGameData::pLocalization.pLanguageIdx;
  // English needs no lookup because the key is the text. The same test keeps a negative or too
  // large index away from the array access below.
  if (idx <= cLANGUAGE_IDX_EN || idx >= cLANGUAGE_COUNT) return aEnglish;
  const auto& map = byEnglish();
  auto it = map.find(aEnglish);
  // An unknown text and an untranslated one are treated alike: the player sees English, never a
  // blank.
  if (it == map.end() || it->second[size_t(idx)].empty()) return aEnglish;
  return it->second[size_t(idx)];
}

// aEnglish is the key, so it must come with its %s still in place; a text with the value already
// filled in would not be found. At index 5, "your friend was %s faster" with "0.40 s" becomes
// "dein Freund war 0.40 s schneller".
std::string clLocStrings::mFormat(const std::string& aEnglish, const std::string& aValue) {
  // This has to be a copy, because mText may return a reference into the shared map, and the
  // replacement must not change the stored text.
  std::string text = mText(aEnglish);
  // Replaces the first mark only and reads no other format signs, so a percent sign in the value,
  // as in "85%", is kept as it is. Without a mark the text is returned unchanged and the value is
  // dropped.
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, aValue);
  return text;
}

// Tells whether a real translation exists, which mText hides by falling back to English. "sound"
// gives true at index 5 and false at index 6. English gives true even for a text found in no
// table, since any text serves as its own English version.
bool clLocStrings::mHasText(const std::string& aEnglish, int aIdx) {
  if (aIdx == cLANGUAGE_IDX_EN) return true;
  const auto& map = byEnglish();
  auto it = map.find(aEnglish);
  // The order of the tests matters: the index is checked for its range and the entry for its
  // presence before either is used.
  return aIdx > 0 && aIdx < cLANGUAGE_COUNT && it != map.end() && !it->second[size_t(aIdx)].empty();
}

// A language counts as complete when none of the player's tables and none of the game's rows lacks
// its text. It is all or nothing, so a player who picks an offered language does not meet English
// in between for these texts. With the rows above, indices 6 to 10 fail at the first row. The
// tables are read directly, not through byEnglish, so two entries with the same English text are
// both checked.
bool clLocStrings::mIsComplete(int aIdx) {
  // mLanguageOfLocale gives -1 for a language it does not know, so the range is checked before the
  // index is used below.
  if (aIdx < 0 || aIdx >= cLANGUAGE_COUNT) return false;
  for (const Texts* t : mPlayerTables())
    if ((*t)[size_t(aIdx)].empty()) return false;
  // The pointer is tested before its first character, so both a null and an empty string count as
  // missing.
  for (const stGameText& g : mGameTexts())
    if (!g.pTexts[size_t(aIdx)] || !*g.pTexts[size_t(aIdx)]) return false;
  return true;
}

// Gives the languages the options may switch between, in the order of the presses. If indices 1 to
// 5 are complete, a French system (4) gives 4, 1, 2, 3, 5, 0, an English one gives 0, 1, 2, 3, 4,
// 5, and an unknown one (-1) gives 1, 2, 3, 4, 5, 0. English is added without a check and exactly
// once, so the list is never empty.
std::vector<int> clLocStrings::mOfferedLanguages(int aSystemIdx) {
  // The system's language first, English last: from English, the default, one press of the
  // options' row gives the system's language, and the row comes round to English again.
  std::vector<int> out;
  // Leaves out English, which is placed further down, and -1 for an unknown system language. A
  // system language with a missing text is not offered at all.
  const bool system = aSystemIdx > cLANGUAGE_IDX_EN && mIsComplete(aSystemIdx);
  if (system) out.push_back(aSystemIdx);
  // Starts at 1 because English is handled separately, and skips the system's language so that it
  // does not appear twice.
  for (int i = 1; i < cLANGUAGE_COUNT; ++i)
    if (i != aSystemIdx && mIsComplete(i)) out.push_back(i);
  // On an English system the default is also the system's language, so it takes the first place
  // and the others follow in index order.
  if (aSystemIdx == cLANGUAGE_IDX_EN)
    out.insert(out.begin(), cLANGUAGE_IDX_EN);
  else
    out.push_back(cLANGUAGE_IDX_EN);
  return out;
}

// Each language is named in itself, so players can recognise their own whatever the current
// language is. The names must stand in index order. A language added to cLANGUAGE_COUNT without a
// name here would leave a null pointer, from which no std::string can be made. An index out of
// range gives an empty name.
std::string clLocStrings::mLanguageName(int aIdx) {
  static const char* const names[cLANGUAGE_COUNT] = {"English",
                                                     "Português (Portugal)",
                                                     "Português (Brasil)",
                                                     "Español",
                                                     "Français",
                                                     "Deutsch",
                                                     "Italiano",
                                                     "Русский",
                                                     "日本語",
                                                     "简体中文",
                                                     "繁體中文"};
  return aIdx >= 0 && aIdx < cLANGUAGE_COUNT ? names[aIdx] : "";
}

// Maps a locale to a language index, or to -1 when the game has no such language. The country
// matters for two languages only. "pt" with "BR" gives Brazilian Portuguese, and with any other or
// no country the European one. "zh" gives the traditional script for TW, HK and MO and the
// simplified one otherwise, so "SG" gets the simplified. Codes are compared exactly, so "PT" or
// "pt-BR" as the language gives -1. An index returned here may still belong to an incomplete
// language.
int clLocStrings::mLanguageOfLocale(const std::string& aLanguage, const std::string& aCountry) {
  if (aLanguage == "pt") return aCountry == "BR" ? cLANGUAGE_IDX_BR : cLANGUAGE_IDX_PT;
  if (aLanguage == "zh")
    return aCountry == "TW" || aCountry == "HK" || aCountry == "MO" ? cLANGUAGE_IDX_CN_T : cLANGUAGE_IDX_CN_S;
  static const std::pair<const char*, int> codes[] = {
      {"en", cLANGUAGE_IDX_EN}, {"es", cLANGUAGE_IDX_ES}, {"fr", cLANGUAGE_IDX_FR}, {"de", cLANGUAGE_IDX_DE},
      {"it", cLANGUAGE_IDX_IT}, {"ru", cLANGUAGE_IDX_RU}, {"ja", cLANGUAGE_IDX_JP}};
  for (auto [code, idx] : codes)
    if (aLanguage == code) return idx;
  return -1;
}

// The result may be -1 or a language with missing texts, so it has to go through mOfferedLanguages
// before it is used as a choice.
int clLocStrings::mSystemLanguage() {
  const engine::device::Locale l = engine::device::locale();
  return mLanguageOfLocale(l.language, l.country);
}

// Keeps the saved language only if it is still offered, and otherwise starts in English. A saved 6
// falls back because Italian has gaps, and so does an index out of range. The system's language
// changes the order of the offered list but not which languages are in it, so it has no influence
// here: a player without a valid saved choice starts in English and finds the system's language
// one press away, if it is complete.
int clLocStrings::mStartLanguage(int aSaved) {
  const std::vector<int> offered = mOfferedLanguages(mSystemLanguage());
  return std::find(offered.begin(), offered.end(), aSaved) != offered.end() ? aSaved : cLANGUAGE_IDX_EN;
}
