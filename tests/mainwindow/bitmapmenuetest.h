// Fixture of the picture commands of the menu "Bitmaps".
// The test and the picture tool share it.
#pragma once

#include "metafileschreiber.h"
#include "farbmuster.h"
#include "oberflaechentest.h"
#include "exchange/rasteroperationen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include <QAction>
#include <QMenu>
#include <QSlider>
#include <cmath>
#include <tuple>


class Bitmapmenue : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Each test starts at undo level 1, so the current and the highest level agree before
        // element_dazu marks anything.
        undostufe = hoechsteundostufe = 1;
    }
    // Stamps object i with the current undo level and a swap state of 0, then returns i so that
    // bitmap() can hand the same index on.
    int32_t element_dazu(int32_t i)
    {
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        return i;
    }
    int32_t bitmap(const QImage &b)
    {
        // Places the picture with its corner at (100, 100), spanning its pixel width and height;
        // the new object is taken to be the last index, objektanzahl.
        bitmap_anlegen(0, b, 100, 100, 100 + b.width(), 100, 100, 100 + b.height(), 0);
        return element_dazu(objektanzahl);
    }
    void waehlen(std::initializer_list<int32_t> elemente)
    {
        // Every mark is cleared first, so the listed elements become the whole selection;
        // auswahl_aktualisieren then brings the selection state in line with the marks.
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarken[size_t(i)] = 0;
        for (int32_t i : elemente)
            auswahlmarken[size_t(i)] = 1;
        auswahl_aktualisieren();
    }
    // The item reached through the captions, from the menu bar down.
    QAction *punkt(std::initializer_list<const char *> weg) const
    {
        QAction *a = nullptr;
        for (const char *text : weg) {
            // The first caption is searched with no parent menu; each later one is searched in the
            // submenu of the item found before it.
            a = fenster->menuepunkt_suchen(a ? a->menu() : nullptr, QString::fromUtf8(text));
            if (!a)
                return nullptr;
        }
        return a;
    }
    void ausloesen(std::initializer_list<const char *> weg)
    {
        QAction *a = punkt(weg);
        // On failure the assertion returns from ausloesen, so trigger never runs on a null item.
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    int32_t lebendes(TObjektart art) const
    {
        const std::vector<int32_t> v = lebende_der_art(art);
        // Gives 0 unless exactly one living object of that kind exists.
        return v.size() == 1 ? v[0] : 0;
    }
    QImage bild() const
    {
        QImage b;
        uint8_t t = 0;
        bitmapbild(lebendes(art_bitmap), b, t);
        // Both images are converted to RGB888 so comparisons do not depend on the stored format;
        // the byte filled into t is dropped.
        return b.convertToFormat(QImage::Format_RGB888);
    }
    QImage maske() const
    {
        QImage m;
        bitmapmaske(lebendes(art_bitmap), m);
        return m.convertToFormat(QImage::Format_RGB888);
    }
};
