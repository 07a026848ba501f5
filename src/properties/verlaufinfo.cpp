/*
 * Shows and edits one gradient area's start and end colours, its RGB or HLS mode with the
 * direction flag, its transparency and its sub-layer. verlaufinfo_zeigen saves the global colour
 * and mode variables, fuellen loads object i into them and into the widgets, the modal run lets
 * the user change them, and the OK button writes them back through the selection. The colour
 * fields and radio buttons write straight into those globals, so the saved values are put back
 * after every run.
 */
#include "properties/verlaufinfo.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/shape.h"
#include "platform/dienste.h"
#include "kernel/auswahlzustand.h"
#include "properties/infodialoge.h"
#include "render/verlaeufe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// Created by verlaufinformation on first use and then kept for every later call.
TVerlaufinformation *Verlaufinformation = nullptr;

TVerlaufinformation &verlaufinformation()
{
    if (!Verlaufinformation)
        Verlaufinformation = new TVerlaufinformation;
    return *Verlaufinformation;
}

TVerlaufinformation::TVerlaufinformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Verlaufinformation", QStringLiteral("Verlaufinformation"));
    Shape1 = new TShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2 = new TShape(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    vRGB = new QRadioButton(QStringLiteral("RGB"), this);
    vRGB->setObjectName(QStringLiteral("vRGB"));
    vRGB->setChecked(true);
    vHLS = new QRadioButton(QStringLiteral("HLS"), this);
    vHLS->setObjectName(QStringLiteral("vHLS"));
    CheckBox9 = new QCheckBox(QStringLiteral("Farbkreis im Gegenuhrzeigersinn"), this);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    verlaufpaintbox = new QLabel(this);
    verlaufpaintbox->setObjectName(QStringLiteral("verlaufpaintbox"));
    verlaufpaintbox->setToolTip(QStringLiteral("Verlaufsvorschau"));
    verlaufpaintbox->setFixedSize(200, 24);
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(0, 100);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 255);
    SpinEdit1->hide();
    EbenenBox = new QComboBox(this);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    raster->addWidget(new QLabel(QStringLiteral("Startfarbe:"), this), 0, 0);
    raster->addWidget(Shape1, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Endfarbe:"), this), 1, 0);
    raster->addWidget(Shape2, 1, 1);
    raster->addWidget(vRGB, 2, 0);
    raster->addWidget(vHLS, 2, 1);
    raster->addWidget(CheckBox9, 3, 0, 1, 3);
    raster->addWidget(verlaufpaintbox, 4, 0, 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("Transparenz:"), this), 5, 0);
    raster->addWidget(SpinEdit2, 5, 1);
    raster->addWidget(new QLabel(QStringLiteral("%"), this), 5, 2);
    raster->addWidget(new QLabel(QStringLiteral("Unterebene:"), this), 6, 0);
    raster->addWidget(EbenenBox, 6, 1, 1, 2);
    infoknoepfe(this, raster, 7, 3, 533);
    connect(findChild<QPushButton *>(QStringLiteral("BitBtn1")), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Shape1 edits the start colour through zeichenfarbe, and Shape2 edits the end colour through
    // flaechenfarbe.
    for (const auto &paar : {std::pair{Shape1, &zeichenfarbe}, std::pair{Shape2, &flaechenfarbe}}) {
        // Plain names: clang does not capture structured bindings.
        TShape *feld = paar.first;
        int32_t *farbe = paar.second;
        farbfeld_verbinden(feld);
        // After the colour dialog has answered: the preview follows.
        connect(feld, &TShape::mouseDown, this, [this, feld, farbe] {
            *farbe = feld->Farbe();
            vorschau();
        }, Qt::QueuedConnection);
    }
    // The counter-clockwise box only means something in HLS mode, so RGB hides it; the mode flag
    // is written as 0 or 1.
    connect(vRGB, &QRadioButton::clicked, this, [this] {
        CheckBox9->hide();
        verlaufhls = 0;
        vorschau();
    });
    connect(vHLS, &QRadioButton::clicked, this, [this] {
        CheckBox9->show();
        verlaufhls = 1;
        vorschau();
    });
    connect(CheckBox9, &QCheckBox::clicked, this, [this] {
        verlaufgegenuhrzeiger = CheckBox9->isChecked() ? 1 : 0;
        vorschau();
    });
}

