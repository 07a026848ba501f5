// The commands that connect macros with the symbol library: a symbol placed at the current
// point, the data fields stored with a symbol, data masks, and the bill of materials.
#include "macros/makrobefehlsfamilien.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "files/stueckliste.h"
#include "files/symboldatei.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrobefehle.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrozustand.h"
#include "kernel/startwerte.h"
#include "platform/zahlenformat.h"
#include "properties/symbolinfo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The bill of materials CREATESYMLIST made in this run.
std::vector<QStringList> makrostueckliste;

// The entry of the list equal to name whatever the letter case (A to Z), the last such; empty
// when there is none.
QString nachschlagen(const QStringList &liste, const QString &name)
{
    QString gefunden;
    const QString gross = ascii_gross(name);
    for (const QString &eintrag : liste)
        if (ascii_gross(eintrag) == gross)
            gefunden = eintrag;
    return gefunden;
}

// The bill-of-materials window as the macro commands see it: its choices ("Alle Symbole",
// "Alle benannten Gruppen", then the masks), choosing one as its OK button leaves it, and the
// table it builds (row 0 the column titles, the entries from row 1, one empty row at the end).
QStringList stuecklistenauswahl() { return stuecklistenarten(symbolinfoordnerliste()); }

void stueckliste_waehlen(const QString &auswahl)
{
    // An unknown choice leaves stuecklistenmaske as it was.
    const qsizetype art = stuecklistenauswahl().indexOf(auswahl);
    if (art >= 0)
        stuecklistenmaske = int32_t(art);
}

std::vector<QStringList> stueckliste_erzeugen(const QString &auswahl)
{
    const int art = int(stuecklistenauswahl().indexOf(auswahl));
    if (art < 0)
        return {};
    // The header has "Anzahl", the name column, and ten mask field titles, which are empty for
    // choices 0 and 1. That makes twelve columns, which GETLISTINFO searches.
    QStringList kopf{QStringLiteral("Anzahl"), art == 1 ? QStringLiteral("Gruppenname") : QStringLiteral("Dateiname")};
    std::array<QString, 10> felder{};
    if (art >= 2)
        felder = maskenfelder(symbolinfoordnerliste(), auswahl);
    for (const QString &f : felder)
        kopf << f;
    std::vector<QStringList> tabelle{kopf};
    for (const TStuecklistenzeile &z : stueckliste_erstellen(art, auswahl, symbolinfoordnerliste())) {
        QStringList zeile{QString::number(z.anzahl), z.name};
        for (const QString &f : z.felder)
            zeile << f;
        tabelle.push_back(zeile);
    }
    // The trailing empty row makes the row count two more than the number of entries;
    // CREATESYMLIST relies on this.
    tabelle.push_back(QStringList(kopf.size(), QString()));
    return tabelle;
}

// The busy flag is set while a symbol is placed and cleared however the command ends.
class TBeschaeftigt {
public:
    // Both flags are reset on every exit from the scope, including a failed read and a thrown
    // exception.
    TBeschaeftigt() { beschaeftigt = 1; }
    ~TBeschaeftigt()
    {
        beschaeftigt = 0;
        symboleinfuegemodus = 0;
    }
    TBeschaeftigt(const TBeschaeftigt &) = delete;
    TBeschaeftigt &operator=(const TBeschaeftigt &) = delete;
};

// Pops one operand of LOADSYM; false after error 1 when there is none.
bool operand(QString &wert)
{
    if (!makrooperanden(1))
        return false;
    wert = stapelwert(1);
    stapel_entfernen(1);
    return true;
}

// A finite number, otherwise 0. Only a conversion error is caught.
double zahl_oder_null(const QString &text)
{
    try {
        const double v = makrozahl(text);
        return std::isfinite(v) ? v : 0;
    } catch (const EConvertError &) {
        return 0;
    }
}

