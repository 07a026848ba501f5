/*
 * Reads a CAD file into a drawing model and turns its elements into objects of the current
 * drawing, on a layer of their own, as one undo step. The entry point importieren first reads the
 * whole file into a local model, checks that a layer is free and that pixelgroesse is usable, and
 * only then moves the model into the global cadbild. The dialog asks for a sheet when the file has
 * several. A counting walk (TZaehler) measures the extents and the element counts, and these set
 * the import frame and reserve store. A second walk (TUmsetzer) hands each element to
 * objektkonvertieren, which resolves layer, style, colour and pen, then calls the method for the
 * element's kind; each of those converts to view units, drops what is not finite or lies outside
 * the frame, applies the height filter and stamps what the kernel creators made. Most state is
 * global and shared with the kernel: objektanzahl, zeichenfarbe, linienstil, the point list and
 * the text slots, so the calls must run in this order.
 */
#include "exchange/dwg2007.h"

#include "exchange/cadleser.h"
#include "exchange/symbolkonverter.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/speichervorrat.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/dateidialog.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "render/textfunktionen.h"
#include "view/dateidialoge.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <span>

// The drawing the current import works from; it is replaced only after a file has been read whole,
// and layoutsfuellen and the per-kind methods read it.
TDxfZeichnung cadbild;
// Set per import to 2.5% of the frame's height; punkt uses a tenth of it as the half-size of its
// marks.
double punktzeichengroesse = 0;
// Display-mode bits for points, copied from the drawing and tested bit by bit in punkt.
int32_t punktdarstellung = 0;
// The object count when the walk starts, and the count at the last progress update; fortschritt
// reports the difference between them as the number imported.
int32_t importstartanzahl = 0, importanzeigeanzahl = 0;
QString cadschriftname;
// Layers this import named; unterebenezuordnen puts CAD layers only on these or on unnamed layers,
// and an import that makes nothing clears the list.
std::vector<uint8_t> importebenen;
// The single dialog made by dwg2007dialog; a handler resets it to null when the dialog is
// destroyed, so the next call builds a new one.
TDWG2007Dialog *DWG2007Dialog = nullptr;

namespace {

constexpr double pi = std::numbers::pi;
// The frame is the extents grown by this much, so points on the extents stay inside.
constexpr double rahmenzugabe = 1e-9;

// CAD units into view units: y turned downwards; with the axis swap the CAD z axis becomes
// the drawing's vertical one.
struct TAnsichtpunkt {
    double x = 0, y = 0, z = 0;
};

// Example with pixelgroesse 0.5: CAD (1, 2, 3) gives (2, -4, 6); with the axis swap it gives y =
// -6 and z = 4.
TAnsichtpunkt ansicht(const TDxfPunkt &p)
{
    TAnsichtpunkt a{p.x / pixelgroesse, -p.y / pixelgroesse, p.z / pixelgroesse};
    if (dxfachsentausch == 1) {
        const double y = a.y;
        a.y = -a.z;
        a.z = -y;
    }
    return a;
}

// Frame test against importrahmen, through the dialog's static wrapper of the global inviewport.
bool imrahmen(const TAnsichtpunkt &p) { return TDWG2007Dialog::inviewport(p.x, p.y); }

// Rejects NaN, infinities and any coordinate beyond ±1e15, so later sums and float conversions
// stay in range.
bool endlich(const TAnsichtpunkt &p)
{
    auto ok = [](double v) { return std::isfinite(v) && v >= -1e15 && v <= 1e15; };
    return ok(p.x) && ok(p.y) && ok(p.z);
}

// Stamps only the last object with the current undo level and a swap state of 0, so it suits
// creators that add exactly one object.
void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// The stamps, and the defaults of a closed shape, for what a creator just made.
void neu_stempeln(int32_t vorher, bool geschlossen)
{
    // Runs from vorher + 1 to objektanzahl, so a creator that made nothing stamps nothing and one
    // that made several stamps them all; closed shapes get no edge, no fill colour, no hatch, no
    // texture and no transparency.
    for (int32_t i = vorher + 1; i <= objektanzahl; ++i) {
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        if (geschlossen) {
            rand_setzen(i, 0);
            fuellfarbe_setzen(i, 0);
            schraffurname_setzen(i, QString());
            textur_setzen(i, 0, 0, 0);
            transparenz_setzen(i, 0);
        }
    }
}

// The coordinates are already in view units; the current zeichenfarbe and the style set by
// objektkonvertieren apply.
void linie_view(double x1, double y1, double x2, double y2)
{
    linie_anlegen(zeichenfarbe, x1, y1, x2, y2);
    stempeln();
}

// The line weight of the entity in millimetres (by layer resolved; by block and the default
// count as none).
double linienstaerke_mm(const TDxfZeichnung &z, const TDxfElement &e)
{
    // -1 means "by layer"; an unknown layer leaves it at -1. Any value of 0 or less gives 0, and a
    // value of 35 gives 0.35 mm.
    int w = e.attribute.linienstaerke;
    if (w == -1)
        if (const TDxfEbene *ebene = dxf_ebene(z, e.attribute.ebene))
            w = ebene->linienstaerke;
    return w > 0 ? w / 100.0 : 0.0;
}

// Visitor of the conversion walk: it passes elements on to the dialog, which does all the work.
class TUmsetzer : public TDxfBesucher {
public:
    explicit TUmsetzer(TDWG2007Dialog &d) : d_(d) {}
    void element(const TDxfElement &e) override
    {
        // What has no element kind gets no sub-layer either; the count names it.
        if (e.art != TDxfArt::anderes)
            d_.objektkonvertieren(e);
    }

private:
    TDWG2007Dialog &d_;
};

// Counts what the walk hands on, and what it and the reader left out.
class TZaehler : public TDxfBesucher {
public:
    // anzahl counts every element handed on and linien only lines; importieren reserves object and
    // line store from these.
    int64_t anzahl = 0, linien = 0;
    std::map<QString, int64_t> andere;            // by the kind the file names
    std::array<int64_t, 4> auslassungen{};        // by TDxfAuslassung
    void element(const TDxfElement &e) override
    {
        ++anzahl;
        linien += e.art == TDxfArt::linie;
        if (e.art == TDxfArt::anderes)
            ++andere[e.zusatz().text.toUpper()];
    }
    // Indexed by the enum value, so the four slots match the four reasons reported in
    // importauslassungen.
    void ausgelassen(TDxfAuslassung grund) override { ++auslassungen[size_t(grund)]; }
};

// "12 Bemaßungen", "1 Bild" ...: the count with the German name of what it counts.
QString anzahltext(int64_t n, const char *einzahl, const char *mehrzahl)
{
    // With n = 1 it gives "1 Bild"; with any other n, including 0, it gives the plural form.
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? einzahl : mehrzahl);
}

} // namespace

