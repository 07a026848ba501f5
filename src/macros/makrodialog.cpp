// Dialogs a macro builds at run time: BEGINDIALOG makes the form, the control commands place
// real controls on it, ENDDIALOG shows it modally; a click on one of its buttons writes the
// state of every control into variables of fixed names and closes it.
#include "macros/makrodialog.h"

#include "kernel/fensterdienste.h"
#include "kernel/bildspeicher.h"
#include "platform/dateiinhalt.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrobefehle.h"
#include "macros/makrobefehlsfamilien.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrofehler.h"
#include "macros/makrozustand.h"
#include "platform/grundtypen.h"
#include "platform/radiogruppe.h"
#include "platform/shelloeffner.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <type_traits>

// The dialog being defined or shown; TMakrodialog{} marks that none exists.
TMakrodialog makrodialog;
// Kind of the last control that SETDEFAULT acts on; BEGINDIALOG clears it, and controls that set
// no kind leave it as it was.
QString makroletzteart;
// Only one topic is kept: each HELPBUTTON overwrites the one before.
QString makrohilfethema;

namespace {

// Positions and sizes a macro gives stay within what a window system can place.
constexpr int32_t koordinatengrenze = 32767;
// The largest picture a dialog shows, in pixels.
constexpr qint64 bildgrenze = 40'000'000;

// An error inside a button's handler, reported when the dialog has closed.
bool handlerfehler = false;

// Qt::Dialog window of a macro's dialog that swallows Escape, Return and Enter, so only a click on
// a button closes it.
class TMakrodialogform : public QDialog {
public:
    explicit TMakrodialogform(QWidget *besitzer) : QDialog(besitzer) {}

protected:
    // The form has neither a default nor a cancel button: Enter and Esc do nothing.
    void keyPressEvent(QKeyEvent *ereignis) override
    {
        switch (ereignis->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ereignis->accept();
            return;
        default:
            QDialog::keyPressEvent(ereignis);
        }
    }
};

// Example: a coordinate of -50000 becomes -32767; sizes are held to 0..32767. makroganzzahl's
// EConvertError is not caught here.
int32_t koordinate(int32_t n) { return std::clamp(makroganzzahl(stapelwert(n)), -koordinatengrenze, koordinatengrenze); }
int32_t groesse(int32_t n) { return std::clamp(makroganzzahl(stapelwert(n)), 0, koordinatengrenze); }

// The colour comes from makrodialogfarbe as it is at the moment of the call, so each control takes
// the colour current when it is made.
QColor dialogfarbe() { return QColor::fromRgb(farbe_zu_qrgb(makrodialogfarbe)); }

void hintergrund(QWidget *w)
{
    // Auto-fill is needed for the Window colour of the palette to be painted at all.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, dialogfarbe());
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The common checks of a control command: k fixed operands, inside a definition, and room
// for one more control of its kind. False when an error has been reported.
template <class T>
bool steuerelement_pruefen(int32_t k, const std::vector<T *> &art)
{
    // makrooperanden reports its own error; error 8 is for a control outside
    // BEGINDIALOG..ENDDIALOG, and error 13 once the kind holds TMakrodialog::grenze controls.
    if (!makrooperanden(k))
        return false;
    if (makrodialogdefinition == 0 || !makrodialog.form) {
        zqfehler(8, makrobefehlsname);
        return false;
    }
    if (art.size() >= size_t(TMakrodialog::grenze)) {
        zqfehler(13, makrobefehlsname);
        return false;
    }
    return true;
}

template <class T>
T *anlegen(std::vector<T *> &art, int32_t x, int32_t y)
{
    T *w = nullptr;
    // TRadioGroup's constructor takes a title before its parent; the other kinds take only the
    // parent.
    if constexpr (std::is_same_v<T, TRadioGroup>)
        w = new T(QString(), makrodialog.form);
    else
        w = new T(makrodialog.form);
    w->move(x, y);
    w->show();
    // The control's number in its kind is its position after this push, starting at 1.
    art.push_back(w);
    return w;
}

int textbreite(const QString &text)
{
    // The text is cut to 32767 characters before measuring.
    return QFontMetrics(makrodialog.form->font()).horizontalAdvance(text.left(koordinatengrenze));
}

// The picture of IMAGE and IMAGEBUTTON from the macro folder; a null picture for a missing
// file or one too large to show (the caller reports error 6 with fehlpfad).
QPixmap bild_laden(const QString &datei, QString &fehlpfad)
{
    const QString pfad = im_makroordner(datei);
    TBilddateileser bilddatei(pfad, bilddateigrenze);
    QImageReader &leser = bilddatei.leser();
    QImage bild;
    // A path that is no regular file gives an invalid size, and so the null picture.
    const QSize s = QFileInfo(pfad).isFile() ? leser.size() : QSize();
    // The size comes from the reader before decoding, so a picture that is too large is never
    // read; the product in qint64 cannot overflow. Example: 8000 by 6000 is 48,000,000 pixels,
    // above the bound.
    if (!s.isValid() || qint64(s.width()) * s.height() > bildgrenze || !leser.read(&bild)) {
        fehlpfad = pfad;
        return {};
    }
    return QPixmap::fromImage(bild);
}

// Pops the k items of a list command (the top first) after its fixed operands.
QStringList eintraege(int32_t k)
{
    QStringList liste;
    for (int32_t i = 0; i < k; ++i) {
        // The top is read and popped each round, so the list keeps the stack's order from the top
        // down.
        liste.append(stapelwert(1));
        stapel_entfernen(1);
    }
    return liste;
}

// The count of a list command and the check that the stack holds its items; false after the
// error.
bool listenanzahl(int32_t fest, int32_t &k)
{
    // Stack from the top: the count, then the fest fixed operands, then the k items. Example: a
    // COMBOBOX with 2 items needs 2 + 3 + 1 = 6 values.
    if (!makrooperanden(1))
        return false;
    k = makroganzzahl(stapelwert(1));
    if (k < 0) {
        zqfehler(5, makrobefehlsname);
        return false;
    }
    // Widened to 64 bits so that a count near INT32_MAX cannot overflow the sum.
    if (int64_t(makrostapelhoehe()) < int64_t(k) + fest + 1) {
        zqfehler(1, makrobefehlsname);
        return false;
    }
    return true;
}

void bildelement(bool knopf)
{
    const int32_t k = 6;
    const bool erlaubt = knopf ? steuerelement_pruefen(k, makrodialog.bildknoepfe)
                               : steuerelement_pruefen(k, makrodialog.bilder);
    if (!erlaubt)
        return;
    // Operands from the top: stretch flag, height, width, y, x, file name.
    const QString datei = stapelwert(6);
    const int32_t x = koordinate(5), y = koordinate(4), b = groesse(3), h = groesse(2);
    const int32_t strecken = makroganzzahl(stapelwert(1));
    stapel_entfernen(6);
    // The control stays without picture when the file is missing; the error comes last, as
    // it frees the dialog.
    QString fehlpfad;
    const QPixmap p = bild_laden(datei, fehlpfad);
    if (knopf) {
        auto *w = anlegen(makrodialog.bildknoepfe, x, y);
        w->setObjectName(QStringLiteral("ImageButton%1").arg(makrodialog.bildknoepfe.size()));
        w->setFixedSize(b, h);
        w->setAutoRaise(true);
        QObject::connect(w, &QToolButton::clicked, Makroeditor, [w] { Makroeditor->zqbuttonClick(w); });
        w->setIcon(p);
        // With stretch flag 1 the icon fills the button; any other value keeps the picture's own
        // size.
        w->setIconSize(strecken == 1 ? QSize(b, h) : p.size());
    } else {
        auto *w = anlegen(makrodialog.bilder, x, y);
        w->setObjectName(QStringLiteral("Image%1").arg(makrodialog.bilder.size()));
        w->setFixedSize(b, h);
        w->setScaledContents(strecken == 1);
        w->setPixmap(p);
    }
    if (!fehlpfad.isEmpty())
        zqfehler(6, fehlpfad);
}

// Uses variable_schreiben, so the results of a dialog never grow the debug view's grid.
void variable(const QString &name, const QString &wert) { variable_schreiben(name, wert); }

template <class T>
int32_t nummer_von(const std::vector<T *> &art, const QObject *sender)
{
    // Numbers start at 1; 0 means the sender is not in this list. A null entry never matches, as
    // the sender is a real control.
    for (size_t i = 0; i < art.size(); ++i)
        if (art[i] == sender)
            return int32_t(i + 1);
    return 0;
}

} // namespace

void makrodialog_freigeben()
{
    // makrodialog is reset before the form goes, so nothing reached while it is hidden finds the
    // old pointers. A visible form is deleted later by the event loop rather than while it may
    // still be running exec or delivering its click.
    if (makrodialog.form) {
        QDialog *form = makrodialog.form;
        makrodialog = TMakrodialog{};
        if (form->isVisible()) {
            form->hide();
            form->deleteLater();
        } else {
            delete form;
        }
    }
    // Also clears the vectors when no form exists.
    makrodialog = TMakrodialog{};
}

// ---- Handlers of the dialog's controls.

void TMakroeditor::zqbuttonClick(QObject *Sender)
{
    // Any exception while writing the results, EMakroschwer at a table bound for example, is only
    // noted in handlerfehler; ENDDIALOG reports it as error 13 once exec has returned.
    try {
        const auto n = [](int32_t i) { return QString::number(i); };
        // The clicked control is 0 in the list it does not belong to, so exactly one of zqbutton
        // and zqimagebutton is non-zero.
        variable(QStringLiteral("zqbutton"), n(nummer_von(makrodialog.knoepfe, Sender)));
        variable(QStringLiteral("zqimagebutton"), n(nummer_von(makrodialog.bildknoepfe, Sender)));
        // zqradiobutton is written only when radio buttons exist; it is 0 when none is checked,
        // and the last checked one wins.
        if (!makrodialog.radioknoepfe.empty()) {
            int32_t gewaehlt = 0;
            for (size_t i = 0; i < makrodialog.radioknoepfe.size(); ++i)
                if (makrodialog.radioknoepfe[i]->isChecked())
                    gewaehlt = int32_t(i + 1);
            variable(QStringLiteral("zqradiobutton"), n(gewaehlt));
        }
        for (size_t i = 0; i < makrodialog.edits.size(); ++i)
            variable(QStringLiteral("zqedit") + n(int32_t(i + 1)), makrodialog.edits[i]->text());
        for (size_t i = 0; i < makrodialog.spinedits.size(); ++i)
            variable(QStringLiteral("zqspinedit") + n(int32_t(i + 1)),
                     makrozahltext(double(makrodialog.spinedits[i]->GetValue())));
        for (size_t i = 0; i < makrodialog.checkboxen.size(); ++i)
            variable(QStringLiteral("zqcheck") + n(int32_t(i + 1)),
                     makrodialog.checkboxen[i]->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
        for (size_t i = 0; i < makrodialog.comboboxen.size(); ++i)
            variable(QStringLiteral("zqcombobox") + n(int32_t(i + 1)), n(makrodialog.comboboxen[i]->currentIndex() + 1));
        for (size_t i = 0; i < makrodialog.listboxen.size(); ++i)
            variable(QStringLiteral("zqlistbox") + n(int32_t(i + 1)), n(makrodialog.listboxen[i]->currentRow() + 1));
        for (size_t i = 0; i < makrodialog.radiogruppen.size(); ++i)
            variable(QStringLiteral("zqradiogroup") + n(int32_t(i + 1)), n(makrodialog.radiogruppen[i]->ItemIndex() + 1));
    } catch (...) {
        handlerfehler = true;
    }
    // Closing ends the exec in ENDDIALOG, which then frees the dialog.
    if (makrodialog.form)
        makrodialog.form->close();
    fensterdienste().makroabbruch_aktiv(true);
}

void TMakroeditor::helpbuttonClick()
{
    // A document is opened as a double click would open it; a program is never started.
    const QString pfad = makropfad + makrohilfethema;
    // The topic is appended to makropfad as a plain string.
    const QFileInfo info(pfad);
    if (info.isFile() && !info.isExecutable())
        shell_oeffnen(pfad);
}

void TMakroeditor::FSpinEditChange() {}

// ---- Commands.

void befehl_begindialog()
{
    if (!makrooperanden(3))
        return;
    // A second BEGINDIALOG inside a definition drops the unfinished dialog and reports error 7.
    if (makrodialogdefinition == 1) {
        makrodialog_freigeben();
        makrodialogdefinition = 0;
        zqfehler(7, makrobefehlsname);
        return;
    }
    const QString titel = stapelwert(3);
    // The operands are read before any state changes; makroganzzahl can still throw here.
    const int32_t breite = groesse(2), hoehe = groesse(1);
    makrodialogdefinition = 1;
    makroletzteart.clear();
    stapel_entfernen(3);
    // Frees any dialog left from before, so each definition starts with empty lists.
    makrodialog_freigeben();
    auto *form = new TMakrodialogform(Makroeditor);
    form->setObjectName(QStringLiteral("Makrodialog"));
    form->setWindowTitle(titel.left(koordinatengrenze));
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form->setFixedSize(breite, hoehe);
    QFont schrift = form->font();
    // A fixed 12-pixel font on the form, which its controls inherit and textbreite measures with.
    schrift.setPixelSize(12);
    form->setFont(schrift);
    hintergrund(form);
    makrodialog.form = form;
}

namespace {

// The common start of the text controls (text, x, y on the stack): the control, numbered in
// its kind and showing the text; nullptr after an error.
template <class T>
T *textelement(std::vector<T *> &art, const char *name)
{
    if (!steuerelement_pruefen(3, art))
        return nullptr;
    const QString text = stapelwert(3);
    const int32_t x = koordinate(2), y = koordinate(1);
    stapel_entfernen(3);
    T *w = anlegen(art, x, y);
    // Example: the third label is named "Label3".
    w->setObjectName(QLatin1String(name) + QString::number(art.size()));
    w->setText(text);
    return w;
}

} // namespace

void befehl_label()
{
    auto *w = textelement(makrodialog.labels, "Label");
    if (!w)
        return;
    w->setWordWrap(false);
    hintergrund(w);
    w->adjustSize();
}

void befehl_button()
{
    auto *w = textelement(makrodialog.knoepfe, "Button");
    if (!w)
        return;
    // Neither flag is set, so Return never triggers a button; this matches the form's key
    // handling.
    w->setAutoDefault(false);
    w->setDefault(false);
    w->resize(75, 25);
    QObject::connect(w, &QPushButton::clicked, Makroeditor, [w] { Makroeditor->zqbuttonClick(w); });
}

void befehl_helpbutton()
{
    // The help button counts against the bound of the plain buttons.
    if (!steuerelement_pruefen(3, makrodialog.knoepfe))
        return;
    const QString datei = stapelwert(3);
    const int32_t x = koordinate(2), y = koordinate(1);
    stapel_entfernen(3);
    // It takes a number of the button list without being one of its buttons.
    makrodialog.knoepfe.push_back(nullptr);
    auto *w = new QPushButton(QStringLiteral("&Hilfe"), makrodialog.form);
    w->setObjectName(QStringLiteral("Hilfeknopf"));
    w->move(x, y);
    w->resize(75, 25);
    w->setAutoDefault(false);
    w->show();
    makrohilfethema = datei;
    QObject::connect(w, &QPushButton::clicked, Makroeditor, [] { Makroeditor->helpbuttonClick(); });
}

void befehl_radiobutton()
{
    auto *w = textelement(makrodialog.radioknoepfe, "RadioButton");
    if (!w)
        return;
    hintergrund(w);
    // 20 pixels beyond the caption's width leave room for the indicator.
    w->resize(textbreite(w->text()) + 20, w->sizeHint().height());
    // Only the first radio button of a dialog starts checked.
    w->setChecked(makrodialog.radioknoepfe.size() == 1);
    makroletzteart = QStringLiteral("radiobutton");
}

void befehl_checkbox()
{
    auto *w = textelement(makrodialog.checkboxen, "CheckBox");
    if (!w)
        return;
    w->setChecked(false);
    hintergrund(w);
    w->resize(textbreite(w->text()) + 20, w->sizeHint().height());
    makroletzteart = QStringLiteral("checkbox");
}

namespace {

void eingabefeld(bool vorgabe)
{
    // Operands from the top: for DEFAULTEDIT the text, then y, x and width; EDIT has no text.
    const int32_t k = vorgabe ? 4 : 3;
    if (!steuerelement_pruefen(k, makrodialog.edits))
        return;
    const int32_t breite = groesse(k), x = koordinate(k - 1), y = koordinate(k - 2);
    const QString text = vorgabe ? stapelwert(1) : QString();
    stapel_entfernen(k);
    auto *w = anlegen(makrodialog.edits, x, y);
    w->setObjectName(QStringLiteral("Edit%1").arg(makrodialog.edits.size()));
    w->setText(text);
    w->resize(breite, w->sizeHint().height());
    // DEFAULTEDIT leaves makroletzteart as it was, so a SETDEFAULT after it acts on the kind named
    // before.
    if (!vorgabe)
        makroletzteart = QStringLiteral("edit");
}

} // namespace

void befehl_edit() { eingabefeld(false); }
void befehl_defaultedit() { eingabefeld(true); }

void befehl_spinedit()
{
    if (!steuerelement_pruefen(6, makrodialog.spinedits))
        return;
    // Operands from the top: maximum, minimum, value, y, x, width.
    const int32_t breite = groesse(6), x = koordinate(5), y = koordinate(4);
    const double wert = makrozahl(stapelwert(3)), minimum = makrozahl(stapelwert(2)), maximum = makrozahl(stapelwert(1));
    stapel_entfernen(6);
    auto *w = anlegen(makrodialog.spinedits, x, y);
    w->setObjectName(QStringLiteral("SpinEdit%1").arg(makrodialog.spinedits.size()));
    w->SetMinValue(float(minimum));
    w->SetMaxValue(float(maximum));
    // Precision and step come from the last SETSPINEDIT, so it must precede the SPINEDIT it should
    // affect.
    w->SetPrecision(std::clamp<int>(makrospinstellen, 0, 255));
    w->SetIncrement(float(makrospinschritt));
    w->SetValue(wert);
    w->resize(breite, w->sizeHint().height());
    QObject::connect(w, &QLineEdit::textChanged, Makroeditor, [] { Makroeditor->FSpinEditChange(); });
    makroletzteart = QStringLiteral("spinedit");
}

void befehl_combobox()
{
    int32_t k = 0;
    // The count's checks run before the common ones, and the common operand count includes the
    // count itself.
    if (!listenanzahl(3, k) || !steuerelement_pruefen(4, makrodialog.comboboxen))
        return;
    const int32_t breite = groesse(4), x = koordinate(3), y = koordinate(2);
    // Pops the count and the fixed operands; eintraege then pops the items beneath them.
    stapel_entfernen(4);
    auto *w = anlegen(makrodialog.comboboxen, x, y);
    w->setObjectName(QStringLiteral("ComboBox%1").arg(makrodialog.comboboxen.size()));
    w->setEditable(false);
    w->addItems(eintraege(k));
    // An empty list shows no selection.
    w->setCurrentIndex(k > 0 ? 0 : -1);
    w->resize(breite, w->sizeHint().height());
    makroletzteart = QStringLiteral("combobox");
}

void befehl_listbox()
{
    int32_t k = 0;
    if (!listenanzahl(4, k) || !steuerelement_pruefen(5, makrodialog.listboxen))
        return;
    const int32_t breite = groesse(5), hoehe = groesse(4), x = koordinate(3), y = koordinate(2);
    stapel_entfernen(5);
    auto *w = anlegen(makrodialog.listboxen, x, y);
    w->setObjectName(QStringLiteral("ListBox%1").arg(makrodialog.listboxen.size()));
    w->addItems(eintraege(k));
    w->setCurrentRow(k > 0 ? 0 : -1);
    w->resize(breite, hoehe);
    makroletzteart = QStringLiteral("listbox");
}

void befehl_radiogroup()
{
    int32_t k = 0;
    if (!listenanzahl(5, k) || !steuerelement_pruefen(6, makrodialog.radiogruppen))
        return;
    const QString titel = stapelwert(6);
    const int32_t breite = groesse(5), hoehe = groesse(4), x = koordinate(3), y = koordinate(2);
    stapel_entfernen(6);
    auto *w = anlegen(makrodialog.radiogruppen, x, y);
    w->setObjectName(QStringLiteral("RadioGroup%1").arg(makrodialog.radiogruppen.size()));
    w->setTitle(titel);
    w->SetItems(eintraege(k));
    // Selects the first entry.
    w->SetItemIndex(0);
    w->resize(breite, hoehe);
    hintergrund(w);
    makroletzteart = QStringLiteral("radiogroup");
}

void befehl_image() { bildelement(false); }
void befehl_imagebutton() { bildelement(true); }

void befehl_setdefault()
{
    if (!makrooperanden(1))
        return;
    if (makrodialogdefinition == 0 || !makrodialog.form) {
        zqfehler(8, makrobefehlsname);
        return;
    }
    const QString v = stapelwert(1);
    stapel_entfernen(1);
    // Failures of the value are ignored.
    const auto ganz = [&v](int32_t &n) {
        try {
            n = makroganzzahl(v);
            return true;
        } catch (...) {
            return false;
        }
    };
    int32_t n = 0;
    // Each branch acts on the newest control of the kind; a number outside 1..count is ignored.
    if (makroletzteart == QLatin1String("combobox") && !makrodialog.comboboxen.empty() && ganz(n)) {
        QComboBox *w = makrodialog.comboboxen.back();
        if (n >= 1 && n <= w->count())
            w->setCurrentIndex(n - 1);
    } else if (makroletzteart == QLatin1String("listbox") && !makrodialog.listboxen.empty() && ganz(n)) {
        QListWidget *w = makrodialog.listboxen.back();
        if (n >= 1 && n <= w->count())
            w->setCurrentRow(n - 1);
    } else if (makroletzteart == QLatin1String("radiogroup") && !makrodialog.radiogruppen.empty() && ganz(n)) {
        TRadioGroup *w = makrodialog.radiogruppen.back();
        if (n >= 1 && n <= w->Items().size())
            w->SetItemIndex(n - 1);
    } else if (makroletzteart == QLatin1String("radiobutton") && ganz(n)) {
        // For radio buttons the number counts among all radio buttons of the dialog, not only the
        // newest.
        if (n >= 1 && size_t(n) <= makrodialog.radioknoepfe.size())
            makrodialog.radioknoepfe[size_t(n - 1)]->setChecked(true);
    } else if (makroletzteart == QLatin1String("checkbox") && !makrodialog.checkboxen.empty()) {
        // Any text but "0" checks the box.
        makrodialog.checkboxen.back()->setChecked(v != QLatin1String("0"));
    } else if (makroletzteart == QLatin1String("edit") && !makrodialog.edits.empty()) {
        makrodialog.edits.back()->setText(v);
    } else if (makroletzteart == QLatin1String("spinedit") && !makrodialog.spinedits.empty()) {
        try {
            makrodialog.spinedits.back()->SetValue(makrozahl(v));
        } catch (...) {
        }
    }
}

void befehl_setspinedit()
{
    if (!makrooperanden(2))
        return;
    const int32_t stellen = makroganzzahl(stapelwert(2));
    const double schritt = makrozahl(stapelwert(1));
    stapel_entfernen(2);
    // The digits are held to 0..255; both values hold for every later SPINEDIT until the next
    // SETSPINEDIT.
    makrospinstellen = int16_t(std::clamp(stellen, 0, 255));
    makrospinschritt = schritt;
}

void befehl_enddialog()
{
    if (makrodialogdefinition == 0 || !makrodialog.form) {
        zqfehler(8, makrobefehlsname);
        return;
    }
    // Preset so that closing the window without a button leaves these three at 0.
    for (const char *name : {"zqbutton", "zqimagebutton", "zqradiobutton"})
        variable_schreiben(QString::fromLatin1(name), QStringLiteral("0"));
    QDialog *form = makrodialog.form;
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        form->move(schirm->availableGeometry().center() - form->rect().center());
    // Turned off during exec and back on afterwards, as zqbuttonClick also does when a click
    // closes the form.
    fensterdienste().makroabbruch_aktiv(false);
    // Reset before exec so that only an error from this dialog's handler is reported.
    handlerfehler = false;
    form->exec();
    fensterdienste().makroabbruch_aktiv(true);
    makrodialog_freigeben();
    makrodialogdefinition = 0;
    if (handlerfehler)
        zqfehler(13, makrobefehlsname);
}
