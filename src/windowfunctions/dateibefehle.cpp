#include "windowfunctions/dateibefehle.h"

#include "editing/auswahl.h"
#include "exchange/altformate.h"
#include "exchange/dxfleser.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "view/openpladialog.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raster.h"
#include "kernel/speicheroptionen.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ansichten.h"
#include "platform/bedienelemente.h"
#include "platform/dateidialog.h"
#include "platform/dateiinhalt.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "view/ansichtsbefehle.h"
#include "view/ebenenlisten.h"
#include "view/overlays.h"
#include "view/punktmarker.h"
#include "windowfunctions/befehlsende.h"
#include "windowfunctions/startinit.h"
#include "view/zoom.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>


#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString anwendungstitel;

namespace {

const QString ungueltig = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

QString defekt()
{
    return systemtext60103.isEmpty()
               ? QStringLiteral("Die gewählte Datei ist defekt und kann nicht verwendet werden.")
               : systemtext60103;
}

// Nothing near the size a byte array can hold is a drawing.
constexpr qint64 groesstedatei = (qint64(1) << 31) - 64;

bool ist_zeichnungsendung(const QString &e)
{
    return e == QLatin1String(".ZEI") || e == QLatin1String(".KDZ") || e == QLatin1String(".PLA") ||
           e == QLatin1String(".BAK");
}

// The drawings of the earlier products.
bool ist_altendung(const QString &e) { return e == QLatin1String(".KVG") || e == QLatin1String(".DVG"); }

void warten(bool an) { fensterdienste().wartecursor(an); }

void neuzeichnen() { fensterdienste().Figurzeichnen(); }

void menue_aktiv(const char *name, bool an) { element_aktiv_setzen(QString::fromLatin1(name), an); }

void ringspeicher(const QString &datei) { fensterdienste().ringspeicher(datei); }

void heute_eintragen() { zeichnungsinfo.wert(10) = DateToStr(QDate::currentDate()); }

bool gleicher_pfad(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool im_ordner(const QString &datei, const QString &ordner)
{
    if (ordner.isEmpty())
        return false;
    const QString o = QDir(ordner).absolutePath() + QLatin1Char('/');
    return QFileInfo(datei).absoluteFilePath().startsWith(o);
}

// A folder an automatic-save or backup file may go to: writable and not the program's.
bool ordner_beschreibbar(const QString &datei)
{
    const QFileInfo ordner(QFileInfo(datei).absolutePath());
    return ordner.isDir() && ordner.isWritable() && !im_ordner(datei, programmordner()) &&
           !im_ordner(datei, ressourcenordner());
}

// Says why a drawing file was not read: what is no drawing file (a pipe or device of that
// name, a file larger than any drawing) is no valid drawing.
void lesefehler_melden(const QString &datei, const TDateifehler &f)
{
    const bool keine = !f || f.art == TDateifehler::keinedatei || f.art == TDateifehler::zugross;
    MessageDlg(keine ? ungueltig : f.text(datei), mtError, mbOK, 0);
}

// The bytes of a drawing file into inhalt, read only as far as its kind needs: the signature
// decides before the rest is read, zeros that pad the file are not read, and a drawing is read
// up to its end tag.
bool zeichnung_einlesen(const QString &datei, const QString &endung, TDateiinhalt &inhalt)
{
    const bool gut = ist_altendung(endung)
                         ? inhalt.anfang_oeffnen(datei, groesstedatei) && inhalt.nachlesen(altsignaturlaenge) &&
                               (endung == QLatin1String(".KVG") ? kvgsignatur(inhalt.bytes())
                                                                : dvgsignatur(inhalt.bytes(), false)) &&
                               inhalt.auf_daten_begrenzen() && inhalt.nachlesen(groesstedatei) && inhalt.vollstaendig()
                         : zeichnungsdatei_einlesen(datei, inhalt);
    if (!gut)
        lesefehler_melden(datei, inhalt.fehler());
    return gut;
}

// A file the user may not change: no write permission for this user, or none for anybody
// (which the super-user would pass unasked).
bool schreibgeschuetzt(const QString &datei)
{
    const QByteArray name = QFile::encodeName(datei);
    struct stat st{};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & 0222) == 0)
        return true;
    // A read-only file system is the save's own failure, reported with its cause.
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

// Reads a drawing file into inhalt and checks it whole, before anything of the open drawing
// changes. A file that cannot be read is reported (false). A damaged one is read as far as it
// can be, but only when the user agrees after being told what is lost; beschaedigt says so then.
bool zeichnung_pruefen(const QString &datei, TDateiinhalt &inhalt, bool &beschaedigt)
{
    beschaedigt = false;
    const QString endung = dateiendung(datei);
    bool lesbar = false;
    try {
        if (!zeichnung_einlesen(datei, endung, inhalt))
            return false;
        const QByteArray &daten = inhalt.bytes();
        lesbar = endung == QLatin1String(".KVG")   ? kvgdaten_lesbar(daten, datei)
                 : endung == QLatin1String(".DVG") ? dvgdaten_lesbar(daten)
                                                   : zeichnungsdaten_lesbar(daten);
    } catch (const std::bad_alloc &) {
        MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
        return false;
    }
    if (!lesbar) {
        MessageDlg(ungueltig, mtError, mbOK, 0);
        return false;
    }
    if (!ladenschaeden.vorhanden())
        return true;
    beschaedigt = true;
    const QString folge =
        zuladen == 1
            ? QStringLiteral("Die lesbaren Teile werden der offenen Zeichnung hinzugefügt; die "
                             "Datei selbst bleibt unverändert.\r\n\r\nTrotzdem zuladen?")
            : QStringLiteral("Die lesbaren Teile werden als neue Zeichnung ohne Namen geöffnet; "
                             "die Datei selbst bleibt unverändert.\r\n\r\nTrotzdem öffnen?");
    return MessageDlg(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(datei) +
                          QStringLiteral("“ ist beschädigt. ") + ladenschaeden_text() +
                          QStringLiteral("\r\n\r\n") + folge,
                      mtWarning, mbYesNo, 0) == mrYes;
}

// The part of a drawing kept after "Alles Folgende verwerfen", and what was read of a damaged
// file, has no name: saving it asks for one, so the file it came from stays as it is.
void ohne_namen_behalten()
{
    fenstertitel_setzen(QString());
    SaveDialog1().SetFileName(QString());
    menue_aktiv("Sichern1", false);
}

// Reads the checked bytes of a drawing by its extension.
void lesen(const QString &endung, const QByteArray &daten, const QString &datei)
{
    if (endung == QLatin1String(".KVG"))
        kvgladen(daten, datei);
    else if (endung == QLatin1String(".DVG"))
        dvgladen(daten);
    else
        zeichnungsdaten_lesen(daten, datei);
}

// A foreign drawing (DXF, WMF) converted into an exchange file (rwa), or an exchange file
// itself (read into inhalt), read and checked whole before anything changes; a file that
// cannot be read says so. ausgelassen gets what the conversion left out, for the report after
// opening.
bool fremd_vorbereiten(const QString &datei, const QString &endung, TDateiinhalt &inhalt, QByteArray &rwa,
                       QString &ausgelassen)
{
    QString fehler;
    ausgelassen.clear();
    const bool austausch = endung == QLatin1String(".RWA");
    try {
        if (austausch) {
            // Its first line decides before the rest is read.
            if (rwa_datei_laden(datei, inhalt, fehler) != TRwaErgebnis::gelesen) {
                MessageDlg(fehler, mtError, mbOK, 0);
                return false;
            }
        } else {
            QByteArray daten;
            const bool dxf = endung == QLatin1String(".DXF");
            fehler = datei_begrenzt_lesen_meldung(datei, dxf ? dxf_hoechstgroesse : wmf_hoechstgroesse, daten);
            if (fehler.isEmpty())
                rwa = dxf ? dxf_zu_rwa(daten, fehler, ausgelassen) : wmf_zu_rwa(daten, fehler, ausgelassen);
        }
        const QByteArray &text = austausch ? inhalt.bytes() : rwa;
        if (text.isEmpty()) {
            MessageDlg(fehler, mtError, mbOK, 0);
            return false;
        }
        TRwaDatei probe;
        QString buchstabe;
        if (rwa_lesen(text, !austausch, probe, buchstabe) == TRwaErgebnis::fehlerhaft) {
            MessageDlg(rwa_fehlermeldung(buchstabe), mtError, mbOK, 0);
            return false;
        }
        // Only damaged elements: nothing to open, and the open drawing stays.
        if (probe.saetze.empty() && !ausgelassen.isEmpty()) {
            MessageDlg(QStringLiteral("Die Datei „%1“ enthält nichts, was importiert werden kann.").arg(datei) +
                           u'\n' + ausgelassen,
                       mtInformation, mbOK, 0);
            return false;
        }
    } catch (const std::bad_alloc &) {
        rwa = QByteArray();
        MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
        return false;
    }
    return true;
}

// A failed read of the own format left a part or nothing: the drawing becomes a new empty one
// (merging takes back what it added).
void fehlgeschlagen_aufraeumen(int32_t objektevorher)
{
    if (allesverwerfen == 0)
        MessageDlg(defekt(), mtError, mbOK, 0);
    zeichnunggeaendert = 0;
    if (zuladen == 1) {
        while (objektanzahl > objektevorher)
            objekt_entfernen(objektanzahl);
        return;
    }
    zeichnung_schliessen();
}

} // namespace