std::pair<double, float> cad_textbreite(const QString &zeile, double h)
{
    // Writes into slot 1 of the shared text lines and overwrites what was there; textzeile fills
    // the same slot before it creates a text.
    textzeilen[1] = zeile;
    textformatzeilen[1] = QString(zeile.size(), QLatin1Char('0'));
    // Measured at a size where the font steps stay small against the text.
    const double k = h > 1000 ? 1 : h > 100 ? 10 : h > 1 ? 100 : h > 0.1 ? 1000 : 10000;
    // Created on the first call and kept for every later call; the small image serves only as a
    // surface to measure on.
    static TCanvas &mess = *new TCanvas(new QImage(8, 8, QImage::Format_RGB32));
    const double hp = std::round(h * 1.38 * k);
    // Pixel heights outside (0, 1e6) become 0 rather than overflowing int32_t.
    const int32_t hoehepixel = hp > 0 && hp < 1e6 ? int32_t(hp) : 0;
    const int32_t b = formattextbreite(mess, 1, 0, hoehepixel, QStringLiteral("Arial"));
    // The first value is the measured width; the second adds half the scaled height and rounds.
    // Example with b = 1500 and k = 100: 15 and round(1500 + 345)/100 = 18.45.
    return {b / k, float(std::round(b + h * 1.38 * 0.5 * k) / k)};
}

// Builds the German report of what an import left out: known kinds by their German name, then
// unknown kinds with the name from the file, then what was skipped while resolving blocks, then
// the note on DWG before R13.
QString importauslassungen(const std::map<QString, int64_t> &arten, const std::array<int64_t, 4> &auslassungen,
                           bool altesdwg)
{
    struct TName {
        const char *art, *einzahl, *mehrzahl;
    };
    // Each entry maps a kind name to its singular and plural; several kinds share one plural so
    // that their counts add up.
    static const TName namen[] = {
        {"DIMENSION", "Bemaßung", "Bemaßungen"}, {"ARC_DIMENSION", "Bemaßung", "Bemaßungen"},
        {"LARGE_RADIAL_DIMENSION", "Bemaßung", "Bemaßungen"}, {"IMAGE", "Bild", "Bilder"},
        {"MESH", "Netz", "Netze"}, {"3DSOLID", "3D-Körper", "3D-Körper"}, {"BODY", "Körper", "Körper"},
        {"REGION", "Region", "Regionen"}, {"SURFACE", "Oberfläche", "Oberflächen"},
        {"MLINE", "Multilinie", "Multilinien"}, {"MULTILEADER", "Multi-Führungslinie", "Multi-Führungslinien"},
        {"MLEADER", "Multi-Führungslinie", "Multi-Führungslinien"}, {"XLINE", "Konstruktionslinie", "Konstruktionslinien"},
        {"RAY", "Strahl", "Strahlen"}, {"TOLERANCE", "Toleranz", "Toleranzen"}, {"ACAD_TABLE", "Tabelle", "Tabellen"},
        {"WIPEOUT", "Abdeckung", "Abdeckungen"}, {"OLEFRAME", "OLE-Objekt", "OLE-Objekte"},
        {"OLE2FRAME", "OLE-Objekt", "OLE-Objekte"}, {"HELIX", "Helix", "Helices"}, {"SHAPE", "Form", "Formen"},
        {"ACAD_PROXY_ENTITY", "Proxy-Objekt", "Proxy-Objekte"}, {"HATCH", "Schraffur mit zu vielen Punkten",
                                                                   "Schraffuren mit zu vielen Punkten"},
        {"SECTION", "Schnittobjekt", "Schnittobjekte"}, {"PDFUNDERLAY", "PDF-Unterlage", "PDF-Unterlagen"},
        {"DWFUNDERLAY", "DWF-Unterlage", "DWF-Unterlagen"}, {"DGNUNDERLAY", "DGN-Unterlage", "DGN-Unterlagen"},
        // What the SVG and CGM readers leave out or take only in part.
        {"SVG_STIL", "Stilvorlage", "Stilvorlagen"},
        {"SVG_STILREGEL", "nicht unterstützte Stilregel", "nicht unterstützte Stilregeln"},
        {"SVG_FILTER", "Filter", "Filter"},
        {"SVG_FILTERFLAECHE", "flächiger Filter (nur der Umriss)", "flächige Filter (nur der Umriss)"},
        {"SVG_VERLAUF", "Farbverlauf (als eine Farbe)", "Farbverläufe (als eine Farbe)"},
        {"SVG_MUSTER", "Füllmuster (nur der Umriss)", "Füllmuster (nur der Umriss)"},
        {"SVG_FARBE", "nicht auflösbare Farbe (nur der Umriss)", "nicht auflösbare Farben (nur der Umriss)"},
        {"SVG_CLIP", "Clip-Pfad", "Clip-Pfade"}, {"SVG_MASKE", "Maske", "Masken"}, {"SVG_MARKER", "Marker", "Marker"},
        {"SVG_STRICHMUSTER", "Strichmuster (durchgezogen)", "Strichmuster (durchgezogen)"},
        {"CGM_GDP", "allgemeines Zeichenelement", "allgemeine Zeichenelemente"},
        {"CGM_KEGELSCHNITT", "Hyperbel- oder Parabelbogen", "Hyperbel- oder Parabelbögen"},
        {"CGM_NURBS", "NURBS-Kurve", "NURBS-Kurven"}, {"CGM_SYMBOL", "Symbol", "Symbole"},
        {"CGM_KACHEL", "Kachelfeld", "Kachelfelder"},
        // What the WMF conversion could not read.
        {"WMF_DATENSATZ", "unlesbarer oder beschädigter Datensatz", "unlesbare oder beschädigte Datensätze"},
        {"WMF_REST", "beschädigter Datensatz mit allem, was ihm folgt", "beschädigte Datensätze mit allem, was ihnen folgt"}};
    // The same name for several kinds is said once.
    std::vector<std::pair<const TName *, int64_t>> bekannte;
    QStringList teile;
    for (const auto &[art, n] : arten) {
        const TName *name = nullptr;
        // There is no break, so the last matching entry wins; any kind ending in SURFACE, such as
        // PLANESURFACE, also counts as an Oberfläche.
        for (const TName &k : namen)
            if (art == QLatin1String(k.art) || (!std::strcmp(k.art, "SURFACE") && art.endsWith(QLatin1String("SURFACE"))))
                name = &k;
        // Unknown kinds keep the name the file gives them, already upper-cased by TZaehler.
        if (!name) {
            teile << (n == 1 ? QStringLiteral("1 Objekt vom Typ %1").arg(art)
                             : QStringLiteral("%1 Objekte vom Typ %2").arg(n).arg(art));
            continue;
        }
        // Grouping goes by the plural text. Example: DIMENSION 3 and ARC_DIMENSION 2 become "5
        // Bemaßungen".
        auto gleich = std::find_if(bekannte.begin(), bekannte.end(),
                                   [&](const auto &b) { return !std::strcmp(b.first->mehrzahl, name->mehrzahl); });
        if (gleich != bekannte.end())
            gleich->second += n;
        else
            bekannte.emplace_back(name, n);
    }
    QStringList vorn;
    for (const auto &[name, n] : bekannte)
        vorn << anzahltext(n, name->einzahl, name->mehrzahl);
    // Known kinds come first, in the order in which their first kind appears among the map's
    // sorted keys; unknown kinds follow.
    teile = vorn + teile;
    const auto &a = auslassungen;
    // The four skip reasons follow in a fixed order, each only when its count is not zero.
    if (const int64_t n = a[size_t(TDxfAuslassung::beschaedigt)])
        teile << anzahltext(n, "beschädigtes Element", "beschädigte Elemente");
    if (const int64_t n = a[size_t(TDxfAuslassung::zutief)])
        teile << anzahltext(n, "zu tief verschachtelte Blockeinfügung", "zu tief verschachtelte Blockeinfügungen");
    if (const int64_t n = a[size_t(TDxfAuslassung::zyklus)])
        teile << anzahltext(n, "Blockeinfügung in sich selbst", "Blockeinfügungen in sich selbst");
    if (const int64_t n = a[size_t(TDxfAuslassung::ohneblock)])
        teile << anzahltext(n, "Blockeinfügung ohne Block", "Blockeinfügungen ohne Block");
    QString text;
    if (!teile.isEmpty())
        text = QStringLiteral("Nicht übernommen: ") + teile.join(QStringLiteral(", ")) + u'.';
    // For old DWG files the note goes on a line of its own, even when nothing else is reported.
    if (altesdwg) {
        if (!text.isEmpty())
            text += u'\n';
        text += QStringLiteral("Aus DWG-Dateien vor R13 gehen Bemaßungen, Solids und die Drehung, Skalierung und "
                               "Lage von Blockeinfügungen schon beim Lesen verloren.");
    }
    return text;
}