void symbol_einsetzen(const QString &datei, int32_t modus, double drehung, double breite, double hoehe)
{
    const TBeschaeftigt beschaeftigung;
    if (!symboldatei_lesen(datei))
        return;
    // The reader opened an undo step of its own: the run's later elements join it.
    makroundoschritt = 1;
    // Each transform is followed by auswahl_aktualisieren before the bounds auswahlminx to
    // auswahlmaxy are read again.
    auswahl_aktualisieren();
    const double m = makromassstab;
    // The symbol is scaled from its own scale to the run's. For example, a symbol scale of 50 and
    // a run scale of 100 give a factor of 0.5.
    if (symbolmassstab != m && symbolmassstab > 0 && m > 0) {
        auswahl_skalieren(symbolmassstab / m, symbolmassstab / m);
        auswahl_aktualisieren();
    }
    if (breite != 0 && hoehe != 0) {
        const double w = auswahlmaxx - auswahlminx, h = auswahlmaxy - auswahlminy;
        if (w > 0 && h > 0) {
            double fx = breite / w, fy = hoehe / h;
            // Outside modes 4 and 5 the proportions are kept with the smaller factor. For example,
            // a 20 by 10 symbol fitted into 40 by 40 gives fx = 2 and fy = 4, so both become 2.
            if (modus != 4 && modus != 5)
                fx = fy = std::min(fx, fy);
            if (std::isfinite(fx) && std::isfinite(fy) && fx > 0 && fy > 0)
                auswahl_skalieren(fx, fy);
        }
        auswahl_aktualisieren();
    }
    if (drehung != 0) {
        auswahl_drehen(0, drehung, 0, 0);
        auswahl_aktualisieren();
    }
    // A macro point whose x or y is exactly 0 counts as unset, and the symbol goes to the sheet's
    // top-left corner instead.
    if (makropunktx != 0 && makropunkty != 0)
        auswahl_verschieben(makropunktx, makropunkty);
    else
        auswahl_verschieben(blattlinks, blattoben);
    auswahl_aktualisieren();
    // Clamped to plus or minus 1e9, so the margin of 10 pixels added below cannot overflow
    // int32_t.
    const auto pixel = [](double v) {
        const double r = std::nearbyint(v / pixelgroesse);
        return std::isfinite(r) ? int32_t(std::clamp(r, -1e9, 1e9)) : 0;
    };
    neuzeichnenlinks = pixel(auswahlminx) - 10;
    neuzeichnenoben = pixel(auswahlminy) - 10;
    neuzeichnenrechts = pixel(auswahlmaxx) + 10;
    neuzeichnenunten = pixel(auswahlmaxy) + 10;
    alles_abwaehlen();
    fensterdienste().Figurzeichnen();
}

} // namespace

// ---- Symbol data fields and masks.

void befehl_getsyminfo()
{
    if (!makrooperanden(2))
        return;
    // The field name is compared in any case, and the last matching label wins. "-" is pushed when
    // none of the ten labels matches.
    const QString datei = stapelwert(2), feld = ascii_gross(stapelwert(1));
    stapel_entfernen(2);
    symboldateiname = datei;
    TSymbolinfo &form = symbolinfo();
    form.FormShow();
    QString ergebnis = QStringLiteral("-");
    for (size_t k = 1; k <= 10; ++k)
        if (ascii_gross(form.Label[k]->text()) == feld)
            ergebnis = form.Edit[k]->text();
    stapel_schieben(ergebnis);
}

void befehl_setsyminfo()
{
    if (!makrooperanden(3))
        return;
    const QString datei = stapelwert(3), feld = ascii_gross(stapelwert(2)), wert = stapelwert(1);
    stapel_entfernen(3);
    symboldateiname = datei;
    TSymbolinfo &form = symbolinfo();
    form.FormShow();
    // Every label matching the field gets the value. The form's Button1 is then clicked even when
    // nothing matched.
    for (size_t k = 1; k <= 10; ++k)
        if (ascii_gross(form.Label[k]->text()) == feld)
            form.Edit[k]->setText(wert);
    form.Button1Click();
}

