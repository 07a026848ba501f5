// The layer and dimension-profile commands: a macro switches to a layer or sub-layer by name,
// making it in the first free slot when there is none of that name, and loads a dimension
// profile as the current dimension style.
#include "macros/makrobefehlsfamilien.h"

#include "dimensions/bemassungsdialog.h"
#include "dimensions/bemassungsprofile.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/startwerte.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrobefehle.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrointerpreter.h"

#include <QFileInfo>

#include <cmath>

namespace {

// The slot whose name is exactly name (the last such), or 0.
template <class Namen>
int benannter_platz(const Namen &namen, const QString &name)
{
    // Scans all 64 slots without stopping, so when a name occurs twice the higher slot wins. An
    // empty name never matches and gives 0, which makes the callers take a free slot. Index 0 is
    // never read.
    int gefunden = 0;
    if (!name.isEmpty())
        for (int i = 1; i <= 64; ++i)
            if (namen[size_t(i)] == name)
                gefunden = i;
    return gefunden;
}

// Returns the lowest slot from 1 to 64 whose name is empty, or 0 when all 64 are named.
template <class Namen>
int freier_platz(const Namen &namen)
{
    for (int i = 1; i <= 64; ++i)
        if (namen[size_t(i)].isEmpty())
            return i;
    return 0;
}

} // namespace

void befehl_createlayer()
{
    if (!makrooperanden(2))
        return;
    // Operand 1 is the scale and operand 2 the layer name. Both are read before the two stack
    // values are removed.
    const double massstab = makrozahl(stapelwert(1));
    // A NaN or infinite scale aborts the command before anything is popped.
    if (!std::isfinite(massstab))
        throw EMakroschwer();
    const QString name = stapelwert(2);
    stapel_entfernen(2);
    double m = 0;
    if (const int l = benannter_platz(ebenennamen, name)) {
        aktiveebene = uint8_t(l);
        // A stored scale of 0 stands for the drawing's scale: with 0 stored and zeichnungsmassstab
        // 50, m becomes 50.
        m = ebenenmassstaebe[size_t(l)] == 0 ? zeichnungsmassstab : ebenenmassstaebe[size_t(l)];
        // The layer's remembered sub-layer becomes active again, passed through ebene_gueltig.
        aktiveunterebene = ebene_gueltig(aktiveunterebenen[size_t(l)]);
    } else {
        const int j = freier_platz(ebenennamen);
        // When all 64 layers are named, error 25 is reported and the active layer stays as it was,
        // though the operands are already gone.
        if (j == 0) {
            zqfehler(25, makrobefehlsname);
            return;
        }
        // An empty name becomes the default label plus the slot number, e.g. slot 7 gives
        // ebenenbezeichnung followed by "7".
        ebenennamen[size_t(j)] = name.isEmpty() ? ebenenbezeichnung + QString::number(j) : name;
        aktiveebene = uint8_t(j);
        // Names left over in the slot are wiped first, so the new layer starts with exactly one
        // named sub-layer, number 1.
        for (QString &n : unterebenennamen[size_t(j)])
            n.clear();
        unterebenennamen[size_t(j)][1] = unterebenenbezeichnung + QLatin1Char('1');
        aktiveunterebene = 1;
        aktiveunterebenen[size_t(j)] = 1;
        ebenenmassstaebe[size_t(j)] = massstab;
        m = massstab == 0 ? zeichnungsmassstab : massstab;
    }
    fensterdienste().ebenen_zeigen();
    blattvariablen_schreiben(m, true);
}

void befehl_createsublayer()
{
    if (!makrooperanden(1))
        return;
    const QString name = stapelwert(1);
    stapel_entfernen(1);
    // Sub-layers are looked up and made only within the active layer.
    const size_t l = ebene_gueltig(aktiveebene);
    auto &namen = unterebenennamen[l];
    int s = benannter_platz(namen, name);
    if (s == 0) {
        s = freier_platz(namen);
        if (s == 0) {
            // Error 26 when all 64 sub-layer names of this layer are taken.
            zqfehler(26, makrobefehlsname);
            return;
        }
        namen[size_t(s)] = name.isEmpty() ? unterebenenbezeichnung + QString::number(s) : name;
    }
    aktiveunterebene = uint8_t(s);
    aktiveunterebenen[l] = uint8_t(s);
    fensterdienste().ebenen_zeigen();
}

void befehl_setmasprofile()
{
    if (!makrooperanden(1))
        return;
    QString name = stapelwert(1);
    stapel_entfernen(1);
    // The upper-cased name is searched for ".KDB" anywhere: "norm" becomes "norm.KDB", while
    // "a.kdb" is left as it is.
    if (!ascii_gross(name).contains(QLatin1String(".KDB")))
        name += QStringLiteral(".KDB");
    // The macro folder and its subfolders, then the program's profiles, then the user's.
    QStringList gefunden;
    if (!makropfad.isEmpty())
        GetAllFiles(makropfad + name, gefunden);
    if (gefunden.isEmpty())
        GetAllFiles(programmpfad + name, gefunden);
    if (gefunden.isEmpty()) {
        // The user's profile is looked up by the name without its extension: "norm.KDB" gives
        // "norm".
        const QString eigene = bemassungsprofildatei(QFileInfo(name).completeBaseName());
        if (!eigene.isEmpty())
            gefunden.append(eigene);
    }
    if (gefunden.isEmpty()) {
        zqfehler(31, name);
        return;
    }
    // Only the first hit is used, and only when it is a regular file; otherwise nothing is loaded
    // and no error is given.
    if (QFileInfo(gefunden.first()).isFile())
        bemassungsprofildatei_anwenden(gefunden.first());
}