QString programmzeichnung() { return QDir(benutzerdatenordner()).filePath(QStringLiteral("korvida.KDZ")); }

QString autosaveordner()
{
    const QString ordner = QDir(benutzerdatenordner()).filePath(QStringLiteral("Autosave"));
    QDir().mkpath(ordner);
    return ordner;
}

void fenstertitel_setzen(const QString &datei)
{
    const QString titel = datei.isEmpty() ? fenstertitelneu : programmtitel + QStringLiteral(" - ") + datei;
    fensterdienste().fenstertitel_zeigen(titel);
    anwendungstitel = titel;
}

void blaetter_zuruecksetzen()
{
    blattanzahl = 1;
    aktivesblatt = 1;
    for (int i = 1; i <= 64; ++i)
        if (QAction *a = fensterdienste().blattmenuepunkt(i)) {
            a->setText(QString());
            a->setVisible(false);
        }
    blattnamen[1] = QStringLiteral("Blatt 1");
    blatttabelle[1] = {blattlinks, blattoben, int32_t(Round(blattbreite)), int32_t(Round(blatthoehe))};
    if (QAction *a = fensterdienste().blattmenuepunkt(1))
        a->setText(blattnamen[1] + QStringLiteral("     ") + QString::number(Round(blattbreite)) +
                   QStringLiteral(" * ") + QString::number(Round(blatthoehe)));
    menue_aktiv("AktuellesBlatt1", false);
    menue_aktiv("AktuellesBlattlschen1", false);
    menue_aktiv("AktuellesBlattbearbeiten1", false);
}

