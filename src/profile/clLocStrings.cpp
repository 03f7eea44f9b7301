/*
 * Holds the game's translated texts, one array per text with one entry per language, plus a few
 * arrays of text sizes laid out the same way. A position in an array is a language index, so every
 * table depends on the same column order. mGet joins a table with
 * clGameData::pLocalization.pLanguageIdx, the value that the options' language button writes, and
 * falls back to English when the index or the entry cannot be used. The size arrays do not go
 * through mGet, which takes text tables only. mTables walks all the arrays and reports how
 * completely each is filled.
 */
#include "src/profile/clLocStrings.h"

#include "src/core/clGameData.h"

// Column order: en, pt, br, es, fr, de, it, ru, jp, cn_s, cn_t.
using T = clLocStrings::Texts;
using S = clLocStrings::Scales;
using V = engine::Vector2;

// The position of a code here is its language index: "ru" is at 7, so index 7 picks Russian in
// every text table. The codes are the game's own and not ISO ones (ISO writes Japanese as "ja"),
// so a system locale needs mapping before it is compared with them. In this and the tables below,
// a comma left out between two strings still compiles: the two literals join into one, each later
// language moves up a column, and the last entry becomes an empty string. Adding a language means
// adding a column at the same position in every table.
const T clLocStrings::cLST_COUNTRY = {"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"};
// Each entry carries its own line break, so the label is two lines in every language. A new
// translation should keep the single \n, placed between words, or the label changes height beside
// the others.
const T clLocStrings::cLST_SUB_SHOP_BTN_NO_ADS = {
    "no\nads",           "sem\nanúncios", "sem\nanúncios", "sin\nanuncios", "sans\npub", "keine\nWerbung",
    "senza\npubblicità", "без\nрекламы",  "広告\nなし",    "无\n广告",      "無\n廣告"};
// Sizes for the text of cLST_SUB_SHOP_BTN_NO_ADS, matched by column and not by content. Only
// French, at index 4, differs: 0.045 against 0.05, which is nine tenths of the size on both axes.
// Inserting a language in the text table without doing so here would hand the smaller size to its
// neighbour.
const S clLocStrings::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE = {
    V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.045f, 0.045f}, V{0.05f, 0.05f},
    V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.05f, 0.05f}, V{0.05f, 0.05f}};
const T clLocStrings::cLST_SUB_GAME_OVER_TITLE = {
    "GAME OVER", "FIM DO JOGO", "FIM DE JOGO", "FIN DEL JUEGO", "PARTIE TERMINÉE", "", "", "", "", "", ""};
const T clLocStrings::cLST_SUB_GAME_OVER_FREE = {"free", "grátis", "grátis", "gratis", "gratuit", "",
                                                 "",     "",       "",       "",       ""};
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE = {
    "score", "pontuação", "pontos", "puntuación", "score", "", "", "", "", "", ""};
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST = {"best", "melhor", "melhor", "mejor", "meilleur", "",
                                                      "",     "",       "",       "",      ""};
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE = {
    "SHARE", "PARTILHAR", "COMPARTILHAR", "COMPARTIR", "PARTAGER", "", "", "", "", "", ""};
// The same size on both axes for all the languages, so a change meant for the whole label has to
// be made in all eleven entries, while a change to one entry touches one language only.
const S clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE = {
    V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f},
    V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}, V{0.1f, 0.1f}};
// Capitals are part of the stored text, here and in the other upper-case tables. Upper-casing at
// run time one byte at a time could not be relied on for letters such as É, which take more than
// one byte in UTF-8.
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST = {
    "NEW BEST", "NOVO RECORDE", "NOVO RECORDE", "NUEVO RÉCORD", "NOUVEAU RECORD", "", "", "", "", "", ""};