void befehl_setsymmask()
{
    if (!makrooperanden(2))
        return;
    const QString datei = stapelwert(2), maske = stapelwert(1);
    stapel_entfernen(2);
    TSymbolinfo &form = symbolinfo();
    form.FormShow();
    QStringList masken;
    for (int k = 0; k < form.ComboBox3->count(); ++k)
        masken << form.ComboBox3->itemText(k);
    const QString name = nachschlagen(masken, maske);
    // The operands are already popped when error 14 is reported for an unknown mask.
    if (name.isEmpty()) {
        zqfehler(14, maske);
        return;
    }
    // lastIndexOf keeps the same last-match rule as nachschlagen.
    form.ComboBox3->setCurrentIndex(int(masken.lastIndexOf(name)));
    form.ComboBox3Change();
    symboldateiname = datei;
    // The flag is set only around the click that assigns the mask.
    maskezuweisen = true;
    form.Button1Click();
    maskezuweisen = false;
}

void befehl_createmask()
{
    if (!makrooperanden(2))
        return;
    // The expected layout is the k titles, then the name, then k on top. Pushing "A" "B" "C"
    // "Mask" 3 fills fields 1 to 3 with C, B and A.
    const int32_t k = makroganzzahl(stapelwert(1));
    if (k < 0) {
        zqfehler(5, makrobefehlsname);
        return;
    }
    // Checked before anything is popped, so a short stack leaves it unchanged.
    if (int64_t(makrostapelhoehe()) < int64_t(k) + 2) {
        zqfehler(1, makrobefehlsname);
        return;
    }
    const QString name = stapelwert(2);
    // The name becomes a file name: it may name no other folder.
    if (maskendateiname(name).isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        zqfehler(5, makrobefehlsname);
        return;
    }
    stapel_entfernen(2);
    TSymbolinfo &form = symbolinfo();
    form.FormShow();
    form.Button3Click();
    for (size_t i = 11; i <= 20; ++i)
        form.Edit[i]->clear();
    for (int32_t i = 1; i <= k; ++i) {
        // Titles beyond the tenth are popped and dropped.
        if (i <= 10)
            form.Edit[size_t(10 + i)]->setText(stapelwert(1));
        stapel_entfernen(1);
    }
    form.Edit[21]->setText(name);
    form.Button5Click();
}

// ---- Bill of materials.

