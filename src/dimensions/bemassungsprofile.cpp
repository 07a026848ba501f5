#include "dimensions/bemassungsprofile.h"

#include "kernel/zahlentext.h"
#include "platform/ansi.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The lines of a file, at most a few hundred, without their line ends.
QStringList zeilen_von(const QByteArray &daten)
{
    QStringList z = ansi_zu_text(daten.left(1 << 16)).split(QLatin1Char('\n'));
    for (QString &s : z)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

class Leser {
public:
    explicit Leser(const QStringList &z) : z_(z) {}
    bool ende() const { return k_ >= z_.size(); }
    const QString &zeile()
    {
        if (ende())
            throw EConvertError(QStringLiteral("Zeile fehlt"));
        return z_[k_++];
    }
    uint8_t wahr() { return textwahrheitswert(zeile()) ? 1 : 0; }
    double zahl() { return textzuzahl(zeile()); }
    int32_t ganz() { return StrToInt(zeile()); }
    QString text() { return zeile(); }

private:
    const QStringList &z_;
    qsizetype k_ = 0;
};

QStringList ordner()
{
    return {benutzerkonfigordner(), ressourcenordner() + QStringLiteral("/Bemassungsprofile")};
}

QFileInfoList profildateien(const QString &pfad)
{
    return QDir(pfad).entryInfoList({QStringLiteral("*.kdb"), QStringLiteral("*.KDB"),
                                     QStringLiteral("*.Kdb")},
                                    QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

QByteArray bemassungsprofil_text(const TBemassungsprofil &p)
{
    QStringList z;
    for (uint8_t r : p.radio)
        z << wahrheitstext(r);
    for (uint8_t k : p.kaesten)
        z << wahrheitstext(k);
    for (double v : {p.edit1, p.fspinedit2, p.edit2, p.edit3, p.edit4, p.edit5, p.mastexthoehe,
                     p.toleranztexthoehe})
        z << FloatToStr(v);
    z << p.edit7 << p.edit8 << IntToStr(p.shape1) << IntToStr(p.shape2) << IntToStr(p.combobox1)
      << p.combobox3 << IntToStr(p.combobox4) << IntToStr(p.combobox7)
      << wahrheitstext(p.checkbox13) << wahrheitstext(p.checkbox14);
    z << wahrheitstext(p.checkbox16) << wahrheitstext(p.checkbox17) << p.edit9 << p.edit10;
    z << wahrheitstext(p.checkbox18) << IntToStr(p.radiogroup2);
    z << wahrheitstext(p.checkbox19);
    z << FloatToStr(p.fspinedit4) << FloatToStr(p.fspinedit3);
    for (uint8_t s : p.textstil)
        z << wahrheitstext(s);
    QByteArray daten;
    for (const QString &s : z)
        daten += text_zu_ansi(s) + "\r\n";
    return daten;
}

bool bemassungsprofil_lesen(const QByteArray &daten, TBemassungsprofil &ziel, QString &fehler)
{
    const QStringList z = zeilen_von(daten);
    TBemassungsprofil p = ziel;
    Leser l(z);
    try {
        for (uint8_t &r : p.radio)
            r = l.wahr();
        for (uint8_t &k : p.kaesten)
            k = l.wahr();
        for (double *v : {&p.edit1, &p.fspinedit2, &p.edit2, &p.edit3, &p.edit4, &p.edit5,
                          &p.mastexthoehe, &p.toleranztexthoehe})
            *v = l.zahl();
        p.edit7 = l.text();
        p.edit8 = l.text();
        p.shape1 = l.ganz();
        p.shape2 = l.ganz();
        p.combobox1 = l.ganz();
        p.combobox3 = l.text();
        p.combobox4 = l.ganz();
        p.combobox7 = l.ganz();
        p.checkbox13 = l.wahr();
        p.checkbox14 = l.wahr();
        p.bloecke = 0;
        if (!l.ende()) {
            p.checkbox16 = l.wahr();
            p.checkbox17 = l.wahr();
            p.edit9 = l.text();
            p.edit10 = l.text();
            p.bloecke = 1;
        }
        if (!l.ende()) {
            p.checkbox18 = l.wahr();
            p.radiogroup2 = l.ganz();
            p.bloecke = 2;
        }
        if (!l.ende()) {
            p.checkbox19 = l.wahr();
            p.bloecke = 3;
        }
        if (!l.ende()) {
            p.fspinedit4 = l.zahl();
            p.fspinedit3 = l.zahl();
            for (uint8_t &s : p.textstil)
                s = l.wahr();
            p.bloecke = 4;
        }
    } catch (const EConvertError &) {
        fehler = QStringLiteral("Das Bemaßungsprofil ist beschädigt und wurde nicht geladen.");
        return false;
    }
    ziel = p;
    return true;
}

QStringList bemassungsprofilnamen()
{
    QStringList namen;
    for (const QString &o : ordner())
        for (const QFileInfo &f : profildateien(o)) {
            const QString name = f.fileName().left(f.fileName().size() - 4);
            if (!namen.contains(name, Qt::CaseInsensitive))
                namen << name;
        }
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

QString bemassungsprofildatei(const QString &name)
{
    const QString gesucht = name + QStringLiteral(".kdb");
    for (const QString &o : ordner())
        for (const QFileInfo &f : profildateien(o))
            if (f.fileName().compare(gesucht, Qt::CaseInsensitive) == 0)
                return f.filePath();
    return {};
}

QString bemassungsprofilziel(const QString &name)
{
    const QString gesucht = name + QStringLiteral(".kdb");
    for (const QFileInfo &f : profildateien(benutzerkonfigordner()))
        if (f.fileName().compare(gesucht, Qt::CaseInsensitive) == 0)
            return f.filePath();
    return QDir(benutzerkonfigordner()).filePath(gesucht);
}
