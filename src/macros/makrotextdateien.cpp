// The text-file commands: one file open for reading and one for writing at a time, line by
// line, in Windows-1252; lines are written with CR LF and read with any line end.
#include "macros/makrobefehlsfamilien.h"

#include "macros/makrobefehle.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrofehler.h"
#include "macros/makrozustand.h"
#include "layers/ordnereinstellungen.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dateiersatz.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most characters one FILEREAD gives; the rest of a longer line is skipped.
constexpr qint64 zeilengrenze = qint64(1) << 20;

// A name as the file commands take it: "\" separates folders; a name without a folder is
// taken in the macro folder. A drive-letter name names no file here: empty then.
QString dateipfad(const QString &name)
{
    QString pfad = name;
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (pfad.size() >= 2 && pfad[1] == QLatin1Char(':'))
        return QString();
    if (QFileInfo(pfad).isAbsolute())
        return pfad;
    return im_makroordner(pfad);
}

// Opens the write file; the pushed result is the name, or "Error".
void schreibdatei_oeffnen(const QString &pfad, const QString &ergebnis)
{
    if (makroschreibdateioffen == 1) {
        zqfehler(27, makrobefehlsname);
        return;
    }
    makroschreibdatei.setFileName(pfad);
    if (!pfad.isEmpty() && makroschreibdatei.open(QIODevice::WriteOnly)) {
        makroschreibdateioffen = 1;
        stapel_schieben(ergebnis);
    } else {
        stapel_schieben(QStringLiteral("Error"));
    }
}

// Opens the read file: regular files only, as a pipe or device would never end.
void lesedatei_oeffnen(const QString &pfad, const QString &ergebnis)
{
    if (makrolesedateioffen == 1) {
        zqfehler(28, makrobefehlsname);
        return;
    }
    TDateifehler fehler;
    if (!pfad.isEmpty() && datei_regulaer_oeffnen(pfad, makrolesedatei, fehler)) {
        makrolesedateioffen = 1;
        stapel_schieben(ergebnis);
    } else {
        stapel_schieben(QStringLiteral("Error"));
    }
}

} // namespace

void makroschreibdatei_schliessen()
{
    if (!makroschreibdatei.isOpen() || makroschreibdatei.commit())
        return;
    const QString datei = QStringLiteral("Die Datei „") + QDir::toNativeSeparators(makroschreibdatei.fileName()) +
                          QStringLiteral("“");
    if (!trotzdem_eingesetzt_melden(makroschreibdatei.ersatz(), datei))
        MessageDlg(schreibfehler_meldung(datei + QStringLiteral(" konnte nicht geschrieben werden."),
                                         makroschreibdatei.ersatz()),
                   mtError, mbOK, 0);
}

void befehl_fileopen()
{
    if (!makrooperanden(3))
        return;
    const int32_t modus = makroganzzahl(stapelwert(1));
    const QString name = stapelwert(3), titel = stapelwert(2);
    stapel_entfernen(3);
    const bool schreiben = modus != 0;
    if (titel.isEmpty() || titel == QLatin1String(" ")) {
        const QString pfad = dateipfad(name);
        // The result names the file as the macro gave it, in the macro folder.
        const QString ergebnis = pfad.isEmpty() ? name : (QFileInfo(name).isAbsolute() ? name : im_makroordner(name));
        if (schreiben)
            schreibdatei_oeffnen(pfad, ergebnis);
        else
            lesedatei_oeffnen(pfad, ergebnis);
        return;
    }
    if (!Makroeditor)
        return;
    TDateidialog *dialog = schreiben ? Makroeditor->SaveDialog2 : Makroeditor->OpenDialog2;
    const QString endung = QFileInfo(name).suffix().isEmpty() ? QString() : QLatin1Char('.') + QFileInfo(name).suffix();
    dialog->SetInitialDir(makropfad.isEmpty() ? programmordner() : makropfad);
    dialog->SetTitle(titel);
    dialog->SetFileName(name);
    if (endung.isEmpty() || endung == QLatin1String(".*"))
        dialog->SetFilter(QStringLiteral("Alle Dateien|*.*"));
    else
        dialog->SetFilter(endung + QStringLiteral("-Dateien|*") + endung);
    if (!dialog->Execute() || dialog->FileName().isEmpty())
        return;
    QString gewaehlt = dialog->FileName();
    if (QFileInfo(gewaehlt).suffix().isEmpty() && !endung.isEmpty() && endung != QLatin1String(".*"))
        gewaehlt += endung;
    if (schreiben) {
        schreibdatei_oeffnen(gewaehlt, gewaehlt);
        return;
    }
    if (!QFileInfo::exists(gewaehlt))
        return;
    lesedatei_oeffnen(gewaehlt, gewaehlt);
}

void befehl_fileclose()
{
    // The stack height is not asked first: a missing operand reads as the empty text.
    QString text;
    if (makrostapelhoehe() > 0) {
        text = stapelwert(1);
        stapel_entfernen(1);
    }
    const int32_t modus = makroganzzahl(text);
    if (modus != 0) {
        if (makroschreibdateioffen != 1) {
            zqfehler(30, makrobefehlsname);
            return;
        }
        makroschreibdatei_schliessen();
        makroschreibdateioffen = 0;
        return;
    }
    if (makrolesedateioffen != 1) {
        zqfehler(29, makrobefehlsname);
        return;
    }
    makrolesedatei.close();
    makrolesedateioffen = 0;
}

void befehl_fileread()
{
    if (makrolesedateioffen != 1) {
        zqfehler(29, makrobefehlsname);
        return;
    }
    char c = 0;
    // Blanks, tabs and line ends before the line.
    for (;;) {
        if (!makrolesedatei.getChar(&c)) {
            stapel_schieben(QStringLiteral("EOF"));
            return;
        }
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            break;
    }
    QByteArray zeile(1, c);
    while (makrolesedatei.getChar(&c) && c != '\r' && c != '\n') {
        if (zeile.size() < zeilengrenze)
            zeile.append(c);
    }
    stapel_schieben(ansi_zu_text(zeile));
}

void befehl_filewrite()
{
    if (!makrooperanden(1))
        return;
    if (makroschreibdateioffen != 1) {
        zqfehler(30, makrobefehlsname);
        return;
    }
    const QByteArray zeile = text_zu_ansi(stapelwert(1)) + "\r\n";
    stapel_entfernen(1);
    makroschreibdatei.write(zeile);
}
