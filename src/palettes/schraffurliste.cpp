/*
 * Shows the hatches as a list of preview tiles and keeps the hatch files in order at start-up.
 * Each item holds only a hatch name, and a delegate paints it with a tile that the fill renderer
 * draws into an image. Choosing a row loads that hatch, moves the hatch dialog's name box to the
 * same row and stores the row in the settings file. At start-up schraffuren_init may convert the
 * old ini store, renames the files of the drawing's and the common hatch folder to cleaned names,
 * and then fills the lists. Files that could not be renamed are collected in a TSchraffurordnung,
 * and ungemeldete_schraffurfehler checks them against the taken names it stored earlier in the
 * settings file.
 */
#include "palettes/schraffurliste.h"

#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "palettes/texturliste.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/grundtypen.h"
#include "platform/inidatei.h"
#include "kernel/schraffur.h"
#include "properties/schraffurdialog.h"
#include "kernel/schraffurordner.h"
#include "render/fuellung.h"
#include "render/renderer.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QSet>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <dirent.h>

namespace {

// Looks the list up by object name on every call; it is nullptr when the element is missing or is
// not a QListWidget, so every caller checks it.
QListWidget *schraffurliste()
{
    return qobject_cast<QListWidget *>(bedienelement(QStringLiteral("schraffurlistbox")));
}

// The name as the hatch store and the renderer take it: the list's name, then "()", then the
// installation's code.
QString vollname(const QString &name) { return name + QStringLiteral("()") + schraffurkennzahl; }

class TSchraffurkachel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The width follows the view, with 90 used while the rect still has none; the height is
        // always 90, and with uniform item sizes every row shares it.
        return QSize(option.rect.width() > 0 ? option.rect.width() : 90, 90);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The tile is drawn again on every paint at the rect's size; the selected state only
        // changes its background colour.
        p->drawImage(option.rect.topLeft(),
                     schraffurkachel(index.data(Qt::DisplayRole).toString(), option.rect.width(),
                                     option.rect.height(), option.state & QStyle::State_Selected));
    }
};

// Handles a row the user chose; k is the row, negative when nothing is chosen.
void schraffur_gewaehlt(int k)
{
    QListWidget *liste = schraffurliste();
    if (!liste || k < 0 || !liste->item(k))
        return;
    // Repaints so that the old and the new selected tile change their background.
    liste->viewport()->update();
    const QString name = liste->item(k)->text();
    dialogschraffur.laden(vollname(name));
    fensterdienste().statuszeile_setzen(name);
    liste->setToolTip(name);
    if (schraffur_dlg && schraffur_dlg->bezeichnung_combo) {
        // Relies on row k of the list being entry k of the combo, which schraffurpanel_fuellen
        // ensures by copying the combo in order; the blocker keeps the combo's own change handler
        // from running.
        const QSignalBlocker still(schraffur_dlg->bezeichnung_combo);
        schraffur_dlg->bezeichnung_combo->setCurrentIndex(k);
    }
    // The row index, not the name, is stored, and only when a settings file is known.
    if (!inidateiname().isEmpty()) {
        TIniFile ini(inidateiname());
        ini.WriteInteger(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), k);
    }
}

// Renames a file in its folder to neu unless neu is taken; false (the file in o.geblieben, and
// in o.vergeben when neu is taken; the reason in the status line) when it stays.
bool umbenennen(const QDir &ordner, const QString &alt, const QString &neu, TSchraffurordnung &o)
{
    // Keeping the same name counts as success and touches nothing.
    if (alt == neu)
        return true;
    // For a change of case only, exists(neu) may find the file itself on a case-insensitive file
    // system, so the taken check is skipped.
    const bool nur_schreibweise = alt.compare(neu, Qt::CaseInsensitive) == 0;
    QString grund;
    // A taken name puts the file in both vergeben and geblieben; a failed rename puts it in
    // geblieben only.
    if (!nur_schreibweise && ordner.exists(neu)) {
        grund = QStringLiteral("„%1“ gibt es schon").arg(neu);
        o.vergeben << ordner.filePath(alt);
    } else {
        QFile datei(ordner.filePath(alt));
        if (datei.rename(ordner.filePath(neu)))
            return true;
        grund = QStringLiteral("sie lässt sich nicht in „%1“ umbenennen (%2)").arg(neu, datei.errorString());
    }
    o.geblieben << ordner.filePath(alt);
    fensterdienste().statuszeile_setzen(QStringLiteral("Die Schraffurdatei „%1“ behält ihren Namen: %2.").arg(alt, grund));
    return false;
}