// Sizes for cLST_SUB_GAME_OVER_DESC_NEW_BEST. Portuguese, Brazilian and Spanish are squeezed more
// in x (0.043) than in y (0.06), which makes the letters narrow but keeps them nearly as tall as
// the English ones. Counting characters alone, "NEW BEST" gives 8 x 0.0667 = 0.53 and "NOVO
// RECORDE" gives 12 x 0.043 = 0.52, so both take about the same width. French has 14 characters
// and is reduced on both axes, so its letters keep their proportions. A longer or shorter
// translation needs its entry here worked out again.
const S clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE = {V{0.06666666f, 0.06666666f},
                                                                V{0.043f, 0.06f},
                                                                V{0.043f, 0.06f},
                                                                V{0.043f, 0.06f},
                                                                V{0.043f, 0.043f},
                                                                V{0.06666666f, 0.06666666f},
                                                                V{0.06666666f, 0.06666666f},
                                                                V{0.06666666f, 0.06666666f},
                                                                V{0.06666666f, 0.06666666f},
                                                                V{0.06666666f, 0.06666666f},
                                                                V{0.06666666f, 0.06666666f}};
// Declared with a length of its own, ten, instead of as S. Valid indexes are therefore 0 to 9, and
// mTables reports 10 for this table because the length is taken from the array type.
const std::array<V, 10> clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST_SCALE = {
    V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f},
    V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f}, V{0.06f, 0.06f}};
// Portuguese and Brazilian are separate columns because the wording differs, not just the
// spelling: "TOCA PARA RECOMEÇAR" against "TOQUE PARA REINICIAR". Correcting one of the two should
// not be copied blindly to the other.
const T clLocStrings::cLST_SUB_GAME_OVER_TAP_TO_RESTART = {"TAP TO RESTART",
                                                           "TOCA PARA RECOMEÇAR",
                                                           "TOQUE PARA REINICIAR",
                                                           "TOCA PARA REINICIAR",
                                                           "TOUCHE POUR REJOUER",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           ""};
const T clLocStrings::cLST_SUB_MAIN_TAP_TO_PLAY = {"TAP TO PLAY",
                                                   "TOCA PARA JOGAR",
                                                   "TOQUE PARA JOGAR",
                                                   "TOCA PARA JUGAR",
                                                   "TOUCHE POUR JOUER",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   ""};
// The currency sign comes before the amount only in Japanese.
const T clLocStrings::cLST_CURRENCY_PREFIX = {"", "", "", "", "", "", "", "", "$", "", ""};
const T clLocStrings::cLST_CURRENCY_SUFFIX = {"$", "$", "$", "$", "$", "$", "$", "$", "", "$", "$"};
const T clLocStrings::cLST_FREE_UPGRADE = {"free upgrade",
                                           "melhoria grátis",
                                           "upgrade grátis",
                                           "mejora gratis",
                                           "amélioration gratuite",
                                           "kostenloses Upgrade",
                                           "potenziamento gratuito",
                                           "бесплатное улучшение",
                                           "無料アップグレード",
                                           "免费升级",
                                           "免費升級"};
// Japanese puts the amount first and says "earned" after it, so its prefix entry stays empty.
const T clLocStrings::cLST_YOU_EARNED_T = {"you earned",     "ganhaste",      "você ganhou",
                                           "ganaste",        "tu as gagné",   "du hast verdient",
                                           "hai guadagnato", "вы заработали", "",
                                           "你获得了",       "你獲得了"};
const T clLocStrings::cLST_THIS_RUN = {"this run",
                                       "nesta corrida",
                                       "nesta corrida",
                                       "en esta carrera",
                                       "cette course",
                                       "in diesem Lauf",
                                       "",
                                       "",
                                       "",
                                       "",
                                       ""};
// The two Chinese columns hold the same word in different scripts, simplified at index 9 and
// traditional at index 10. They look alike at a glance, so a swap is easy to miss; here the first
// character tells them apart.
const T clLocStrings::cLST_COLLECT = {"collect",   "recolher",   "coletar",  "recoger",
                                      "récupérer", "einsammeln", "raccogli", "собрать",
                                      "受け取る",  "领取",       "領取"};
// Word for word the same as cLST_YOU_EARNED_T in every column, yet a separate table: a wording
// changed in one does not reach the other, so both need the edit if they are to go on reading
// alike.
const T clLocStrings::cLST_YOU_EARNED_W = {"you earned",     "ganhaste",      "você ganhou",
                                           "ganaste",        "tu as gagné",   "du hast verdient",
                                           "hai guadagnato", "вы заработали", "",
                                           "你获得了",       "你獲得了"};
const T clLocStrings::cLST_WHILE_OFFLINE = {"while offline",
                                            "enquanto estavas offline",
                                            "enquanto estava offline",
                                            "mientras no estabas",
                                            "pendant ton absence",
                                            "während du offline warst",
                                            "mentre eri offline",
                                            "",
                                            "",
                                            "",
                                            ""};