void befehl_setmask()
{
    if (!makrooperanden(1))
        return;
    const QString name = nachschlagen(stuecklistenauswahl(), stapelwert(1));
    if (!name.isEmpty())
        stueckliste_waehlen(name);
    // The mask name on top is replaced by "1" when it was found and "0" otherwise.
    stapel_setzen(1, name.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
}

void befehl_createsymlist()
{
    if (!makrooperanden(1))
        return;
    const QString maske = stapelwert(1);
    stapel_entfernen(1);
    const QString name = nachschlagen(stuecklistenauswahl(), maske);
    // An unknown mask clears any earlier list, so GETLISTINFO reports error 16 until a list is
    // created again.
    if (name.isEmpty()) {
        makrostuecklisteerzeugt = 0;
        makrostueckliste.clear();
        zqfehler(15, maske);
        return;
    }
    makrostuecklisteerzeugt = 1;
    makrostueckliste = stueckliste_erzeugen(name);
    // Pushes the number of entries. For example, three entries give five rows, and 5 - 2 = 3.
    stapel_schieben(QString::number(std::max<int64_t>(0, int64_t(makrostueckliste.size()) - 2)));
}

void befehl_getlistinfo()
{
    if (!makrooperanden(2))
        return;
    if (makrostuecklisteerzeugt == 0) {
        zqfehler(16, makrobefehlsname);
        return;
    }
    const QString spaltenname = stapelwert(2), zeilentext = stapelwert(1);
    stapel_entfernen(2);
    int spalte = -1;
    // SYMBOLNAME always means column 1, whatever its title. Other names match the titles of
    // columns 0 to 11, and the last match wins.
    if (ascii_gross(spaltenname) == QLatin1String("SYMBOLNAME")) {
        spalte = 1;
    } else if (!makrostueckliste.empty()) {
        const QStringList &titel = makrostueckliste.front();
        for (int i = 0; i <= 11 && i < titel.size(); ++i)
            if (ascii_gross(titel[i]) == ascii_gross(spaltenname))
                spalte = i;
    }
    if (spalte < 0) {
        zqfehler(17, spaltenname);
        return;
    }
    // Fewer than three rows means only the header and the empty row, so there are no entries.
    if (makrostueckliste.size() < 3) {
        zqfehler(19, makrobefehlsname);
        return;
    }
    int32_t zeile = -1;
    try {
        zeile = makroganzzahl(zeilentext);
    } catch (const EConvertError &) {
        zeile = -1;
    }
    // A row or column outside the table is an access error, as a row that is no number is.
    if (zeile < 0 || size_t(zeile) >= makrostueckliste.size() || spalte >= makrostueckliste[size_t(zeile)].size()) {
        zqfehler(18, makrobefehlsname);
        return;
    }
    stapel_schieben(makrostueckliste[size_t(zeile)][spalte]);
}

// ---- Placing a symbol.

void befehl_loadsym()
{
    if (!makrooperanden(2))
        return;
    QString name = stapelwert(2);
    const QString modustext = stapelwert(1);
    stapel_entfernen(2);
    // ".KDS" is appended only when the name holds it nowhere, in any case.
    if (!ascii_gross(name).contains(QLatin1String(".KDS")))
        name += QStringLiteral(".KDS");
    QStringList gefunden;
    // The macro folder is searched first, or the program folder when there is none, then the
    // symbol library. The first file found is placed.
    GetAllFiles((makropfad.isEmpty() ? programmpfad : makropfad) + name, gefunden);
    if (gefunden.isEmpty())
        GetAllFiles(symbolbibliothekspfad + name, gefunden);
    if (gefunden.isEmpty()) {
        zqfehler(20, name);
        return;
    }
    // A mode that does not parse counts as 0. Mode 0 turns by the coordinate system's angle. Modes
    // 2, 3 and 5 pop an angle. Modes 1, 3, 4 and 5 pop a height and then a width. Modes 1 and 4
    // turn by 0.
    int32_t modus = 0;
    try {
        modus = makroganzzahl(modustext);
    } catch (const EConvertError &) {
        modus = 0;
    }
    double drehung = koordinatensystemwinkel, breite = 0, hoehe = 0;
    QString wert;
    if (modus == 2 || modus == 3 || modus == 5) {
        if (!operand(wert))
            return;
        try {
            const double w = makrozahl(wert);
            // An angle that does not parse or is infinite keeps the coordinate system's angle
            // alone.
            if (std::isfinite(w))
                drehung = w + koordinatensystemwinkel;
        } catch (const EConvertError &) {
        }
    } else if (modus == 1 || modus == 4) {
        drehung = 0;
    }
    if (modus == 1 || modus == 3 || modus == 4 || modus == 5) {
        // The height lies above the width.
        if (!operand(wert))
            return;
        // Sizes are converted from user units and the scale. A size that is no number becomes 0,
        // and then symbol_einsetzen fits nothing.
        const double h = zahl_oder_null(wert) / einheitenfaktor / makromassstab;
        if (!operand(wert))
            return;
        const double b = zahl_oder_null(wert) / einheitenfaktor / makromassstab;
        if (std::isfinite(b) && std::isfinite(h)) {
            breite = b;
            hoehe = h;
        }
    }
    symbol_einsetzen(gefunden.first(), modus, drehung, breite, hoehe);
}