// After schraffurname_bereinigen, every "_KSC" in any case becomes ".KSC"; for example "Beton_ksc"
// becomes "Beton.KSC".
QString bereinigt(QString name)
{
    schraffurname_bereinigen(name);
    name.replace(QStringLiteral("_KSC"), QStringLiteral(".KSC"), Qt::CaseInsensitive);
    return name;
}

// The hatch files of the folder; a folder that is there but cannot be read goes into
// o.geblieben (a missing one is no failure: nothing is in it).
QStringList kscdateien(const QDir &ordner, TSchraffurordnung &o)
{
    QStringList namen;
    // A missing folder yields an empty list and records nothing.
    if (!ordner.exists())
        return namen;
    // The folder is opened only as a test: entryInfoList returns an empty list both for an empty
    // folder and for one it cannot read, and only the second is a failure.
    DIR *lesbar = ::opendir(QFile::encodeName(ordner.path()).constData());
    if (!lesbar) {
        o.geblieben << ordner.path();
        fensterdienste().statuszeile_setzen(QStringLiteral("Der Schraffurordner „%1“ kann nicht gelesen werden.")
                                                .arg(ordner.path()));
        return namen;
    }
    ::closedir(lesbar);
    // Files are sorted by name without regard to case, and ".KSC" and ".ksc" both count.
    for (const QFileInfo &d : ordner.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (d.suffix().compare(QLatin1String("ksc"), Qt::CaseInsensitive) == 0)
            namen << d.fileName();
    return namen;
}

// The old store of the settings folder, found whatever the case of its name.
void alten_speicher_umwandeln()
{
    const QString einstellungen = inidateiname();
    if (einstellungen.isEmpty())
        return;
    const QDir ordner = QFileInfo(einstellungen).absoluteDir();
    QString ini;
    // If several names differ only in case, the last one listed is used.
    for (const QString &n : ordner.entryList(QDir::Files))
        if (n.compare(QLatin1String("schraffur.ini"), Qt::CaseInsensitive) == 0)
            ini = n;
    if (ini.isEmpty())
        return;
    // While the file is still there, the question is asked again at each start.
    if (MessageDlg(QStringLiteral("Soll die vorhanden Schraffur.ini konvertiert werden?"), mtConfirmation, mbYesNo, 0) !=
        mrYes)
        return;
    QStringList namen;
    {
        TIniFile datei(ordner.filePath(ini));
        // The keys of this section are the hatch names.
        datei.ReadSection(QStringLiteral("Schraffur-Namen"), namen);
    }
    QStringList gescheitert;
    for (const QString &n : namen) {
        TRWSchraffur s;
        s.inipfad_setzen(ordner.filePath(ini));
        // Only a hatch that loads but then fails to save counts as failed; one that does not load
        // is skipped and does not hold back the conversion.
        if (s.iniladen(vollname(n)) && !s.speichern())
            gescheitert << n;
    }
    // The old store goes only once every hatch of it is in its own file.
    if (!gescheitert.isEmpty()) {
        MessageDlg(QStringLiteral("Die Schraffuren %1 konnten nicht gespeichert werden; die Datei „%2“ bleibt, "
                                  "wie sie ist, und wird beim nächsten Start wieder angeboten.\r\n\r\nEventuell "
                                  "ist der Datenträger voll oder schreibgeschützt.")
                       .arg(gescheitert.join(QStringLiteral(", ")), QDir::toNativeSeparators(ordner.filePath(ini))),
                   mtError, mbOK, 0);
        return;
    }
    // An earlier "schraffur.old" in any case is removed first so that the rename below has a free
    // name.
    for (const QString &n : ordner.entryList(QDir::Files))
        if (n.compare(QLatin1String("schraffur.old"), Qt::CaseInsensitive) == 0)
            QFile::remove(ordner.filePath(n));
    QFile::rename(ordner.filePath(ini), ordner.filePath(QStringLiteral("schraffur.old")));
}

} // namespace

