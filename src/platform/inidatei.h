// Settings files with the semantics of the Windows profile functions: section and key names
// compared without regard to case, Windows-1252 text, values kept as written, comments and
// unknown lines kept, changes written back in place through a temporary file and a rename.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct stat;

class TIniFile {
public:
    explicit TIniFile(const QString &dateiname);
    ~TIniFile();

    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const { return dateiname_; }
    // Whether the file was there but could not be read when last read: its values are then the
    // defaults and it is never written.
    bool Unlesbar() const { return unlesbar_; }

    // A value in matching double quotes comes without them; at most 2047 characters.
    QString ReadString(const QString &abschnitt, const QString &schluessel, const QString &vorgabe);
    // Decimal or hexadecimal ("$1F", "0x1F"); anything else gives the default.
    int32_t ReadInteger(const QString &abschnitt, const QString &schluessel, int32_t vorgabe);
    // ReadInteger(…, vorgabe ? 1 : 0) != 0.
    bool ReadBool(const QString &abschnitt, const QString &schluessel, bool vorgabe);
    // Accepts "." and "," as decimal separator; anything else gives the default.
    double ReadFloat(const QString &abschnitt, const QString &schluessel, double vorgabe);

    // Each write goes to disk at once (as the profile functions do) unless a batch is open.
    // Returns false when the file could not be written; the old file is then unchanged.
    bool WriteString(const QString &abschnitt, const QString &schluessel, const QString &wert);
    bool WriteInteger(const QString &abschnitt, const QString &schluessel, int32_t wert);
    bool WriteBool(const QString &abschnitt, const QString &schluessel, bool wert); // "1" / "0"
    bool WriteFloat(const QString &abschnitt, const QString &schluessel, double wert); // FloatToStr

    // Key names of a section, in file order, as spelled in the file.
    void ReadSection(const QString &abschnitt, QStringList &schluessel);
    // Section names in file order, as spelled in the file.
    void ReadSections(QStringList &abschnitte);
    // "key=value" lines of a section.
    void ReadSectionValues(const QString &abschnitt, QStringList &zeilen);
    bool SectionExists(const QString &abschnitt);
    bool ValueExists(const QString &abschnitt, const QString &schluessel);
    bool EraseSection(const QString &abschnitt);
    bool DeleteKey(const QString &abschnitt, const QString &schluessel);

    // Collects writes until the matching end; the end writes the file once.
    void BeginUpdate();
    bool EndUpdate();
    // Writes pending changes now.
    bool UpdateFile();

private:
    struct Zeile {
        QString text;      // the line as read, decoded, without its line end
        int art = 0;       // 0 other, 1 section header, 2 key=value
        QString name;      // section name or key name, trimmed
        QString wert;      // value part for key lines, as written after "=" (trimmed)
        QString vergleich; // name folded for comparisons without regard to case
    };

    // What the file looked like when it was read; any difference means someone wrote it.
    struct Stand {
        bool vorhanden = false;
        int64_t groesse = -1;
        int64_t zeit_ns = 0;
        int64_t aenderung_ns = 0;
        uint64_t inode = 0;
        uint64_t geraet = 0;
        bool operator==(const Stand &) const = default;
    };

    static Stand stand_lesen(const QString &pfad, int fd);
    static Stand stand_aus(const struct stat &st);
    void unlesbar_setzen();
    void laden();
    void neu_laden_wenn_geaendert();
    bool speichern();
    bool abschliessen();
    int abschnitt_suchen(const QString &abschnitt) const;
    int abschnitt_ende(int kopf) const;
    int schluessel_suchen(int kopf, const QString &schluessel) const;
    QString wert_lesen(int zeile) const;

    QString dateiname_;
    QString absolut_;          // key of the process-wide write counter
    std::vector<Zeile> zeilen_;
    int kodierung_ = 0; // 0 Windows-1252, 1 UTF-8 with BOM, 2 UTF-16LE with BOM
    bool geaendert_ = false;
    bool geladen_ = false;
    bool gekuerzt_ = false;    // file beyond the size or line limit: read partly, never written
    bool unlesbar_ = false;    // file there but not readable: the defaults apply, never written
    int sammeln_ = 0;
    Stand geladen_stand_;
    uint64_t geladen_schreibzaehler_ = 0;
};

// A file the program keeps unchanged because it is there but cannot be read: says so once, as
// a warning ("<was> in der Datei „<pfad>“ konnten nicht gelesen werden. <folge>"), and again
// only after the file was read in between (gelesen clears it).
void unlesbar_melden(const QString &pfad, bool gelesen, const QString &was, const QString &folge);
