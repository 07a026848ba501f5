// The user's own menus: up to five menus in the menu bar, each with up to 50 submenus of up
// to 50 entries that run a macro file; their file standard.kdm (written at exit, read at
// start), the extension file standard.kme merged once, and the commands of "Makros".
#include "mainwindow/fenster.h"

#include "kernel/startwerte.h"
#include "layers/ordnereinstellungen.h"
#include "macros/dateneingabe.h"
#include "macros/makrointerpreter.h"
#include "macros/makrosymbole.h"
#include "macros/makrozustand.h"
#include "platform/bedienelemente.h"
#include "platform/ansi.h"
#include "platform/dateidialog.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/dateiinhalt.h"
#include "windowfunctions/dateibefehle.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <array>
#include <cerrno>
#include <vector>

#include <sys/stat.h>

namespace {

// Upper bounds for the user menus; slots are numbered 1 to menuegrenze, so every per-slot array
// here has an unused element 0.
constexpr int menuegrenze = 5;
constexpr int untermenuegrenze = 50;
constexpr int eintragsgrenze = 50;
// The largest menu file read; anything beyond is no menu structure.
constexpr qint64 dateigrenze = 4 << 20;

// A macro entry as title and file, used only for entries whose file was missing when the menu file
// was read.
struct TMakroeintrag {
    QString titel, datei;
};

// eintraege and dateien are parallel: the file at index e belongs to the item at index e, and
// every place that adds one adds the other.
struct TUntermenue {
    QAction *punkt = nullptr;           // the submenu's item
    QAction *hinzufuegen = nullptr;     // its "Makro hinzufügen..."
    QAction *trenner = nullptr;         // the separator after it, made with the first entry
    std::vector<QAction *> eintraege;   // the macro items
    std::vector<QString> dateien;       // their files
    // Entries whose file was missing when the structure was read: kept for the writer.
    std::vector<TMakroeintrag> fehlende;
};

// One slot of the user menus; its submenus are numbered from 1 by callers, so submenu u lives at
// index u - 1.
struct TBenutzermenue {
    QString name;                       // empty: the slot is unused
    QAction *trenner = nullptr;         // the separator before the first submenu
    std::vector<TUntermenue> untermenues;
};

// How many slots have been handed out; slots fill in order 1, 2, … and the count only falls back
// to 0 when struktur_fuer starts afresh.
int benutzermenueanzahl = 0;
// Sized menuegrenze + 1 so that slot k is indexed directly by k.
std::array<TBenutzermenue, menuegrenze + 1> benutzermenues;

// Object names of the menu bar items for slots 1 to 5, looked up by benutzermenuepunkt; index 0 is
// never looked up.
const char *const menuenamen[] = {"", "M11", "M21", "M31", "M41", "M51"};

// The window whose menu items the structure holds; another window starts it afresh.
QPointer<QObject> strukturbesitzer;
// The menu file as it was when it could not be read: the writer leaves it alone, since the
// structure holds none of its menus.
QString unlesbare_menuedatei;

// Every method that touches the structure calls this first, so QAction pointers made for one
// window are never used with another; a destroyed owner leaves the QPointer null, which also
// compares unequal and resets the structure.
void struktur_fuer(QObject *fenster)
{
    if (strukturbesitzer == fenster)
        return;
    strukturbesitzer = fenster;
    unlesbare_menuedatei.clear();
    benutzermenueanzahl = 0;
    for (TBenutzermenue &m : benutzermenues)
        m = TBenutzermenue{};
}

// The name without its first "&", which the menu system may add.
QString ohne_kuerzel(QString text)
{
    // Only the first "&" goes, so "&Makros" and "Makros" compare equal.
    const qsizetype i = text.indexOf(QLatin1Char('&'));
    if (i >= 0)
        text.remove(i, 1);
    return text;
}

QString datei_pfad(QString pfad)
{
    // Backslashes become slashes, and a path with no ":" that is not absolute is taken as relative
    // to programmpfad, so "makros\a.txt" becomes programmpfad + "makros/a.txt".
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pfad.contains(QLatin1Char(':')) && !QFileInfo(pfad).isAbsolute())
        pfad = programmpfad + pfad;
    return pfad;
}