// Opening half of a sentence that is wrapped around a distance; cLST_TO_UNLOCK_A_NEW_ITEM closes
// it. With 500 in between, English reads "Reach 500m to unlock a new item". The entry has no
// trailing space, so the gap before the number must come from whoever joins the pieces.
const T clLocStrings::cLST_REACH = {"Reach",     "Alcança",    "Alcance", "Alcanza", "Atteins", "Erreiche",
                                    "Raggiungi", "Достигните", "",        "达到",    "達到"};
// Starts with the unit of length, so the number goes directly in front with no space: 500 and the
// German entry give "500m, um ein neues Item freizuschalten". The unit is translated too: Russian
// uses the Cyrillic letter, and the Chinese columns use different words, 米 and 公尺. Adding an "m"
// in code would therefore double it.
const T clLocStrings::cLST_TO_UNLOCK_A_NEW_ITEM = {"m to unlock a new item",
                                                   "m para desbloquear um novo item",
                                                   "m para desbloquear um novo item",
                                                   "m para desbloquear un objeto nuevo",
                                                   "m pour débloquer un nouvel objet",
                                                   "m, um ein neues Item freizuschalten",
                                                   "m per sbloccare un nuovo oggetto",
                                                   "м, чтобы открыть новый предмет",
                                                   "mで新しいアイテムを解放",
                                                   "米即可解锁新物品",
                                                   "公尺即可解鎖新物品"};
const T clLocStrings::cLST_STRENGTH = {"STRENGTH", "FORÇA", "FORÇA",  "FUERZA", "FORCE", "STÄRKE",
                                       "FORZA",    "СИЛА",  "パワー", "力量",   "力量"};
// First part of a line that cLST_HARDER ends, with a number between them: "Throw", 20 and "%
// harder" make "Throw 20% harder". Neither part holds the space that separates the verb from the
// number.
const T clLocStrings::cLST_THROW = {"Throw",  "Lança",    "Arremesse", "Lanza", "Lance", "Wirf",
                                    "Lancia", "Бросайте", "",          "投掷",  "投擲"};
// The percent sign belongs to the translation and opens each entry, so only the bare number is put
// before it. Japanese has no space after the sign, while the other languages do, which is why the
// sign is not left to the code.
const T clLocStrings::cLST_HARDER = {"% harder",    "% mais forte", "% mais forte", "% más fuerte",
                                     "% plus fort", "% stärker",    "% più forte",  "% сильнее",
                                     "%強く",       "% 更用力",     "% 更用力"};
// German and Japanese put the verb after the price.
const T clLocStrings::cLST_UPGRADE_FOR = {"Upgrade for",  "Melhorar por",   "Melhorar por",
                                          "Mejorar por",  "Améliorer pour", "Für",
                                          "Potenzia per", "Улучшить за",    "",
                                          "升级需要",     "升級需要"};
// Closes what cLST_UPGRADE_FOR opens, with the price in the middle. German needs both halves:
// "Für", the price, then "verbessern", which is the verb. Changing one table without the other can
// leave such a sentence with two verbs or none.
const T clLocStrings::cLST_UPGRADE_FOR_SUFFIX = {"", "", "", "", "", "verbessern", "", "", "でアップグレード",
                                                 "", ""};
const T clLocStrings::cLST_SPEED = {"SPEED",    "VELOCIDADE", "VELOCIDADE", "VELOCIDAD", "VITESSE", "TEMPO",
                                    "VELOCITÀ", "СКОРОСТЬ",   "スピード",   "速度",      "速度"};
// Japanese holds just the subject here, 石が, since its verb comes last and sits in cLST_FASTER.
// Most other columns already contain the verb. Read the two tables together before rewording
// either.
const T clLocStrings::cLST_STONES_GO = {"Stones go",       "As pedras vão",    "As pedras vão",
                                        "Las piedras van", "Les pierres vont", "Steine fliegen",
                                        "Le pietre vanno", "Камни летят",      "石が",
                                        "石头飞得",        "石頭飛得"};
