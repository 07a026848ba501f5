/*
 * Wires the pen, line-style, line-end and fill-mode selectors of the tool panels, found by object
 * name. A choice writes a global drawing attribute (zeichenstift, linienstil, linienanfang,
 * linienende, flaechenfuellart or freihandstift) and copies its index into the twin boxes of the
 * other panels. There are two families of line styles, the program's own and the outside
 * program's. Paired buttons switch between them by showing one set of boxes and hiding the other.
 * The list pictures come from linienstilbild and linienendenbild, and stilauswahl_einrichten
 * connects everything once per form.
 */
#include "palettes/stilauswahl.h"

#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "palettes/textpanel.h"
#include "platform/canvas.h"
#include "platform/symbole.h"
#include "platform/tastenzustand.h"
#include "render/linienenden.h"
#include "render/musterlinien.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/linienstile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QSlider>
#include <QWidget>

#include <array>
#include <cstring>
#include <functional>

namespace {

// Every list picture is 80 × 14; the sample line runs from x 2 to 77 at y 7.
constexpr int bildbreite = 80, bildhoehe = 14;

QComboBox *kombi(const char *name) { return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name))); }

void index_setzen(const char *name, int index)
{
    // An index beyond the box's entries clears its selection instead of pointing past the end.
    if (QComboBox *k = kombi(name))
        k->setCurrentIndex(index < k->count() ? index : -1);
}

bool sichtbar(const char *name)
{
    bool wert = false;
    // element_sichtbar reports whether the element was found and writes its visibility into wert,
    // so a missing element counts as hidden.
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

void zeigen(const char *name, bool an) { element_sichtbar_setzen(QString::fromLatin1(name), an); }

bool angehakt(const char *name)
{
    bool wert = false;
    return element_gedrueckt(QString::fromLatin1(name), wert) && wert;
}

QAbstractButton *knopf(const char *name)
{
    return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name)));
}

// A switch of the visibility bar: clicked when it is off, so that its command runs.
void anzeige_einschalten(uint8_t schalter, const char *knopfname)
{
    // Clicked only when the switch is 0, so that the button's own command turns the display on; a
    // switch that is already on is left alone.
    if (schalter == 0)
        if (QAbstractButton *b = knopf(knopfname))
            b->click();
}