// Asks for a name with the question dialog; empty when none was given.
QString frage(const QString &titel, const QString &text)
{
    // The dialog is shared, so the answer field is cleared first; otherwise a cancelled dialog
    // would return the previous answer.
    TDateneingabe &d = dateneingabe();
    d.setWindowTitle(titel);
    d.Frage->setText(text);
    d.Antwort->clear();
    d.exec();
    return d.Antwort->text();
}

} // namespace

// ---- The structure.

QAction *TFenster::benutzermenuepunkt(int menue) const
{
    // Only slots 1 to 5 have an item; any other number, including 0 from a failed
    // benutzermenue_anlegen, yields nullptr, which the callers treat as "nothing to do".
    if (menue < 1 || menue > menuegrenze)
        return nullptr;
    return findChild<QAction *>(QString::fromLatin1(menuenamen[menue]));
}

// Takes the next free slot and returns its number, or 0 when all five are used; the menu bar item
// is renamed, shown and cleared of any earlier removal mark and icon. Taking the fifth slot
// disables the command that creates menus.
int TFenster::benutzermenue_anlegen(const QString &name)
{
    struktur_fuer(this);
    if (benutzermenueanzahl >= menuegrenze)
        return 0;
    const int k = ++benutzermenueanzahl;
    benutzermenues[size_t(k)] = TBenutzermenue{};
    benutzermenues[size_t(k)].name = name;
    if (QAction *a = benutzermenuepunkt(k)) {
        a->setText(name);
        a->setVisible(true);
        a->setIcon(QIcon());
        a->setProperty("entfernen", false);
    }
    if (k == menuegrenze)
        element_aktiv_setzen(QStringLiteral("NeuesMenerstellen1"), false, this);
    return k;
}

// Appends a submenu to slot menue and returns its 1-based number, or 0 when the slot has no menu
// bar item or already has 50 submenus. menue must lie within 0 to menuegrenze, since it indexes
// the array before any check.
int TFenster::untermenue_anlegen(int menue, const QString &titel)
{
    struktur_fuer(this);
    TBenutzermenue &m = benutzermenues[size_t(menue)];
    QAction *oben = benutzermenuepunkt(menue);
    if (!oben || !oben->menu() || m.untermenues.size() >= size_t(untermenuegrenze))
        return 0;
    if (m.untermenues.empty()) {
        // The separator sets the submenus apart from the fixed items above them and is made only
        // once, with the first submenu.
        m.trenner = oben->menu()->addSeparator();
    }
    TUntermenue u;
    u.punkt = new QAction(titel, this);
    u.punkt->setMenu(new QMenu(titel, this));
    oben->menu()->addAction(u.punkt);
    u.hinzufuegen = new QAction(QString::fromUtf8("Makro hinzufügen..."), this);
    u.hinzufuegen->setIcon(makrosymbol(QStringLiteral("neu")));
    u.punkt->menu()->addAction(u.hinzufuegen);
    QAction *hinzu = u.hinzufuegen;
    // Neuesmakroclick finds the submenu by comparing this pointer with each stored hinzufuegen, so
    // the lambda passes the item itself.
    connect(hinzu, &QAction::triggered, this, [this, hinzu] { Neuesmakroclick(hinzu); });
    m.untermenues.push_back(std::move(u));
    // At the limit the menu's create-submenu item, found by its text, is disabled so no 51st
    // submenu can be asked for.
    if (m.untermenues.size() >= size_t(untermenuegrenze))
        for (QAction *a : oben->menu()->actions())
            if (a->text() == QString::fromUtf8("Neues Untermenü erstellen..."))
                a->setEnabled(false);
    return int(m.untermenues.size());
}