// Written to end the sentence begun by cLST_STONES_GO and not as a general "faster". The Japanese
// entry includes the verb for flying, and the Italian "più veloci" is plural to agree with "Le
// pietre". Used after another subject, those columns would read wrongly even though the English
// still fits.
const T clLocStrings::cLST_FASTER = {"% faster",    "% mais rápido", "% mais rápido", "% más rápido",
                                     "% plus vite", "% schneller",   "% più veloci",  "% быстрее",
                                     "%速く飛ぶ",   "% 更快",        "% 更快"};
const T clLocStrings::cLST_SKIPPING = {"SKIPPING", "RICOCHETE", "RICOCHETE", "REBOTES", "RICOCHETS", "HÜPFEN",
                                       "RIMBALZI", "РИКОШЕТ",   "水切り",    "打水漂",  "打水漂"};
// In Japanese this is the same text as in cLST_STONES_GO, 石が; what the stones do is said only by
// the ending, cLST_MORE here and cLST_FASTER there. Pairing a beginning with the wrong ending
// changes the meaning in that language.
const T clLocStrings::cLST_STONES_SKIP = {"Stones skip",
                                          "As pedras saltam",
                                          "As pedras quicam",
                                          "Las piedras rebotan",
                                          "Les pierres rebondissent",
                                          "Steine hüpfen",
                                          "Le pietre rimbalzano",
                                          "Камни прыгают",
                                          "石が",
                                          "石头弹跳",
                                          "石頭彈跳"};
// Looks reusable in English, where it is just "% more", but the Japanese entry also contains the
// verb for skipping. It therefore belongs after cLST_STONES_SKIP: 石が, 20 and %多く跳ねる say that
// stones skip 20% more. Another kind of bonus needs a table of its own.
const T clLocStrings::cLST_MORE = {"% more",   "% mais",   "% mais",      "% más",  "% de plus", "% mehr",
                                   "% in più", "% больше", "%多く跳ねる", "% 更多", "% 更多"};
// Several languages use the English word as it is, so an entry equal to the English one is a
// finished translation here. mTables counts it as filled like any other text.
const T clLocStrings::cLST_OFFLINE = {"OFFLINE",    "OFFLINE", "OFFLINE", "SIN CONEXIÓN",
                                      "HORS LIGNE", "OFFLINE", "OFFLINE", "ОФЛАЙН",
                                      "オフライン", "离线",    "離線"};
const T clLocStrings::cLST_EARNING = {"Earning",  "Ganhos", "Ganhos", "Ganancias", "Gains", "Einnahmen",
                                      "Guadagni", "Доход",  "収益",   "收益",      "收益"};
// The 1 in the Japanese entry is part of the phrase, "per 1 hour", and not an amount. It must not
// be replaced with a number or taken for a placeholder; the amount is a separate piece of text.
const T clLocStrings::cLST_PER_HOUR = {"per hour",    "por hora",   "por hora", "por hora",
                                       "par heure",   "pro Stunde", "all'ora",  "в час",
                                       "1時間あたり", "",           ""};
// Short forms of "level" that differ by language, such as "St" for the German "Stufe", while both
// Chinese columns use the whole word. Entries hold no dot and no space, so spacing before the
// level number is left to the caller.
const T clLocStrings::cLST_LV = {"Lv", "Nv", "Nv", "Nv", "Nv", "St", "Lv", "Ур", "Lv", "等级", "等級"};
// Punctuation follows each language: Spanish also opens with an inverted mark, French puts a space
// before the closing one, and Japanese and Chinese use the full-width form. The mark is thus part
// of the text, and code that shows it should not add or trim one.
const T clLocStrings::cLST_NEW_BEST = {"New Best!",        "Novo recorde!", "Novo recorde!", "¡Nuevo récord!",
                                       "Nouveau record !", "Neuer Rekord!", "Nuovo record!", "Новый рекорд!",
                                       "新記録！",         "新纪录！",      "新紀錄！"};
const T clLocStrings::cLST_TAP = {"TAP",   "TOCA",  "TOQUE",  "TOCA", "TOUCHE", "TIPPEN",
                                  "TOCCA", "НАЖМИ", "タップ", "点击", "點擊"};
const T clLocStrings::cLST_UPGRADE = {"UPGRADE",        "MELHORAR",   "MELHORAR", "MEJORAR",
                                      "AMÉLIORER",      "VERBESSERN", "POTENZIA", "УЛУЧШИТЬ",
                                      "アップグレード", "升级",       "升級"};
