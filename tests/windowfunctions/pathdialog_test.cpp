// The folder chooser: its answer through the dialog service, and the platform's dialog with
// the status line and the OK button the owner controls.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "view/pathdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The recorder answers the dialog service. The request must carry the folder kind, the title and
// the start path.
TEST(PathDialog, AntwortUndAbbruch)
{
    TPathDialog dialog;
    dialog.Title = QStringLiteral("Ordner für Symbole");
    dialog.SetPathName(QStringLiteral("/start"));
    DateidialogRecorder dialoge;
    dialoge.waehlen(QStringLiteral("/gewaehlt"));
    EXPECT_TRUE(dialog.Execute());
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].art, TDateidialogart::ordner);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Ordner für Symbole"));
    EXPECT_EQ(dialoge.anfragen[0].dateiname, QStringLiteral("/start"));
    EXPECT_EQ(dialog.PathName(), QStringLiteral("/gewaehlt"));
    // Only one answer was queued. The second run returns false and keeps the path from the first
    // run.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.PathName(), QStringLiteral("/gewaehlt"));
    EXPECT_FALSE(dialog.offen());
}

TEST(PathDialog, StatuszeileUndOkKnopfImOffenenDialog)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("unter")));
    const TDateidialoghaken vorher = dateidialoghaken();
    // With no hook set, Execute opens the real QFileDialog, which DialogHelfer then drives. The
    // saved hook is put back after Execute.
    dateidialoghaken_setzen(nullptr);

    TPathDialog dialog;
    dialog.Title = QStringLiteral("Wählen Sie das Verzeichnis Ihrer Dorix-Installation");
    dialog.SetPathName(ordner.path());
    dialog.SetStatusText(QStringLiteral("Anfang"));
    dialog.SetEnableOk(false);
    QStringList gewaehlt;
    // Runs for each selection change. It records the path and sets the status text and the OK
    // button, and the helper then reads both from the dialog.
    dialog.OnSelChanged = [&dialog, &gewaehlt](QObject *sender) {
        EXPECT_EQ(sender, &dialog);
        gewaehlt << dialog.PathName();
        dialog.SetStatusText(dialog.PathName());
        dialog.SetEnableOk(true);
    };
    QString status_vorher, status_nachher;
    bool ok_vorher = true, ok_nachher = false;
    // Looks up the button with the Open role. It returns null while the button box or the button
    // is missing.
    auto okknopf = [](QFileDialog *d) -> QPushButton * {
        auto *knoepfe = d->findChild<QDialogButtonBox *>();
        return knoepfe ? qobject_cast<QPushButton *>(knoepfe->button(QDialogButtonBox::Open))
                       : nullptr;
    };
    DialogHelfer helfer("QFileDialog", [&](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        auto *status = d->findChild<QLabel *>(QStringLiteral("Statuszeile"));
        // Its first state, once the dialog has set it up.
        (void)QTest::qWaitFor([&] {
            QPushButton *ok = okknopf(d);
            return status && status->text() == QLatin1String("Anfang") && ok && !ok->isEnabled();
        }, 5000);
        if (status)
            status_vorher = status->text();
        if (QPushButton *ok = okknopf(d))
            ok_vorher = ok->isEnabled();
        const QString gesucht = QDir(ordner.path()).filePath(QStringLiteral("unter"));
        // Emitting currentChanged stands in for the user selecting the subfolder.
        emit d->currentChanged(gesucht);
        // The dialog answers the change when it gets to it.
        (void)QTest::qWaitFor([&] {
            QPushButton *ok = okknopf(d);
            return status && status->text() == gesucht && ok && ok->isEnabled();
        }, 5000);
        if (status)
            status_nachher = status->text();
        if (QPushButton *ok = okknopf(d))
            ok_nachher = ok->isEnabled();
        // Rejecting closes the dialog, so Execute returns false and PathName keeps the start
        // folder.
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    dateidialoghaken_setzen(vorher);

    EXPECT_EQ(status_vorher, QStringLiteral("Anfang"));
    EXPECT_FALSE(ok_vorher);
    const QString unter = QDir(ordner.path()).filePath(QStringLiteral("unter"));
    EXPECT_EQ(gewaehlt, QStringList{unter});
    EXPECT_EQ(status_nachher, unter);
    EXPECT_TRUE(ok_nachher);
    // Cancelled: the folder it started with.
    EXPECT_EQ(dialog.PathName(), ordner.path());
}