// Turns the height-filter counts into a report: what was dropped whole, what was kept only with
// its corners at height 0, a hint at the option when either occurs, and then the upright faces in
// any case.
QString hoehenfiltertext(const THoehenfilter &h)
{
    QStringList weg;
    if (h.linien)
        weg << anzahltext(h.linien, "Linie", "Linien");
    if (h.segmente)
        weg << anzahltext(h.segmente, "Polyliniensegment", "Polyliniensegmente");
    if (h.flaechen)
        weg << anzahltext(h.flaechen, "Fläche", "Flächen");
    QString text;
    if (!weg.isEmpty())
        text = QStringLiteral("Wegen ihrer Z-Koordinaten nicht übernommen: ") + weg.join(QStringLiteral(", ")) + u'.';
    if (h.teilflaechen) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("Wegen ihrer Z-Koordinaten nur mit den Ecken in Höhe 0 übernommen: ") +
                anzahltext(h.teilflaechen, "Fläche", "Flächen") + u'.';
    }
    const QString option = QStringLiteral("„Z-Koordinaten in DXF/DWG nicht filtern“");
    if (!text.isEmpty())
        text += QStringLiteral(" Mit der Option ") + option + QStringLiteral(" werden sie ganz übernommen.");
    // Upright ones are a line from above, with the option too.
    auto satz = [&text](const QString &s) { text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + s; };
    if (h.senkrecht)
        satz(QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen: ") +
             anzahltext(h.senkrecht, "Fläche", "Flächen") +
             QStringLiteral(". Übernommen ist davon nur, was in Höhe 0 liegt; mit der Option ") + option +
             QStringLiteral(" die ganze Linie."));
    if (h.senkrechtlinien)
        satz(QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen und so übernommen: ") +
             anzahltext(h.senkrechtlinien, "Fläche", "Flächen") + u'.');
    return text;
}

// The comparison is by string. "AC1009" counts as before R13; "AC1012" and "AC1015" do not,
// because they start with AC10 but are not less than AC1012.
bool dwg_vor_r13(const QString &version)
{
    const QString v = version.toUpper();
    return v.startsWith(QLatin1String("AC1.")) || v.startsWith(QLatin1String("AC2.")) ||
           (v.startsWith(QLatin1String("AC10")) && v < QLatin1String("AC1012"));
}

namespace {

// What an import left out: what the reader and the walk left out and what the conversion
// could not take.
QString auslassungstext(const TZaehler &z, const std::map<QString, int64_t> &bruecke, const QString &datei,
                        const TDxfZeichnung &zeichnung)
{
    // Merges three sources by kind name: what the walk handed on as other, what the conversion
    // could not take, and what the reader left out.
    std::map<QString, int64_t> alle = z.andere;
    for (const auto &[art, n] : bruecke)
        alle[art] += n;
    for (const auto &[art, n] : zeichnung.auslassungen)
        alle[art] += n;
    // The note on old DWG applies only when the file's format is DWG and its version is before
    // R13.
    return importauslassungen(alle, z.auslassungen,
                              cad_format(datei) == TCadformat::dwg && dwg_vor_r13(zeichnung.version));
}

// The first layer without a name, 0 when all 64 have one.
uint8_t freie_ebene()
{
    // Only layers 1 to 64 are searched; 0 means that none is free and never names a layer.
    for (int l = 1; l <= 64; ++l)
        if (ebenennamen[size_t(l)].isEmpty())
            return uint8_t(l);
    return 0;
}

// Names the layer, makes it visible in view 0, sets its display mode to 1 and records it as a
// layer of this import.
void ebene_einrichten(uint8_t l, const QString &name)
{
    ebenennamen[l] = name;
    ebenensichtbarkeit[0][l] = 1;
    unterebenenanzeigemodi[l] = 1;
    importebenen.push_back(l);
}

} // namespace

