/*
 * Builds the preview area of the drawing open dialog and reads two things out of a drawing file:
 * the stored preview picture and the information record. The constructor builds a panel that the
 * dialog object owns, holding the button, the picture label and a caption label at the same place
 * as the picture. dialog_einrichten lends that panel to each QFileDialog it is shown in and routes
 * currentChanged to DoSelectionChange. DoSelectionChange keeps the file in auswahl_ and shows
 * either the picture that vorschaubild_lesen loaded or a caption. zeichnungsinfo_anzeigen turns
 * auswahl_ into lines through zeichnungsinfo_zeilen and shows them in a read-only viewer form.
 */
#include "view/openpladialog.h"

#include "platform/ansi.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Side of the square picture area in pixels; the panel adds 30 pixels above it for the button row.
constexpr int panelgroesse = 200;

// Labels of the 35 strings of the information record, in file order: string i gets label i, so the
// count must match the limit of the reading loop in zeichnungsinfo_zeilen.
const char *const infotitel[35] = {
    "Name des Auftraggebers", "Anrede", "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1",
    "Zusatz 2", "Zusatz 3", "Bemerkung", "Name des Projektes", "Datum",
    "Dateiname bei der Erstellung", "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1",
    "Zusatz 2", "Zusatz 3", "Bemerkungen", "Name des Zeichners", "Anrede", "Adresse 1",
    "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2", "Zusatz 3", "Bemerkungen",
    "Aktueller Dateiname", "Ebene", "Maßstab", "FreiText", "ZQ+ Version",
    "Letzte Änderung von Benutzer", "Letzte Änderung am"};

// Needs at least 9 bytes, byte 0 equal to 6 and the six bytes at offsets 1..6 equal to one of the
// two tags; an 8-byte head gives false.
bool zeichnungssignatur(const QByteArray &kopf)
{
    if (kopf.size() < 9 || uint8_t(kopf[0]) != 6)
        return false;
    const QByteArray s = kopf.mid(1, 6);
    return s == "PA1.00" || s == "ZEI.01";
}

// Refuses before reading when the length is negative or more than is left in the file, so a
// damaged length field cannot ask for a huge read; a short read also gives false.
bool bytes_lesen(QFile &f, qint64 anzahl, QByteArray &ziel)
{
    if (anzahl < 0 || anzahl > f.size() - f.pos())
        return false;
    ziel = f.read(anzahl);
    return ziel.size() == anzahl;
}

// The form of the information viewer; Esc closes it.
class TPreviewForm : public QDialog {
public:
    // A tool window whose only content is the read-only memo, filling it without margins.
    explicit TPreviewForm(QWidget *besitzer) : QDialog(besitzer, Qt::Tool)
    {
        setObjectName(QStringLiteral("PreviewForm"));
        setWindowTitle(QStringLiteral("Zeichnungsinformationen"));
        resize(400, 240);
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo"));
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto *spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->addWidget(memo);
    }
    QPlainTextEdit *memo;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape)
            close();
        else
            QDialog::keyPressEvent(e);
    }
};

} // namespace