void neuezeichnung(QObject *)
{
    clr();
    // The last click's cross belongs to the drawing that goes.
    referenzpunktx = referenzpunkty = 0;
    kern_zuruecksetzen();
    auswahl_zuruecksetzen();
    teilneuzeichnen = 0;
    zeichnungsinfo.clear();
    blaetter_zuruecksetzen();
    zeichnungslisten_zuruecksetzen();
    gesamtesblattzeigen();

    // Layer 1 with sub-layer 1; the menus lose the old drawing's layers.
    ebenennamen_loeschen();
    ebenenmodell_zuruecksetzen();

    koordinatensystemwinkel = 0;
    rasterwinkel = 0;
    menue_aktiv("Lineal1", true);
    koordinatenursprungx = blattlinks + 20;
    koordinatenursprungy = blattoben + blatthoehe - 20;
    rasterursprungx = koordinatenursprungx;
    rasterursprungy = koordinatenursprungy;

    clr();
    if (QAction *a = fensterdienste().ebenenmenuepunkt(1)) {
        a->setText(ebenennamen[1]);
        a->setVisible(true);
        a->setChecked(true);
    }
    for (size_t s = 1; s <= 64; ++s)
        if (QAction *a = fensterdienste().unterebenenmenuepunkt(int(s))) {
            a->setText(unterebenennamen[1][s]);
            a->setVisible(!unterebenennamen[1][s].isEmpty());
            a->setChecked(s == 1);
        }
    ebenenlistefuellen();
    unterebenenlistefuellen();
    ansichtenloeschen();
    neuzeichnen();

    menue_aktiv("Sichern1", false);
    zeichnunggeaendert = 0;
    menue_aktiv("Scannen1", true);
    menue_aktiv("Scannerauswhlen1", true);
    fadenkreuzverdeckt = 1;
    fenstertitel_setzen(QString());
    SaveDialog1().SetFileName(QString());
    element_aktiv_setzen(QStringLiteral("ToolButton21"), false);
    element_aktiv_setzen(QStringLiteral("ToolButton22"), false);
    heute_eintragen();
}