// Two lines in every language, split between the thing and what happened to it. The break is fixed
// in the text, so a longer wording on either side widens its line instead of moving the break.
const T clLocStrings::cLST_NEW_ITEM_UNLOCKED = {"NEW ITEM\nUNLOCKED",
                                                "NOVO ITEM\nDESBLOQUEADO",
                                                "NOVO ITEM\nDESBLOQUEADO",
                                                "NUEVO OBJETO\nDESBLOQUEADO",
                                                "NOUVEL OBJET\nDÉBLOQUÉ",
                                                "NEUES ITEM\nFREIGESCHALTET",
                                                "NUOVO OGGETTO\nSBLOCCATO",
                                                "НОВЫЙ ПРЕДМЕТ\nОТКРЫТ",
                                                "新アイテム\n解放",
                                                "新物品\n已解锁",
                                                "新物品\n已解鎖"};
const T clLocStrings::cLST_MAX = {"MAX", "MÁX",  "MÁX",  "MÁX",  "MAX", "MAX",
                                  "MAX", "МАКС", "最大", "最大", "最大"};
const T clLocStrings::cLST_SHARE_OMG_I_JUST_SCORED = {"OMG! I scored",
                                                      "OMG! Consegui",
                                                      "OMG! Consegui",
                                                      "OMG! Yo solo",
                                                      "OMG ! J'ai fait",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      ""};
// The word for "points" is here in Portuguese, Brazilian, Spanish and French, but English has none
// and goes straight from the score to "in". The score must therefore be passed as a bare number:
// adding a unit in code would repeat it in those four languages.
const T clLocStrings::cLST_SHARE_GAME = {"in #Quorvane !",
                                         "pontos no #Quorvane !",
                                         "pontos no #Quorvane !",
                                         "puntos no #Quorvane !",
                                         "points à #Quorvane !",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         ""};
const T clLocStrings::cLST_SHARE_CAN_YOU_BEAT_MY_SCORE = {"Can you beat my score?",
                                                          "Consegues bater o meu recorde?",
                                                          "Você consegue fazer mais pontos?",
                                                          "Puede vencer a mi puntuación?",
                                                          "Peux-tu me battre ?",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          ""};
const T clLocStrings::cLST_POPUP_BTN_OK = {"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK"};
const T clLocStrings::cLST_POPUP_TITLE_PLEASE_WAIT = {
    "please wait", "aguarda",   "aguarde",        "espera", "patiente", "bitte warten",
    "attendere",   "подождите", "お待ちください", "请稍候", "請稍候"};
const T clLocStrings::cLST_POPUP_MSG_CONNECTING_TO_THE_STORE = {"connecting to\nthe store...",
                                                                "a ligar à\nloja...",
                                                                "conectando à\nloja...",
                                                                "conectando con\nla tienda...",
                                                                "connexion à\nla boutique...",
                                                                "verbinde mit\ndem Store...",
                                                                "connessione\nallo store...",
                                                                "подключение\nк магазину...",
                                                                "ストアに\n接続中...",
                                                                "正在连接\n商店...",
                                                                "正在連線\n商店..."};
// The words of cLST_POPUP_TITLE_PLEASE_WAIT with three dots added, in every column. The two are
// stored separately, so a corrected translation has to be entered in both or the title and the
// message will differ.
const T clLocStrings::cLST_POPUP_MSG_PLEASE_WAIT = {
    "please wait...", "aguarda...",   "aguarde...",        "espera...", "patiente...", "bitte warten...",
    "attendere...",   "подождите...", "お待ちください...", "请稍候...", "請稍候..."};
const T clLocStrings::cLST_POPUP_TITLE_CONGRATULATIONS = {
    "Congratulations!", "Parabéns!", "Parabéns!", "¡Felicidades!", "Félicitations !", "", "", "", "", "", ""};
const T clLocStrings::cLST_POPUP_MSG_YOU_EARNED = {
    "you got", "recebeste", "você ganhou", "obtuviste", "tu as reçu", "", "", "", "", "", ""};