QImage schraffurkachel(const QString &name, int breite, int hoehe, bool gewaehlt)
{
    // Both sides are clamped to 16..2000, so a view rect of width 0 gives a tile 16 pixels wide.
    breite = std::clamp(breite, 16, 2000);
    hoehe = std::clamp(hoehe, 16, 2000);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe_zu_qcolor(gewaehlt ? clActiveCaption : clBtnFace));
    TCanvas c(&bild);
    // Leaves a 6-pixel margin; with a 90 × 90 tile the white box runs from 6 to 84.
    const int l = 6, o = 6, r = breite - 6, u = hoehe - 6;
    c.Pen.Mode = pmCopy;
    c.Pen.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Rectangle(l, o, r, u);

    // The shared point list lends its first five entries to the preview.
    punktliste_platz(5);
    double gx[5], gy[5];
    for (size_t k = 0; k < 5; ++k) {
        gx[k] = punktlistex[k];
        gy[k] = punktlistey[k];
    }
    // A closed ring of five points, with the last equal to the first, that leaves a 14-pixel strip
    // at the bottom; for a height of 90 the fill ends at 70 and the caption strip runs from 70 to
    // 84.
    const double ring[5][2] = {{double(l), double(o)}, {double(r), double(o)}, {double(r), double(u - 14)},
                               {double(l), double(u - 14)}, {double(l), double(o)}};
    for (size_t k = 0; k < 5; ++k) {
        punktlistex[k] = ring[k][0];
        punktlistey[k] = ring[k][1];
    }
    // The renderer's preview and background globals are set to fixed values for this one call and
    // restored right after it.
    const int32_t vb = schraffurvorschaubreite, vh = schraffurvorschauhoehe;
    const uint8_t hintergrund = letztermauerhintergrund;
    const int32_t hintergrundfarbe = letztemauerhintergrundfarbe;
    schraffurvorschaubreite = breite;
    schraffurvorschauhoehe = hoehe;
    schraffurlistenvorschau = 1;
    letztermauerhintergrund = 0;
    letztemauerhintergrundfarbe = clBlack;
    // Fills the five points of the shared list with the named hatch.
    fuellung_zeichnen(c, 5, 0, -101, clBlack, vollname(name), 0, clBlack, 0);
    letztermauerhintergrund = hintergrund;
    letztemauerhintergrundfarbe = hintergrundfarbe;
    schraffurlistenvorschau = 0;
    schraffurvorschaubreite = vb;
    schraffurvorschauhoehe = vh;
    for (size_t k = 0; k < 5; ++k) {
        punktlistex[k] = gx[k];
        punktlistey[k] = gy[k];
    }
    // The canvas is ended before a QPainter opens on the same image.
    c.End();

    QPainter p(&bild);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::black);
    // The caption may be r − l pixels wide, which is 78 for a tile 90 wide.
    p.drawText(QRect(l, o + 64, r - l, 14), Qt::AlignLeft | Qt::AlignTop, schraffurbeschriftung(name, f, r - l));
    return bild;
}

QString schraffurbeschriftung(const QString &name, const QFont &schrift, int breite)
{
    // A tile as wide as the side panel has room for the whole name.
    if (QFontMetrics(schrift).horizontalAdvance(name) <= breite)
        return name;
    return kachelbeschriftung(name);
}

// Copies the hatch dialog's name combo row by row. schraffur_gewaehlt relies on row k being combo
// entry k, and the blocker keeps clear and setCurrentRow from emitting signals while the list is
// refilled.
void schraffurpanel_fuellen(bool auswahl)
{
    QListWidget *liste = schraffurliste();
    if (!liste || !schraffur_dlg || !schraffur_dlg->bezeichnung_combo)
        return;
    const QComboBox *namen = schraffur_dlg->bezeichnung_combo;
    const QSignalBlocker still(liste);
    liste->clear();
    for (int k = 0; k < namen->count(); ++k)
        liste->addItem(namen->itemText(k));
    if (auswahl)
        liste->setCurrentRow(namen->currentIndex());
}

