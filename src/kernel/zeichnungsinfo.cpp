#include "kernel/zeichnungsinfo.h"

TZeichnungsinfo zeichnungsinfo;
QString makroversion = QStringLiteral("9.5");

namespace {

struct TInfozeile {
    const char *name;
    const char *bedeutung;
};

// UTF-8 literals; the file stores the values only.
constexpr TInfozeile infotabelle[zeichnungsinfozeilen] = {
    {"$BauhName", "Auftraggeber Name"},
    {"$BauhAnrede", "Auftraggeber Anrede"},
    {"$BauhAdresse1", "Auftraggeber Straße"},
    {"$BauhAdresse2", "Auftraggeber Ort"},
    {"$BauhAdresse3", "Auftraggeber Land"},
    {"$BauhZusatz1", "Auftraggeber Zusatz 1"},
    {"$BauhZusatz2", "Auftraggeber Zusatz 2"},
    {"$BauhZusatz3", "Auftraggeber Zusatz 3"},
    {"$BauhBem", "Auftraggeber Bemerkung"},
    {"$ProjName", "Projekt Name"},
    {"$ProjDatum", "Projekt Datum"},
    {"$ProjDateiName", "Projekt Dateiname"},
    {"$ProjAdresse1", "Projekt Straße"},
    {"$ProjAdresse2", "Projekt Ort"},
    {"$ProjAdresse3", "Projekt Land"},
    {"$ProjZusatz1", "Projekt Zusatz 1"},
    {"$ProjZusatz2", "Projekt Zusatz 2"},
    {"$ProjZusatz3", "Projekt Zusatz 3"},
    {"$ProjBem", "Projekt Bemerkung"},
    {"$ArchName", "Zeichner Name"},
    {"$ArchAnrede", "Zeichner Anrede"},
    {"$ArchAdresse1", "Zeichner Straße"},
    {"$ArchAdresse2", "Zeichner Ort"},
    {"$ArchAdresse3", "Zeichner Land"},
    {"$ArchZusatz1", "Zeichner Zusatz 1"},
    {"$ArchZusatz2", "Zeichner Zusatz 2"},
    {"$ArchZusatz3", "Zeichner Zusatz 3"},
    {"$ArchBem", "Zeichner Bemerkung"},
    {"$DateiName", "Dateiname"},
    {"$GeschossName", "Name der Ebene"},
    {"$MaszStab", "Maßstab der Ebene"},
    {"$FreiText", "Freitext"},
    {"$ZQVersion", "ZQ+ Version"},
    {"$LetzteAenderungBenutzer", "Letzte Änderung Name"},
    {"$LetzteAenderungDatum", "Letzte Änderung Datum"},
    {"$ErsteAenderungName", "Erste Anderung Name"},
    {"$ErsteAenderungAnrede", "Erste Änderung Anrede"},
    {"$ErsteAenderungDatum", "Erste Änderung Datum"},
    {"$ZweiteAenderungName", "Zweite Änderung Name"},
    {"$ZweiteAenderungAnrede", "Zweite Änderung Anrede"},
    {"$ZweiteAenderungDatum", "Zweite Änderung Datum"},
    {"$DritteAenderungName", "Dritte Änderung Name"},
    {"$DritteAenderungAnrede", "Dritte Änderung Anrede"},
    {"$DritteAenderungDatum", "Dritte Änderung Datum"},
    {"$VierteAenderungName", "Vierte Änderung Name"},
    {"$VierteAenderungAnrede", "Vierte Änderung Anrede"},
    {"$VierteAenderungDatum", "Vierte Änderung Datum"},
    {"$LayerNr", "Ebenen Nr."},
    {"$SubLayerNr", "Unterebenen Nr."},
    {"$XKoor", "X-Koordinate"},
    {"$YKoor", "Y-Koordinate"},
    {"$Koor", "Koordinaten"},
    {"$Blattname", "Blattname"},
    {"$ZeiMaszstab", "Zeichnungsmaßstab"},
};

bool zeile_gueltig(int zeile) { return zeile >= 0 && zeile < zeichnungsinfozeilen; }

} // namespace

QString zeichnungsinfo_platzhalter(int zeile)
{
    return zeile_gueltig(zeile) ? QString::fromUtf8(infotabelle[zeile].name) : QString();
}

QString zeichnungsinfo_bedeutung(int zeile)
{
    return zeile_gueltig(zeile) ? QString::fromUtf8(infotabelle[zeile].bedeutung) : QString();
}

void TZeichnungsinfo::init()
{
    for (int z = 0; z < zeichnungsinfozeilen; ++z) {
        name(z) = zeichnungsinfo_platzhalter(z);
        bedeutung(z) = zeichnungsinfo_bedeutung(z);
    }
    wert(32) = makroversion;
}

void TZeichnungsinfo::clear()
{
    for (int z = 0; z < zeichnungsinfogespeichert; ++z)
        wert(z).clear();
}

QString zeichnungsinfo_zelle(int zeile, int spalte)
{
    if (!zeile_gueltig(zeile) || spalte < 0 || spalte > 2)
        return QString();
    return zeichnungsinfo.zellen[size_t(spalte)][size_t(zeile)];
}