const T clLocStrings::cLST_POPUP_MSG_NEW_CUBE_UNLOCKED = {"New Cube Unlocked!",
                                                          "Novo cubo desbloqueado!",
                                                          "Novo cubo desbloqueado!",
                                                          "¡Nuevo cubo desbloqueado!",
                                                          "Nouveau cube débloqué !",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          ""};
const T clLocStrings::cLST_POPUP_MSG_FAILED_TO_SHARE = {"Failed to Share!",
                                                        "Falha ao partilhar!",
                                                        "Falha ao compartilhar!",
                                                        "¡Error al compartir!",
                                                        "Échec du partage !",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        ""};
const T clLocStrings::cLST_POPUP_MSG_SCORE_SHARED = {"Score shared!",
                                                     "Pontuação partilhada!",
                                                     "Pontuação compartilhada!",
                                                     "¡Puntuación compartida!",
                                                     "Score partagé !",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""};
const T clLocStrings::cLST_POPUP_MSG_FREE_ORBS = {
    "Free orbs", "Orbes grátis", "Orbes grátis", "Orbes gratis", "Orbes gratuits", "", "", "", "", "", ""};
const T clLocStrings::cLST_POPUP_TITLE_OOPS = {"oops!", "ups!", "opa!",     "¡uy!",   "oups !", "hoppla!",
                                               "ops!",  "упс!", "おっと！", "哎呀！", "哎呀！"};
// Each entry has one \n that splits the message into two lines, as in the store connection and
// transaction messages. Where it falls depends on the phrase, so it should be placed anew when a
// translation changes, not kept at the same character count.
const T clLocStrings::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER = {"please try\nagain later...",
                                                               "tenta novamente\nmais tarde...",
                                                               "tente novamente\nmais tarde...",
                                                               "inténtalo de\nnuevo más tarde...",
                                                               "réessaie\nplus tard...",
                                                               "bitte später\nerneut versuchen...",
                                                               "riprova\npiù tardi...",
                                                               "попробуйте\nпозже...",
                                                               "後でもう一度\nお試しください...",
                                                               "请稍后\n再试...",
                                                               "請稍後\n再試..."};
const T clLocStrings::cLST_POPUP_TITLE_ERROR = {"error",  "erro",   "erro",   "erro",   "erreur",  "fehler",
                                                "errore", "ошибка", "エラー", "出错了", "發生錯誤"};
const T clLocStrings::cLST_POPUP_MSG_TRANSACTION_FAILED = {"transaction\nfailed!",
                                                           "a transação\nfalhou!",
                                                           "a transação\nfalhou!",
                                                           "¡la transacción\nfalló!",
                                                           "la transaction\na échoué !",
                                                           "Transaktion\nfehlgeschlagen!",
                                                           "transazione\nnon riuscita!",
                                                           "ошибка\nтранзакции!",
                                                           "取引に\n失敗しました！",
                                                           "交易\n失败！",
                                                           "交易\n失敗！"};
// Only Spanish and Japanese have a line break here, the other nine stay on one line. Anything laid
// out around this message has to allow for either height.
const T clLocStrings::cLST_POPUP_MSG_NO_INTERNET = {"no internet?",
                                                    "sem internet?",
                                                    "sem internet?",
                                                    "¿no hay conexión\na Internet?",
                                                    "pas d'Internet ?",
                                                    "kein Internet?",
                                                    "internet assente?",
                                                    "нет интернета?",
                                                    "インターネットが\nありませんか？",
                                                    "无网络？",
                                                    "無網路連線？"};
const T clLocStrings::cLST_POPUP_TITLE_ALERT = {"alert", "alerta", "alerta", "alerta", "alerte", "",
                                                "",      "",       "",       "",       ""};
const T clLocStrings::cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED = {"transactions\nrestored!",
                                                                        "transações\nrestauradas!",
                                                                        "transações\nrestauradas!",
                                                                        "¡transacciones\nrestauradas!",
                                                                        "transactions\nrestaurées !",
                                                                        "Käufe\nwiederhergestellt!",
                                                                        "transazioni\nripristinate!",
                                                                        "покупки\nвосстановлены!",
                                                                        "購入を\n復元しました！",
                                                                        "交易\n已恢复！",
                                                                        "交易\n已恢復！"};