// Each of these arrays lists the twin boxes or buttons of the same four panels in the same order.
constexpr const char *stiftlisten[] = {"ComboBox9", "ComboBox3", "ComboBox4", "ComboBox10"};
constexpr const char *eigene_listen[] = {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"};
constexpr const char *fremde_listen[] = {"ComboBox22", "ComboBox23", "ComboBox24", "ComboBox25"};
constexpr const char *eigene_knoepfe[] = {"SpeedButton62", "SpeedButton64", "SpeedButton66", "SpeedButton68"};
constexpr const char *fremde_knoepfe[] = {"SpeedButton63", "SpeedButton65", "SpeedButton67", "SpeedButton69"};
// Boxes whose key press, with the right mouse button held, opens the pens dialog.
constexpr const char *stiftdialoglisten[] = {"ComboBox9",  "ComboBox4",  "ComboBox10", "ComboBox12",
                                             "ComboBox29", "ComboBox15", "ComboBox19", "ComboBox34"};

// A negative index, meaning no selection, changes nothing; otherwise the pen index goes into all
// four pen boxes.
void stift_waehlen(int index)
{
    if (index < 0)
        return;
    zeichenstift = uint8_t(index);
    for (const char *name : stiftlisten)
        index_setzen(name, index);
}

void eigenen_stil_waehlen(int index)
{
    if (index < 0)
        return;
    // A style number is the position plus 1, and the boxes are set before the shift below, so they
    // keep the position. Positions 0..30 give styles 1..31; position 31 first gives 32 and then
    // 71.
    linienstil = int16_t(index + 1);
    for (const char *name : eigene_listen)
        index_setzen(name, linienstil - 1);
    if (linienstil >= 32)
        linienstil = int16_t(linienstil + 39);
}

void fremden_stil_waehlen(const char *sender)
{
    // ComboBox22 is the leading box; a change in another box is first copied into it.
    QComboBox *haupt = kombi("ComboBox22");
    if (!haupt)
        return;
    if (std::strcmp(sender, "ComboBox22") != 0)
        if (QComboBox *k = kombi(sender))
            haupt->setCurrentIndex(k->currentIndex());
    const int i = haupt->currentIndex();
    if (i < 0)
        return;
    // The style number comes from the leading box's position, and the other three boxes follow it.
    linienstil = dorixstil_der_position(i);
    for (const char *name : {"ComboBox23", "ComboBox24", "ComboBox25"})
        index_setzen(name, i);
}

void linienenden_anwenden()
{
    int position = 0;
    if (auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar5"))))
        position = regler->value();
    // The size class comes from the slider, with position 0 used when the slider is missing, and
    // is added to each box's index; each end changes only when its box has a selection.
    const uint8_t klasse = linienendenklasse(position);
    int anfang = 0, ende = 0;
    if (element_index(QStringLiteral("ComboBox27"), anfang) && anfang >= 0)
        linienanfang = uint8_t(anfang + klasse);
    if (element_index(QStringLiteral("ComboBox28"), ende) && ende >= 0)
        linienende = uint8_t(ende + klasse);
}

void TrackBar5Change(QSlider *regler)
{
    static const char *const hinweise[] = {"Größe der Linienenden 50%", "Größe der Linienenden 75%",
                                           "Größe der Linienenden 100%", "Größe der Linienenden 150%",
                                           "Größe der Linienenden 200%"};
    const int p = regler->value();
    // Positions -2..2 map to entries 0..4 of the hint table, from 50% to 200%; any other value
    // keeps the old tooltip.
    if (p >= -2 && p <= 2)
        regler->setToolTip(QString::fromUtf8(hinweise[p + 2]));
    fensterdienste().pause(1);
    linienenden_anwenden();
}

void familie(bool eigene)
{
    // Both values are read before anything is hidden. The border checkbox decides whether
    // ComboBox20 or ComboBox23 is shown, and the visibility of the tool panel's pen box decides
    // ComboBox11 or ComboBox25.
    const bool rand = angehakt("Randcheckbox");
    const bool werkzeuge = sichtbar("ComboBox10");
    if (eigene) {
        for (const char *name : fremde_listen)
            zeigen(name, false);
        zeigen("ComboBox6", true);
        zeigen("ComboBox7", true);
        zeigen("ComboBox20", rand);
        zeigen("ComboBox11", werkzeuge);
        // The family's first box applies its current style again, so linienstil follows the
        // switch.
        if (QComboBox *k = kombi("ComboBox6"))
            eigenen_stil_waehlen(k->currentIndex());
    } else {
        zeigen("ComboBox22", true);
        zeigen("ComboBox24", true);
        zeigen("ComboBox23", rand);
        zeigen("ComboBox25", werkzeuge);
        for (const char *name : eigene_listen)
            zeigen(name, false);
        fremden_stil_waehlen("ComboBox22");
    }
    // All four buttons of the chosen family are pressed and the others released, so every panel
    // shows the same family.
    for (const char *name : eigene ? eigene_knoepfe : fremde_knoepfe)
        element_druecken(QString::fromLatin1(name), true);
    for (const char *name : eigene ? fremde_knoepfe : eigene_knoepfe)
        element_druecken(QString::fromLatin1(name), false);
}

// Fill modes: 1 is hatch, 2 is texture and 3 is transparent; any other value is solid. The border
// switches the fill code: solid 1 or 4, hatch 3 or 2, texture 5 or 6, and transparent takes the
// solid codes.
void ComboBox1Change()
{
    // The panel visibility is read before the change, so the layout is adjusted only when a panel
    // actually appeared or went away.
    const bool textur = sichtbar("Texturpanel"), schraffur = sichtbar("Schraffurpanel");
    const bool rand = angehakt("Randcheckbox");
    int modus = 0;
    element_index(QStringLiteral("ComboBox1"), modus);
    switch (modus) {
    case 1:
        flaechenfuellart = rand ? 2 : 3;
        zeigen("Texturpanel", false);
        zeigen("Schraffurpanel", true);
        anzeige_einschalten(schraffurenanzeigen, "ToolButton15");
        break;
    case 2:
        flaechenfuellart = rand ? 6 : 5;
        zeigen("Texturpanel", true);
        anzeige_einschalten(texturenanzeigen, "ToolButton178");
        zeigen("Schraffurpanel", false);
        break;
    default:
        flaechenfuellart = rand ? 4 : 1;
        zeigen("Texturpanel", false);
        zeigen("Schraffurpanel", false);
        break;
    }
    zeigen("transparenzpanel", modus == 3);
    if (textur != sichtbar("Texturpanel") || schraffur != sichtbar("Schraffurpanel"))
        fensterdienste().layout_anpassen();
    // Afterwards the hatch display is switched on for a hatch fill and the area display otherwise;
    // for texture mode the texture display has already been switched on above.
    if (flaechenfuellart == 2 || flaechenfuellart == 3)
        anzeige_einschalten(schraffurenanzeigen, "ToolButton15");
    else
        anzeige_einschalten(flaechenanzeigen, "ToolButton14");
}

void RandcheckboxClick()
{
    // The fill code depends on the border checkbox, so it is worked out again first.
    ComboBox1Change();
    if (angehakt("Randcheckbox")) {
        zeigen("ComboBox3", true);
        zeigen("ComboBox20", true);
    } else {
        for (const char *name : {"ComboBox3", "ComboBox20", "ComboBox23", "SpeedButton64", "SpeedButton65"})
            zeigen(name, false);
    }
}

// The pens dialog from a pen box: a key goes down while the right mouse button is held.
class TStiftdialogtaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        // The dialog opens on every key press while the right mouse button is held; the filter
        // returns false, so the box still gets the key.
        if (ereignis->type() == QEvent::KeyPress && taste_gehalten(taste_rechte_maustaste))
            if (QDialog *stifte = fensterdienste().dialog_anlegen(QStringLiteral("stifte")))
                stifte->exec();
        return false;
    }
};

