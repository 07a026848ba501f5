// The integrity check of the group bracketing and the emergency save.
#include "undotest.h"

#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/gruppenmarken.h"
#include "kernel/integritaet.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>

namespace {

// Cases print by their name in test failures.
template <class T>
    requires requires(const T &t) { t.name; }
// gtest looks for PrintTo by argument-dependent lookup. The requires clause limits this overload
// to case structs that have a name member, so failures print the case name instead of raw bytes.
void PrintTo(const T &fall, std::ostream *os)
{
    *os << fall.name;
}

// The emergency folder is the user's data folder; each test gets its own.
class Notsicherung : public UndoTest {
protected:
    // XDG_DATA_HOME is saved before the assertion, so TearDown can restore it even if the
    // temporary folder fails. The hooks count window closes and red signals and collect the corner
    // panel hints that the code under test sends.
    void SetUp() override
    {
        UndoTest::SetUp();
        vorher_ = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(ordner_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(ordner_.path()));
        fenster.beim.schliessen = [this] { ++geschlossen; };
        fenster.beim.eckpanel_hinweis = [this](const QString &h) { hinweise.push_back(h); };
        fenster.beim.eckpanel_rot = [this] { ++rot; };
    }
    void TearDown() override
    {
        // The variable is restored before the base teardown, so later tests see the user's real
        // data folder again.
        qputenv("XDG_DATA_HOME", vorher_);
        UndoTest::TearDown();
    }
    // A writer that writes a file and remembers what was live when it ran.
    void schreiber_einsetzen(bool gelingt = true)
    {
        // The writer records each path it is asked for, and the x of every live line at that
        // moment. An unsuccessful writer returns false without creating a file. A successful one
        // returns true only if all three bytes were written.
        fenster.beim.notsicherung_schreiben = [this, gelingt](const QString &datei) {
            dateien.push_back(datei);
            QString lebend;
            for (int32_t i = 1; i <= objektanzahl; ++i)
                if (lebt(i))
                    lebend += QString::number(linie_x(i)) + ' ';
            lebend_beim_schreiben.push_back(lebend.trimmed());
            if (!gelingt)
                return false;
            QFile f(datei);
            return f.open(QIODevice::WriteOnly) && f.write("KDZ") == 3;
        };
    }
    // Emergency copies are expected in the "korvida" subfolder of the temporary data folder.
    QString ordnerpfad() const { return QDir(ordner_.path()).filePath(QStringLiteral("korvida")); }