// Rebuilds the preview from the two fields' current colours at the label's fixed 200 by 24 size;
// the mode and direction flags are not passed to it.
void TVerlaufinformation::vorschau()
{
    verlaufpaintbox->setPixmap(QPixmap::fromImage(
        verlaufsbild(verlaufpaintbox->width(), verlaufpaintbox->height(), Shape1->Farbe(), Shape2->Farbe(), false)));
}

void TVerlaufinformation::fuellen(int32_t i)
{
    // Remembered for BitBtn1Click, which selects this object alone again before writing.
    objektnummer_ = i;
    infodialogaktiv = 1;
    uint8_t unter = 1;
    unterebene(i, unter);
    unterebenenliste_fuellen(EbenenBox);
    // Sub-layers count from 1 and combo rows from 0. Sub-layer 3 selects row 2 when the list holds
    // at least 3 rows; otherwise -1 leaves no row chosen, and a sub-layer of 0 also gives -1.
    EbenenBox->setCurrentIndex(unter - 1 < EbenenBox->count() ? unter - 1 : -1);
    verlaufsfarben(i, zeichenfarbe, flaechenfarbe);
    Shape1->SetFarbe(zeichenfarbe);
    Shape2->SetFarbe(flaechenfarbe);
    uint8_t v = 0, hls = 0, gegen = 0;
    verlaufsoptionen(i, v, hls, gegen);
    verlaufhls = hls;
    verlaufgegenuhrzeiger = gegen;
    uint8_t t = 0;
    transparenz(i, t);
    SpinEdit2->setValue(transparenzprozent(t));
    element_wert_setzen(QStringLiteral("SpinEdit3"), transparenzprozent(t));
    (hls ? vHLS : vRGB)->setChecked(true);
    CheckBox9->setVisible(hls != 0);
    CheckBox9->setChecked(gegen != 0);
    // SpinEdit1 stays hidden and only carries the first option byte from here to BitBtn1Click,
    // which writes it back unchanged.
    SpinEdit1->setValue(v);
    vorschau();
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TVerlaufinformation::BitBtn1Click()
{
    // aktiveunterebene is borrowed to pass the chosen sub-layer to unterebene_zuweisen and is
    // restored afterwards.
    const uint8_t unter = aktiveunterebene;
    element_alleine_waehlen(objektnummer_);
    aenderung_vorbereiten();
    const int32_t i = gefundenesobjekt;
    auswahlverlaufsfarben_setzen(Shape1->Farbe(), Shape2->Farbe());
    const uint8_t hls = vHLS->isChecked() ? 1 : 0;
    // The counter-clockwise flag is stored only in HLS mode; in RGB mode it is written as 0,
    // whatever the hidden box shows.
    verlaufsoptionen_setzen(i, uint8_t(SpinEdit1->value()), hls, hls && CheckBox9->isChecked() ? 1 : 0);
    transparenz_setzen(i, transparenzbyte(SpinEdit2->value()));
    // Row to sub-layer: row 0 gives 1. No selection (-1) is first held at 0, so it also gives 1.
    aktiveunterebene = uint8_t(std::max(0, EbenenBox->currentIndex()) + 1);
    unterebene_zuweisen();
    aktiveunterebene = unter;
    teilneuzeichnen = 0;
    alles_abwaehlen();
    accept();
}

void verlaufinfo_zeigen()
{
    const int32_t i = gefundenesobjekt;
    // Object numbers run from 1 to objektanzahl; any other found number does nothing.
    if (i < 1 || i > objektanzahl)
        return;
    // fuellen and the dialog's handlers overwrite these four globals, so their values are restored
    // after the run.
    const int32_t farbe = zeichenfarbe, farbe2 = flaechenfarbe;
    const uint8_t hls = verlaufhls, gegen = verlaufgegenuhrzeiger;
    TVerlaufinformation &dialog = verlaufinformation();
    dialog.fuellen(i);
    infodialog_ausfuehren(dialog);
    zeichenfarbe = farbe;
    flaechenfarbe = farbe2;
    verlaufhls = hls;
    verlaufgegenuhrzeiger = gegen;
}