void autosavedateien_loeschen()
{
    if (autosaveloeschen != 1 || notsicherung_aktiv != 0)
        return;
    for (QString *datei : {&sicherungsdatei1, &sicherungsdatei2}) {
        if (!datei->isEmpty() && QFileInfo(*datei).isFile())
            QFile::remove(*datei);
        datei->clear();
    }
}

void zeichnung_schliessen()
{
    if (zaungezeichnet == 1) {
        punktmarkerloeschen();
        zaunaktiv = 0;
    }
    autosavedateien_loeschen();
    clr();
    zeichnung_leeren();
    systemkern_init();
    ansichtenloeschen();
    Vollbild();
    aktiveebene = 0;
    ebenennamen_loeschen();
    zeichnungsglobale_init();
    neuzeichnen();
    funktionaus();
    speichernabgebrochen = 0;
    heute_eintragen();
    neuezeichnung();
    autosave_init();
}

bool dateioeffnen(const QString &datei, QObject *Sender)
{
    (void)Sender;
    const QString endung = dateiendung(datei);
    const bool alt = ist_altendung(endung);
    const bool eigenes = ist_zeichnungsendung(endung);
    // The file's bytes are held once, in inhalt; a conversion's in rwa.
    TDateiinhalt inhalt;
    QByteArray rwa;
    QString ausgelassen;
    bool beschaedigt = false;
    // Nothing changes for a file that cannot be read.
    if (eigenes || alt ? !zeichnung_pruefen(datei, inhalt, beschaedigt)
                       : !fremd_vorbereiten(datei, endung, inhalt, rwa, ausgelassen))
        return false;
    const QByteArray &daten = eigenes || alt || endung == QLatin1String(".RWA") ? inhalt.bytes() : rwa;
    bool ersetzt = false;
    try {
        ladenfehlgeschlagen = 0;
        ansichtenloeschen();
        blaetter_zuruecksetzen();
        OpenPLADialog1().SetFileName(datei);
        SaveDialog1().Options = ofOverwritePrompt;
        SaveDialog1().SetFileName(datei);
        fenstertitel_setzen(datei);

        warten(true);
        zeichnung_leeren();
        referenzpunktx = referenzpunkty = 0;
        ersetzt = true;
        beschaeftigt = 1;

        const int32_t vorher = objektanzahl;
        bool teil = false;
        if (eigenes || alt) {
            zeichnungsinfo.clear();
            lesen(endung, daten, datei);
            if (ladenfehlgeschlagen == 1) {
                fehlgeschlagen_aufraeumen(vorher);
            } else if (allesfolgendeverwerfen == 1 || beschaedigt) {
                teil = true;
                ohne_namen_behalten();
            } else {
                menue_aktiv("Sichern1", endung != QLatin1String(".BAK"));
            }
        } else {
            // Checked before the drawing was emptied.
            uint8_t &schalter = endung == QLatin1String(".DXF") ? dxfimportaktiv : wmfimportaktiv;
            if (endung != QLatin1String(".RWA"))
                schalter = 1;
            asciidaten_lesen(daten, QFileInfo(datei).absolutePath());
            schalter = 0;
            // Saving writes the own format: never over the foreign file, so it asks for a name.
            ohne_namen_behalten();
            if (!ausgelassen.isEmpty())
                MessageDlg(ausgelassen, mtInformation, mbOK, 0);
        }


        if (ladenfehlgeschlagen == 0) {
            if (!teil)
                ringspeicher(OpenPLADialog1().FileName());
            teilneuzeichnen = 0;
            gesamtesblattzeigen();
        }
        warten(false);
        zeichnunggeaendert = teil ? 1 : 0;
        beschaeftigt = 0;
        ladenfehlgeschlagen = 0;
        datenstruktur_pruefen();
    } catch (const std::bad_alloc &) {
        warten(false);
        beschaeftigt = 0;
        MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
    } catch (...) {
        warten(false);
        beschaeftigt = 0;
    }
    fensterdienste().fixstatus();
    return ersetzt;
}