    // Counters and lists filled by the hooks from SetUp and schreiber_einsetzen; the tests compare
    // them afterwards.
    int geschlossen = 0, rot = 0;
    std::vector<QString> hinweise, dateien, lebend_beim_schreiben;

private:
    // QTemporaryDir removes the folder and every copy written into it when the fixture ends.
    QTemporaryDir ordner_;
    QByteArray vorher_;
};

// ---- The check ------------------------------------------------------------------------------

struct Pruefungsfall {
    const char *name;
    const char *arten;          // 'b' begin, 'e' end, 'l' line, 'B'/'E' deleted markers
    // Both values are copied into the globals of the same names. Either one being nonzero skips
    // the check, as the last two cases show.
    int beschaeftigt, dateizugriff;
    bool fehler;                // a fault is reported and the drawing saved
};

// A group begin needs a later end. A group left open ("blleb") or an end before its begin ("elb")
// is a fault. "GeloeschteMarkenZaehlen" ("bllE") shows that a marker whose undo state is -1 still
// closes its group.
const Pruefungsfall pruefungsfaelle[] = {
    {"Leer", "", 0, 0, false},
    {"OhneGruppen", "lll", 0, 0, false},
    {"GeschlosseneGruppe", "blle", 0, 0, false},
    {"Verschachtelt", "bblelel", 0, 0, false},
    {"LetzteGruppeOffen", "blleb", 0, 0, true},
    {"EndeVorAnfang", "elb", 0, 0, true},
    {"GeloeschteMarkenZaehlen", "bllE", 0, 0, false},
    {"GeloeschterAnfangFehlt", "Bllee", 0, 0, true},
    {"BeimLesenNichtGeprueft", "elb", 0, 1, false},
    {"BeschaeftigtNichtGeprueft", "elb", 1, 0, false},
};

class Pruefung : public Notsicherung, public ::testing::WithParamInterface<Pruefungsfall> {};

TEST_P(Pruefung, Gruppenstruktur)
{
    const Pruefungsfall &f = GetParam();
    schreiber_einsetzen();
    undoschritt_beginnen();
    for (const char *c = f.arten; *c; ++c) {
        switch (*c) {
        case 'b':
        case 'B':
            gruppenanfang_anlegen();
            break;
        case 'e':
        case 'E':
            gruppenende_anlegen();
            break;
        default:
            linie_bei(objektanzahl + 1);
            break;
        }
        undozustand_setzen(objektanzahl, (*c == 'B' || *c == 'E') ? -1 : 1);
    }
    beschaeftigt = uint8_t(f.beschaeftigt);
    dateizugriff = uint8_t(f.dateizugriff);
    strukturfehlergemeldet = 1; // a check without fault clears it
    MeldungsRecorder meldungen;

    datenstruktur_pruefen();

    dateizugriff = 0;
    // The check clears its busy flag whether or not it finds a fault.
    EXPECT_EQ(strukturpruefungaktiv, 0);
    // With the box suppressed, a fault still writes exactly one copy, closes the window, turns the
    // panel red and shows the fault as a hint.
    if (f.fehler) {
        // The box was already shown by an earlier check: no second one.
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(strukturfehlergemeldet, 1);
        EXPECT_EQ(dateien.size(), 1u);
        EXPECT_EQ(geschlossen, 1);
        EXPECT_EQ(rot, 1);
        ASSERT_FALSE(hinweise.empty());
        EXPECT_EQ(hinweise.front(), QStringLiteral("Störung: Gruppenstruktur defekt"));
    } else {
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(strukturfehlergemeldet, 0);
        EXPECT_TRUE(dateien.empty());
        EXPECT_EQ(geschlossen, 0);
        EXPECT_EQ(rot, 0);
        // A clean check sets the hint exactly once, to an empty string.
        EXPECT_EQ(hinweise, std::vector<QString>{QString()});
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Pruefung, ::testing::ValuesIn(pruefungsfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// A begin marker without an end is a fault. The first report warns with the copy's path, writes
// it, closes the window, marks the drawing unchanged and requests an abort.
TEST_F(Notsicherung, GruppenfehlerMeldungUndSicherung)
{
    schreiber_einsetzen();
    undoschritt_beginnen();
    gruppenanfang_anlegen();
    undozustand_setzen(1, 1);
    linie_bei(2);
    MeldungsRecorder meldungen;
    datenstruktur_pruefen();
    const QString datei = QDir(ordnerpfad()).filePath(QStringLiteral("Notsicherung.kdz"));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Die Gruppenstruktur der Zeichnung ist defekt! Die Zeichnung wird unter ") +
                  datei + QStringLiteral(" gespeichert und das Programm beendet"));
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
    EXPECT_EQ(dateien, std::vector<QString>{datei});
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(abbruchangefordert, 1);

    // A second check finds the fault again: no second box, no second copy.
    datenstruktur_pruefen();
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(dateien.size(), 1u);
}

TEST_F(Notsicherung, FehlenderDatensatzIstSchwererFehler)
{
    schreiber_einsetzen();
    undoschritt_beginnen();
    linie_bei(1);
    linie_bei(2);
    linienliste.freigeben(datensatznummern[2]);
    MeldungsRecorder meldungen;
    datenstruktur_pruefen();
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
        QStringLiteral("Schwerer Fehler in der Datenstruktur! Der Plan wird unter ")));
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.front(), QStringLiteral("Störung: schwerer Fehler in der Datenstruktur"));
    EXPECT_EQ(dateien.size(), 1u);
    EXPECT_EQ(geschlossen, 1);
}

TEST_F(Notsicherung, OhnePruefungWirdFehlermeldungFreigegeben)
{
    // Even with nothing to walk, the check clears the reported flag and empties the hint.
    strukturfehlergemeldet = 1;
    datenstruktur_pruefen(); // empty store: nothing walked
    EXPECT_EQ(strukturfehlergemeldet, 0);
    EXPECT_EQ(hinweise, std::vector<QString>{QString()});
}

// ---- The emergency save ----------------------------------------------------------------------

