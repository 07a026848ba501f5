#include "editing/zeichnungsstatistik.h"

#include "kernel/objektverwaltung.h"
#include "platform/symbole.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTableWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int zeilen = 15;
constexpr int summenzeile = 14;

// The grid row of an element kind; 0 for the kinds no row counts.
int zeile_von(TObjektart art)
{
    switch (art) {
    case art_bemassung: return 1;
    case art_bezier: return 2;
    case art_bitmap: return 3;
    case art_bogen: return 4;
    case art_flaechenfuellung: return 5;
    case art_gruppenanfang:
    case art_gruppenende: return 6;
    case art_linie: return 7;
    case art_metafile: return 8;
    case art_polygon: return 9;
    case art_spline: return 10;
    case art_fliesstext: return 11;
    case art_verlauf: return 12;
    case art_mauerlinie:
    case art_mauerkante: return 13;
    default: return 0;
    }
}

} // namespace

TZeichnungsstatistik::TZeichnungsstatistik(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Zeichnungsstatistik"));
    setWindowTitle(QStringLiteral("Zeichnungsstatistik"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 6);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    anzeige = new QTableWidget(zeilen, 4, this);
    anzeige->setObjectName(QStringLiteral("anzeige"));
    anzeige->setFixedSize(536, 393);
    spalte->addWidget(anzeige);
    // Without a window manager's frame the form is closed here.
    auto *schliessen = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessen"));
    schliessen->setDefault(true);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    spalte->addWidget(schliessen, 0, Qt::AlignHCenter);
    anzeige->horizontalHeader()->hide();
    anzeige->verticalHeader()->hide();
    anzeige->horizontalHeader()->setDefaultSectionSize(128);
    // All fifteen rows within the form.
    anzeige->verticalHeader()->setMinimumSectionSize(10);
    anzeige->verticalHeader()->setDefaultSectionSize(26);
    anzeige->setWordWrap(false);
    anzeige->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    anzeige->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    anzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
    anzeige->setSelectionMode(QAbstractItemView::ContiguousSelection);
    anzeige->setShowGrid(true);
}

void TZeichnungsstatistik::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TZeichnungsstatistik::FormShow()
{
    static const char *const koepfe[] = {"Zeichnung", "Undo-/Redospeicher", "Gesamt"};
    static const char *const titel[] = {
        "Bemaßungen", "Bézierkurven", "Bitmaps",      "Bögen",       "Füllungen",
        "Gruppenobjekte", "Linien",  "Metafiles",     "Polygone",    "Splines",
        "Textobjekte", "Verläufe",   "Wandobjekte",   "Gesamt"};
    auto setzen = [this](int zeile, int spalte, const QString &text) {
        anzeige->setItem(zeile, spalte, new QTableWidgetItem(text));
    };
    setzen(0, 0, QString());
    for (int s = 0; s < 3; ++s)
        setzen(0, s + 1, QString::fromUtf8(koepfe[s]));
    for (int z = 1; z < zeilen; ++z)
        setzen(z, 0, QString::fromUtf8(titel[z - 1]));

    // Per row: live elements, and those only undo or redo can bring back.
    std::array<std::array<int64_t, 2>, zeilen> zahl{};
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    for (int32_t i = 1; i <= n; ++i) {
        const int z = zeile_von(objektart(i));
        if (z == 0)
            continue;
        ++zahl[size_t(z)][objekt_lebt(i) ? 0 : 1];
    }
    for (int z = 1; z < summenzeile; ++z)
        for (int s = 0; s < 2; ++s)
            zahl[summenzeile][size_t(s)] += zahl[size_t(z)][size_t(s)];
    for (int z = 1; z < zeilen; ++z) {
        setzen(z, 1, QString::number(zahl[size_t(z)][0]));
        setzen(z, 2, QString::number(zahl[size_t(z)][1]));
        setzen(z, 3, QString::number(zahl[size_t(z)][0] + zahl[size_t(z)][1]));
    }
    anzeige->setCurrentCell(-1, -1);
}