bool zeichnungoeffnen(QObject *Sender)
{
    (void)Sender;
    beschaeftigt = 1;
    TOpenPLADialog &oeffnen = OpenPLADialog1();
    bool ersetzt = false;
    if (oeffnen.Execute()) {
        const QString datei = oeffnen.FileName();
        const QString endung = dateiendung(datei);
        const bool eigenes = ist_zeichnungsendung(endung);
        const bool alt = ist_altendung(endung);
        const bool bekannt = eigenes || alt || endung == QLatin1String(".RWA");
        TDateiinhalt inhalt;
        bool lesbar = true, beschaedigt = false;
        // The earlier products' drawings bring their own sheet and layers: they are not merged.
        if (!bekannt || (alt && zuladen == 1)) {
            MessageDlg(ungueltig, mtError, mbOK, 0);
            lesbar = false;
        } else if (eigenes || alt) {
            lesbar = zeichnung_pruefen(datei, inhalt, beschaedigt);
        }
        if (lesbar) {
            if (zuladen == 0) {
                ansichtenloeschen();
                blaetter_zuruecksetzen();
                SaveDialog1().SetFileName(datei);
                fenstertitel_setzen(datei);
            }
            warten(true);
            if (importeinfuegen == 0 && zuladen == 0) {
                zeichnung_leeren();
                referenzpunktx = referenzpunkty = 0;
                ersetzt = true;
            }
            beschaeftigt = 1;
            // A merge begins an undo step, which frees dead elements of the drawing.
            const TGemerkteAnzahl vorher(objektanzahl);
            bool teil = false;
            if (endung == QLatin1String(".BAK") || (eigenes && zuladen == 0))
                zeichnungsinfo.clear();
            if (eigenes || alt) {
                if (alt)
                    zeichnungsinfo.clear();
                lesen(endung, inhalt.bytes(), datei);
                if (ladenfehlgeschlagen == 1) {
                    fehlgeschlagen_aufraeumen(vorher.wert());
                } else if ((allesfolgendeverwerfen == 1 || beschaedigt) && zuladen == 0) {
                    teil = true;
                    ohne_namen_behalten();
                } else if (zuladen == 0) {
                    // A drawing of the earlier products is saved only under a new name.
                    menue_aktiv("Sichern1", eigenes && endung != QLatin1String(".BAK"));
                }
            }
            if (ladenfehlgeschlagen == 0) {
                if (!teil)
                    ringspeicher(datei);
                teilneuzeichnen = 0;
                gesamtesblattzeigen();
                fadenkreuzverdeckt = 1;
                const int index = oeffnen.FilterIndex();
                SaveDialog1().SetFilterIndex(index == 1 || index == 2 ? index : 1);
                // What was merged changes the drawing; an opened drawing is as saved.
                zeichnunggeaendert = (teil || zuladen == 1) ? 1 : 0;
            }
            warten(false);
        }
    }
    beschaeftigt = 0;
    ladenfehlgeschlagen = 0;
    if (ersetzt)
        zeichnungsglobale_init();
    return ersetzt;
}