const T clLocStrings::cLST_FEEDBACK_PERFECT = {"PERFECT",      "PERFEITO", "PERFEITO", "PERFECTO",
                                               "PARFAIT",      "PERFEKT",  "PERFETTO", "ИДЕАЛЬНО",
                                               "パーフェクト", "完美",     "完美"};
const T clLocStrings::cLST_FEEDBACK_GOOD = {"GOOD", "BOM",    "BOM",    "BIEN", "BIEN", "GUT",
                                            "BENE", "ХОРОШО", "グッド", "很好", "很好"};
// The Russian entry is written with Cyrillic letters that look like the Latin "OK" but are
// different characters. A search or comparison for the Latin text will not match it, and a font
// without Cyrillic cannot draw it.
const T clLocStrings::cLST_FEEDBACK_OK = {"OK", "OK", "OK", "OK",   "OK",  "OK",
                                          "OK", "ОК", "OK", "还行", "還行"};
const T clLocStrings::cLST_POWER_BONUS = {
    "Power Bonus!",         "Bónus de Poder!", "Bônus de Poder!", "¡Bono de Poder!",
    "Bonus de puissance !", "Kraftbonus!",     "Bonus potenza!",  "Бонус силы!",
    "パワーボーナス！",     "力量加成！",      "力量加成！"};

namespace {
// Makes the report row for a text table: its name, its length and how many entries are not empty.
// N is deduced from the array type, so the length cannot drift from the declaration. For
// cLST_COUNTRY, with eleven codes, the row is the name, 11 and 11. The test is for emptiness
// alone, so an entry that merely repeats the English text counts as filled.
template <size_t N>
clLocStrings::stTableInfo info(const char* name, const std::array<std::string, N>& t) {
  int filled = 0;
  for (const auto& s : t) filled += s.empty() ? 0 : 1;
  return {name, static_cast<int>(N), filled};
}
// The overload for size tables, chosen by the element type. A vector has no empty state that could
// mark a missing entry, so the filled count is simply the length: the ten-entry
// cLST_SUB_GAME_OVER_DESC_BEST_SCALE gives 10 and 10. The array is unnamed because only its type
// is used.
template <size_t N>
clLocStrings::stTableInfo info(const char* name, const std::array<engine::Vector2, N>&) {
  return {name, static_cast<int>(N), static_cast<int>(N)};
}
}  // namespace

// Takes the table's name once and uses it twice, as a string for the report and as the member to
// measure, so the label cannot disagree with the data, and a renamed table that is not updated
// below fails to compile. The string is a literal and lives as long as the program, so the row may
// keep a pointer to it. The macro is removed right after mTables to keep it out of later code.
#define QV_TABLE(name) info(#name, clLocStrings::name)