// A fixed-size dialog with a list of the sheets and Ok as its only button, which accepts.
TDWG2007Dialog::TDWG2007Dialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("DWG2007Dialog"));
    setWindowTitle(QStringLiteral("DWG/DXF-Importieren"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *spalte = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Die gewählte Datei enthält mehrere Blätter."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Bitte wählen Sie das Blatt, das importiert werden soll:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cbLayouts = new QComboBox(this);
    cbLayouts->setObjectName(QStringLiteral("cbLayouts"));
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setIcon(programmsymbol(QStringLiteral("ok")));
    spalte->addWidget(Label1);
    spalte->addWidget(Label2);
    spalte->addWidget(cbLayouts);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    spalte->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TDWG2007Dialog &dwg2007dialog()
{
    // Built on first use; the handler on destroyed clears the pointer, so a deleted dialog is
    // never handed out.
    if (!DWG2007Dialog) {
        DWG2007Dialog = new TDWG2007Dialog;
        QObject::connect(DWG2007Dialog, &QObject::destroyed, [] { DWG2007Dialog = nullptr; });
    }
    return *DWG2007Dialog;
}

// A static wrapper, so that the helpers in the anonymous namespace can test the frame without an
// instance.
bool TDWG2007Dialog::inviewport(double x, double y) { return ::inviewport(x, y); }

void TDWG2007Dialog::layoutsfuellen()
{
    cbLayouts->clear();
    // Each item carries its index into cadbild.layouts as data, which importieren reads back after
    // the dialog closes.
    for (size_t i = 0; i < cadbild.layouts.size(); ++i)
        cbLayouts->addItem(cadbild.layouts[i].name, int(i));
    if (cbLayouts->count() > 0)
        cbLayouts->setCurrentIndex(0);
}

void TDWG2007Dialog::importieren()
{
    // Imports the file chosen in the open-picture dialog.
    importieren(OpenPictureDialog1().FileName());
}

bool TDWG2007Dialog::importieren(const QString &datei)
{
    // The decimal separator is captured at the start; ende puts it back and clears the progress
    // display, and every return path calls ende.
    const QChar trenner = FormatSettings.DecimalSeparator;
    auto ende = [trenner] {
        fensterdienste().statusfortschritt(-1, QString());
        FormatSettings.DecimalSeparator = trenner;
    };
    // A file of no known CAD format is refused without a message.
    if (cad_format(datei) == TCadformat::keins) {
        ende();
        return false;
    }
    // Nothing of the drawing changes before the file has been read whole.
    QString fehler;
    TDxfZeichnung z;
    // On failure fehler may hold the reader's own text; during symbol conversion no message is
    // shown.
    if (!cad_laden(datei, z, fehler)) {
        // The symbol converter names the files it could not read when it is done.
        if (symbolkonvertierung != 1)
            MessageDlg(fehler.isEmpty() ? QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(datei) : fehler,
                   mtError, mbOK, 0);
        ende();
        return false;
    }
    // During symbol conversion no layer is set up, so a free layer is needed only otherwise.
    if (symbolkonvertierung != 1 && freie_ebene() == 0) {
        MessageDlg(QStringLiteral("Alle 64 Ebenen haben schon einen Namen. Für den Import muss eine Ebene "
                                  "frei sein."),
                   mtError, mbOK, 0);
        ende();
        return false;
    }
    // Every coordinate is divided by pixelgroesse, so it must be positive and finite; the test
    // also rejects NaN.
    if (!(pixelgroesse > 0) || !std::isfinite(pixelgroesse)) {
        ende();
        return false;
    }
    cadbild = std::move(z);
    layoutsfuellen();

    // The sheet first, then its extents.
    size_t layout = 0;
    if (cadbild.layouts.size() > 1) {
        exec(); // "Ok" is its only way out
        // A negative item index falls back to 0, the first sheet.
        layout = size_t(std::max(0, cbLayouts->currentData().toInt()));
    }
    // One walk for the extents and the counts; only without extents a second tells whether
    // the drawing expands too far or has nothing that counts.
    TDxfPunkt min, max;
    TZaehler zaehler;
    // When there are no extents, the counter is reset and a full walk with it only decides between
    // "too many" and "nothing to count"; in that case the conversion walk below does not run, so
    // the import ends as one that made nothing.
    const bool ausdehnung = dxf_ausdehnung(cadbild, layout, min, max, &zaehler);
    QString zuviel;
    bool zuviele = false;
    if (!ausdehnung) {
        zaehler = TZaehler();
        zuviele = !dxf_aufloesen(cadbild, zaehler, zuviel, layout);
    }
    if (zuviele) {
        if (symbolkonvertierung != 1)
            MessageDlg(zuviel, mtError, mbOK, 0);
        ende();
        return false;
    }
    if (ausdehnung) {
        // Example with extents (0, 0) to (100, 50) and pixelgroesse 0.5: left -1e-9, right 200 +
        // 1e-9, top -100 - 1e-9, bottom 1e-9. The y values swap because view y runs downwards.
        importrahmen.links = min.x / pixelgroesse - rahmenzugabe;
        importrahmen.rechts = max.x / pixelgroesse + rahmenzugabe;
        importrahmen.oben = -max.y / pixelgroesse - rahmenzugabe;
        importrahmen.unten = -min.y / pixelgroesse + rahmenzugabe;
    } else {
        importrahmen = {};
    }
    // 2.5% of the frame's height. Example: a height of 400 gives 10, so punkt draws marks with a
    // half-size of 1. Without extents it is 0.
    punktzeichengroesse = std::abs(importrahmen.oben - importrahmen.unten) * 0.025;
    punktdarstellung = cadbild.punktdarstellung;

    // The step frees what was undone before and moves the later elements down: the count
    // that marks the import's first element is taken after it.
    undoschritt_beginnen();
    importlaeuft = 1;
    objektanzahlvorimport = objektanzahl;
    // The layers as they were, for an import that makes nothing.
    const auto alte_namen = ebenennamen;
    const auto alte_unterebenen = unterebenennamen;
    const auto alte_sichtbarkeit = ebenensichtbarkeit;
    const auto alte_anzeigemodi = unterebenenanzeigemodi;
    const auto alte_aktive = aktiveunterebenen;
    const uint8_t alte_ebene = aktiveebene, alte_unterebene = aktiveunterebene, alter_versatz = ebenenversatz;
    importebenen.clear();
    nichtumgesetzt_.clear();
    hoehengefiltert_ = {};
    // A work budget shared by every hatch of this import; dxf_schraffurlinien receives it through
    // a pointer and spends from it.
    schraffurarbeit_ = 200000000;
    // The layer mapping and the text-width cache hold only for one import.
    ebenenzuordnung_.clear();
    textbreiten_.clear();
    importname_ = QFileInfo(datei).fileName();
    // The import's own layer is named after the file and made active; its active sub-layer is at
    // least 1.
    if (symbolkonvertierung != 1) {
        ebenenversatz = freie_ebene();
        ebene_einrichten(ebenenversatz, importname_);
        aktiveebene = ebenenversatz;
        aktiveunterebene = std::max<uint8_t>(1, aktiveunterebenen[ebenenversatz]);
        aktiveunterebenen[ebenenversatz] = aktiveunterebene;
        fensterdienste().ebenen_zeigen();
    }
    // The store grows once for what the walk hands on, not step by step while it is made.
    if (ausdehnung) {
        objektkapazitaet_vorsehen(zaehler.anzahl);
        datensatzplaetze_vorsehen(linienliste, zaehler.linien);
    }
    importstartanzahl = importanzeigeanzahl = objektanzahl;
    gesamt_ = zaehler.anzahl;
    aufgeloest_ = false;
    bearbeitet_ = 0;
    letztepause_ = GetTickCount();
    fensterdienste().statusfortschritt(0, QStringLiteral("0 Objekte importiert"));

    // The user's attributes come back afterwards.
    const int32_t farbe = zeichenfarbe;
    const int16_t stil = linienstil;
    const uint8_t stift = zeichenstift;
    // importfenster is 1 only while the conversion walk runs, and only when there are extents.
    importfenster = ausdehnung ? 1 : 0;
    TUmsetzer umsetzer(*this);
    if (ausdehnung)
        dxf_aufloesen(cadbild, umsetzer, zuviel, layout);
    importfenster = 0;
    zeichenfarbe = farbe;
    linienstil = stil;
    zeichenstift = stift;
    QString ausgelassen = auslassungstext(zaehler, nichtumgesetzt_, datei, cadbild);
    // What the height filter dropped, and a reader that stopped early at damage, belong to the
    // report too.
    for (const QString &davor : {hoehenfiltertext(hoehengefiltert_), fehler})
        if (!davor.isEmpty())
            ausgelassen = ausgelassen.isEmpty() ? davor : davor + u'\n' + ausgelassen;
    // No object was made: every layer table goes back to its copy, including the layer set up for
    // this import.
    if (objektanzahl == objektanzahlvorimport) {
        // Nothing made: no empty layer stays behind, and the user hears why.
        ebenennamen = alte_namen;
        unterebenennamen = alte_unterebenen;
        ebenensichtbarkeit = alte_sichtbarkeit;
        unterebenenanzeigemodi = alte_anzeigemodi;
        aktiveunterebenen = alte_aktive;
        aktiveebene = alte_ebene;
        aktiveunterebene = alte_unterebene;
        ebenenversatz = alter_versatz;
        importebenen.clear();
        if (symbolkonvertierung != 1) {
            fensterdienste().ebenen_zeigen();
            // A chosen sheet other than the model is named: the rest of the file may hold more.
            QString text = layout > 0 && layout < cadbild.layouts.size()
                               ? QStringLiteral("Das Blatt „%1“ der Datei „%2“ enthält nichts, was importiert werden kann.")
                                     .arg(cadbild.layouts[layout].name, importname_)
                               : QStringLiteral("Die Datei „%1“ enthält nichts, was importiert werden kann.").arg(importname_);
            if (!ausgelassen.isEmpty())
                text += u'\n' + ausgelassen;
            MessageDlg(text, mtInformation, mbOK, 0);
        }
        ende();
        return false;
    }
    if (symbolkonvertierung != 1) {
        fensterdienste().ebenen_zeigen();
        if (!ausgelassen.isEmpty())
            MessageDlg(ausgelassen, mtInformation, mbOK, 0);
    }
    ende();
    return true;
}

// Called once for each element handed on, including those dropped. The display updates only after
// more than 100 new objects and at least 50 ms since the last update. Example: 250 of 1000
// elements give 25%.
void TDWG2007Dialog::fortschritt()
{
    ++bearbeitet_;
    if (objektanzahl <= importanzeigeanzahl + 100)
        return;
    importanzeigeanzahl = objektanzahl;
    // The message loop runs at most every 50 ms, not after every hundred elements.
    const uint32_t jetzt = GetTickCount();
    if (jetzt - letztepause_ < 50)
        return;
    letztepause_ = jetzt;
    const int prozent = gesamt_ > 0 ? int(bearbeitet_ * 100 / gesamt_) : 0;
    fensterdienste().statusfortschritt(prozent, QString::number(objektanzahl - importstartanzahl) +
                                                    QStringLiteral(" Objekte importiert"));
    // Lets the message loop run, so the window stays responsive during long imports.
    fensterdienste().pause(0);
}

// Maps a CAD layer name to a layer and sub-layer and caches the result by name. The search starts
// at the import's layer and goes upwards. A later layer is used when it is unnamed (it then
// becomes the file name plus a number) or was set up by this import. Within a layer, the sub-layer
// that already has this name is taken, or else the first empty one. Example: import layer 5 with
// all 64 sub-layers used; the next new name goes to layer 6, which becomes "plan.dwg1" when it has
// no name yet.
void TDWG2007Dialog::unterebenezuordnen(const QString &name)
{
    // During symbol conversion the layer stays as it is.
    if (symbolkonvertierung == 1)
        return;
    if (const auto treffer = ebenenzuordnung_.constFind(name); treffer != ebenenzuordnung_.cend()) {
        aktiveebene = treffer->first;
        aktiveunterebene = treffer->second;
        return;
    }
    // With ebenenversatz 0 the loop does not run and the name ends at sub-layer 0.
    for (int a = ebenenversatz; a >= 1 && a <= 64; ++a) {
        const uint8_t l = uint8_t(a);
        if (a > ebenenversatz) {
            // Only layers of this import take CAD layers; the user's named layers stay as they are.
            if (ebenennamen[l].isEmpty())
                ebene_einrichten(l, importname_ + QString::number(a - ebenenversatz));
            else if (std::find(importebenen.begin(), importebenen.end(), l) == importebenen.end())
                continue;
        }
        for (uint8_t b = 1; b <= 64; ++b) {
            QString &u = unterebenennamen[l][b];
            if (u != name && !u.isEmpty())
                continue;
            if (u.isEmpty()) {
                u = name;
                fensterdienste().ebenen_zeigen();
            }
            aktiveebene = l;
            aktiveunterebene = b;
            aktiveunterebenen[l] = b;
            ebenenzuordnung_.insert(name, {l, b});
            return;
        }
    }
    // No room left: the store reads sub-layer 0 as 1.
    aktiveunterebene = 0;
    ebenenzuordnung_.insert(name, {aktiveebene, 0});
}

void TDWG2007Dialog::stift_setzen()
{
    // The pen resolved in objektkonvertieren takes effect only for the kinds that call this.
    zeichenstift = stift_;
}

void TDWG2007Dialog::objektkonvertieren(const TDxfElement &e)
{
    // Neighbours mostly share their attributes: layer, style, colour and pen are looked up
    // when they change.
    if (!aufgeloest_ || !(e.attribute == attribute_)) {
        unterebenezuordnen(e.attribute.ebene);
        ebene_ = aktiveebene;
        unterebene_ = aktiveunterebene;
        // Solid, dash, dot and dash-dot map to the styles 1, 2, 4 and 6; any other pen style sets
        // -1, which leaves the current linienstil as it is.
        switch (dxf_stiftstil(cadbild, e)) {
        case psSolid: stil_ = 1; break;
        case psDash: stil_ = 2; break;
        case psDot: stil_ = 4; break;
        case psDashDot: stil_ = 6; break;
        default: stil_ = -1; break;
        }
        farbe_ = int32_t(dxf_elementfarbe(cadbild, e));
        stift_ = stiftnummer(linienstaerke_mm(cadbild, e));
        attribute_ = e.attribute;
        aufgeloest_ = true;
    } else if (symbolkonvertierung != 1) {
        aktiveebene = ebene_;
        aktiveunterebene = unterebene_;
    }
    if (stil_ >= 0)
        linienstil = int16_t(stil_);
    zeichenfarbe = farbe_;
    switch (e.art) {
    case TDxfArt::punkt: punkt(e); break;
    case TDxfArt::linie: linie(e); break;
    case TDxfArt::flaeche: flaeche(e); break;
    case TDxfArt::kreis: kreis(e); break;
    case TDxfArt::bogen: bogen(e); break;
    case TDxfArt::ellipse: ellipse(e); break;
    case TDxfArt::polylinie: polylinie(e); break;
    case TDxfArt::spline: spline(e); break;
    case TDxfArt::text: text(e); break;
    case TDxfArt::schraffur: schraffur(e); break;
    default: break;
    }
    fortschritt();
}

// A line needs two points, both finite and inside the frame. With the option off, a line at one
// height is drawn flat whatever that height is, and a sloping line is only counted. With the
// option on, a line with any z not zero becomes a 3D line.
void TDWG2007Dialog::linie(const TDxfElement &e)
{
    if (e.punkte.size() < 2)
        return;
    stift_setzen();
    const TAnsichtpunkt a = ansicht(e.punkte[0]), b = ansicht(e.punkte[1]);
    if (!endlich(a) || !endlich(b) || !imrahmen(a) || !imrahmen(b))
        return;
    if (dxfznichtfiltern == 1) {
        if (a.z != 0 || b.z != 0)
            linie3d_anlegen(zeichenfarbe, a.x, a.y, a.z, b.x, b.y, b.z);
        else
            linie_anlegen(zeichenfarbe, a.x, a.y, b.x, b.y);
    } else if (a.z == b.z) {
        linie_anlegen(zeichenfarbe, a.x, a.y, b.x, b.y);
    } else {
        ++hoehengefiltert_.linien;
        return;
    }
    stempeln();
}

// Draws a point as marks built from lines, following the mode bits. Bits 1 and 2 together make an
// X, bit 2 alone a plus, bit 4 a tick upwards, and no bit 1 a dot as a zero-length line; bit 1
// alone draws no centre mark. Bit 32 adds a circle and bit 64 a square, both of radius 2m/3.
void TDWG2007Dialog::punkt(const TDxfElement &e)
{
    if (e.punkte.empty())
        return;
    // The mode is read again from the drawing for each point.
    punktdarstellung = cadbild.punktdarstellung;
    const TAnsichtpunkt p = ansicht(e.punkte[0]);
    if (!endlich(p) || !imrahmen(p))
        return;
    // Example: punktzeichengroesse 10 gives m = 1 and a circle and square radius of about 0.667.
    const double m = punktzeichengroesse / 10, x = p.x, y = p.y;
    const int32_t d = punktdarstellung;
    if ((d & 3) == 3) {
        linie_view(x - m, y - m, x + m, y + m);
        linie_view(x - m, y + m, x + m, y - m);
    } else if (d & 2) {
        linie_view(x, y - m, x, y + m);
        linie_view(x - m, y, x + m, y);
    } else if (d & 4) {
        linie_view(x, y - m, x, y);
    } else if ((d & 1) == 0) {
        linie_view(x, y, x, y);
    }
    const double r = 2 * m / 3;
    if (d & 32) {
        const int32_t vorher = objektanzahl;
        bogen_anlegen(zeichenfarbe, x, y, r, r, 0, 360, 0);
        neu_stempeln(vorher, true);
    }
    if (d & 64) {
        linie_view(x - r, y - r, x + r, y - r);
        linie_view(x + r, y - r, x + r, y + r);
        linie_view(x + r, y + r, x - r, y + r);
        linie_view(x - r, y + r, x - r, y - r);
    }
}

// A 3D face or solid becomes lines and polygons, depending on its corner heights and on what
// dxf_flaechenbild makes of its outline seen from above.
void TDWG2007Dialog::flaeche(const TDxfElement &e)
{
    // The corners round the outline in view units.
    std::vector<TAnsichtpunkt> ecken;
    for (const TDxfPunkt &p : e.punkte) {
        const TAnsichtpunkt a = ansicht(p);
        if (!endlich(a))
            return;
        ecken.push_back(a);
    }
    if (ecken.empty())
        return;
    // Each corner once (a triangle repeats its third); the height filter takes those at 0.
    auto gleich = [](const TAnsichtpunkt &a, const TAnsichtpunkt &b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    std::vector<TAnsichtpunkt> einmal;
    // Only consecutive repeats are dropped, and then a last corner equal to the first. Example: A,
    // B, C, C becomes A, B, C.
    for (const TAnsichtpunkt &a : ecken)
        if (einmal.empty() || !gleich(a, einmal.back()))
            einmal.push_back(a);
    if (einmal.size() > 1 && gleich(einmal.back(), einmal.front()))
        einmal.pop_back();
    std::vector<TAnsichtpunkt> hoehe0;
    for (const TAnsichtpunkt &a : einmal)
        if (a.z == 0 || dxfznichtfiltern == 1)
            hoehe0.push_back(a);
    // The outline from above keeps every corner, repeats included, and drops the height.
    std::vector<TDxfPunkt> oben;
    for (const TAnsichtpunkt &a : ecken)
        oben.push_back({a.x, a.y});
    // Fill is asked for unless the element is an edge only; the result gives the polylines,
    // whether it is filled and whether it is seen edge-on.
    const TDxfFlaechenbild bild = dxf_flaechenbild(oben, !e.nurkante, e.verdeckt);
    // Upright: seen from above a line, its corners at different heights.
    const bool senkrecht = bild.kante && std::any_of(ecken.begin(), ecken.end(), [&](const TAnsichtpunkt &a) {
                               return a.z != ecken[0].z;
                           });
    const int32_t vorher = objektanzahl;
    const int16_t stil = linienstil;
    // The point list holds at most what the caller passes; the count goes into punktanzahl as a
    // uint16_t.
    auto polygon = [&](const std::vector<TDxfPunkt> &punkte) {
        for (size_t k = 0; k < punkte.size(); ++k) {
            punktlistex[k] = punkte[k].x;
            punktlistey[k] = punkte[k].y;
        }
        punktanzahl = uint16_t(punkte.size());
        const int32_t davor = objektanzahl;
        polygon_anlegen(zeichenfarbe);
        neu_stempeln(davor, true);
    };
    if (hoehe0.size() == einmal.size()) {
        // Whole: a solid filled, a 3D face as a wire frame without its hidden edges; either,
        // seen edge-on, as the line it is seen as.
        if (!imrahmen(ecken[0]))
            return;
        for (const std::vector<TDxfPunkt> &zug : bild.zuege) {
            if (zug.size() == 2) {
                linie_view(zug[0].x, zug[0].y, zug[1].x, zug[1].y);
                continue;
            }
            // A filled face gets style -1 for its polygons, and the user's style is put back after
            // each one.
            linienstil = bild.gefuellt ? int16_t(-1) : stil;
            polygon(zug);
            linienstil = stil;
        }
        if (senkrecht)
            ++hoehengefiltert_.senkrechtlinien;
        return;
    }
    // Only the corners at height 0: two a line, three the triangle between them.
    const size_t n = hoehe0.size();
    // With the option off, the corners at height 0 remain. Two make a line, as do three whose
    // third repeats the first in x and y; otherwise the first three make a triangle.
    if (n >= 2 && imrahmen(hoehe0[0])) {
        if (n == 2 || (hoehe0[0].x == hoehe0[2].x && hoehe0[0].y == hoehe0[2].y))
            linie_view(hoehe0[0].x, hoehe0[0].y, hoehe0[1].x, hoehe0[1].y);
        else
            polygon({{hoehe0[0].x, hoehe0[0].y}, {hoehe0[1].x, hoehe0[1].y}, {hoehe0[2].x, hoehe0[2].y}});
    }
    // Whatever the filter left of the face is named.
    if (senkrecht)
        ++hoehengefiltert_.senkrecht;
    else
        ++(objektanzahl > vorher ? hoehengefiltert_.teilflaechen : hoehengefiltert_.flaechen);
}

void TDWG2007Dialog::kreis(const TDxfElement &e)
{
    stift_setzen();
    const TAnsichtpunkt m = ansicht(e.mitte);
    // The radius is made positive and turned into view units. Only the centre is tested against
    // the frame, and the circle is a full 0-to-360 arc with equal radii.
    const double r = std::abs(e.radius / pixelgroesse);
    if (!endlich(m) || !std::isfinite(r) || r > 1e15 || !imrahmen(m))
        return;
    const int32_t vorher = objektanzahl;
    bogen_anlegen(zeichenfarbe, m.x, m.y, r, r, 0, 360, 0);
    neu_stempeln(vorher, true);
}

void TDWG2007Dialog::bogen(const TDxfElement &e)
{
    stift_setzen();
    const TAnsichtpunkt m = ansicht(e.mitte);
    const double r = std::abs(e.radius / pixelgroesse);
    // The start and end angles are passed on in degrees as they are.
    if (!endlich(m) || !std::isfinite(r) || r > 1e15 || !std::isfinite(e.start) || !std::isfinite(e.ende))
        return;
    // The walk has turned mirrored arcs round: start to end runs counter-clockwise.
    const double s = e.start, en = e.ende;
    auto aufdemkreis = [&](double w) {
        // The sine is subtracted because view y runs downwards.
        return TAnsichtpunkt{m.x + r * std::cos(w * pi / 180), m.y - r * std::sin(w * pi / 180), m.z};
    };
    // An arc is kept when its centre or either of its ends lies inside the frame.
    if (!imrahmen(m) && !imrahmen(aufdemkreis(s)) && !imrahmen(aufdemkreis(en)))
        return;
    const int32_t vorher = objektanzahl;
    bogen_anlegen(zeichenfarbe, m.x, m.y, r, r, float(s), float(en), 0);
    neu_stempeln(vorher, true);
}

void TDWG2007Dialog::ellipse(const TDxfElement &e)
{
    stift_setzen();
    const TAnsichtpunkt m = ansicht(e.mitte);
    // The major radius is the length of the axis in the plane, and the minor radius is that length
    // times the ratio.
    const double rx = std::hypot(e.achse.x, e.achse.y) / pixelgroesse;
    const double ry = rx * std::abs(e.verhaeltnis);
    if (!endlich(m) || !std::isfinite(rx) || !std::isfinite(ry) || rx > 1e15 || !std::isfinite(e.start) ||
        !std::isfinite(e.ende))
        return;
    // A part of an ellipse goes as an arc does: dropped only when its centre and both ends lie
    // outside, as the centre of a short part often does.
    auto aufderellipse = [&](double t) {
        // The minor axis vector is the major axis turned by a quarter turn and scaled by the
        // ratio; the point is computed in CAD units and converted afterwards.
        const TDxfPunkt v{-e.achse.y * e.verhaeltnis, e.achse.x * e.verhaeltnis};
        return ansicht({e.mitte.x + e.achse.x * std::cos(t) + v.x * std::sin(t),
                        e.mitte.y + e.achse.y * std::cos(t) + v.y * std::sin(t), e.mitte.z});
    };
    if (!imrahmen(m) && !imrahmen(aufderellipse(e.start)) && !imrahmen(aufderellipse(e.ende)))
        return;
    // The rotation of the major axis as converted; start and end the entity's parameters.
    const double drehung = std::atan2(e.achse.y, e.achse.x) * 180 / pi;
    double s = e.start * 180 / pi, en = e.ende * 180 / pi;
    // A span of a whole turn becomes exactly 0 to 360. Example: start 0.5 and end 0.5 + 2π
    // radians.
    if (std::abs(std::abs(en - s) - 360) < 1e-9) {
        s = 0;
        en = 360;
    }
    const int32_t vorher = objektanzahl;
    bogen_anlegen(zeichenfarbe, m.x, m.y, rx, ry, float(s), float(en), float(drehung));
    neu_stempeln(vorher, true);
}

// Draws a polyline segment with a bulge (the tangent of a quarter of the included angle) as one or
// two three-point arcs. The centre lies off the chord midpoint by c times half the chord, turned a
// quarter turn. Example: a = (0, 0), b = (2, 0) and bulge 0.5 give c = 0.75, a centre of (1, 0.75)
// and a span of -4·atan(0.5), about -106 degrees, so one arc.
void TDWG2007Dialog::DrawBulge(const TDxfPunkt &a, double woelbung, const TDxfPunkt &b)
{
    // A bulge of 0, or one that is not finite, draws nothing here; the ends are tested for
    // finiteness but not against the frame.
    if (!std::isfinite(woelbung) || woelbung == 0 || !endlich(ansicht(a)) || !endlich(ansicht(b)))
        return;
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const double c = (1 / woelbung - woelbung) / 2;
    const double mx = (x1 + x2 + c * (y1 - y2)) / 2, my = (y1 + y2 - c * (x1 - x2)) / 2;
    // From b back to a about the centre.
    const double spanne = -4 * std::atan(woelbung);
    // Turns b about the centre by the given fraction of the span; a fraction of 0 gives b and a
    // fraction of 1 gives a.
    auto gedreht = [&](double anteil, double &x, double &y) {
        const double w = spanne * anteil, cw = std::cos(w), sw = std::sin(w);
        x = mx + (x2 - mx) * cw - (y2 - my) * sw;
        y = my + (x2 - mx) * sw + (y2 - my) * cw;
    };
    auto bogen3 = [&](double von, double bis) {
        double ax, ay, mx2, my2, ex, ey;
        gedreht(von, ax, ay);
        gedreht((von + bis) / 2, mx2, my2);
        gedreht(bis, ex, ey);
        if (!std::isfinite(ax + ay + mx2 + my2 + ex + ey))
            return;
        const int32_t vorher = objektanzahl;
        // The points stay in CAD units, are shifted by ansichtlinks and are mirrored against
        // ansichtoben before the creator gets them.
        dreipunktbogen_anlegen(ax + ansichtlinks, ansichtoben - ay, mx2 + ansichtlinks, ansichtoben - my2,
                               ex + ansichtlinks, ansichtoben - ey);
        neu_stempeln(vorher, true);
    };
    // The arc creator takes less than 180 degrees: a half circle and more becomes two arcs.
    if (std::abs(spanne) >= pi - 1e-9) {
        bogen3(0, 0.5);
        bogen3(0.5, 1);
    } else {
        bogen3(0, 1);
    }
}

void TDWG2007Dialog::polylinie(const TDxfElement &e)
{
    stift_setzen();
    const size_t n = e.punkte.size();
    if (n < 2)
        return;
    // The bulge of a segment belongs to its first vertex; vertices without a listed bulge count as
    // straight.
    auto woelbung = [&](size_t i) { return i < e.woelbungen.size() ? e.woelbungen[i] : 0.0; };
    TAnsichtpunkt vorige = ansicht(e.punkte[0]);
    for (size_t i = 1; i < n; ++i) {
        const TAnsichtpunkt p = ansicht(e.punkte[i]);
        if (woelbung(i - 1) != 0) {
            DrawBulge(e.punkte[i - 1], woelbung(i - 1), e.punkte[i]);
        } else if (endlich(p) && endlich(vorige) && imrahmen(p)) {
            if (p.z == vorige.z || dxfznichtfiltern == 1)
                linie_view(p.x, p.y, vorige.x, vorige.y);
            else
                ++hoehengefiltert_.segmente;
        }
        // The previous point moves on even when a segment was dropped.
        vorige = p;
    }
    // The closing segment uses the last vertex's bulge; as a straight line it needs both ends
    // inside the frame and has no height filter.
    if (e.geschlossen) {
        const TAnsichtpunkt erste = ansicht(e.punkte[0]);
        if (woelbung(n - 1) != 0)
            DrawBulge(e.punkte[n - 1], woelbung(n - 1), e.punkte[0]);
        else if (endlich(vorige) && endlich(erste) && imrahmen(vorige) && imrahmen(erste))
            linie_view(vorige.x, vorige.y, erste.x, erste.y);
    }
}

void TDWG2007Dialog::spline(const TDxfElement &e)
{
    stift_setzen();
    // Fit points are used when there are any, and the spline type is then set to 1; otherwise the
    // control points are used, with type 0.
    const bool passpunkte = !e.zusatz().passpunkte.empty();
    const std::span<const TDxfPunkt> quelle = passpunkte ? std::span<const TDxfPunkt>(e.zusatz().passpunkte)
                                                         : std::span<const TDxfPunkt>(e.punkte.data(), e.punkte.size());
    // Between 3 and maxpolygonpunkte points; any point not finite or outside the frame drops the
    // whole spline.
    if (quelle.size() <= 2 || quelle.size() > size_t(maxpolygonpunkte))
        return;
    punktliste_platz(quelle.size());
    for (size_t k = 0; k < quelle.size(); ++k) {
        const TAnsichtpunkt p = ansicht(quelle[k]);
        if (!endlich(p) || !imrahmen(p))
            return;
        punktlistex[k] = p.x;
        punktlistey[k] = p.y;
    }
    punktanzahl = uint16_t(quelle.size());
    const int32_t vorher = objektanzahl;
    spline_anlegen(zeichenfarbe);
    // The count is reset so that no later creator reuses this point list by mistake.
    punktanzahl = 0;
    if (objektanzahl > vorher)
        splineart_setzen(objektanzahl, passpunkte ? 1 : 0);
    neu_stempeln(vorher, true);
}

std::pair<double, float> TDWG2007Dialog::textbreite(const QString &zeile, double h)
{
    // The height is written with 17 significant digits, so that heights differing only slightly
    // get entries of their own.
    const QString schluessel = zeile + QLatin1Char('\n') + QString::number(h, 'g', 17);
    if (const auto treffer = textbreiten_.constFind(schluessel); treffer != textbreiten_.cend())
        return *treffer;
    const std::pair<double, float> breite = cad_textbreite(zeile, h);
    textbreiten_.insert(schluessel, breite);
    return breite;
}

// Each line of a text a flowing text of its own where the layout puts it: a TEXT taken where
// its first line lies in the frame, an MTEXT where its insertion point does.
void TDWG2007Dialog::text(const TDxfElement &e)
{
    const TDxfZusatz &x = e.zusatz();
    const double h = x.hoehe, w = x.winkel;
    // Heights and angles that are not finite, or heights beyond 1e15, drop the text.
    if (!std::isfinite(h) || !std::isfinite(w) || std::abs(h) > 1e15)
        return;
    if (x.mtext) {
        const TAnsichtpunkt einfuegepunkt = ansicht(e.mitte);
        if (!endlich(einfuegepunkt) || !imrahmen(einfuegepunkt))
            return;
    }
    cadschriftname = QStringLiteral("Arial");
    // Lets dxf_textzeilen measure the pieces of a line through the cached widths at this text's
    // height.
    struct TDialogmass : TTextmass {
        TDWG2007Dialog &dialog;
        double hoehe;
        TDialogmass(TDWG2007Dialog &d, double h) : dialog(d), hoehe(h) {}
        double breite(const QString &stueck) const override { return dialog.textbreite(stueck, hoehe).first; }
    };
    // Only the first line of a TEXT is tested against the frame, and if it fails the whole TEXT is
    // dropped; later lines are never tested, and an MTEXT has already been tested at its insertion
    // point.
    bool erste = !x.mtext;
    for (const TDxfTextzeile &z : dxf_textzeilen(e, TDialogmass(*this, h))) {
        // The lines of a TEXT follow its first.
        if (!textzeile(z.anfang, z.text, h, w, erste) && erste)
            return;
        erste = false;
    }
}

// Places one line as a flowing text and returns whether an object was made, so that text can drop
// the rest of a TEXT.
bool TDWG2007Dialog::textzeile(const TDxfPunkt &grundlinie, const QString &zeile, double h, double w, bool imrahmenpruefen)
{
    TAnsichtpunkt p = ansicht(grundlinie);
    cadschriftname = QStringLiteral("Arial");
    if (!endlich(p) || !std::isfinite(h) || !std::isfinite(w) || std::abs(h) > 1e15)
        return false;
    // From the baseline to the top left of the text.
    const double a = 1.05 * h / pixelgroesse;
    p.x -= std::sin(w * pi / 180) * a;
    p.y -= std::cos(w * pi / 180) * a;
    if (!endlich(p) || (imrahmenpruefen && !imrahmen(p)))
        return false;
    textzeilen[1] = zeile;
    textformatzeilen[1] = QString(zeile.size(), QLatin1Char('0'));
    const int32_t vorher = objektanzahl;
    // The height and the angle go in as given, in CAD units and degrees.
    fliesstext_anlegen(cadschriftname, 1, p.x, p.y, 1, float(h), float(w), 4, zeichenfarbe, 0, 0, 0, 0, 0);
    if (objektanzahl == vorher)
        return false;
    // A text is not a closed shape, so it gets only the undo stamps.
    neu_stempeln(vorher, false);
    // The stored width is the second value of the measurement, the width plus half a line height.
    fliesstextbreiten_setzen(objektanzahl, textbreite(zeile, h).second);
    return true;
}

void TDWG2007Dialog::schraffur(const TDxfElement &e)
{
    const TDxfZusatz &x = e.zusatz();
    stift_setzen();
    // The loops in view units; a loop with a point out of bounds drops the area.
    std::vector<std::vector<TAnsichtpunkt>> schleifen;
    // The loop sizes slice e.punkte one after another. A negative size, a size that overruns the
    // points, or a point that is not finite drops the whole hatch.
    size_t anfang = 0;
    for (const int n : x.schleifen) {
        if (n < 0 || anfang + size_t(n) > e.punkte.size())
            return;
        std::vector<TAnsichtpunkt> &l = schleifen.emplace_back();
        for (size_t k = anfang; k < anfang + size_t(n); ++k) {
            l.push_back(ansicht(e.punkte[k]));
            if (!endlich(l.back()))
                return;
        }
        anfang += size_t(n);
        // Loops with fewer than 3 points are discarded; whether the hatch is kept depends on the
        // first point of the first remaining loop lying in the frame.
        if (l.size() < 3)
            schleifen.pop_back();
    }
    if (schleifen.empty() || !imrahmen(schleifen[0][0]))
        return;
    auto polygon = [&](const std::vector<TAnsichtpunkt> &p, bool gefuellt) {
        // A polygon too long for the point list is not drawn; it is counted under HATCH, which the
        // report names as a hatch with too many points.
        if (p.size() > size_t(maxpolygonpunkte)) {
            ++nichtumgesetzt_[QStringLiteral("HATCH")];
            return;
        }
        punktliste_platz(p.size());
        for (size_t k = 0; k < p.size(); ++k) {
            punktlistex[k] = p[k].x;
            punktlistey[k] = p[k].y;
        }
        punktanzahl = uint16_t(p.size());
        const int16_t stil = linienstil;
        if (gefuellt)
            linienstil = -1;
        const int32_t vorher = objektanzahl;
        polygon_anlegen(zeichenfarbe);
        linienstil = stil;
        neu_stempeln(vorher, true);
    };
    if (x.voll) {
        // One area in the area's colour, without outline; its holes are further loops of one
        // outline, each reached from the first point and left again the same way, so that the
        // filling by alternate edges leaves them open.
        std::vector<TAnsichtpunkt> umriss;
        // Example with loops a0 a1 a2 and b0 b1 b2: the outline becomes a0 a1 a2 a0 b0 b1 b2 b0
        // a0.
        const TAnsichtpunkt anker = schleifen[0][0];
        for (size_t i = 0; i < schleifen.size(); ++i) {
            umriss.insert(umriss.end(), schleifen[i].begin(), schleifen[i].end());
            umriss.push_back(schleifen[i][0]);
            if (i > 0)
                umriss.push_back(anker);
        }
        polygon(umriss, true);
        return;
    }
    // A pattern: its outline and its lines.
    for (const auto &l : schleifen)
        polygon(l, false);
    // The hatch lines come in CAD units, under a limit of 200000 and the import's shared budget;
    // each line is drawn only when both of its ends lie in the frame.
    for (const auto &[a, b] : dxf_schraffurlinien(e, 200000, &schraffurarbeit_)) {
        const TAnsichtpunkt p = ansicht(a), q = ansicht(b);
        if (endlich(p) && endlich(q) && imrahmen(p) && imrahmen(q))
            linie_view(p.x, p.y, q.x, q.y);
    }
}