bool zeichnungspeichern()
{
    TDateidialog &speichern = SaveDialog1();
    // A drawing without a name gets one first; nothing is written under an empty name.
    static bool namensuche = false;
    if (QFileInfo(endung_ersetzen(speichern.FileName(), QString())).fileName().isEmpty()) {
        if (namensuche)
            return false;
        namensuche = true;
        zeichnungspeichernunter();
        namensuche = false;
        return zeichnunggeaendert == 0;
    }
    beschaeftigt = 1;
    warten(true);
    const QString bisher = speichern.FileName();
    QString datei = bisher;
    if (dateiendung(datei) != QLatin1String(".KDZ"))
        datei = endung_ersetzen(datei, QStringLiteral(".KDZ"));
    const QString zeichnung = datei;
    speichern.SetFileName(datei);
    const bool programmdatei = gleicher_pfad(datei, programmzeichnung());

    const bool automatisch = autosavelaeuft == 1;
    if (automatisch) {
        datei = datei.left(datei.size() - 4) + QStringLiteral("_autosave.KDZ");
        const QString name = QFileInfo(datei).fileName();
        if (autosaveeigenesverzeichnis == 1 && !autosaveverzeichnis.isEmpty())
            datei = QDir(autosaveverzeichnis).filePath(name);
        else if (!ordner_beschreibbar(datei))
            datei = QDir(autosaveordner()).filePath(name);
        speichern.SetFileName(datei);
        sicherungsdatei1 = datei;
    }

    const bool mitkopie = QFileInfo(datei).isFile() && sicherheitskopie == 1 && !programmdatei;
    const QString sicherung = endung_ersetzen(datei, QStringLiteral(".BAK"));
    bool geschrieben = false;
    if (schreibgeschuetzt(datei)) {
        // Renaming over it would replace a file the user may not change.
        MessageDlg(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(datei) +
                       QStringLiteral("“ ist schreibgeschützt; die Zeichnung wurde nicht "
                                      "gespeichert.\r\n\r\nSpeichern Sie die Zeichnung mit "
                                      "„Zeichnung speichern unter...“ unter einem anderen Namen."),
                   mtError, mbOK, 0);
    } else if (mitkopie && verweist_ueber(datei, sicherung)) {
        // The old drawing is the backup's file: the new one would replace it, or the backup
        // would replace the new one.
        MessageDlg(QStringLiteral("Die Zeichnung „%1“ ist eine Verknüpfung auf ihre eigene Sicherheitskopie „%2“: "
                                  "Die neue Zeichnung und die Sicherheitskopie kämen in dieselbe Datei. Die "
                                  "Zeichnung wurde nicht gespeichert; die vorhandenen Dateien bleiben, wie sie "
                                  "waren.\r\n\r\nSpeichern Sie die Zeichnung mit „Zeichnung speichern unter...“ "
                                  "unter einem anderen Namen.")
                       .arg(QDir::toNativeSeparators(datei), QDir::toNativeSeparators(sicherung)),
                   mtError, mbOK, 0);
    } else {
        // The previous file becomes the backup only once the new one is in place: the copy is
        // prepared beside the backup first, so a failure at any step leaves the drawing and
        // the previous backup as they were. Without its backup the drawing is not replaced.
        TDateiersatz kopie;
        bool gesichert = true;
        if (mitkopie) {
            // A link planted under the backup's name is replaced, never written through.
            gesichert = kopie.kopie_vorbereiten(datei, sicherung, true);
            if (!gesichert)
                MessageDlg(QStringLiteral("Die Sicherheitskopie „") + QDir::toNativeSeparators(sicherung) +
                               QStringLiteral("“ konnte nicht angelegt werden.\r\n\r\n") +
                               schreibfehler_text(kopie) +
                               QStringLiteral("\r\n\r\nDie Zeichnung wurde nicht gespeichert; die "
                                              "vorhandenen Dateien bleiben, wie sie waren."),
                           mtError, mbOK, 0);
        }
        geschrieben = gesichert && zeichnungsdatei_schreiben(datei);
        if (geschrieben && mitkopie) {
            const bool eingesetzt = kopie.einsetzen();
            // A folder that could not be synced has the backup in place all the same.
            const bool im_ordner = eingesetzt || kopie.schritt() == TDateiersatz::ordner_sichern;
            if (im_ordner && sicherung.contains(QLatin1String("_autosave")))
                sicherungsdatei2 = sicherung;
            if (!eingesetzt && im_ordner) {
                MessageDlg(QStringLiteral("Die Sicherheitskopie „") + QDir::toNativeSeparators(sicherung) +
                               QStringLiteral("“ wurde angelegt, aber nicht sicher auf den "
                                              "Datenträger geschrieben.\r\n\r\n") +
                               schreibfehler_text(kopie),
                           mtWarning, mbOK, 0);
            } else if (!eingesetzt) {
                MessageDlg(QStringLiteral("Die Zeichnung wurde gespeichert, aber die Sicherheitskopie „") +
                               QDir::toNativeSeparators(sicherung) +
                               QStringLiteral("“ konnte nicht angelegt werden.\r\n\r\n") +
                               schreibfehler_text(kopie) +
                               QStringLiteral("\r\n\r\nDie bisherige Sicherheitskopie bleibt, "
                                              "wie sie war."),
                           mtWarning, mbOK, 0);
            }
        }
    }

    // The drawing takes the name only with a written file.
    speichern.SetFileName(geschrieben ? zeichnung : bisher);
    if (geschrieben) {
        if (!programmdatei) {
            OpenPLADialog1().SetFileName(zeichnung);
            fenstertitel_setzen(zeichnung);
        }
        ringspeicher(speichern.FileName());
        OpenPLADialog1().SetFilterIndex(speichern.FilterIndex());
        menue_aktiv("Sichern1", true);
        zeichnunggeaendert = 0;
    }
    beschaeftigt = 0;
    warten(false);
    return geschrieben;
}

