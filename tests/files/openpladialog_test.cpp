// The open dialog with preview: which files show their picture, and the drawing information
// it reads from a file.
#include "dateitest.h"

#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "view/openpladialog.h"
#include "files/zeichnungsdatei.h"
#include "kernel/integritaet.h"
#include "kernel/zeichnungsinfo.h"
#include "testhilfen.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QPushButton>

namespace {

// Replaces any earlier content; true only when the file opened and every byte was written.
bool schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

// Resets the drawing and adds a single line, so the data is small but a complete drawing.
QByteArray zeichnungsbytes()
{
    zeichnung_zuruecksetzen();
    neue_linie(10, 10, 100, 10, 255);
    return zeichnungsdaten_erzeugen();
}

} // namespace

class OpenPLADialog : public DateiTest {};

TEST_F(OpenPLADialog, VorschauNurFuerZeichnungenMitBild)
{
    const QByteArray gut = zeichnungsbytes();
    // The same drawing written as the emergency copy, which this test expects to show no picture.
    notsicherung_aktiv = 1;
    const QByteArray notsicherung = zeichnungsdaten_erzeugen();
    notsicherung_aktiv = 0;
    QByteArray alt = gut;
    // Bytes 1 to 6 are overwritten with an older signature, so the same data reads as an older
    // variant.
    alt.replace(1, 6, "tI1.02");
    struct Fall {
        const char *name;
        QByteArray inhalt;
        bool bild;
    };
    // A picture is shown only for the drawing extensions, in either case; the wrong extension, the
    // emergency copy, the older signature, a foreign header, a file cut at 2000 bytes and an empty
    // file show none.
    const Fall faelle[] = {
        {"plan.kdz", gut, true},
        {"PLAN.ZEI", gut, true},
        {"plan.bak", gut, true},
        {"plan.pla", gut, true},
        {"plan.txt", gut, false},
        {"notsicherung.kdz", notsicherung, false},
        {"alt.kdz", alt, false},
        {"anders.kvg", QByteArray("\x03KVG", 4) + gut.mid(9), false},
        {"kurz.kdz", gut.left(2000), false},
        {"leer.kdz", QByteArray(), false},
    };
    for (const Fall &f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name));
        ASSERT_TRUE(schreiben(datei, f.inhalt));
        TOpenPLADialog dialog;
        dialog.DoSelectionChange(datei);
        EXPECT_EQ(dialog.BildSichtbar(), f.bild) << f.name;
        EXPECT_EQ(dialog.PanelCaption(), f.bild ? QString() : QStringLiteral("Kein Vorschaubild")) << f.name;
        // The preview is scaled to 168 by 168 pixels.
        if (f.bild)
            EXPECT_EQ(dialog.Vorschaubild()->pixmap().size(), QSize(168, 168)) << f.name;
        // A name that is no existing file leaves the area as it was.
        dialog.DoSelectionChange(pfad(QStringLiteral("gibtsnicht.kdz")));
        EXPECT_EQ(dialog.BildSichtbar(), f.bild) << f.name;
    }
    // Without a preview the reader says so before the dialog's own caption replaces it.
    const QString datei = pfad(QStringLiteral("notsicherung.kdz"));
    TOpenPLADialog dialog;
    // Called on its own, the reader returns false and leaves its own caption, which
    // DoSelectionChange would then replace.
    EXPECT_FALSE(dialog.vorschaubild_lesen(datei));
    EXPECT_EQ(dialog.PanelCaption(), QStringLiteral("Bild nicht gefunden"));
}

TEST_F(OpenPLADialog, ExecuteBeginntOhneNamenUndOhneBild)
{
    const QString datei = pfad(QStringLiteral("plan.kdz"));
    ASSERT_TRUE(schreiben(datei, zeichnungsbytes()));
    TOpenPLADialog dialog;
    dialog.SetFileName(datei);
    dialog.DoSelectionChange(datei);
    ASSERT_TRUE(dialog.BildSichtbar());
    // The recorder answers the platform dialog with datei and filter index 2 instead of showing
    // it.
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei, 2);
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    // Execute starts the dialog with an empty file name and hides the picture, even though a name
    // was set and a picture shown before.
    EXPECT_TRUE(dialoge.anfragen[0].dateiname.isEmpty());
    EXPECT_FALSE(dialog.BildSichtbar());
    EXPECT_EQ(dialog.FileName(), datei);
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(dialog.PicturePanel()->objectName(), QStringLiteral("PicturePanel"));
    EXPECT_EQ(dialog.PrevievDataButton()->text(), QStringLiteral("Anzeige der Projektdaten"));
    EXPECT_TRUE(dialog.PrevievDataButton()->isHidden());
    EXPECT_FALSE(dialog.Execute());
}

