/*
 * Holds every painted text in one static table of rows, each a key with its German and English
 * lines, and hands out the column for the language being painted. rows() builds the table once.
 * paintedLines finds a key in it and picks the column from a single file-wide language value.
 * PaintingIn sets that value for its lifetime and restores it when destroyed, and paintedText
 * narrows a lookup to texts of exactly one line. Every reference handed out points into the static
 * table, so it stays valid for the rest of the program. With no PaintingIn alive, every lookup
 * yields German.
 */
#include "texts.h"

#include <algorithm>
#include <stdexcept>

namespace zavik::data {

namespace {

// Names stay as they are in every language: Zavik, Graumar, Orbo, Mikesch,
// Kraventix. The English is British, like the rest of the game's words.
const std::vector<TextRow>& rows() {
    // A function-local static is built on the first call only, and since C++11 that first
    // initialisation is thread-safe. Every later call returns the same vector, which is what lets
    // paintedLines and paintedText return references into it. Keys are string_views over string
    // literals, which have static storage, so they never dangle. Lookup goes by key, not position,
    // so rows can be added or reordered anywhere. If a key appeared twice, only its first row
    // could ever be returned, because paintedLines stops at the first match.
    static const std::vector<TextRow> table = {
        // ------------------------------------------------ the boards (ZAV1A..ZAV5A)
        {"board.undo", {"R\x9A" "CK"}, {"UNDO"}},
        {"board.clear", {"NEU"}, {"NEW"}},
        {"board.end", {"ENDE"}, {"END"}},
        {"board.moves", {"Z\x9AGE"}, {"MOVE"}},
        {"board.par", {"SOLL"}, {"PAR"}},
        {"board.level", {"LEVEL"}, {"LEVEL"}},
        {"board.bonus", {"BONUS"}, {"BONUS"}},
        {"board.stones", {"STEINE"}, {"STONES"}},
        {"board.target", {"ZIEL"}, {"GOAL"}},

        // ------------------------------------------------ title screen and level picker (ZAV0A, ZAV0C)
        {"title.worlds", {"SPIELART"}, {"WORLD"}},
        {"title.score", {"PUNKTE"}, {"SCORE"}},
        {"title.best", {"BESTE"}, {"BEST"}},
        {"title.levelPicker", {"LEVEL"}, {"LEVEL"}},
        {"title.start", {"START"}, {"START"}},
        {"title.highscores", {"BESTENLISTE"}, {"HIGHSCORES"}},
        {"title.scene", {"SZENE"}, {"SCENE"}},
        {"title.quit", {"ENDE"}, {"QUIT"}},
        {"picker.level", {"LEVEL"}, {"LEVEL"}},
        {"picker.cancel", {"NEIN"}, {"NO"}},
        {"picker.accept", {"JA"}, {"YES"}},
        {"picker.heading", {"LEVEL W\x8E" "HLEN"}, {"CHOOSE A LEVEL"}},

        // ------------------------------------------------ level end (ZAV51, ZAV52)
        {"levelEnd.heading", {"GESCHAFFT!"}, {"WELL DONE!"}},
        {"levelEnd.score", {"PUNKTE"}, {"SCORE"}},
        {"levelEnd.bonus", {"BONUS"}, {"BONUS"}},
        {"levelEnd.best", {"BESTE"}, {"BEST"}},

        // ------------------------------------------------ highscore screen (ZAV95)
        {"highscores.heading", {"BESTENLISTE"}, {"HIGHSCORES"}},
        {"highscores.name", {"NAME"}, {"NAME"}},
        {"highscores.score", {"PUNKTE"}, {"SCORE"}},
        {"highscores.level", {"LV"}, {"LV"}},
        {"highscores.from", {"AB"}, {"FROM"}},
        {"highscores.reset", {"NEU"}, {"OK"}},
        {"highscores.resetLabel", {"TABELLE ZUR\x9A" "CKSETZEN:"}, {"RESET THE TABLE:"}},

        // ------------------------------------------------ start-up pictures (QRT0, QRT2, ZAV94, ZAV91, ZAV93)
        {"logo.presents", {"PRÄSENTIERT"}, {"PRESENTS"}},
        {"logo.motto", {"SOFTWARE F\x9A" "R DENKER"}, {"SOFTWARE FOR THINKERS"}},
        {"titleSequence.subtitle", {"DAS SPIEL DER FARBEN"}, {"THE GAME OF COLOURS"}},
        // The studio's name follows.
        {"titleSequence.credit", {"EIN SPIEL VON "}, {"A GAME BY "}},
        {"titleSequence.namePrompt", {"DEIN NAME:"}, {"YOUR NAME:"}},
        {"titleSequence.welcome",
         {"WILLKOMMEN,", "LEHRLING!", "WIE SOLL ICH", "DICH NENNEN?"},
         {"WELCOME,", "APPRENTICE!", "WHAT SHALL I", "CALL YOU?"}},
        {"titleSequence.click", {"KLICK!"}, {"CLICK!"}},

        // ------------------------------------------------ hint pages (ZAV0D, ZAV0E)
        {"hint1.heading", {"WUSSTEST DU SCHON?"}, {"DID YOU KNOW?"}},
        {"hint1.text",
         {"EIN STEIN FÄNGT IMMER MIT DER ERSTEN FARBE", "AN. ER SCHIEBT DIE FARBE SEINER NACHBARN",
          "UM EINS WEITER - NIE SEINE EIGENE.", "", "DARUM HAT DER STEIN, DEN DU ZULETZT LEGST,",
          "IMMER DIE ERSTE FARBE."},
         {"A STONE ALWAYS STARTS WITH THE FIRST", "COLOUR. IT MOVES THE COLOURS OF ITS",
          "NEIGHBOURS ON BY ONE - NEVER ITS OWN.", "", "SO THE STONE YOU PLACED LAST ALWAYS",
          "HAS THE FIRST COLOUR."}},
        {"hint2.heading", {"NOCH EIN TIPP"}, {"ONE MORE TIP"}},
        {"hint2.text",
         {"AUF DEM TITELBILD SIND DREI GEHEIMNISSE", "VERSTECKT. WER GENAU HINSIEHT UND KLICKT,",
          "WIRD BELOHNT - MEISTENS.", "", "UND WER DIE RECHTE MAUSTASTE DRÜCKT,", "GEHT AUF FOTOSAFARI.", "",
          "VIEL SPASS WÜNSCHT KRAVENTIX!"},
         {"THREE SECRETS ARE HIDDEN IN THE TITLE", "PICTURE. WHOEVER LOOKS CLOSELY AND CLICKS",
          "IS REWARDED - MOSTLY.", "", "AND WHOEVER PRESSES THE RIGHT MOUSE", "BUTTON GOES ON A PHOTO SAFARI.", "",
          "ENJOY THE GAME! - KRAVENTIX"}},

        // ------------------------------------------------ the ice land's welcome (ZAV201)
        {"iceWelcome.heading", {"10000 PUNKTE!"}, {"10000 POINTS!"}},
        {"iceWelcome.text",
         {"WILLKOMMEN IM EISLAND, DER FÜNFTEN WELT!", "WER ALS ERSTER HIERHER FINDET, BEKOMMT DEN",
          "SCHATZ DES NORDLICHTS: 10000 PUNKTE GESCHENKT."},
         {"WELCOME TO THE ICE LAND, THE FIFTH WORLD!", "WHOEVER FINDS THE WAY HERE FIRST IS GIVEN",
          "THE NORTHERN LIGHTS' TREASURE: 10000 POINTS."}},

        // ------------------------------------------------ secrets (ZAV202..ZAV204)
        {"secret1.heading", {"GEHEIMNIS!"}, {"A SECRET!"}},
        {"secret1.text",
         {"DU HAST ORBOS SCHATZKISTE GEFUNDEN.", "DAFÜR GIBT ES 5000 PUNKTE!"},
         {"YOU HAVE FOUND ORBO'S TREASURE CHEST.", "IT IS WORTH 5000 POINTS!"}},
        {"secret2.heading", {"PSST!"}, {"PSST!"}},
        {"secret2.text",
         {"DU HAST MIKESCH GEWECKT,", "ORBOS ALTEN KATER. ER", "SCHNURRT UND SCHENKT DIR", "5000 PUNKTE."},
         {"YOU HAVE WOKEN MIKESCH,", "ORBO'S OLD TOMCAT. HE", "PURRS AND GIVES YOU", "5000 POINTS."}},
        {"secret3.heading", {"GRAUMARS ERSTES BILD"}, {"A GRAUMAR ORIGINAL"}},
        {"secret3.text",
         {"ER ÜBT NOCH. ALS DANK FÜRS ANSCHAUEN", "SCHENKT ER DIR EINEN PUNKT. EINEN GANZEN!"},
         {"HE IS STILL LEARNING. FOR LOOKING AT IT", "HE GIVES YOU ONE POINT. A WHOLE ONE!"}},

        // ------------------------------------------------ bonus round (ZAV999, ZAV998, ZAV997, ZAV20A..ZAV21B)
        {"bonus.title", {"BONUSRUNDE"}, {"BONUS ROUND"}},
        {"bonus.safari", {"FOTOSAFARI!"}, {"PHOTO SAFARI!"}},
        {"bonus.clickToStart", {"KLICK ZUM START"}, {"CLICK TO START"}},
        {"bonus.rulesHeading", {"SO GEHT DIE FOTOSAFARI"}, {"HOW THE PHOTO SAFARI WORKS"}},
        {"bonus.rules",
         {"VÖGEL FLIEGEN VORBEI - KNIPSE SIE!", "DU HAST ZEHN AUFNAHMEN. DIE ZEIT OBEN",
          "RECHTS ZÄHLT VON 1500 RÜCKWÄRTS.", "ZIELEN MIT DER MAUS, AUSLÖSEN MIT DER",
          "MAUSTASTE. DANACH LÄDT DIE KAMERA KURZ.", "", "JEDER TREFFER BRINGT DIE RESTLICHE ZEIT",
          "ALS PUNKTE UND AM ENDE NOCH 525 DAZU.", "", "EIN KLICK AUF DAS SCHILD \"ENDE\" UNTEN",
          "LINKS BEENDET DIE RUNDE SOFORT."},
         {"BIRDS FLY PAST - TAKE THEIR PICTURE!", "YOU HAVE TEN SHOTS. THE TIME AT THE TOP",
          "RIGHT COUNTS DOWN FROM 1500.", "AIM WITH THE MOUSE, SHOOT WITH ITS BUTTON.",
          "AFTER EACH SHOT THE CAMERA WINDS ON.", "", "EVERY HIT SCORES THE TIME LEFT AS POINTS,",
          "PLUS 525 MORE AT THE END.", "", "A CLICK ON THE \"END\" SIGN AT THE BOTTOM",
          "LEFT ENDS THE ROUND AT ONCE."}},
        {"bonus.scoreBefore", {"PUNKTE VORHER:"}, {"SCORE BEFORE:"}},
        {"bonus.scoreNow", {"PUNKTE JETZT:"}, {"SCORE NOW:"}},
        {"bonus.developed", {"DIE FOTOS SIND ENTWICKELT!"}, {"THE PHOTOS ARE DEVELOPED!"}},
        {"bonus.hitBanner", {"TREFFER!"}, {"SNAPPED!"}},
        {"bonus.film", {"FILM"}, {"FILM"}},
        {"bonus.hits", {"TREFFER"}, {"HITS"}},
        {"bonus.time", {"ZEIT"}, {"TIME"}},
        {"bonus.lakeHeading", {"FOTOSAFARI AM SEE"}, {"SAFARI AT THE LAKE"}},
        {"bonus.nightHeading", {"FOTOSAFARI BEI NACHT"}, {"SAFARI BY NIGHT"}},
        {"bonus.end", {"ENDE"}, {"END"}},

        // ------------------------------------------------ the story (ZAV110..ZAV200)
        {"story.coverTitle", {"DIE CHRONIK", "VON ZAVIK"}, {"THE CHRONICLE", "OF ZAVIK"}},
        // The book's first page opens with a painted initial; its lines run on
        // from it, the first two beside it.
        {"story.initial", {"H"}, {"H"}},
        {"story.bookOpening", {"ÖRE, LEHRLING,", "WAS IN ZAVIK"}, {"EAR WHAT BEFELL", "ZAVIK, AND WHAT"}},
        {"story.bookGoesOn", {"GESCHAH, UND WAS", "DU ZU TUN HAST..."}, {"YOU, APPRENTICE,", "MUST DO NOW..."}},
        {"story.bookSource", {"AUS DEM BUCH", "DER FARBEN"}, {"FROM THE BOOK", "OF COLOURS"}},
        {"story.ZAV112",
         {"EINST LEUCHTETE IM TURM VON ZAVIK DAS GROSSE", "MOSAIK. SEINE NEUNUNDVIERZIG FARBSTEINE HIELTEN",
          "DIE FÜNF WELTEN ZUSAMMEN: DIE ALMWIESE, DEN", "MEERESGRUND, DAS STERNENMEER, DEN HERBSTWALD",
          "UND DAS EISLAND."},
         {"ONCE THE GREAT MOSAIC SHONE IN THE TOWER OF", "ZAVIK. ITS FORTY-NINE COLOUR STONES HELD THE",
          "FIVE WORLDS TOGETHER: THE ALPINE MEADOW, THE", "SEA FLOOR, THE SEA OF STARS, THE AUTUMN FOREST",
          "AND THE ICE LAND."}},
        {"story.ZAV113",
         {"DOCH IN EINER STURMNACHT KAM GRAUMAR, DER", "FARBLOSE, UND RISS ALLE STEINE AUS DEM MOSAIK.",
          "FÜNF VERLOR ER AUF DER FLUCHT, EINEN IN JEDER", "WELT. DIE ÜBRIGEN VIERUNDVIERZIG SCHLEPPTE ER",
          "IN SEINE FESTUNG. NUN VERBLASST ZAVIK."},
         {"BUT ONE STORMY NIGHT GRAUMAR THE COLOURLESS", "CAME AND TORE EVERY STONE FROM THE MOSAIC.",
          "HE LOST FIVE AS HE FLED, ONE IN EACH WORLD.", "THE OTHER FORTY-FOUR HE DRAGGED OFF TO HIS",
          "FORTRESS. NOW ZAVIK IS FADING."}},
        {"story.ZAV120",
         {"MEISTER ORBO, DER HÜTER DES MOSAIKS, RIEF", "SEINEN LEHRLING ZU SICH - DICH.",
          "\"NUR WER DIE MUSTER DER STEINE LESEN KANN,", "BRINGT SIE HEIM. GEH, UND NIMM DEINEN", "VERSTAND MIT!\""},
         {"MASTER ORBO, THE KEEPER OF THE MOSAIC, SENT", "FOR HIS APPRENTICE - FOR YOU.",
          "\"ONLY ONE WHO CAN READ THE STONES' PATTERNS", "WILL BRING THEM HOME. GO, AND TAKE YOUR",
          "WITS WITH YOU!\""}},
        {"story.ZAV121",
         {"JEDER STEIN, DEN DU LEGST, WECKT SEINE NACHBARN", "UND SCHIEBT IHRE FARBE UM EINE WEITER.",
          "LEGE DIE STEINE IN DER RECHTEN FOLGE,", "UND DAS MUSTER ERWACHT. JEDER UNNÖTIGE ZUG",
          "ABER KOSTET DICH PUNKTE."},
         {"EVERY STONE YOU PLACE WAKES ITS NEIGHBOURS", "AND MOVES THEIR COLOUR ON BY ONE.",
          "PLACE THE STONES IN THE RIGHT ORDER,", "AND THE PATTERN AWAKENS. BUT EVERY NEEDLESS",
          "MOVE COSTS YOU POINTS."}},
        {"story.ZAV130",
         {"DEINE REISE BEGANN AUF DER ALMWIESE. ZWISCHEN", "ENZIAN UND SCHMETTERLINGEN ERWACHTE UNTER",
          "DEINEN HÄNDEN DAS ERSTE MUSTER, UND DER ERSTE", "STEIN KEHRTE HEIM - ROT WIE DER MORGEN."},
         {"YOUR JOURNEY BEGAN ON THE ALPINE MEADOW.", "AMONG GENTIANS AND BUTTERFLIES THE FIRST",
          "PATTERN WOKE UNDER YOUR HANDS, AND THE FIRST", "STONE CAME HOME - RED AS THE MORNING."}},
        {"story.ZAV131",
         {"DOCH AUF DEM WEIDEZAUN SASS EIN GRAUER RABE", "UND SAH DIR GENAU ZU. ALS DU IHN ANSPRECHEN",
          "WOLLTEST, FLOG ER DAVON - NACH NORDEN.", "GRAUMAR WEISS NUN, DASS DU KOMMST."},
         {"BUT ON THE PASTURE FENCE SAT A GREY RAVEN,", "WATCHING YOU CLOSELY. WHEN YOU TRIED TO",
          "SPEAK TO IT, IT FLEW OFF - TO THE NORTH.", "NOW GRAUMAR KNOWS THAT YOU ARE COMING."}},
        {"story.ZAV140",
         {"DER ZWEITE STEIN LAG AUF DEM MEERESGRUND.", "ORBO SCHENKTE DIR EINE LUFTPERLE: \"SOLANGE",
          "SIE LEUCHTET, KANNST DU UNTER WASSER ATMEN.\"", "DU HOLTEST TIEF LUFT UND SPRANGST."},
         {"THE SECOND STONE LAY ON THE SEA FLOOR.", "ORBO GAVE YOU AN AIR PEARL: \"AS LONG AS IT",
          "SHINES, YOU CAN BREATHE UNDER WATER.\"", "YOU TOOK A DEEP BREATH AND JUMPED."}},
        {"story.ZAV141",
         {"IN EINER RIESENMUSCHEL SCHIMMERTE ES BLAU.", "DIE MUSCHEL ÖFFNETE SICH ERST, ALS DU IHR",
          "MUSTER GELEGT HATTEST. DIE FISCHE WAREN", "SO FROH, DASS SIE BIS ZUR OBERFLÄCHE", "MIT DIR SCHWAMMEN."},
         {"SOMETHING SHIMMERED BLUE IN A GIANT CLAM.", "THE CLAM ONLY OPENED ONCE YOU HAD LAID",
          "ITS PATTERN. THE FISH WERE SO GLAD THAT", "THEY SWAM WITH YOU ALL THE WAY UP TO",
          "THE SURFACE."}},
        {"story.ZAV142",
         {"ALS DU AUFTAUCHTEST, KROCH GRAUER NEBEL", "ÜBER DAS WASSER. WO ER HINKAM, WURDEN DIE",
          "FARBEN STUMPF UND DIE LIEDER DER MÖWEN LEISE.", "GRAUMAR HATTE ES EILIG - DU AUCH."},
         {"AS YOU SURFACED, GREY MIST CREPT OVER THE", "WATER. WHEREVER IT WENT, THE COLOURS GREW",
          "DULL AND THE SONGS OF THE GULLS FELL QUIET.", "GRAUMAR WAS IN A HURRY - AND SO WERE YOU."}},
        {"story.ZAV150",
         {"DURCH EIN STERNENTOR GELANGTEST DU IN DAS", "STERNENMEER. AUF DEM RING EINES PLANETEN",
          "FUNKELTE DER DRITTE STEIN, GRÜN WIE EIN", "KOMET. DIE STERNE SELBST ZEIGTEN DIR DAS",
          "MUSTER, DAS IHN LÖSTE."},
         {"THROUGH A STAR GATE YOU CAME TO THE SEA OF", "STARS. ON THE RING OF A PLANET SPARKLED THE",
          "THIRD STONE, GREEN AS A COMET. THE STARS", "THEMSELVES SHOWED YOU THE PATTERN THAT",
          "SET IT FREE."}},
        {"story.ZAV160",
         {"IM HERBSTWALD FIELEN DIE BLÄTTER SCHON GRAU", "VON DEN ÄSTEN. UNTER DER ÄLTESTEN EICHE",
          "FANDEST DU DEN VIERTEN STEIN, GOLDEN WIE", "LAUB IN DER ABENDSONNE. KAUM LAG ER IN",
          "DEINER HAND, FÄRBTE SICH DER WALD ZURÜCK."},
         {"IN THE AUTUMN FOREST THE LEAVES WERE FALLING", "GREY FROM THE BOUGHS. UNDER THE OLDEST OAK",
          "YOU FOUND THE FOURTH STONE, GOLDEN AS LEAVES", "IN THE EVENING SUN. THE MOMENT IT LAY IN",
          "YOUR HAND, THE FOREST TOOK ITS COLOURS BACK."}},
        {"story.ZAV170",
         {"DER LETZTE WEG FÜHRTE INS EISLAND. UNTER", "DEM NORDLICHT STAND EIN IGLU, UND IN SEINEM",
          "FENSTER BRANNTE EIN WARMES LICHT. DRINNEN", "WARTETE EIN ALTER EISBÄR MIT EINEM RÄTSEL."},
         {"THE LAST ROAD LED INTO THE ICE LAND. UNDER", "THE NORTHERN LIGHTS STOOD AN IGLOO, AND A",
          "WARM LIGHT BURNED IN ITS WINDOW. INSIDE, AN", "OLD POLAR BEAR WAS WAITING WITH A RIDDLE."}},
        {"story.ZAV171",
         {"\"DEN FÜNFTEN STEIN BEKOMMT, WER MEIN MUSTER", "LEGT\", BRUMMTE DER BÄR. DU LEGTEST ES -",
          "UND HATTEST NUN AUS JEDER WELT EINEN STEIN.", "DOCH DIE ÜBRIGEN VIERUNDVIERZIG HÄLT",
          "GRAUMAR NOCH IMMER IN SEINER FESTUNG."},
         {"\"THE FIFTH STONE GOES TO WHOEVER LAYS MY", "PATTERN,\" GROWLED THE BEAR. YOU LAID IT -",
          "AND NOW HAD A STONE FROM EVERY WORLD.", "BUT GRAUMAR STILL HOLDS THE OTHER FORTY-FOUR",
          "IN HIS FORTRESS."}},
        {"story.ZAV180",
         {"HINTER DEM EIS, WO ALLE FARBEN ENDEN, STEHT", "GRAUMARS FESTUNG. IHRE MAUERN SIND AUS",
          "STAUB UND SCHWEIGEN GEBAUT, UND KEIN VOGEL", "SINGT DORT. DEINE FÜNF STEINE WAREN DAS",
          "EINZIGE LICHT WEIT UND BREIT."},
         {"BEYOND THE ICE, WHERE ALL COLOURS END, STANDS", "GRAUMAR'S FORTRESS. ITS WALLS ARE BUILT OF",
          "DUST AND SILENCE, AND NO BIRD SINGS THERE.", "YOUR FIVE STONES WERE THE ONLY LIGHT FOR",
          "MILES AROUND."}},
        {"story.ZAV181",
         {"IN DER GROSSEN HALLE SASS GRAUMAR AUF EINEM", "BERG ERLOSCHENER STEINE. \"WOZU FARBEN?\"",
          "RIEF ER. \"SIE VERBLASSEN DOCH ALLE! ICH", "HABE SIE NUR VOR DEM VERBLASSEN BEWAHRT.\""},
         {"IN THE GREAT HALL GRAUMAR SAT ON A HEAP OF", "DEAD STONES. \"WHAT USE ARE COLOURS?\" HE",
          "CRIED. \"THEY ALL FADE IN THE END! I ONLY", "SAVED THEM FROM FADING.\""}},
        {"story.ZAV190",
         {"DU ANTWORTETEST NICHT. DU LEGTEST DIE FÜNF", "STEINE VOR IHM AUS, EINEN NACH DEM ANDEREN,",
          "IN DER RECHTEN FOLGE. UND DAS MUSTER", "BEGANN ZU LEUCHTEN, HELLER ALS JE ZUVOR."},
         {"YOU DID NOT ANSWER. YOU LAID THE FIVE STONES", "OUT BEFORE HIM, ONE AFTER ANOTHER, IN THE",
          "RIGHT ORDER. AND THE PATTERN BEGAN TO", "SHINE, BRIGHTER THAN EVER BEFORE."}},
        {"story.ZAV191",
         {"DAS LICHT FIEL AUF GRAUMAR, UND ZUM ERSTEN", "MAL SEIT HUNDERT JAHREN SAH ER FARBE. ER",
          "WEINTE - UND DANN LACHTE ER. \"NIMM SIE", "ALLE\", SAGTE ER, \"UND ZEIG MIR, WIE MAN",
          "SIE LEGT.\""},
         {"THE LIGHT FELL ON GRAUMAR, AND FOR THE FIRST", "TIME IN A HUNDRED YEARS HE SAW COLOUR. HE",
          "WEPT - AND THEN HE LAUGHED. \"TAKE THEM", "ALL,\" HE SAID, \"AND SHOW ME HOW TO", "LAY THEM.\""}},
        {"story.finaleHeading", {"DANKE, MEISTER!"}, {"THANK YOU, MASTER!"}},
        {"story.finale",
         {"DAS MOSAIK LEUCHTET WIEDER! ORBO NENNT DICH NUN", "MEISTER - UND GRAUMAR MALT JETZT BILDER. ENDE."},
         {"THE MOSAIC SHINES AGAIN! ORBO NOW CALLS YOU", "MASTER - AND GRAUMAR PAINTS PICTURES. THE END."}},
    };
    return table;
}

// This is the single language value for the whole program. It is neither thread_local nor held per
// painter, so while any PaintingIn lives, every lookup on every thread sees its language. It
// starts as German, so paintedLines gives the German column before and after any build.
Language current = Language::german;

}  // namespace

// Gives every row in table order. It is the same vector that paintedLines searches, for code that
// must walk all texts rather than ask for one key.
const std::vector<TextRow>& textTable() { return rows(); }

// Reads the value at the moment of the call; a PaintingIn created later does not change what an
// earlier call returned.
Language paintedLanguage() { return current; }

// Saves the language in force before overwriting it, so scopes nest. An outer PaintingIn(english)
// with an inner PaintingIn(german) paints German inside the inner scope, English again once it
// ends, and German after the outer one ends too. Copying is deleted so that exactly one object
// puts back each saved value.
PaintingIn::PaintingIn(Language language) : previous_(current) { current = language; }
// Restores the saved value rather than resetting to German, which keeps nesting right only when
// objects end in reverse order of creation, as scoped locals do. If an outer one (saved German,
// set English) ended before its inner one (saved English, set German), German would come back
// first and the inner one would then leave English in force.
PaintingIn::~PaintingIn() { current = previous_; }

// Scans the table front to back, comparing keys as string_views, so the key is never copied and a
// lookup costs one comparison per row until it matches.
const std::vector<std::string>& paintedLines(std::string_view key) {
    const auto& table = rows();
    // The comparison is exact, character for character, so "title.Start" does not find
    // "title.start".
    auto row = std::find_if(table.begin(), table.end(), [&](const TextRow& r) { return r.key == key; });
    // The key is built into the message, so looking up "title.strat" throws "no painted text
    // title.strat".
    if (row == table.end()) throw std::logic_error("no painted text " + std::string(key));
    // Only english selects the English column; German and any other Language value get the German
    // one. The language is read now, so the returned reference stays on that column even if a
    // PaintingIn changes the language afterwards.
    return current == Language::english ? row->english : row->german;
}

// Goes through paintedLines, so an unknown key throws there with that message before the line
// count is checked.
const std::string& paintedText(std::string_view key) {
    const std::vector<std::string>& lines = paintedLines(key);
    // Checks only the column of the painted language. "story.coverTitle" has two lines in both
    // columns and throws here in either language. A row with one German line and two English lines
    // would pass while painting German and throw only while painting English. An empty list throws
    // as well, since its size is 0.
    if (lines.size() != 1) throw std::logic_error("the painted text " + std::string(key) + " is not one line");
    // After the check the vector holds exactly one string, returned by reference into the table:
    // "START" for "title.start" in either language.
    return lines.front();
}

}  // namespace zavik::data