// Builds the report anew at each call, with one row per table in the order of their definitions
// above. The list is kept by hand: a new table that is not added here compiles and works with
// mGet, but its gaps never show up in the report. Both kinds of table can be listed the same way,
// since the info overloads sort them out. A row with fewer filled entries than its length has at
// least one language without text of its own.
std::vector<clLocStrings::stTableInfo> clLocStrings::mTables() {
  return {QV_TABLE(cLST_COUNTRY),
          QV_TABLE(cLST_SUB_SHOP_BTN_NO_ADS),
          QV_TABLE(cLST_SUB_SHOP_NO_ADS_TEXT_SCALE),
          QV_TABLE(cLST_SUB_GAME_OVER_TITLE),
          QV_TABLE(cLST_SUB_GAME_OVER_FREE),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_SCORE),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_BEST),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_SHARE),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_SHARE_SCALE),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_NEW_BEST),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE),
          QV_TABLE(cLST_SUB_GAME_OVER_DESC_BEST_SCALE),
          QV_TABLE(cLST_SUB_GAME_OVER_TAP_TO_RESTART),
          QV_TABLE(cLST_SUB_MAIN_TAP_TO_PLAY),
          QV_TABLE(cLST_CURRENCY_PREFIX),
          QV_TABLE(cLST_CURRENCY_SUFFIX),
          QV_TABLE(cLST_FREE_UPGRADE),
          QV_TABLE(cLST_YOU_EARNED_T),
          QV_TABLE(cLST_THIS_RUN),
          QV_TABLE(cLST_COLLECT),
          QV_TABLE(cLST_YOU_EARNED_W),
          QV_TABLE(cLST_WHILE_OFFLINE),
          QV_TABLE(cLST_REACH),
          QV_TABLE(cLST_TO_UNLOCK_A_NEW_ITEM),
          QV_TABLE(cLST_STRENGTH),
          QV_TABLE(cLST_THROW),
          QV_TABLE(cLST_HARDER),
          QV_TABLE(cLST_UPGRADE_FOR),
          QV_TABLE(cLST_UPGRADE_FOR_SUFFIX),
          QV_TABLE(cLST_SPEED),
          QV_TABLE(cLST_STONES_GO),
          QV_TABLE(cLST_FASTER),
          QV_TABLE(cLST_SKIPPING),
          QV_TABLE(cLST_STONES_SKIP),
          QV_TABLE(cLST_MORE),
          QV_TABLE(cLST_OFFLINE),
          QV_TABLE(cLST_EARNING),
          QV_TABLE(cLST_PER_HOUR),
          QV_TABLE(cLST_LV),
          QV_TABLE(cLST_NEW_BEST),
          QV_TABLE(cLST_TAP),
          QV_TABLE(cLST_UPGRADE),
          QV_TABLE(cLST_NEW_ITEM_UNLOCKED),
          QV_TABLE(cLST_MAX),
          QV_TABLE(cLST_SHARE_OMG_I_JUST_SCORED),
          QV_TABLE(cLST_SHARE_GAME),
          QV_TABLE(cLST_SHARE_CAN_YOU_BEAT_MY_SCORE),
          QV_TABLE(cLST_POPUP_BTN_OK),
          QV_TABLE(cLST_POPUP_TITLE_PLEASE_WAIT),
          QV_TABLE(cLST_POPUP_MSG_CONNECTING_TO_THE_STORE),
          QV_TABLE(cLST_POPUP_MSG_PLEASE_WAIT),
          QV_TABLE(cLST_POPUP_TITLE_CONGRATULATIONS),
          QV_TABLE(cLST_POPUP_MSG_YOU_EARNED),
          QV_TABLE(cLST_POPUP_MSG_NEW_CUBE_UNLOCKED),
          QV_TABLE(cLST_POPUP_MSG_FAILED_TO_SHARE),
          QV_TABLE(cLST_POPUP_MSG_SCORE_SHARED),
          QV_TABLE(cLST_POPUP_MSG_FREE_ORBS),
          QV_TABLE(cLST_POPUP_TITLE_OOPS),
          QV_TABLE(cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER),
          QV_TABLE(cLST_POPUP_TITLE_ERROR),
          QV_TABLE(cLST_POPUP_MSG_TRANSACTION_FAILED),
          QV_TABLE(cLST_POPUP_MSG_NO_INTERNET),
          QV_TABLE(cLST_POPUP_TITLE_ALERT),
          QV_TABLE(cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED),
          QV_TABLE(cLST_FEEDBACK_PERFECT),
          QV_TABLE(cLST_FEEDBACK_GOOD),
          QV_TABLE(cLST_FEEDBACK_OK),
          QV_TABLE(cLST_POWER_BONUS)};
}

#undef QV_TABLE

// Returns the entry of aTable for the language in use: with index 5, cLST_COLLECT gives
// "einsammeln". The index is read at each call and nothing is cached, so after a language change
// the next call already answers in the new one, while a string copied earlier keeps its old text.
// The result refers into aTable, so the table must outlive it; the static tables here do. They are
// filled during static initialization, so a static object in another source file should not call
// this from its constructor.
const std::string& clLocStrings::mGet(const Texts& aTable) {
  int idx = clGameData::pLocalization.pLanguageIdx;
  // An index outside the range, such as -1, is treated as English and the stored setting is left
  // as it is. This has to come before the cast below, which would turn -1 into a huge unsigned
  // position far beyond the array.
  if (idx < 0 || idx >= cLANGUAGE_COUNT) idx = cLANGUAGE_IDX_EN;
  const std::string& text = aTable[static_cast<size_t>(idx)];
  // An empty entry means "use English", so a translation can be left blank until it exists; if the
  // English entry is empty too, the result is empty. Both branches name strings inside the table,
  // so no copy is made. Putting a literal such as "" in one branch would make the expression a
  // temporary string, and the returned reference would dangle.
  return text.empty() ? aTable[cLANGUAGE_IDX_EN] : text;
}