// untermenue must be a 1-based number returned by untermenue_anlegen for this menu; it is not
// range-checked. Returns false, adding nothing, when the submenu already holds 50 entries, and at
// the 50th entry disables "Makro hinzufügen...".
bool TFenster::makroeintrag_anlegen(int menue, int untermenue, const QString &titel, const QString &datei)
{
    struktur_fuer(this);
    TUntermenue &u = benutzermenues[size_t(menue)].untermenues[size_t(untermenue - 1)];
    if (u.eintraege.size() >= size_t(eintragsgrenze))
        return false;
    if (u.eintraege.empty())
        u.trenner = u.punkt->menu()->addSeparator();
    auto *a = new QAction(titel, this);
    a->setIcon(makrosymbol(QStringLiteral("makro_ausfuehren")));
    // makroexecute finds the file to run by comparing the sender with the stored items, so the
    // lambda hands over the item.
    connect(a, &QAction::triggered, this, [this, a] { makroexecute(a); });
    u.punkt->menu()->addAction(a);
    u.eintraege.push_back(a);
    u.dateien.push_back(datei);
    if (u.eintraege.size() >= size_t(eintragsgrenze))
        u.hinzufuegen->setEnabled(false);
    return true;
}

// ---- Commands.

void TFenster::NeuesMenerstellen1Click(QObject *)
{
    // When hilfetest reports true for this number, the command ends without asking for a name.
    if (hilfetest(19998))
        return;
    const QString name = frage(QString::fromUtf8("Neues Menü für Makros erstellen"),
                               QString::fromUtf8("Bitte geben Sie den Namen für das neue Menü ein"));
    if (!name.isEmpty())
        benutzermenue_anlegen(name);
}

void TFenster::NeueGruppeerstellen1Click(QObject *Sender)
{
    struktur_fuer(this);
    if (hilfetest(19998))
        return;
    // The menu whose "Neues Untermenü erstellen..." was chosen.
    int menue = 0;
    // The menu is found by whose drop-down contains the sending item.
    for (int k = 1; k <= menuegrenze; ++k)
        if (QAction *oben = benutzermenuepunkt(k); oben && oben->menu() && oben->menu()->actions().contains(Sender))
            menue = k;
    // A slot without a name is unused and gets no submenu.
    if (menue == 0 || benutzermenues[size_t(menue)].name.isEmpty())
        return;
    const QString titel = frage(QString::fromUtf8("Neues Untermenü erstellen"),
                                QString::fromUtf8("Bitte geben Sie den Namen für das neue Untermenü ein"));
    if (!titel.isEmpty())
        untermenue_anlegen(menue, titel);
}

void TFenster::Neuesmakroclick(QObject *Sender)
{
    struktur_fuer(this);
    if (hilfetest(19998))
        return;
    int menue = 0, untermenue = 0;
    // Sender is compared with every submenu's "Makro hinzufügen..." item; the index is turned into
    // the 1-based number makroeintrag_anlegen expects.
    for (int k = 1; k <= menuegrenze; ++k)
        for (size_t u = 0; u < benutzermenues[size_t(k)].untermenues.size(); ++u)
            if (benutzermenues[size_t(k)].untermenues[u].hinzufuegen == Sender) {
                menue = k;
                untermenue = int(u + 1);
            }
    if (menue == 0)
        return;
    const QString titel = frage(QStringLiteral("Neues Makro einbinden"),
                                QStringLiteral("Bitte geben Sie den Namen für das Makro ein"));
    if (titel.isEmpty())
        return;
    TDateidialog &dialog = OpenDialog1();
    // The dialog opens in makropfad, or in programmpfad while makropfad is empty.
    dialog.SetInitialDir(makropfad.isEmpty() ? programmpfad : makropfad);
    // A cancelled dialog or a chosen path that is not a regular file adds nothing, though the
    // title was already asked for.
    if (!dialog.Execute() || !QFileInfo(dialog.FileName()).isFile())
        return;
    makroeintrag_anlegen(menue, untermenue, titel, dialog.FileName());
}

