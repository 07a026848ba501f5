/*
 * Holds the program's fixed texts in a compile-time table sorted by id, and copies them into
 * program-wide strings through an id lookup. It also defines the shared text, layer, sheet,
 * library and line-pattern buffers. stringtabelle_text does a binary search over the table and
 * converts the UTF-8 text it finds. systemtexte_laden calls it once per string and must run before
 * any of those strings is read, since they start empty. zeichnungsglobale_init writes only the
 * start of the first complex line pattern.
 */
#include "kernel/global.h"

#include "platform/dienste.h"

#include <algorithm>
#include <iterator>

// Each line buffer has 256 slots, so with numbering from 1 the line numbers 1 to 255 fit.
std::array<QString, 256> textzeilen;
int32_t textobjekt = 0;
std::array<QString, 256> textformatzeilen;
std::array<QString, 256> schreibzeilen;
std::array<QString, 256> schreibformatzeilen;
std::array<QString, 65> ebenennamen;
std::array<std::array<QString, 65>, 65> unterebenennamen;
std::array<QString, 7> letztedateien;
std::array<QString, 129> blattnamen;
std::array<QString, 4> symbolbibliotheken;
std::array<QString, 4> texturbibliotheken;
// As a global whose type has default member initialisers, each row starts with fest 0, festlaenge
// 1.0 and all thirteen codes zero.
std::array<TKomplexesmuster, 21> komplexemuster;

// Each string stays empty until systemtexte_laden assigns it. A name carrying a number receives
// the table text of that id. The named ones are built from ids 60005/60006 and 60042 to 60045, and
// fenstertitelneu from the program name.
QString systemtext60000, systemtext60001, systemtext60002, systemtext60003, systemtext60004,
    wiederherstellungsfrage, systemtext60007, systemtext60008, systemtext60009, systemtext60010,
    systemtext60022, systemtext60011, systemtext60020, systemtext60021, systemtext60030,
    systemtext60031, systemtext60032, systemtext60033, systemtext60034, systemtext60035,
    systemtext60036, systemtext60037, systemtext60038, systemtext60039, systemtext60040,
    systemtext60041, ebenenbezeichnung, unterebenenbezeichnung, stifttext, haarlinientext,
    systemtext60046, systemtext60048, systemtext60049, systemtext60050, systemtext60051,
    systemtext60052, systemtext60053, systemtext60054, systemtext60055, systemtext60056,
    systemtext60057, fenstertitelneu, systemtext60062, systemtext60063,
    systemtext60070, systemtext60071, systemtext60072, systemtext60073, systemtext60074,
    systemtext60075, systemtext60076, systemtext60077, systemtext60078, systemtext60079,
    systemtext60080, systemtext60081, systemtext60082, systemtext60083, systemtext60084,
    systemtext60085, systemtext60086, systemtext60087, systemtext60088, systemtext60089,
    systemtext60090, systemtext60100, systemtext60101, systemtext60102, systemtext60103,
    systemtext60104, systemtext60105, systemtext60106, systemtext60107, systemtext60108,
    systemtext60109, systemtext64003, systemtext64004, systemtext64005, systemtext60023,
    systemtext60150, systemtext60151, systemtext60152, systemtext60153, systemtext60154,
    systemtext60155, systemtext60156, systemtext60157, systemtext60158, systemtext60159,
    systemtext60160, systemtext60161, systemtext60162, systemtext60163, systemtext60164,
    systemtext5009, systemtext5010;
// Filled from the already loaded originals at the end of systemtexte_laden, so right after loading
// they equal them.
QString systemtext60159kopie, systemtext60160kopie, systemtext60162kopie;

