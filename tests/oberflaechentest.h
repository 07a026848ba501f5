// A shown main form with an empty drawing, driven like a user: mouse moves, clicks and keys
// on the real drawing surface (found by its object name), clicks of the tool buttons, typing
// into the coordinate panel. The view is 1:1 at the world origin, so surface pixels are
// drawing units; snapping and the grid are off unless a test turns them on.
#pragma once

#include "einstellungshilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/fenster.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "kernel/werkzeugzustand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

class OberflaechenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung = std::make_unique<TEinstellungsumgebung>(false);
        fenster = std::make_unique<TFenster>();
        fenster->resize(1200, 900);
        fenster->show();
        // Stopped before the first events are handled: a tick there would depend on how long
        // the start took.
        for (QTimer *t : fenster->findChildren<QTimer *>())
            t->stop();
        QApplication::processEvents();
        for (QTimer *t : fenster->findChildren<QTimer *>())
            t->stop();
        flaeche = fenster->findChild<TZeichenflaeche *>(QStringLiteral("Zeichenflaeche"));
        ASSERT_NE(flaeche, nullptr);
        // The cursor is where the test last moved the mouse.
        mauszeiger_ersetzen([this] { return bildschirm_von(maus); }, [](TPoint) {});
        leeren();
    }

    void TearDown() override
    {
        mauszeiger_ersetzen(nullptr, nullptr);
        fenster.reset();
        umgebung.reset();
    }

    // An empty drawing on layer 1, sub-layer 1, view 1:1 at the origin, no snapping.
    void leeren()
    {
        kern_zuruecksetzen();
        auswahl_zuruecksetzen();
        punktanzahl = 0;
        pixelgroesse = 1.0;
        ansichtlinks = 0;
        ansichtoben = 0;
        zeichnungsmassstab = 1;
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        koordinatenursprungx = koordinatenursprungy = 0;
        koordinatensystemwinkel = 0;
        ebenenmodell_zuruecksetzen();
        ebenenanzeigemodus = 1;
        unterebenenanzeigemodi.fill(1);
        zeichenfarbe = 0;
        linienstil = 1;
        zeichenstift = 0;
        fangaktiv = 0;
        winkelraster = 0;
        laengenraster = 0;
        rasteranzeigen = 0;
        linealanzeigen = 0;
        referenzpunktanzeigen = 0;
        fadenkreuz = 0;
        stiftbreitenanzeigen = 1;
        ebenengrau = unterebenengrau = 0;
        fensteraktiv = 1;
        beschaeftigt = 0;
        klickinbearbeitung = 0;
        // A context menu an earlier test opened would take the first click.
        kontextmenuoffen = 0;
        klickverwerfen = 0;
        pufferzeichnen = 1;
        teilneuzeichnen = 0;
        fadenkreuzverdeckt = 0;
        werkzeugcode = 100;
        phase_setzen(1);
        fenster->Figurzeichnen();
        fadenkreuzverdeckt = 0;
    }

    TPoint bildschirm_von(QPoint p) const
    {
        const QPoint g = flaeche->mapToGlobal(p);
        return TPoint{g.x(), g.y()};
    }

    // ---- The user.
    // Qt drops a move to where the cursor already is; a step aside first makes every move
    // reach the surface, as the hand's does.
    void bewegen(int x, int y)
    {
        maus = QPoint(x + 1, y);
        QTest::mouseMove(flaeche, maus);
        maus = QPoint(x, y);
        QTest::mouseMove(flaeche, maus);
    }
    void klick(int x, int y, Qt::KeyboardModifiers tasten = {})
    {
        bewegen(x, y);
        QTest::mousePress(flaeche, Qt::LeftButton, tasten, maus);
        QTest::mouseRelease(flaeche, Qt::LeftButton, tasten, maus);
    }
    void rechtsklick(int x, int y)
    {
        bewegen(x, y);
        QTest::mousePress(flaeche, Qt::RightButton, {}, maus);
        QTest::mouseRelease(flaeche, Qt::RightButton, {}, maus);
    }
    void taste(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fenster.get(), k); }
    template <class T = QWidget>
    T *element(const char *name) const
    {
        return fenster->findChild<T *>(QString::fromLatin1(name));
    }
    void knopf(const char *name)
    {
        auto *b = element<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Types into a panel edit as the user does: focus, select all, type.
    void tippen(const char *feld, const QString &text)
    {
        auto *e = element<QLineEdit>(feld);
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString statustext() const
    {
        const auto *l = fenster->findChild<QLabel *>(QStringLiteral("statusanzeige"));
        return l ? l->text() : QString();
    }
    QImage bildschirm() const { return flaeche->Bildschirm().copy(); }

    // Live elements, in drawing order.
    std::vector<int32_t> lebende() const
    {
        std::vector<int32_t> v;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (undozustand(i) > 0 && undozustand(i) <= undostufe)
                v.push_back(i);
        return v;
    }
    std::vector<int32_t> lebende_der_art(TObjektart art) const
    {
        std::vector<int32_t> v;
        for (int32_t i : lebende())
            if (objektart(i) == art)
                v.push_back(i);
        return v;
    }

    std::unique_ptr<TEinstellungsumgebung> umgebung;
    std::unique_ptr<TFenster> fenster;
    TZeichenflaeche *flaeche = nullptr;
    QPoint maus{0, 0};
};

// How many pixels of the image have the colour (Windows RGB value).
inline int pixel_mit_farbe(const QImage &bild, int32_t farbe)
{
    const QRgb gesucht = farbe_zu_qrgb(farbe) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += (bild.pixel(x, y) & 0xFFFFFF) == gesucht;
    return n;
}