// The copy holds the drawing as it is live: the step in which the failure happened is not
// dropped, so its changed elements are there in their new form and nothing is lost.
TEST_F(Notsicherung, SichertDieLebendeZeichnung)
{
    schreiber_einsetzen();
    undoschritt_beginnen();
    linie_bei(1);
    linie_bei(2);
    linie_bei(3);
    waehle({2});
    aenderung_vorbereiten();
    linienpunkte_setzen(2, 20, 0, 21, 1);
    waehle({4}); // line 3, behind the old version of line 2
    auswahl_loeschen();
    const int stufe = undostufe;
    MeldungsRecorder meldungen;
    notsicherung_speichern();
    EXPECT_EQ(undostufe, stufe);
    EXPECT_EQ(lebend_beim_schreiben, std::vector<QString>{QStringLiteral("1 20")});
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Schwerwiegender Systemfehler! Der Plan wird unter ") + dateien[0] +
                  QStringLiteral(" gespeichert und das Programm beendet!"));
    EXPECT_EQ(geschlossen, 1);
    // The flag stays set after a successful copy. It is what makes the second call below write
    // nothing and leave the window alone.
    EXPECT_EQ(notsicherung_aktiv, 1);
    // Later failures during shut-down write nothing more.
    notsicherung_speichern();
    EXPECT_EQ(dateien.size(), 1u);
    EXPECT_EQ(geschlossen, 1);
}

struct Namensfall {
    const char *name;
    std::vector<const char *> vorhanden;
    const char *erwartet;
};

// The first free name in the numbered sequence is used. A gap is filled, so "Luecke" gets _2 even
// though _3 exists.
const Namensfall namensfaelle[] = {
    {"Erste", {}, "Notsicherung.kdz"},
    {"ZweiteUeberschreibtNicht", {"Notsicherung.kdz"}, "Notsicherung_2.kdz"},
    {"Dritte", {"Notsicherung.kdz", "Notsicherung_2.kdz"}, "Notsicherung_3.kdz"},
    {"Luecke", {"Notsicherung.kdz", "Notsicherung_3.kdz"}, "Notsicherung_2.kdz"},
};

class Notsicherungsname : public Notsicherung, public ::testing::WithParamInterface<Namensfall> {};

TEST_P(Notsicherungsname, NeuerNameImDatenordner)
{
    const Namensfall &f = GetParam();
    // The folder must exist before the older copies can be placed in it.
    QDir().mkpath(ordnerpfad());
    for (const char *n : f.vorhanden) {
        QFile alt(QDir(ordnerpfad()).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    schreiber_einsetzen();
    MeldungsRecorder meldungen;
    notsicherung_speichern();
    const QString erwartet = QDir(ordnerpfad()).filePath(QString::fromLatin1(f.erwartet));
    EXPECT_EQ(dateien, std::vector<QString>{erwartet});
    // Every older copy still holds "alt": a new copy never overwrites one.
    for (const char *n : f.vorhanden) {
        QFile alt(QDir(ordnerpfad()).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), QByteArray("alt")) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Notsicherungsname, ::testing::ValuesIn(namensfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

struct Misserfolgsfall {
    const char *name;
    bool schreiber, gelingt;
};

const Misserfolgsfall misserfolgsfaelle[] = {
    {"OhneSchreiber", false, false},
    {"SchreibenMisslingt", true, false},
};

class Misserfolg : public Notsicherung, public ::testing::WithParamInterface<Misserfolgsfall> {};

// Without a written copy the program stays open and says so; a later failure tries again.
TEST_P(Misserfolg, ProgrammBleibtOffen)
{
    const Misserfolgsfall &f = GetParam();
    if (f.schreiber)
        schreiber_einsetzen(f.gelingt);
    // A failed copy leaves the drawing marked changed, the window open and notsicherung_aktiv at
    // 0. It reports an error-type message.
    zeichnunggeaendert = 1;
    MeldungsRecorder meldungen;
    notsicherung_speichern();
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(notsicherung_aktiv, 0);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("konnte nicht")));
    // Because the failure set no flag, a second attempt with a working writer saves and closes.
    schreiber_einsetzen(true);
    notsicherung_speichern();
    EXPECT_EQ(geschlossen, 1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Misserfolg, ::testing::ValuesIn(misserfolgsfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