namespace {

// One table row: the numeric id that stringtabelle_text searches for and a null-terminated
// literal.
struct Eintrag {
    int id;
    // Converted with QString::fromUtf8 on every lookup, so the umlauts in the literals come out as
    // written.
    const char *text; // UTF-8
};

// Sorted by id for the lookup.
constexpr Eintrag stringtabelle[] = {
    {5009, "Bibliothek_2"},
    {5010, "Bibliothek_3"},
    {30040, "X: "},
    {30041, "Y: "},
    {30042, "R1: "},
    {30043, "dx: "},
    {30044, "dy: "},
    {30045, "L: "},
    {30046, "B: "},
    {30047, "X-"},
    {30048, "Y-"},
    {30049, "x:"},
    {30050, "y:"},
    {30051, "D:"},
    {30052, "Phi:"},
    {30053, "d:"},
    {30054, "phi:"},
    {30055, "1.) Startpunkt"},
    {30056, "2.) Endpunkt"},
    {30057, "1.) Erster Eckpunkt"},
    {30058, "2.) Zweiter Eckpunkt"},
    {30059, "1.) Mittelpunkt"},
    {30060, "2.) Radius"},
    {30061, "r:"},
    {30062, "1.) Kreis wählen"},
    {30063, "1.) Linie wählen"},
    {30064, "2.) Punkt setzen"},
    {30068, "3.) Winkel"},
    {30069, "w1:"},
    {30070, "w2:"},
    {30071, "1.) Erster Punkt"},
    {30072, "2.) Zweiter Punkt"},
    {30073, "3.) Dritter Punkt"},
    {30074, "xr:"},
    {30075, "yr:"},
    {30076, "2.) Radien"},
    {30077, "1.) Ersten Kreis wählen"},
    {30078, "2.) Zweiten Kreis wählen"},
    {30079, "1.) Linie wählen"},
    {30080, "2.) Kreis wählen"},
    {30081, "1.) Erste Linie wählen"},
    {30082, "2.) Zweite Linie wählen"},
    {30083, "3. Stützpunkte setzen"},
    {30084, "2.) Stützpunkt"},
    {30085, "Selektieren"},
    {30086, "1.) Selektieren"},
    {30087, "2.) Verschieben"},
    {30088, "2.) Punkt Verschieben"},
    {30089, "Rasternullpunkt"},
    {30090, "Nullpunkt"},
    {30091, "Koordinatennullpunkt"},
    {30092, "Referenzpunkt"},
    {30093, "Funktion ausführen"},
    {50000, "Info"},
    {50020, "Korvida"},
    {50030, "Korvida ist freie Software: Sie können es unter den Bedingungen der GNU General Public License, wie von der Free Software Foundation veröffentlicht, weitergeben und/oder verändern, entweder gemäß Version 3 der Lizenz oder (nach Ihrer Wahl) jeder späteren Version."},
    {50040, "Korvida wird in der Hoffnung verbreitet, dass es nützlich ist, aber OHNE JEDE GEWÄHRLEISTUNG; sogar ohne die stillschweigende Gewährleistung der MARKTREIFE oder der EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. Einzelheiten finden Sie in der GNU General Public License. Eine Kopie der GNU General Public License liegt diesem Programm bei; falls nicht, siehe https://www.gnu.org/licenses/."},
    {60000, "Wollen Sie die aktuelle Zeichnung jetzt speichern?"},
    {60001, "Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"},
    {60002, "string"},
    {60003, "Korvida wird jetzt "},
    {60004, " Seiten drucken. Wollen Sie das wirklich?"},
    {60005, "Die letzte Sitzung wurde nicht ordnungsgemäß beendet."},
    {60006, "Wollen Sie die Sicherungsdatei laden?"},
    {60007, "Wollen Sie "},
    {60008, "die aktuelle Unterebene"},
    {60009, "die aktuelle Ebene"},
    {60010, " wirklich löschen?"},
    {60011, "Soll die aktuelle Schraffur wirklich gelöscht werden?"},
    {60020, "Raster sichtbar"},
    {60021, "Raster unsichtbar"},
    {60022, "Das Schriftfeld wurde auf die Folie 'Schriftfeld' geladen. Soll diese Folie aktiviert werden?"},
    {60023, "Die Zeichnung enthält Objekte, die vom rwa-Format nicht unterstützt werden."},
    {60030, "Unterebene löschen"},
    {60031, "Unterebene selektieren"},
    {60032, "Gruppe selektieren"},
    {60033, "Drehen"},
    {60034, "Grad"},
    {60035, "Unterebene aktivieren"},
    {60036, "Unterebene einblenden"},
    {60037, "Unterebene ausblenden"},
    {60038, "Unterebene schützen"},
    {60039, "Unterebene freigeben"},
    {60040, "Gruppe löschen"},
    {60041, "Benötige Blattanzahl: "},
    {60042, "Ebene "},
    {60043, "Unterebene "},
    {60044, "Stift"},
    {60045, "Haarlinie"},
    {60046, "Korvida ist freie Software unter der GNU General Public License, Version 3 oder später."},
    {60048, "Länge: "},
    {60049, "Winkel: "},
    {60050, "Breite: "},
    {60051, "Höhe: "},
    {60052, "Abstand: "},
    {60053, "Faktor 1:"},
    {60054, "Radius: "},
    {60055, "Anfangswinkel: "},
    {60056, "Endwinkel: "},
    {60057, " Objekte"},
    {60062, "Mehrfachkopie Rotation"},
    {60063, "Mehrfachkopie radial"},
    {60070, "Ebene "},
    {60071, "Schraffurebene "},
    {60072, "  Zeichnung automatisch speichern..."},
    {60073, "  Mehrfachkopie Linear"},
    {60074, "  Mehrfachkopie Matrix"},
    {60075, "  Mehrfachkopie radial"},
    {60076, "  Mehrfachkopie Rotation"},
    {60077, "  Zeichnung öffnen... "},
    {60078, "  Zeichnung speichern... "},
    {60079, "  Symbol laden... "},
    {60080, "  Suchen..."},
    {60081, "  Löschen..."},
    {60082, "  Importieren..."},
    {60083, "  Exportieren..."},
    {60084, " Bitmap umwandeln"},
    {60085, "Bild optimieren"},
    {60086, "Konturen erzeugen"},
    {60087, "Vektoren erzeugen"},
    {60088, "Vektoren optimieren"},
    {60089, "Bild analysieren"},
    {60090, "Konverter aktiv, bitte warten."},
    {60100, "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."},
    {60101, "Bitte schließen Sie einen TWAIN-kompatiblen Scanner an, um die Scanfunktion benutzen zu können."},
    {60102, "Ein Fehler ist aufgetreten! Der Import wird verlassen!"},
    {60103, "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    {60104, "Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden."},
    {60105, "Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft."},
    {60106, "Das Programm wird beendet!"},
    {60107, "Die Schraffur.ini ist nicht kompatibel zu diesem Programm."},
    {60108, "Bitte durch die richtige Datei ersetzen."},
    {60109, "Es ist ein interner Fehler aufgetreten:"},
    {60150, "Gelände"},
    {60151, "Außenanlagen"},
    {60152, "Schriftfeld"},
    {60153, "Grundriß"},
    {60154, "Schraffuren"},
    {60155, "Fenster+Türen"},
    {60156, "Treppen"},
    {60157, "Unterzüge"},
    {60158, "Beschriftungen"},
    {60159, "Vermaßung"},
    {64003, "Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer kleineren Bitmapgröße."},
    {64004, "Die gewählte Datei ist keine gültige Farbpalette."},
    {64005, "Die gewählte Datei ist kein gültiges Schriftfeld."},
};

// The lower_bound lookup is only correct on sorted ids, so an entry added out of order fails the
// build instead of silently breaking lookups. Equal neighbouring ids pass this check, and the
// lookup then returns the first of them.
static_assert(std::is_sorted(std::begin(stringtabelle), std::end(stringtabelle),
                             [](const Eintrag &a, const Eintrag &b) { return a.id < b.id; }));

// Has internal linkage. systemtexte_laden copies it into programmtitel, which the new-drawing
// window title then extends.
const QString programmname = QStringLiteral("Korvida 7.5");

} // namespace

// Finds the row by binary search. For example, 60005 finds its row and returns that text, while
// 60047, which lies between 60046 and 60048, lands on 60048 and returns an empty QString.
QString stringtabelle_text(int id)
{
    const auto *ende = std::end(stringtabelle);
    // The comparator takes a row and the searched id, as lower_bound requires, and yields the
    // first row whose id is not below id.
    const auto *e = std::lower_bound(std::begin(stringtabelle), ende, id,
                                     [](const Eintrag &a, int i) { return a.id < i; });
    // Both tests are needed: the end test covers ids above the last row, such as 70000, and the id
    // test covers gaps inside the table.
    if (e == ende || e->id != id)
        return QString();
    // A new QString is built from the literal on every call.
    return QString::fromUtf8(e->text);
}

// Fills each program-wide string from the table by id. The order of the assignments matters only
// where one string is built from another: the window title and the three copies.
void systemtexte_laden()
{
    // t names the lookup function, so each of the following lines reads as id to string.
    const auto t = stringtabelle_text;
    systemtext60000 = t(60000);
    systemtext60001 = t(60001);
    systemtext60002 = t(60002);
    systemtext60003 = t(60003);
    systemtext60004 = t(60004);
    // The recovery question joins two table texts with a carriage return, the statement of 60005
    // first and the question of 60006 second, into one message.
    wiederherstellungsfrage = t(60005) + QLatin1Char('\r') + t(60006);
    systemtext60007 = t(60007);
    systemtext60008 = t(60008);
    systemtext60009 = t(60009);
    systemtext60010 = t(60010);
    systemtext60022 = t(60022);
    systemtext60011 = t(60011);
    systemtext60020 = t(60020);
    systemtext60021 = t(60021);
    systemtext60030 = t(60030);
    systemtext60031 = t(60031);
    systemtext60032 = t(60032);
    systemtext60033 = t(60033);
    systemtext60034 = t(60034);
    systemtext60035 = t(60035);
    systemtext60036 = t(60036);
    systemtext60037 = t(60037);
    systemtext60038 = t(60038);
    systemtext60039 = t(60039);
    systemtext60040 = t(60040);
    systemtext60041 = t(60041);
    ebenenbezeichnung = t(60042);
    unterebenenbezeichnung = t(60043);
    stifttext = t(60044);
    haarlinientext = t(60045);
    systemtext60046 = t(60046);
    systemtext60048 = t(60048);
    systemtext60049 = t(60049);
    systemtext60050 = t(60050);
    systemtext60051 = t(60051);
    systemtext60052 = t(60052);
    systemtext60053 = t(60053);
    systemtext60054 = t(60054);
    systemtext60055 = t(60055);
    systemtext60056 = t(60056);
    systemtext60057 = t(60057);
    // programmtitel must be set before the next line, which appends to it.
    programmtitel = programmname;
    // Gives the program name followed by " - <Neue Zeichnung>".
    fenstertitelneu = programmtitel + QStringLiteral(" - <Neue Zeichnung>");
    systemtext60062 = t(60062);
    systemtext60063 = t(60063);
    systemtext60070 = t(60070);
    systemtext60071 = t(60071);
    systemtext60072 = t(60072);
    systemtext60073 = t(60073);
    systemtext60074 = t(60074);
    systemtext60075 = t(60075);
    systemtext60076 = t(60076);
    systemtext60077 = t(60077);
    systemtext60078 = t(60078);
    systemtext60079 = t(60079);
    systemtext60080 = t(60080);
    systemtext60081 = t(60081);
    systemtext60082 = t(60082);
    systemtext60083 = t(60083);
    systemtext60084 = t(60084);
    systemtext60085 = t(60085);
    systemtext60086 = t(60086);
    systemtext60087 = t(60087);
    systemtext60088 = t(60088);
    systemtext60089 = t(60089);
    systemtext60090 = t(60090);
    systemtext60100 = t(60100);
    systemtext60101 = t(60101);
    systemtext60102 = t(60102);
    systemtext60103 = t(60103);
    systemtext60104 = t(60104);
    systemtext60105 = t(60105);
    systemtext60106 = t(60106);
    systemtext60107 = t(60107);
    systemtext60108 = t(60108);
    systemtext60109 = t(60109);
    systemtext64003 = t(64003);
    systemtext64004 = t(64004);
    systemtext64005 = t(64005);
    systemtext60023 = t(60023);
    systemtext60150 = t(60150);
    systemtext60151 = t(60151);
    systemtext60152 = t(60152);
    systemtext60153 = t(60153);
    systemtext60154 = t(60154);
    systemtext60155 = t(60155);
    systemtext60156 = t(60156);
    systemtext60157 = t(60157);
    systemtext60158 = t(60158);
    systemtext60159 = t(60159);
    systemtext60160 = t(60160);
    systemtext60161 = t(60161);
    systemtext60162 = t(60162);
    systemtext60163 = t(60163);
    systemtext60164 = t(60164);
    // These copies must follow the assignments of 60159, 60160 and 60162 above; placed earlier,
    // they would take the strings' previous values.
    systemtext60159kopie = systemtext60159;
    systemtext60160kopie = systemtext60160;
    systemtext60162kopie = systemtext60162;
    // The two ids below 30000 are at the start of the table, but their place in this function does
    // not affect the lookup.
    systemtext5009 = t(5009);
    systemtext5010 = t(5010);
}

// Writes only sections 1 to 6 of row 1. Section 0, sections 7 to 12, fest, festlaenge and rows 2
// to 20 keep whatever values they hold, so repeated calls write the same six bytes.
void zeichnungsglobale_init()
{
    // Only the first six sections of the first pattern; the rest stays as it is.
    constexpr uint8_t anfang[] = {26, 2, 26, 2, 26, 2};
    // Sections are numbered from 1, hence k + 1. k = 0 writes codes[1] = 26 and k = 5 writes
    // codes[6] = 2, leaving the sequence 26, 2, 26, 2, 26, 2.
    for (int k = 0; k < 6; ++k)
        komplexemuster[1].codes[k + 1] = anfang[k];
}