// panel_ has no Qt parent and is held by unique_ptr because it is lent to a new QFileDialog on
// each showing and taken back; the button, picture and caption are its children. The picture and
// caption share one rectangle, and the caption text shows where no picture does.
TOpenPLADialog::TOpenPLADialog(QObject *besitzer, const QString &name)
    : TDateidialog(TDateidialogart::oeffnen, besitzer, name)
{
    SetFilter(QStringLiteral("Plan (*.PLA)|*.pla|Backup-Dateien (*.BAK)|*.bak"));
    panel_ = std::make_unique<QWidget>();
    panel_->setObjectName(QStringLiteral("PicturePanel"));
    panel_->setFixedSize(panelgroesse, panelgroesse + 30);
    knopf_ = new QPushButton(QStringLiteral("Anzeige der Projektdaten"), panel_.get());
    knopf_->setObjectName(QStringLiteral("PrevievDataButton"));
    knopf_->setToolTip(QStringLiteral("Anzeige der Projektdaten"));
    knopf_->setGeometry(0, 1, 22, 23);
    // The button and with it the viewer stay hidden.
    knopf_->hide();
    connect(knopf_, &QPushButton::clicked, this, [this] { zeichnungsinfo_anzeigen(); });
    bild_ = new QLabel(panel_.get());
    bild_->setObjectName(QStringLiteral("Vorschaubild"));
    bild_->setScaledContents(true);
    bild_->setGeometry(0, 30, panelgroesse, panelgroesse);
    bild_->hide();
    caption_ = new QLabel(panel_.get());
    caption_->setObjectName(QStringLiteral("PanelCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setGeometry(0, 30, panelgroesse, panelgroesse);
}

TOpenPLADialog::~TOpenPLADialog() = default;

QString TOpenPLADialog::PanelCaption() const { return caption_->text(); }

bool TOpenPLADialog::BildSichtbar() const { return !bild_->isHidden(); }

void TOpenPLADialog::caption_setzen(const QString &text) { caption_->setText(text); }

// Clears what the previous showing left, so an old picture or selection does not carry over; with
// auswahl_ empty, zeichnungsinfo_anzeigen does nothing until a file is selected.
bool TOpenPLADialog::Execute()
{
    bild_->hide();
    caption_setzen(QString());
    SetFileName(QString());
    auswahl_.clear();
    return TDateidialog::Execute();
}

// The panel is added only when the dialog's layout is a grid, as a new last column spanning every
// row.
void TOpenPLADialog::dialog_einrichten(QFileDialog &dialog)
{
    // The panel goes right of the file list for this showing and comes back afterwards.
    if (auto *raster = qobject_cast<QGridLayout *>(dialog.layout())) {
        panel_->setParent(&dialog);
        raster->addWidget(panel_.get(), 0, raster->columnCount(), raster->rowCount(), 1);
        panel_->show();
        // Unparenting on finished keeps the panel alive past the dialog: otherwise destroying the
        // dialog would delete the panel that panel_ still owns.
        connect(&dialog, &QFileDialog::finished, this, [this] {
            panel_->hide();
            panel_->setParent(nullptr);
        });
    }
    // Connected whether or not the panel could be placed.
    connect(&dialog, &QFileDialog::currentChanged, this,
            [this](const QString &pfad) { DoSelectionChange(pfad); });
}

// Folders and empty names return here, so the area and auswahl_ keep the last file's state.
void TOpenPLADialog::DoSelectionChange(const QString &datei)
{
    if (!QFileInfo(datei).isFile())
        return;
    auswahl_ = datei;
    if (vorschaubild_lesen(datei)) {
        bild_->show();
        caption_setzen(QString());
    } else {
        bild_->hide();
        caption_setzen(QStringLiteral("Kein Vorschaubild"));
    }
}

// Accepts the extensions .KDZ, .PLA, .ZEI and .BAK in any case. The layout read is: 9 signature
// bytes, a skip to offset 16, one count byte n, n entries of 8 bytes, then either the three bytes
// "{|}" or a 4-byte length and the picture data. With n = 3 the picture block starts at 16 + 1 +
// 24 = 41.
bool TOpenPLADialog::vorschaubild_lesen(const QString &datei)
{
    const QFileInfo info(datei);
    const QString endung = QLatin1Char('.') + info.suffix().toUpper();
    if (!info.isFile() || (endung != QLatin1String(".KDZ") && endung != QLatin1String(".PLA") &&
                           endung != QLatin1String(".ZEI") && endung != QLatin1String(".BAK")))
        return false;
    QFile f;
    TDateifehler fehler;
    if (!datei_regulaer_oeffnen(datei, f, fehler))
        return false;
    if (!zeichnungssignatur(f.read(9)))
        return false;
    // Signature, format word, sheet-view flag, sheet width and height; then the pens.
    if (!f.seek(16))
        return false;
    QByteArray n;
    if (!bytes_lesen(f, 1, n) || !f.seek(f.pos() + qint64(uint8_t(n[0])) * 8))
        return false;
    const qint64 beginn = f.pos();
    QByteArray drei;
    if (!bytes_lesen(f, 3, drei))
        return false;
    // The marker stands where a picture would; when called from DoSelectionChange, the false
    // result makes it replace this caption with "Kein Vorschaubild".
    if (drei == "{|}") {
        caption_setzen(QStringLiteral("Bild nicht gefunden"));
        bild_->hide();
        return false;
    }
    QByteArray laenge;
    // Goes back to the block start, since the three bytes just read are also the first bytes of
    // the length.
    if (!f.seek(beginn) || !bytes_lesen(f, 4, laenge))
        return false;
    // Little-endian: bytes 10 27 00 00 give 0x2710 = 10000; a length beyond the end of the file is
    // refused by bytes_lesen.
    const qint64 l = qint64(uint8_t(laenge[0])) | (qint64(uint8_t(laenge[1])) << 8) |
                     (qint64(uint8_t(laenge[2])) << 16) | (qint64(uint8_t(laenge[3])) << 24);
    QByteArray daten;
    if (!bytes_lesen(f, l, daten))
        return false;
    QImage bild;
    // Qt guesses the picture format from the data; undecodable data counts as no picture.
    if (!bild.loadFromData(daten) || bild.isNull())
        return false;
    bild_->setPixmap(QPixmap::fromImage(bild));
    bild_->show();
    return true;
}

// gueltig becomes true as soon as the signature matches, even when no record is found later. The
// read is capped just below 2^31 bytes.
QStringList TOpenPLADialog::zeichnungsinfo_zeilen(const QString &datei, bool &gueltig)
{
    QStringList zeilen;
    gueltig = false;
    TDateiinhalt inhalt;
    if (!inhalt.anfang_oeffnen(datei, (qint64(1) << 31) - 64) || !inhalt.nachlesen(9) ||
        !zeichnungssignatur(inhalt.bytes()))
        return zeilen;
    gueltig = true;
    // The delimiter followed by the tag of the information record, searched as the reader
    // does; a large file is read in growing pieces until the record is whole in one.
    qint64 stueck = qint64(1) << 20;
    // Each round rescans the whole buffer from offset 9 with zeilen emptied, and the piece size
    // doubles: 1 MiB, 2 MiB, 4 MiB. It ends when the file is used up or the record was found and
    // read to its 35th string.
    while (true) {
        if (!inhalt.nachlesen(stueck))
            return zeilen;
        const QByteArray &d = inhalt.bytes();
        const bool alles = inhalt.erschoepft();
        zeilen.clear();
        qsizetype p = 9;
        bool gefunden = false, abgeschnitten = false;
        while (p < d.size()) {
            if (d[p] != '{') {
                ++p;
                continue;
            }
            if (d.size() - p < 4)
                break;
            // A '{' not followed by "|}p" is skipped together with its next three bytes, so a '{'
            // among them is never looked at.
            if (d.mid(p + 1, 3) == "|}p") {
                p += 4;
                gefunden = true;
                break;
            }
            p += 4;
        }
        for (int zeile = 0; gefunden && zeile < 35; ++zeile) {
            if (d.size() - p < 2) {
                abgeschnitten = true;
                break;
            }
            // Each string is a 2-byte little-endian length (0..65535) followed by its bytes; a
            // length running past the buffer marks the record as cut off, which asks for a bigger
            // piece.
            const int n = uint8_t(d[p]) | (uint8_t(d[p + 1]) << 8);
            p += 2;
            if (n > d.size() - p) {
                abgeschnitten = true;
                break;
            }
            const QString text = ansi_zu_text(d.mid(p, n));
            p += n;
            // Empty strings and strings starting with '$' get no line.
            if (!text.isEmpty() && !text.startsWith(QLatin1Char('$')))
                zeilen << QString::fromUtf8(infotitel[zeile]) + QStringLiteral(": ") + text;
        }
        if (alles || (gefunden && !abgeschnitten))
            return zeilen;
        stueck *= 2;
    }
}

// An empty list covers a file that is no drawing, a drawing without the record, and a record whose
// strings are all empty or start with '$'.
void TOpenPLADialog::zeichnungsinfo_anzeigen()
{
    if (!QFileInfo(auswahl_).isFile())
        return;
    bool gueltig = false;
    const QStringList zeilen = zeichnungsinfo_zeilen(auswahl_, gueltig);
    if (zeilen.isEmpty()) {
        ShowMessage(QStringLiteral("Diese Datei enthält keine Zeichnungsinformationen!"));
        return;
    }
    // Parented to the file dialog's window and shown modally, so the dialog waits until the viewer
    // closes.
    TPreviewForm form(panel_->window());
    form.memo->setPlainText(zeilen.join(QLatin1Char('\n')));
    form.exec();
}