TEST_F(OpenPLADialog, ZeichnungsinformationenDerDatei)
{
    zeichnung_zuruecksetzen();
    // The expected rows show only fields 0, 9 and 34, so neither the value starting with $ in
    // field 12 nor field 40 appears.
    zeichnungsinfo.clear();
    zeichnungsinfo.wert(0) = QStringLiteral("Müller & Söhne");
    zeichnungsinfo.wert(9) = QStringLiteral("Anbau");
    zeichnungsinfo.wert(12) = QStringLiteral("$Platzhalter");
    zeichnungsinfo.wert(34) = QStringLiteral("01.02.2003");
    zeichnungsinfo.wert(40) = QStringLiteral("nicht gezeigt");
    const QString datei = pfad(QStringLiteral("info.kdz"));
    ASSERT_TRUE(schreiben(datei, zeichnungsdaten_erzeugen()));
    // gueltig tells whether the file was taken as a drawing; for plain text it is false and the
    // list is empty.
    bool gueltig = false;
    EXPECT_EQ(TOpenPLADialog::zeichnungsinfo_zeilen(datei, gueltig),
              (QStringList{QStringLiteral("Name des Auftraggebers: Müller & Söhne"),
                           QStringLiteral("Name des Projektes: Anbau"),
                           QStringLiteral("Letzte Änderung am: 01.02.2003")}));
    EXPECT_TRUE(gueltig);

    const QString fremd = pfad(QStringLiteral("fremd.kdz"));
    ASSERT_TRUE(schreiben(fremd, "kein Plan"));
    EXPECT_TRUE(TOpenPLADialog::zeichnungsinfo_zeilen(fremd, gueltig).isEmpty());
    EXPECT_FALSE(gueltig);
    // A record cut short gives the rows before the cut.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    // p is where the "{|}p" record starts; keeping 30 bytes after its tag cuts the record so that
    // only the first row comes back.
    const qsizetype p = d.indexOf(QByteArray("{|}p"));
    ASSERT_GT(p, 0);
    const QString kurz = pfad(QStringLiteral("kurz.kdz"));
    ASSERT_TRUE(schreiben(kurz, d.left(p + 4 + 30)));
    EXPECT_EQ(TOpenPLADialog::zeichnungsinfo_zeilen(kurz, gueltig),
              QStringList{QStringLiteral("Name des Auftraggebers: Müller & Söhne")});

    // The same drawing followed by 2 GiB of zeros, or after a megabyte of filler so that the
    // record lies across the first piece read: the rows are found, without reading the zeros.
    const QStringList zeilen = TOpenPLADialog::zeichnungsinfo_zeilen(datei, gueltig);
    const QString gross = pfad(QStringLiteral("gross.kdz"));
    ASSERT_TRUE(schreiben(gross, d));
    // resize pads the file with zeros up to 2 GiB; the counter of bytes read must grow by less
    // than 64 MiB.
    ASSERT_TRUE(QFile::resize(gross, qint64(2) << 30));
    const qint64 anfang = gelesene_bytes();
    EXPECT_EQ(TOpenPLADialog::zeichnungsinfo_zeilen(gross, gueltig), zeilen);
    EXPECT_LT(gelesene_bytes() - anfang, qint64(64) << 20);
    const QString quer = pfad(QStringLiteral("quer.kdz"));
    // The filler moves the record so it starts at p + (2^20 - p - 10) = 2^20 - 10, ten bytes
    // before the 1 MiB mark.
    ASSERT_TRUE(schreiben(quer, d.left(p) + QByteArray((1 << 20) - p - 10, 'x') + d.mid(p)));
    EXPECT_EQ(TOpenPLADialog::zeichnungsinfo_zeilen(quer, gueltig), zeilen);
}

TEST_F(OpenPLADialog, DasVorschaufeldImDialogDerPlattform)
{
    const QString datei = pfad(QStringLiteral("plan.kdz"));
    ASSERT_TRUE(schreiben(datei, zeichnungsbytes()));
    // The hook is cleared so that Execute shows the real QFileDialog; the old hook is restored
    // after it.
    const TDateidialoghaken vorher = dateidialoghaken();
    dateidialoghaken_setzen(nullptr);
    TOpenPLADialog dialog;
    dialog.SetInitialDir(ordner.path());
    dialog.SetFilter(QStringLiteral("Korvida Zeichnungen (*.KDZ)|*.kdz;*.zei"));
    bool im_dialog = false, bild = false;
    QStringList filter;
    // Runs when the file dialog appears: it checks that the panel was placed inside, notes the
    // filters, emits a selection change to update the preview, then rejects.
    DialogHelfer helfer("QFileDialog", [&](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        im_dialog = d->findChild<QWidget *>(QStringLiteral("PicturePanel")) != nullptr;
        filter = d->nameFilters();
        emit d->currentChanged(datei);
        bild = dialog.BildSichtbar();
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    dateidialoghaken_setzen(vorher);
    EXPECT_TRUE(im_dialog);
    EXPECT_TRUE(bild);
    // The filter "description|*.kdz;*.zei" becomes one Qt name filter with each pattern in lower
    // and upper case.
    EXPECT_EQ(filter, QStringList{QStringLiteral("Korvida Zeichnungen (*.KDZ) (*.kdz *.KDZ *.zei *.ZEI)")});
    // The panel belongs to the component again.
    EXPECT_EQ(dialog.PicturePanel()->parent(), nullptr);
}