void TFenster::makroexecute(QObject *Sender)
{
    struktur_fuer(this);
    if (hilfetest(19997))
        return;
    // Each item's file sits at the same index in dateien; the first match runs and the search
    // ends.
    for (int k = 1; k <= menuegrenze; ++k)
        for (const TUntermenue &u : benutzermenues[size_t(k)].untermenues)
            for (size_t e = 0; e < u.eintraege.size(); ++e)
                if (u.eintraege[e] == Sender) {
                    makrodatei_ausfuehren(u.dateien[e], true);
                    return;
                }
}

void TFenster::AutostartMakros1Click(QObject *)
{
    if (hilfetest(19996))
        return;
    // makropfad is switched to the folder of the current autostart macro only so the dialog starts
    // there, and is restored at the end whatever the outcome.
    const QString alterpfad = makropfad;
    TDateidialog &dialog = OpenDialog1();
    dialog.SetFileName(QString());
    if (!autostartmakro.isEmpty()) {
        makropfad = QFileInfo(autostartmakro).absolutePath() + QLatin1Char('/');
        dialog.SetFileName(autostartmakro);
    }
    dialog.SetInitialDir(makropfad.isEmpty() ? programmpfad : makropfad);
    // Choosing an existing file sets it as autostart macro and enables the remove command; any
    // other outcome clears autostartmakro.
    if (dialog.Execute() && QFileInfo(dialog.FileName()).isFile()) {
        autostartmakro = dialog.FileName();
        element_aktiv_setzen(QStringLiteral("Autostartmakroentfernen1"), true, this);
    } else {
        autostartmakro.clear();
    }
    makropfad = alterpfad;
}

