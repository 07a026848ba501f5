// The folder chooser: its answer through the dialog service, and the platform's dialog with
// the status line and the OK button the owner controls.
#include "dateidialoghilfen.h"
#include "view/pathdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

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
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.PathName(), QStringLiteral("/gewaehlt"));
    EXPECT_FALSE(dialog.offen());
}

TEST(PathDialog, StatuszeileUndOkKnopfImOffenenDialog)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("unter")));
    const TDateidialoghaken vorher = dateidialoghaken();
    dateidialoghaken_setzen(nullptr);

    TPathDialog dialog;
    dialog.Title = QStringLiteral("Wählen Sie das Verzeichnis Ihrer Dorix-Installation");
    dialog.SetPathName(ordner.path());
    dialog.SetStatusText(QStringLiteral("Anfang"));
    dialog.SetEnableOk(false);
    QStringList gewaehlt;
    dialog.OnSelChanged = [&dialog, &gewaehlt](QObject *sender) {
        EXPECT_EQ(sender, &dialog);
        gewaehlt << dialog.PathName();
        dialog.SetStatusText(dialog.PathName());
        dialog.SetEnableOk(true);
    };
    QString status_vorher, status_nachher;
    bool ok_vorher = true, ok_nachher = false;
    auto okknopf = [](QFileDialog *d) -> QPushButton * {
        auto *knoepfe = d->findChild<QDialogButtonBox *>();
        return knoepfe ? qobject_cast<QPushButton *>(knoepfe->button(QDialogButtonBox::Open))
                       : nullptr;
    };
    QTimer::singleShot(50, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "kein Ordnerdialog";
            return;
        }
        if (auto *status = d->findChild<QLabel *>(QStringLiteral("Statuszeile")))
            status_vorher = status->text();
        if (QPushButton *ok = okknopf(d))
            ok_vorher = ok->isEnabled();
        emit d->currentChanged(QDir(ordner.path()).filePath(QStringLiteral("unter")));
        QTimer::singleShot(20, [&, d] {
            if (auto *status = d->findChild<QLabel *>(QStringLiteral("Statuszeile")))
                status_nachher = status->text();
            if (QPushButton *ok = okknopf(d))
                ok_nachher = ok->isEnabled();
            d->reject();
        });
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