bool zeichnungspeichernunter()
{
    TDateidialog &speichern = SaveDialog1();
    // What a failed save leaves as it was.
    const QString bisher = speichern.FileName();
    const QString projektname = zeichnungsinfo.wert(11), dateiname = zeichnungsinfo.wert(28);
    speichern.SetFileName(endung_ersetzen(speichern.FileName(), QStringLiteral(".kdz")));
    speichern.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
    beschaeftigt = 1;
    const QString titel = speichern.Title();
    if (autosavelaeuft == 1)
        speichern.SetTitle(QStringLiteral("Automatisches Speichern..."));
    bool gespeichert = false;
    if (speichern.Execute()) {
        autosavelaeuft = 0;
        const QString name = QFileInfo(speichern.FileName()).fileName();
        if (zeichnungsinfo.wert(11).isEmpty())
            zeichnungsinfo.wert(11) = name;
        else
            zeichnungsinfo.wert(28) = name;
        gespeichert = zeichnungspeichern();
        if (!gespeichert) {
            speichern.SetFileName(bisher);
            zeichnungsinfo.wert(11) = projektname;
            zeichnungsinfo.wert(28) = dateiname;
        }
    } else {
        speichernabgebrochen = 1;
    }
    speichern.SetTitle(titel);
    beschaeftigt = 0;
    return gespeichert;
}
