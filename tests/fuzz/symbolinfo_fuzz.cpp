// libFuzzer target of the symbol data files: the bytes are the mask list, a mask and a
// symbol's data at once, and the first line names the symbol. Reading, showing, choosing a
// mask and writing must neither crash nor hang nor write outside the data folder (abort).
#include "properties/symbolinfo.h"
#include "kernel/global.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *wurzel = nullptr;

void schreiben(const QString &pfad, const QByteArray &daten)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(daten);
}

int dateien_ausserhalb()
{
    int n = 0;
    QDirIterator it(wurzel->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!it.next().startsWith(symbolinfoordner()))
            ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    // A message box would wait for a click that never comes.
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    wurzel = new QTemporaryDir;
    qputenv("XDG_DATA_HOME", wurzel->path().toUtf8());
    QDir().mkpath(symbolinfoordner());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray b(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    const qsizetype zeile = b.indexOf('\n');
    symboldateiname = QString::fromLatin1(zeile < 0 ? b : b.left(zeile));
    const QString ordner = symbolinfoordner();
    for (const QString &name : QDir(ordner).entryList(QDir::Files))
        QFile::remove(ordner + name);
    schreiben(ordner + QStringLiteral("Mask_List.ini"), b);
    schreiben(ordner + QStringLiteral("MASK_Standard.ini"), b);
    const QString schluessel = symbolschluessel(symboldateiname);
    if (!schluessel.isEmpty())
        schreiben(ordner + schluessel + QStringLiteral(".ini"), b);
    const int vorher = dateien_ausserhalb();
    static TSymbolinfo *dialog = new TSymbolinfo;
    dialog->FormShow();
    for (int k = 0; k < dialog->ComboBox3->count() && k < 3; ++k) {
        dialog->ComboBox3->setCurrentIndex(k);
        dialog->ComboBox3Change();
    }
    dialog->Button1Click();
    dialog->Button3Click();
    dialog->Edit[21]->setText(dialog->ComboBox3->currentText());
    dialog->Button5Click();
    if (dateien_ausserhalb() != vorher) {
        std::fprintf(stderr, "Befund: eine Datei außerhalb des Datenordners wurde geschrieben\n");
        std::abort();
    }
    return 0;
}
