// The story in the five worlds: one stone found in each.
#include <cmath>

#include "story.h"

namespace zavik::data::story {

using namespace paint;

std::vector<Page> worldPages() {
    return {
        framed("ZAV130.QPC",
         [](Image& v) {
             meadow(v, 1300);
             fillRect(v, 220, 78, 40, 26, textured(vertical(78, 104, {{0, hex(0xa06a3a)}, {1, hex(0x4a2a10)}}), 0.3f, 2, 8, 1302));
             fillPolygon(v, {{214, 80}, {240, 62}, {266, 80}}, vertical(62, 80, {{0, hex(0xd04030)}, {1, hex(0x701810)}}));
             fillRect(v, 236, 90, 7, 14, flat(hex(0x2a1408)));
             FigureStyle a = apprentice();
             figure(v, 100, 124, 56, a);
             stone(v, 170, 88, 0, 7);
         },
         {"DEINE REISE BEGANN AUF DER ALMWIESE. ZWISCHEN", "ENZIAN UND SCHMETTERLINGEN ERWACHTE UNTER",
          "DEINEN HÄNDEN DAS ERSTE MUSTER, UND DER ERSTE", "STEIN KEHRTE HEIM - ROT WIE DER MORGEN."}),
        framed("ZAV131.QPC",
         [](Image& v) {
             meadow(v, 1310);
             haze(v, 0, 130, hex(0x404050), 0.25f, 0.25f);
             // A fence with the grey raven.
             for (int k = 0; k < 6; ++k) fillRect(v, 150 + k * 26.0f, 84, 4, 40, textured(flat(hex(0x6a4a2a)), 0.3f, 1, 4, 1311 + k));
             fillRect(v, 146, 92, 160, 3, flat(hex(0x5a3a20)));
             fillRect(v, 146, 108, 160, 3, flat(hex(0x5a3a20)));
             fillEllipse(v, 210, 80, 9, 6, vertical(74, 86, {{0, hex(0x707078)}, {1, hex(0x2a2a30)}}));
             fillEllipse(v, 218, 74, 4.5f, 4, flat(hex(0x505058)));
             fillPolygon(v, {{221, 73}, {228, 75}, {221, 76}}, flat(hex(0x2a2a20)));
             fillPolygon(v, {{202, 80}, {192, 86}, {204, 84}}, flat(hex(0x3a3a40)));
             v.blend(219, 73, {255, 220, 80}, 1.0f);
             FigureStyle a = apprentice();
             figure(v, 70, 124, 56, a);
         },
         {"DOCH AUF DEM WEIDEZAUN SASS EIN GRAUER RABE", "UND SAH DIR GENAU ZU. ALS DU IHN ANSPRECHEN",
          "WOLLTEST, FLOG ER DAVON - NACH NORDEN.", "GRAUMAR WEISS NUN, DASS DU KOMMST."}),
        framed("ZAV140.QPC",
         [](Image& v) {
             seaShore(v);
             FigureStyle o = orbo();
             figure(v, 70, 118, 70, o);
             FigureStyle a = apprentice();
             a.facingLeft = true;
             a.staff = false;
             figure(v, 120, 120, 50, a);
             sphere(v, 104, 92, 7, hex(0x5a90c0), hex(0xc0e8ff), hex(0xffffff), 0.8f);
         },
         {"DER ZWEITE STEIN LAG AUF DEM MEERESGRUND.", "ORBO SCHENKTE DIR EINE LUFTPERLE: \"SOLANGE",
          "SIE LEUCHTET, KANNST DU UNTER WASSER ATMEN.\"", "DU HOLTEST TIEF LUFT UND SPRANGST."}),
        framed("ZAV141.QPC",
         [](Image& v) {
             underwater(v, 1410);
             fish(v, 60, 40, 1.2f, hex(0xffa030), false);
             fish(v, 250, 30, 1.0f, hex(0xff6080), true);
             fish(v, 230, 60, 0.8f, hex(0x60e0ff), true);
             fillPolygon(v, {{120, 118}, {150, 92}, {190, 92}, {220, 118}}, vertical(92, 118, {{0, hex(0xffd0c0)}, {1, hex(0x905060)}}));
             for (int k = 0; k < 7; ++k) strokeLine(v, 170, 118, 125 + k * 15.0f, 95, 1, flat(hex(0x7a3a40)), 0.5f);
             stone(v, 170, 86, 1, 8);
         },
         {"IN EINER RIESENMUSCHEL SCHIMMERTE ES BLAU.", "DIE MUSCHEL ÖFFNETE SICH ERST, ALS DU IHR",
          "MUSTER GELEGT HATTEST. DIE FISCHE WAREN", "SO FROH, DASS SIE BIS ZUR OBERFLÄCHE", "MIT DIR SCHWAMMEN."}),
        framed("ZAV142.QPC",
         [](Image& v) {
             seaShore(v);
             for (int k = 0; k < 4; ++k) cloud(v, 60.0f + k * 70, 76.0f + (k % 2) * 10, 70, 10, hex(0xa0a0a8), hex(0x505058), 1420 + k, 0.85f);
             haze(v, 60, 129, hex(0x707078), 0.2f, 0.5f);
             FigureStyle a = apprentice();
             figure(v, 60, 124, 52, a);
             stone(v, 86, 92, 1, 5);
         },
         {"ALS DU AUFTAUCHTEST, KROCH GRAUER NEBEL", "ÜBER DAS WASSER. WO ER HINKAM, WURDEN DIE",
          "FARBEN STUMPF UND DIE LIEDER DER MÖWEN LEISE.", "GRAUMAR HATTE ES EILIG - DU AUCH."}),
        framed("ZAV150.QPC",
         [](Image& v) {
             space(v, 1500);
             planet(v, 210, 60, 34, hex(0x4a2010), hex(0xc07040), hex(0xffd0a0), true);
             sphere(v, 60, 30, 10, hex(0x203050), hex(0x5080c0), hex(0xc0e0ff));
             fillEllipse(v, 80, 120, 60, 14, vertical(106, 134, {{0, hex(0x8a8aa0)}, {1, hex(0x2a2a3a)}}));
             FigureStyle a = apprentice();
             figure(v, 80, 112, 50, a);
             stone(v, 264, 67, 2, 6);  // on the front of the planet's ring
         },
         {"DURCH EIN STERNENTOR GELANGTEST DU IN DAS", "STERNENMEER. AUF DEM RING EINES PLANETEN",
          "FUNKELTE DER DRITTE STEIN, GRÜN WIE EIN", "KOMET. DIE STERNE SELBST ZEIGTEN DIR DAS",
          "MUSTER, DAS IHN LÖSTE."}),
        framed("ZAV160.QPC",
         [](Image& v) {
             autumn(v, 1600);
             leafyTree(v, 230, 126, 120, hex(0x6a2a08), hex(0xffb040), 1601);
             haze(v, 0, 130, hex(0x909098), 0.0f, 0.2f);
             FigureStyle a = apprentice();
             figure(v, 120, 126, 54, a);
             stone(v, 230, 112, 3, 7);
         },
         {"IM HERBSTWALD FIELEN DIE BLÄTTER SCHON GRAU", "VON DEN ÄSTEN. UNTER DER ÄLTESTEN EICHE",
          "FANDEST DU DEN VIERTEN STEIN, GOLDEN WIE", "LAUB IN DER ABENDSONNE. KAUM LAG ER IN",
          "DEINER HAND, FÄRBTE SICH DER WALD ZURÜCK."}),
        framed("ZAV170.QPC",
         [](Image& v) {
             iceLand(v, 1700, true);
             igloo(v, 200, 118, 30, true);
             FigureStyle a = apprentice();
             figure(v, 90, 124, 50, a);
         },
         {"DER LETZTE WEG FÜHRTE INS EISLAND. UNTER", "DEM NORDLICHT STAND EIN IGLU, UND IN SEINEM",
          "FENSTER BRANNTE EIN WARMES LICHT. DRINNEN", "WARTETE EIN ALTER EISBÄR MIT EINEM RÄTSEL."}),
        framed("ZAV171.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, vertical(0, viewH, {{0, hex(0x8aa8d0)}, {1, hex(0x2a3a60)}}));
             for (int r = 0; r < 6; ++r) fillRect(v, 0, r * 22.0f, viewW, 1.5f, flat(hex(0x5a7098)), 0.6f);
             glow(v, 150, 90, 120, {255, 170, 70}, 0.5f);
             // The polar bear.
             fillEllipse(v, 200, 96, 46, 26, vertical(70, 122, {{0, hex(0xffffff)}, {1, hex(0xa0a8b8)}}));
             fillEllipse(v, 160, 76, 16, 13, vertical(63, 89, {{0, hex(0xffffff)}, {1, hex(0xb0b8c8)}}));
             fillEllipse(v, 152, 66, 4, 4, flat(hex(0xe0e4f0)));
             fillEllipse(v, 147, 80, 4, 3, flat(hex(0x202028)));
             v.blend(154, 74, {20, 20, 30}, 1.0f);
             stone(v, 110, 100, 4, 8);
             FigureStyle a = apprentice();
             a.staff = false;
             figure(v, 60, 124, 52, a);
         },
         {"\"DEN FÜNFTEN STEIN BEKOMMT, WER MEIN MUSTER", "LEGT\", BRUMMTE DER BÄR. DU LEGTEST ES -",
          "UND HATTEST NUN AUS JEDER WELT EINEN STEIN.", "DOCH DIE ÜBRIGEN VIERUNDVIERZIG HÄLT",
          "GRAUMAR NOCH IMMER IN SEINER FESTUNG."}),
    };
}

}  // namespace zavik::data::story