void bilder_setzen(const char *name, int anzahl, const std::function<QImage(int)> &bild)
{
    QComboBox *k = kombi(name);
    // With no box or a count of 0 or less, the box is left as it is.
    if (!k || anzahl <= 0)
        return;
    const int index = k->currentIndex();
    // The icon size comes from the first picture, and bild(0) is drawn again in the loop.
    k->setIconSize(bild(0).size());
    k->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    k->clear();
    for (int i = 0; i < anzahl; ++i)
        k->addItem(QIcon(QPixmap::fromImage(bild(i))), QString());
    // The former row is kept when it still exists; otherwise the first entry is chosen. Entries
    // carry a picture and empty text.
    k->setCurrentIndex(index >= 0 && index < anzahl ? index : 0);
}

} // namespace

// The own lists have 85 entries, positions 0..84.
int eigene_linienstile() { return 31 + 54; }
int fremde_linienstile() { return 41; }

QImage linienstilbild(int16_t stil)
{
    QImage bild(bildbreite, bildhoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    musterlinie_zeichnen(c, vorschaustift, 2, bildhoehe / 2, bildbreite - 3, bildhoehe / 2, stil, 0);
    c.End();
    return bild;
}

// The pictures of the style and line-end lists, drawn from the current style tables.
void linienstillisten_fuellen()
{
    // The own-style pictures also go into ComboBox30, while ComboBox13 shows the styles of
    // parameterstil_der_position. The line-end lists have 20 entries: ComboBox27 shows start
    // pictures, and ComboBox28 and ComboBox31 show end pictures.
    for (const char *name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20", "ComboBox30"})
        bilder_setzen(name, eigene_linienstile(), [](int i) { return linienstilbild(eigenstil_der_position(i)); });
    bilder_setzen("ComboBox13", eigene_linienstile(), [](int i) { return linienstilbild(parameterstil_der_position(i)); });
    for (const char *name : fremde_listen)
        bilder_setzen(name, fremde_linienstile(), [](int i) { return linienstilbild(dorixstil_der_position(i)); });
    for (const char *name : {"ComboBox32", "ComboBox33"})
        bilder_setzen(name, fremde_linienstile(), [](int i) { return linienstilbild(dorixstil_der_position(i)); });
    bilder_setzen("ComboBox27", 20, [](int i) { return linienendenbild(uint8_t(i), true); });
    for (const char *name : {"ComboBox28", "ComboBox31"})
        bilder_setzen(name, 20, [](int i) { return linienendenbild(uint8_t(i), false); });
}

void stilauswahl_einrichten(QObject *form)
{
    // Looks elements up below form rather than through the global lookup used elsewhere in this
    // file.
    const auto liste = [form](const char *name) {
        return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name), form));
    };
    for (const char *name : {"ComboBox9", "ComboBox3", "ComboBox10"})
        if (QComboBox *k = liste(name))
            QObject::connect(k, &QComboBox::activated, k, [](int index) { stift_waehlen(index); });
    // The construction panel's pen box makes the help test first.
    if (QComboBox *k = liste("ComboBox4"))
        QObject::connect(k, &QComboBox::activated, k, [k](int index) {
            // When the help test takes the click, the pen stays unchanged.
            if (fensterdienste().hilfetest(k->property("HelpContext").toInt(), true))
                return;
            stift_waehlen(index);
        });
    // One filter object, owned by the form, serves all eight boxes.
    auto *taste = new TStiftdialogtaste(form);
    for (const char *name : stiftdialoglisten)
        if (QComboBox *k = liste(name))
            k->installEventFilter(taste);
    for (const char *name : eigene_listen)
        if (QComboBox *k = liste(name))
            QObject::connect(k, &QComboBox::activated, k, [](int index) { eigenen_stil_waehlen(index); });
    for (const char *name : fremde_listen)
        if (QComboBox *k = liste(name))
            QObject::connect(k, &QComboBox::activated, k, [name](int) { fremden_stil_waehlen(name); });
    // For each of the four panels the own button starts checked and the outside button unchecked.
    for (size_t k = 0; k < 4; ++k) {
        for (const auto &[name, eigene] : {std::pair{eigene_knoepfe[k], true}, std::pair{fremde_knoepfe[k], false}})
            if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form))) {
                b->setCheckable(true);
                b->setChecked(eigene);
                b->setIcon(programmsymbol(eigene ? QStringLiteral("linienstile_eigen") : QStringLiteral("linienstile_fremd")));
                b->setToolTip(eigene ? QStringLiteral("Korvida-Linienstile verwenden")
                                     : QStringLiteral("Dorix-Linienstile verwenden"));
                // The copy is needed because lambdas cannot capture a structured binding before
                // C++20.
                const bool e = eigene;
                QObject::connect(b, &QAbstractButton::clicked, b, [e] { familie(e); });
            }
    }
    for (const char *name : {"ComboBox27", "ComboBox28"})
        if (QComboBox *k = liste(name))
            QObject::connect(k, &QComboBox::activated, k, [] { linienenden_anwenden(); });
    if (auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar5"), form))) {
        // The range is -2..2, and 0 is the 100% size.
        regler->setRange(-2, 2);
        regler->setValue(0);
        regler->setToolTip(QStringLiteral("Größe der Linienenden"));
        regler->setMaximumWidth(50);
        QObject::connect(regler, &QSlider::valueChanged, regler, [regler] { TrackBar5Change(regler); });
    }
    if (QComboBox *k = liste("ComboBox1")) {
        // Entries are added only to an empty box, so a form that brings its own entries keeps
        // them.
        if (k->count() == 0)
            k->addItems({QStringLiteral("einfarbig gefüllt"), QStringLiteral("mit Schraffur"),
                         QStringLiteral("mit Textur"), QStringLiteral("transparent")});
        k->setToolTip(QStringLiteral("Füllmodus"));
        // The transparency slider belongs to the mode "transparent".
        zeigen("transparenzpanel", k->currentIndex() == 3);
        QObject::connect(k, &QComboBox::activated, k, [] { ComboBox1Change(); });
    }
    if (auto *rand = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("Randcheckbox"), form)))
        QObject::connect(rand, &QAbstractButton::clicked, rand, [] { RandcheckboxClick(); });
    if (auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar1"), form))) {
        // Transparency goes in steps of 5%: position 10 shows 50% and 20 shows 100%.
        regler->setRange(0, 20);
        regler->setValue(10);
        regler->setToolTip(QStringLiteral("Transparenz 50%"));
        QObject::connect(regler, &QSlider::valueChanged, regler, [regler](int p) {
            regler->setToolTip(QStringLiteral("Transparenz %1%").arg(p * 5));
            fensterdienste().pause(0);
        });
    }
    if (QComboBox *k = liste("ComboBox34"))
        QObject::connect(k, &QComboBox::activated, k, [](int index) {
            if (index >= 0)
                freihandstift = uint8_t(index);
        });
    // "Hilfslinien auf Ebenen" shows the guide lines anew.
    if (auto *ebenen = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("CheckBox10"), form)))
        QObject::connect(ebenen, &QAbstractButton::clicked, ebenen, [] {
            // teilneuzeichnen is cleared before the figure is drawn again.
            teilneuzeichnen = 0;
            fensterdienste().Figurzeichnen();
        });
}