void schraffurpanel_einrichten(QObject *form)
{
    if (auto *liste = qobject_cast<QListWidget *>(bedienelement(QStringLiteral("schraffurlistbox"), form))) {
        // The list becomes the delegate's parent and owns it.
        liste->setItemDelegate(new TSchraffurkachel(liste));
        liste->setUniformItemSizes(true);
        liste->setMinimumWidth(100);
        kachelziehen_einrichten(liste, schraffurmimetyp);
        // Only the gewaehlt signal of this chooser, which is parented to the list, selects a
        // hatch.
        QObject::connect(new TNutzerwahl(liste), &TNutzerwahl::gewaehlt, liste, [](int k) { schraffur_gewaehlt(k); });
        QObject::connect(liste, &QListWidget::itemDoubleClicked, liste, [] {
            if (schraffur_dlg)
                schraffur_dlg->exec();
        });
    }
    if (auto *s = qobject_cast<QSpinBox *>(bedienelement(QStringLiteral("SpinEdit4"), form)))
        s->setRange(0, 359);
}

TSchraffurordnung schraffuren_init()
{
    TSchraffurordnung geblieben;
    // Conversion comes first, then the drawing's folder, then the common folder, and the lists are
    // filled last so that they show the new names.
    alten_speicher_umwandeln();
    if (!zeichnungsschraffurverzeichnis.isEmpty()) {
        const QDir ordner(zeichnungsschraffurverzeichnis);
        for (const QString &n : kscdateien(ordner, geblieben))
            umbenennen(ordner, n, bereinigt(n), geblieben);
    }
    if (!schraffurpfad.isEmpty()) {
        const QDir ordner(schraffurpfad);
        for (const QString &n : kscdateien(ordner, geblieben)) {
            QString name = bereinigt(n);
            // A file that keeps its old name is not given the code either.
            if (!umbenennen(ordner, n, name, geblieben))
                continue;
            // The code is added only when the name has neither the code nor "()"; left(size − 4)
            // drops ".KSC", so "Beton.KSC" becomes "Beton()" + code + ".KSC".
            if (!name.contains(schraffurkennzahl) && !name.contains(QStringLiteral("()")))
                umbenennen(ordner, name, name.left(name.size() - 4) + QStringLiteral("()") + schraffurkennzahl +
                                             QStringLiteral(".KSC"),
                           geblieben);
        }
    }
    schraffurlisten_fuellen();
    schraffurpanel_fuellen(true);
    return geblieben;
}

QStringList ungemeldete_schraffurfehler(const TSchraffurordnung &o)
{
    const QString einstellungen = inidateiname();
    // Without a settings file nothing is remembered, so every file is reported.
    if (einstellungen.isEmpty())
        return o.geblieben;
    // By a digest of the path: a key is compared without regard to case and held in
    // Windows-1252, a file name is neither.
    const auto schluessel = [](const QString &datei) {
        // The key is the first 16 hex digits of the SHA-1 of the encoded path.
        return QString::fromLatin1(
            QCryptographicHash::hash(QFile::encodeName(datei), QCryptographicHash::Sha1).toHex().left(16));
    };
    const QString abschnitt = QStringLiteral("Schraffurnamenskonflikte");
    TIniFile ini(einstellungen);
    QStringList bekannt;
    ini.ReadSection(abschnitt, bekannt);
    QSet<QString> gemeldet;
    for (const QString &k : std::as_const(bekannt))
        gemeldet.insert(k.toLower());
    QStringList melden;
    // A file that stayed for any reason other than a taken name is always reported; a taken one is
    // reported only if its key was not stored at an earlier start.
    for (const QString &d : o.geblieben)
        if (!o.vergeben.contains(d) || !gemeldet.contains(schluessel(d)))
            melden << d;
    // The taken names of this start, and no others: one that was resolved and comes back is
    // named again.
    QSet<QString> jetzt;
    for (const QString &d : o.vergeben)
        jetzt.insert(schluessel(d));
    // The section is rewritten only when the set of keys has changed; it maps each key to its
    // path, and an empty vergeben with stored keys leaves the section empty.
    if (jetzt != gemeldet) {
        ini.BeginUpdate();
        ini.EraseSection(abschnitt);
        for (const QString &d : o.vergeben)
            ini.WriteString(abschnitt, schluessel(d), d);
        ini.EndUpdate();
    }
    return melden;
}