void TFenster::Autostartmakroentfernen1Click(QObject *)
{
    if (hilfetest(19993))
        return;
    // Nothing changes unless the user confirms with Yes.
    if (MessageDlg(QStringLiteral("Soll das Autostartmakro entfernt werden?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    element_aktiv_setzen(QStringLiteral("Autostartmakroentfernen1"), false, this);
    autostartmakro.clear();
}

// Toggles a removal mark kept as the "entfernen" property of the menu bar item; nothing is removed
// now, Menspeichern1Click simply leaves a marked menu out of the file.
void TFenster::dieses_menue_entfernen(int menue)
{
    struktur_fuer(this);
    if (hilfetest(19992))
        return;
    QAction *oben = benutzermenuepunkt(menue);
    if (!oben || !oben->menu())
        return;
    QAction *schalter = nullptr;
    // The toggle item is found by object name, e.g. "DiesesMenentfernen3" for slot 3; if none is
    // found only the mark and icon change.
    for (QAction *a : oben->menu()->actions())
        if (a->objectName() == QStringLiteral("DiesesMenentfernen%1").arg(menue))
            schalter = a;
    // The first call marks the menu, the next one clears the mark again.
    if (!oben->property("entfernen").toBool()) {
        MessageDlg(QString::fromUtf8("Dieses Menü ist zum Löschen markiert und wird beim nächsten Neustart entfernt."),
                   mtInformation, mbOK, 0);
        oben->setProperty("entfernen", true);
        oben->setIcon(makrosymbol(QStringLiteral("menue_entfernen")));
        if (schalter)
            schalter->setText(QString::fromUtf8("Dieses Menü nicht entfernen"));
    } else {
        oben->setProperty("entfernen", false);
        oben->setIcon(QIcon());
        if (schalter)
            schalter->setText(QString::fromUtf8("Dieses Menü entfernen"));
    }
}

void TFenster::DiesesMenentfernen1Click(QObject *) { dieses_menue_entfernen(1); }
void TFenster::DiesesMenentfernen2Click(QObject *) { dieses_menue_entfernen(2); }
void TFenster::DiesesMenentfernen3Click(QObject *) { dieses_menue_entfernen(3); }
void TFenster::DiesesMenentfernen4Click(QObject *) { dieses_menue_entfernen(4); }
void TFenster::DiesesMenentfernen5Click(QObject *) { dieses_menue_entfernen(5); }

// ---- The files.

void TFenster::Menspeichern1Click(QObject *)
{
    struktur_fuer(this);
    // With no file configured, or when the configured file could not be read at start, nothing is
    // written, so its menus are not overwritten by a structure that lacks them.
    if (benutzermenuedatei.isEmpty() || benutzermenuedatei == unlesbare_menuedatei)
        return;
    // The layout the loader expects: "KDM", then per slot its name, per submenu its title, a title
    // line and a file line for each entry, and an empty line; another empty line closes the slot.
    // Menu "A" with submenu "S" holding "M" from "f" gives "A", "S", "M", "f", "", "".
    QStringList zeilen{QStringLiteral("KDM")};
    for (int k = 1; k <= menuegrenze; ++k) {
        const TBenutzermenue &m = benutzermenues[size_t(k)];
        const QAction *oben = benutzermenuepunkt(k);
        // A menu marked for removal is not written, so it is gone at the next start.
        const bool entfernt = oben && oben->property("entfernen").toBool();
        // An unused or marked slot is one empty line, which the loader skips as an empty slot.
        if (m.name.isEmpty() || entfernt) {
            zeilen.append(QString());
            continue;
        }
        zeilen.append(m.name);
        for (const TUntermenue &u : m.untermenues) {
            zeilen.append(u.punkt->text());
            for (size_t e = 0; e < u.eintraege.size(); ++e) {
                zeilen.append(u.eintraege[e]->text());
                zeilen.append(u.dateien[e]);
            }
            // Entries whose file was missing are written after the present ones, so they survive
            // but move to the end of their submenu.
            for (const TMakroeintrag &f : u.fehlende) {
                zeilen.append(f.titel);
                zeilen.append(f.datei);
            }
            zeilen.append(QString());
        }
        zeilen.append(QString());
    }
    QByteArray inhalt;
    // Every line, the last included, ends in CR LF and is encoded by text_zu_ansi.
    for (const QString &z : zeilen)
        inhalt += text_zu_ansi(z) + "\r\n";
    // A menu file in a folder the user may not write into is written in place.
    TDateiersatz ersatz(TDateiersatz::notfalls_vor_ort);
    // An error is shown only when the write fails and trotzdem_eingesetzt_melden does not take
    // over the report.
    if (!datei_sicher_schreiben(benutzermenuedatei, inhalt, ersatz) &&
        !trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Die Menüstruktur ") + benutzermenuedatei))
        MessageDlg(schreibfehler_meldung(QStringLiteral("Die Menüstruktur konnte nicht gespeichert werden: ") +
                                             benutzermenuedatei,
                                         ersatz),
                   mtError, mbOK, 0);
}

namespace {

// The lines of a menu file in any line end; empty when it is missing. lesbar is false for a
// file that is there but cannot be read whole (no permission, a read error, no regular file,
// too large).
QStringList menuezeilen(const QString &pfad, bool &lesbar)
{
    QByteArray bytes;
    // On a failed read, stat tells a missing file or folder (ENOENT, ENOTDIR), which counts as
    // readable and empty, from a file that exists but could not be read.
    if (!datei_begrenzt_lesen(pfad, dateigrenze, bytes)) {
        struct stat st{};
        lesbar = ::stat(QFile::encodeName(pfad).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
        return {};
    }
    lesbar = true;
    QString text = ansi_zu_text(bytes);
    // CR LF is replaced before lone CR, so "a\r\nb" yields two lines, not three.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // A final line end leaves one empty piece, dropped here; "KDM\r\n" gives just "KDM", while
    // empty lines inside stay as separators.
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Reads the lines one by one; beyond the end every line reads as empty.
struct TZeilenleser {
    QStringList zeilen;
    qsizetype i = 0;
    // Reading past the end returns an empty string, which every loop of the readers treats as its
    // end marker, so a truncated file ends them cleanly.
    QString naechste() { return i < zeilen.size() ? zeilen[i++] : QString(); }
    bool ende() const { return i >= zeilen.size(); }
};

} // namespace

void TFenster::Menstrukturladen1Click(QObject *)
{
    struktur_fuer(this);
    bool lesbar = true;
    TZeilenleser leser{menuezeilen(benutzermenuedatei, lesbar)};
    // Writing the structure back would replace the menus of a file that could not be read.
    unlesbare_menuedatei = lesbar ? QString() : benutzermenuedatei;
    if (!benutzermenuedatei.isEmpty())
        unlesbar_melden(QFileInfo(benutzermenuedatei).absoluteFilePath(), lesbar,
                        QStringLiteral("Die benutzerdefinierten Menüs"),
                        QStringLiteral("Die Menüs dieser Datei fehlen.\r\n\r\nÄnderungen der Menüs "
                                       "werden nicht in dieser Datei gespeichert; sie bleibt, wie sie ist."));
    // A missing, empty or foreign file has no "KDM" first line and loads no menus.
    if (leser.naechste() != QLatin1String("KDM"))
        return;
    // Slot numbers in the file are not kept: benutzermenue_anlegen takes the next free slot, so a
    // file whose first slot is empty and second holds "B" puts "B" in slot 1.
    for (int slot = 1; slot <= menuegrenze && !leser.ende(); ++slot) {
        const QString name = leser.naechste();
        if (name.isEmpty())
            continue;
        // A menu beyond the fifth is read and dropped.
        const int k = benutzermenue_anlegen(name);
        for (;;) {
            const QString titel = leser.naechste();
            if (titel.isEmpty())
                break;
            // When no slot or submenu could be made, k or u is 0 and the lines are still read, so
            // the reader stays aligned with the file, but are dropped.
            const int u = k ? untermenue_anlegen(k, titel) : 0;
            for (;;) {
                const QString eintrag = leser.naechste();
                if (eintrag.isEmpty())
                    break;
                const QString pfad = datei_pfad(leser.naechste());
                if (u == 0)
                    continue;
                // An entry whose file is missing is kept in fehlende instead of the menu, so
                // saving writes it back rather than losing it.
                if (!QFileInfo(pfad).isFile()) {
                    benutzermenues[size_t(k)].untermenues[size_t(u - 1)].fehlende.push_back({eintrag, pfad});
                    continue;
                }
                makroeintrag_anlegen(k, u, eintrag, pfad);
            }
        }
    }
}

void TFenster::menustrukturergaenzen()
{
    struktur_fuer(this);
    const QString pfad = benutzermenuezusatzdatei;
    // No extension file, or a path that is not a regular file, means nothing to merge.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    bool lesbar = true;
    TZeilenleser leser{menuezeilen(pfad, lesbar)};
    // Renamed unread, it would never be merged: it stays for the next start.
    unlesbar_melden(QFileInfo(pfad).absoluteFilePath(), lesbar, QStringLiteral("Die Menüergänzungen"),
                    QStringLiteral("Sie werden beim nächsten Start wieder versucht; die Datei bleibt, "
                                   "wie sie ist."));
    if (!lesbar)
        return;
    // After "KME" come menu names, each followed by submenu titles, each followed by title and
    // file pairs; "§§§" ends a submenu's entries, "$$$" a menu's submenus and "&&&" the whole
    // list.
    if (leser.naechste() == QLatin1String("KME")) {
        for (;;) {
            const QString name = leser.naechste();
            if (leser.ende() && name.isEmpty())
                break;
            if (name == QLatin1String("&&&"))
                break;
            if (name.isEmpty())
                continue;
            // An existing menu of the same name, compared without case, receives the additions;
            // otherwise a new slot is taken, and with all five used k stays 0 and the block is
            // read and dropped.
            int k = 0;
            for (int i = 1; i <= menuegrenze; ++i)
                if (!benutzermenues[size_t(i)].name.isEmpty() &&
                    benutzermenues[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
                    k = i;
            if (k == 0)
                k = benutzermenue_anlegen(name);
            for (;;) {
                const QString titel = leser.naechste();
                if (titel == QLatin1String("$$$") || (leser.ende() && titel.isEmpty()))
                    break;
                int u = 0;
                // Submenus are matched ignoring case and the first "&"; an empty title leaves u at
                // 0, so its entries are skipped.
                if (k && !titel.isEmpty()) {
                    const auto &liste = benutzermenues[size_t(k)].untermenues;
                    for (size_t i = 0; i < liste.size(); ++i)
                        if (ohne_kuerzel(liste[i].punkt->text()).compare(ohne_kuerzel(titel), Qt::CaseInsensitive) == 0)
                            u = int(i + 1);
                    if (u == 0)
                        u = untermenue_anlegen(k, titel);
                }
                for (;;) {
                    const QString eintrag = leser.naechste();
                    if (eintrag == QString::fromUtf8("§§§") || (leser.ende() && eintrag.isEmpty()))
                        break;
                    const QString datei = datei_pfad(leser.naechste());
                    // Unlike the loader, an entry whose file is missing is dropped, not kept.
                    if (u == 0 || !QFileInfo(datei).isFile())
                        continue;
                    TUntermenue &um = benutzermenues[size_t(k)].untermenues[size_t(u - 1)];
                    // An entry of the same name keeps its item but gets the new file; only
                    // otherwise is a new entry added, subject to the 50-entry limit.
                    bool ersetzt = false;
                    for (size_t e = 0; e < um.eintraege.size(); ++e)
                        if (ohne_kuerzel(um.eintraege[e]->text()).compare(ohne_kuerzel(eintrag), Qt::CaseInsensitive) == 0) {
                            um.dateien[e] = datei;
                            ersetzt = true;
                        }
                    if (!ersetzt)
                        makroeintrag_anlegen(k, u, eintrag, datei);
                }
                // At the end of the lines every nested loop is left at once.
                if (leser.ende())
                    break;
            }
            if (leser.ende())
                break;
        }
    }
    // Renamed so that it is merged once; an existing file of the new name is never replaced.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // The name is built from day, month, year, hour and minute without leading zeros, in the
    // file's own folder, and the file is renamed even when it had no "KME" header.
    const QString stamm = QFileInfo(pfad).absolutePath() + QLatin1Char('/') +
                          QStringLiteral("%1%2%3_%4_%5")
                              .arg(jetzt.date().day())
                              .arg(jetzt.date().month())
                              .arg(jetzt.date().year())
                              .arg(jetzt.time().hour())
                              .arg(jetzt.time().minute());
    // Up to 100 names are tried, adding "-2", "-3" and so on; if none works the file keeps its
    // name and is merged again at the next start.
    for (int n = 1; n <= 100; ++n) {
        const QString ziel = stamm + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".kme");
        if (!QFileInfo::exists(ziel) && QFile::rename(pfad, ziel))
            break;
    }
}

void TFenster::benutzermenues_laden()
{
    // Read when the window is first shown; showing it again reads nothing twice.
    static QPointer<QObject> geladen;
    // The QPointer becomes null when the window is destroyed, so a new window reads the menus
    // again.
    if (geladen == this)
        return;
    geladen = this;
    try {
        // Loading comes first so that the extension file can find and extend the loaded menus by
        // name.
        Menstrukturladen1Click(this);
        menustrukturergaenzen();
    } catch (...) {
        // Any exception from either step ends loading with one error message; menus built before
        // it stay.
        MessageDlg(QString::fromUtf8("Fehler beim Laden der benutzerdefinierten Menüs"), mtError, mbOK, 0);
    }
}
