/*
 * Wires the text panel: a font list drawn in its own faces, the note pen, note style, note arrow
 * and its size slider, and the boxes that restyle the current selection. The note boxes only set
 * the global note attributes. The selection boxes go through mit_wert: the current attribute is
 * replaced for a single assigner call and then put back. Also maps positions of the
 * parameter-style list to style numbers and arrow positions to arrow codes.
 */
#include "palettes/textpanel.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "editing/palettenzustand.h"
#include "palettes/stilauswahl.h"
#include "palettes/werkzeugknoepfe.h"
#include "render/linienenden.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPixmap>
#include <QSlider>
#include <QStyledItemDelegate>

namespace {

QComboBox *kombi(const char *name, QObject *form = nullptr)
{
    return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name), form));
}

// Gives -1 both for a missing box and for one with nothing selected.
int position(const char *name)
{
    int i = -1;
    return element_index(QString::fromLatin1(name), i) ? i : -1;
}

int reglerstellung(const char *name)
{
    auto *r = qobject_cast<QSlider *>(bedienelement(QString::fromLatin1(name)));
    // A missing slider reads as 0, the 100% position.
    return r ? r->value() : 0;
}

// Every font of the list written in itself.
class TSchriftdelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The font is built from the item's own text, so each name is shown in its face at 8 pt.
        QFont f(index.data(Qt::DisplayRole).toString());
        f.setPointSize(8);
        option->font = f;
    }
};

void hinweispfeil_setzen()
{
    const int pfeil = position("ComboBox31");
    // The arrow code is the box position plus the slider's size class; with nothing selected,
    // hinweispfeil stays as it was.
    if (pfeil >= 0)
        hinweispfeil = hinweispfeil_der_position(pfeil, reglerstellung("TrackBar6"));
}

void TrackBar6Change(QSlider *regler)
{
    static const char *const hinweise[] = {"Größe des Endsymbols 50%", "Größe des Endsymbols 75%",
                                           "Größe des Endsymbols 100%", "Größe des Endsymbols 150%",
                                           "Größe des Endsymbols 200%"};
    const int p = regler->value();
    if (p >= -2 && p <= 2)
        regler->setToolTip(QString::fromUtf8(hinweise[p + 2]));
    hinweispfeil_setzen();
}

void stilfamilie(bool eigene)
{
    element_sichtbar_setzen(QStringLiteral("ComboBox30"), eigene);
    element_sichtbar_setzen(QStringLiteral("ComboBox32"), !eigene);
    if (eigene)
        element_index_setzen(QStringLiteral("ComboBox30"), -1);
}

// The current attribute set to wert for the assigner (tool code 902), then back.
template <class T>
void mit_wert(T &attribut, T wert, void (*zuweisen)())
{
    // The panel's value is saved and set back afterwards, so restyling the selection leaves the
    // current drawing attribute as it was. The redraw still runs with the new value set, and the
    // palette code applies only while the assigner runs.
    const T gemerkt = attribut;
    attribut = wert;
    {
        const TPalettencode palettencode(wz_stiftzuweisung);
        zuweisen();
    }
    fensterdienste().Figurzeichnen();
    attribut = gemerkt;
}

} // namespace

// Positions 0..30 give styles 1..31, 31..79 give 71..119, 80 gives 41 and 81 gives 42, and from 82
// on the style is the position plus 38, so 82 gives 120. A negative position gives 0.
int16_t parameterstil_der_position(int i)
{
    if (i < 0)
        return 0;
    if (i <= 30)
        return int16_t(i + 1);
    if (i == 80)
        return 41;
    if (i == 81)
        return 42;
    if (i <= 79)
        return int16_t(i + 40);
    return int16_t(i + 38);
}

uint8_t hinweispfeil_der_position(int pfeil, int groesse)
{
    return uint8_t(pfeil + linienendenklasse(groesse));
}

void textschrift_zuweisen()
{
    // Acts only when auswahlvorhanden is exactly 1; textschriftgeaendert is set for the assignment
    // and the redraw and then cleared.
    if (auswahlvorhanden != 1)
        return;
    textschriftgeaendert = 1;
    textattribute_zuweisen();
    auswahl_aktualisieren();
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    textschriftgeaendert = 0;
}

void auswahllinienstil_zuweisen(int16_t stil) { mit_wert(linienstil, stil, linienstil_zuweisen); }

void auswahlzeichenstift_zuweisen(uint8_t stift) { mit_wert(zeichenstift, stift, auswahlstift_setzen); }

void textpanel_einrichten(QObject *form)
{
    if (QComboBox *schriften = kombi("FontlistCL", form)) {
        schriften->setItemDelegate(new TSchriftdelegat(schriften));
        // Text is never typed on the drawing: beyond the font change a click only answers the
        // help mode.
        QObject::connect(schriften, &QComboBox::activated, schriften, [schriften] {
            // knopfhilfe returns true when help mode takes the click, and then the font is not
            // applied.
            if (!knopfhilfe(schriften->property("Tag").toInt(), true))
                textschrift_zuweisen();
        });
    }
    if (QComboBox *k = kombi("ComboBox29", form))
        QObject::connect(k, &QComboBox::activated, k, [](int i) {
            if (i >= 0)
                hinweisstift = uint8_t(i);
        });
    if (QComboBox *k = kombi("ComboBox30", form))
        QObject::connect(k, &QComboBox::activated, k, [](int i) {
            if (i >= 0)
                hinweisstil = eigenstil_der_position(i);
        });
    if (QComboBox *k = kombi("ComboBox32", form)) {
        // Starts hidden, so the own-family box ComboBox30 is the one shown at start-up.
        k->hide();
        QObject::connect(k, &QComboBox::activated, k, [](int i) {
            if (i >= 0)
                hinweisstil = dorixstil_der_position(i);
        });
    }
    if (QComboBox *k = kombi("ComboBox31", form))
        QObject::connect(k, &QComboBox::activated, k, [] { hinweispfeil_setzen(); });
    if (auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar6"), form))) {
        regler->setRange(-2, 2);
        regler->setValue(0);
        regler->setToolTip(QStringLiteral("Größe der Linienenden"));
        regler->setMaximumWidth(50);
        QObject::connect(regler, &QSlider::valueChanged, regler, [regler] { TrackBar6Change(regler); });
    }
    for (const auto &[name, eigene] : {std::pair{"SpeedButton70", true}, std::pair{"SpeedButton71", false}})
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form))) {
            const bool e = eigene;
            QObject::connect(b, &QAbstractButton::clicked, b, [e] { stilfamilie(e); });
        }
    if (QComboBox *k = kombi("ComboBox13", form))
        QObject::connect(k, &QComboBox::activated, k, [](int i) { auswahllinienstil_zuweisen(parameterstil_der_position(i)); });
    if (QComboBox *k = kombi("ComboBox12", form))
        QObject::connect(k, &QComboBox::activated, k, [](int i) {
            if (i >= 0)
                auswahlzeichenstift_zuweisen(uint8_t(i));
        });
}
