// A settings file of its own in a temporary folder and a main form that carries the controls
// the settings routines read and write, found by their object names.
#pragma once

#include "layers/einstellungsdatei.h"
#include "mainwindow/fenster.h"
#include "platform/ansi.h"
#include "platform/drucker.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *aus) { *aus << '"' << text.toStdString() << '"'; }

// A printer object without the system: a fixed page that turns with the orientation, or no
// printer at all.
class TTestdrucker : public TDrucker {
public:
    // The queue names; an empty list stands for no printer at all, so PrinterIndex returns -1 and
    // Geraet throws.
    QStringList namen;
    int index = -1;
    bool quer = false;
    TDruckergeraet hochformat; // the page upright
    QList<QPageSize> formate;  // the paper sizes every queue offers
    QPageSize format;
    QStringList Printers() override { return namen; }
    // With no queues the stored index is ignored and -1 returned.
    int PrinterIndex() override { return namen.isEmpty() ? -1 : index; }
    void SetPrinterIndex(int i) override
    {
        // Out-of-range indexes throw and leave the current index unchanged.
        if (i < 0 || i >= namen.size())
            throw EPrinter("Printer index out of range");
        index = i;
    }
    bool Querformat() override { return quer; }
    void SetQuerformat(bool q) override { quer = q; }
    TDruckergeraet Geraet() override
    {
        if (namen.isEmpty())
            throw EPrinter("There is no default printer currently selected");
        if (!quer)
            return hochformat;
        // Landscape swaps each width/height pair of the upright page: resolution, physical size
        // and offset.
        TDruckergeraet g = hochformat;
        std::swap(g.horzres, g.vertres);
        std::swap(g.physicalwidth, g.physicalheight);
        std::swap(g.physicaloffsetx, g.physicaloffsety);
        return g;
    }
    QList<QPageSize> Papierformate(int i) override
    {
        // Every valid queue offers the same list; an invalid index gets an empty list.
        return i >= 0 && i < namen.size() ? formate : QList<QPageSize>();
    }
    QPageSize Papierformat() override { return format; }
    void SetPapierformat(const QPageSize &f) override { format = f; }
};

class TEinstellungsumgebung {
public:
    explicit TEinstellungsumgebung(bool mit_fenster = true)
    {
        // USER is saved and replaced so code reading it sees the fixed "tester"; the destructor
        // restores the saved value.
        benutzer_vorher_ = qgetenv("USER");
        qputenv("USER", "tester");
        // Points the settings file into the temporary folder through the same argument list form
        // the program receives, "-i" followed by the folder with its trailing slash.
        inidateiname_zuruecksetzen({QStringLiteral("korvida"), QStringLiteral("-i"), ordner.path() + QStringLiteral("/")});
        auto drucker = std::make_unique<TTestdrucker>();
        // The raw pointer is taken before ownership moves into drucker_setzen, so tests can still
        // adjust the fake.
        this->drucker = drucker.get();
        drucker_setzen(std::move(drucker));
        if (mit_fenster) {
            fenster = std::make_unique<TFenster>();
            // Needs the window, since every control is created as its child.
            bedienelemente_anlegen();
        }
    }
    ~TEinstellungsumgebung()
    {
        // Teardown runs in reverse of construction: window, printer, settings file name, then
        // USER.
        fenster.reset();
        drucker_setzen(nullptr);
        inidateiname_zuruecksetzen({QStringLiteral("korvida")});
        qputenv("USER", benutzer_vorher_);
    }

    QString datei() { return inidateiname(); }

    // A new fake whose queues come before "PDF-Datei", as in the program's printer list.
    void mit_pdfdrucker()
    {
        auto fake = std::make_unique<TTestdrucker>();
        drucker = fake.get();
        // drucker now points at the fake inside the list, which owns it.
        drucker_setzen(std::make_unique<TDruckerliste>(std::move(fake)));
    }

    // Writes the file as a user would by hand: Windows-1252 and CR LF.
    void von_hand(const QString &text)
    {
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString crlf = text;
        // Lines typed with "\n" in the test become CR LF in the file.
        crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        f.write(text_zu_ansi(crlf));
    }

    template <class T>
    T *element(const char *name)
    {
        // Null when the environment was made without a window.
        return fenster ? fenster->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    // Initialised before the constructor body reads its path; QTemporaryDir removes the folder
    // when destroyed, after the window has gone.
    QTemporaryDir ordner;
    std::unique_ptr<TFenster> fenster;
    // Not owning: the printer object belongs to whatever drucker_setzen received.
    TTestdrucker *drucker = nullptr;

private:
    template <class T>
    T *anlegen(const QString &name)
    {
        // Parented to the window, which deletes it with itself.
        auto *w = new T(fenster.get());
        w->setObjectName(name);
        return w;
    }

    void bedienelemente_anlegen()
    {
        // The plaster options are the form's own.
        for (const char *name : {"CheckBox11", "CheckBox27", "CheckBox28", "CheckBox29", "CheckBox17",
                                 "CheckBox18", "Mauszoom", "CheckBox15", "CheckBox25"})
            anlegen<QCheckBox>(QString::fromLatin1(name));
        for (const char *name : {"FSpinEdit1", "FSpinEdit2", "FSpinEdit3", "FSpinEdit5", "FSpinEdit6",
                                 "FSpinEdit7"})
            anlegen<TFSpinEdit>(QString::fromLatin1(name))->SetPrecision(4);
        QStringList knoepfe = fangenknoepfe + sichtbarknoepfe;
        knoepfe << QStringLiteral("ToolButton185") << QStringLiteral("ToolButton84");
        for (const QString &name : knoepfe)
            anlegen<QToolButton>(name)->setCheckable(true);
        for (int i = 33; i <= 38; ++i)
            anlegen<QToolButton>(QStringLiteral("SpeedButton") + QString::number(i));
        anlegen<QWidget>(QStringLiteral("Detailpanel"));
        anlegen<QLabel>(QStringLiteral("Label6"));
        for (const char *name : {"Pla1", "Autostartmakroentfernen1"}) {
            auto *a = new QAction(fenster.get());
            a->setObjectName(QString::fromLatin1(name));
        }
        // Pla1 starts hidden.
        fenster->findChild<QAction *>(QStringLiteral("Pla1"))->setVisible(false);
        auto *dialog = new QObject(fenster.get());
        dialog->setObjectName(QStringLiteral("OpenDialog3"));
        // The dialog is a bare QObject carrying FilterIndex as a dynamic property; code reading
        // that property by name finds 1.
        dialog->setProperty("FilterIndex", 1);
        for (const char *name : {"ComboBox14", "ComboBox16", "ComboBox17"})
            anlegen<QComboBox>(QString::fromLatin1(name))->setEditable(true);
        anlegen<QRadioButton>(QStringLiteral("RadioButton6"));
    }

    QByteArray benutzer_vorher_;
};
