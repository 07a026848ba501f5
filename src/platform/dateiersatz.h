// Writing a file whole or not at all, step by step.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The steps of datei_sicher_schreiben (platform/dienste.h) one by one, so that several files
// can be prepared before any of them replaces its target. The new content goes to a hidden
// temporary file beside the target (".<name>.korvida-" and six random letters or digits; a
// name too long for that is cut and given a checksum), locked before its name appears and
// while it lives, and is synced to the disk; einsetzen() renames it over the target and syncs
// the folder. A prepared file that is not put in place is removed when the object ends. A
// failure leaves the target as it was and tells the system's error and the step. Each new
// file first removes what writes of it that were killed midway left beside it
// (verwaiste_zwischendateien_entfernen).
class TDateiersatz {
public:
    enum TSchritt { keiner, lesen, anlegen, schreiben, umbenennen, ordner_sichern };
    // What becomes of a target that cannot be replaced: a device or FIFO, or a file the user
    // may write in a folder he may not write into. nur_ersetzen fails; notfalls_vor_ort
    // writes it in place, as exports and macro text files always were, every step still
    // checked; the target is emptied only with the first byte (or at abschliessen when
    // nothing came), so until then it stays, but a failure after that can leave it cut short.
    // A pipe whose reader goes or takes nothing fails the write as rohr_schreiben tells.
    enum TArt { nur_ersetzen, notfalls_vor_ort };
    explicit TDateiersatz(TArt art = nur_ersetzen) : art_(art) {}
    ~TDateiersatz() { verwerfen(); }
    TDateiersatz(const TDateiersatz &) = delete;
    TDateiersatz &operator=(const TDateiersatz &) = delete;

    // A link named ziel is followed: the file it points to is replaced. With
    // verknuepfung_ersetzen the link itself is replaced (names the program makes up itself,
    // such as the backup's, must never write through a link planted there).
    bool vorbereiten(const QString &ziel, const QByteArray &daten, bool verknuepfung_ersetzen = false);
    // vorbereiten in steps, for content that comes piece by piece: beginnen makes the
    // temporary file, anfuegen writes to it, abschliessen syncs and closes it. After a failed
    // step the temporary file is gone and every later step fails.
    bool beginnen(const QString &ziel, bool verknuepfung_ersetzen = false);
    bool anfuegen(const char *daten, qsizetype laenge);
    bool abschliessen();
    // Whether a file is begun and not failed (nor put in place yet).
    bool offen() const { return fd_ >= 0; }
    // A copy of quelle prepared for ziel, with the permissions of quelle. quelle is opened as
    // every reader opens a file: only a regular file, never waiting on a FIFO.
    bool kopie_vorbereiten(const QString &quelle, const QString &ziel, bool verknuepfung_ersetzen = false);
    bool einsetzen();
    // einsetzen for a file that must be new: fails with EEXIST when anything has the name
    // already, a dangling link included, and never replaces it.
    bool neu_einsetzen();
    void verwerfen();

    int fehler() const { return fehler_; }
    TSchritt schritt() const { return schritt_; }
    // Whether the write goes into the target itself (notfalls_vor_ort), and whether it has
    // changed the target already: after a failure the old content may then be lost.
    bool vor_ort() const { return vor_ort_; }
    bool ziel_veraendert() const { return veraendert_; }
    // The file being replaced (a link's target) and the file read for a copy.
    QString ziel() const;
    // The temporary file last made (gone after a failure or once in place).
    QString zwischendatei() const;
    QString quelle() const { return quelle_; }
    // Why quelle could not be read (step lesen), in German.
    const QString &lesefehlertext() const { return lesefehler_; }

private:
    bool scheitern(TSchritt schritt, int fehler);
    bool ordner_synchronisieren();
    bool vor_ort_oeffnen();
    bool leeren();
    QByteArray name_, ordner_, zwischendatei_;
    QString quelle_, lesefehler_;
    TArt art_ = nur_ersetzen;
    int sperre_ = -1;
    int fd_ = -1;           // the temporary file while it is written (or the target in place)
    unsigned modus_ = 0;    // the permissions it gets
    bool angelegt_ = false; // the temporary file exists and is ours to remove
    bool bereit_ = false;   // ... and holds the whole content
    bool vor_ort_ = false;
    bool regulaer_ = false; // the target written in place is a regular file
    bool veraendert_ = false;
    int fehler_ = 0;
    TSchritt schritt_ = keiner;
};
// A file written piece by piece that takes its target's place only when commit confirms every
// byte on the disk (write, sync, close and the rename all checked); until then, and after any
// failure, the old file stays. Closing without commit discards what was written.
// Only what it can keep is accepted: a new content for the whole file (WriteOnly, with
// Truncate, Text or Unbuffered); reading, appending and NewOnly or ExistingOnly are refused.
class TSichereDatei final : public QIODevice {
public:
    explicit TSichereDatei(TDateiersatz::TArt art = TDateiersatz::nur_ersetzen) : ersatz_(art) {}
    ~TSichereDatei() override { close(); }
    void setFileName(const QString &datei) { datei_ = datei; }
    QString fileName() const { return datei_; }
    // Makes the temporary file beside the target.
    bool open(OpenMode modus) override;
    bool commit();
    void close() override;
    bool isSequential() const override { return true; }
    // What failed, for schreibfehler_text.
    const TDateiersatz &ersatz() const { return ersatz_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *daten, qint64 laenge) override;

private:
    QString datei_;
    TDateiersatz ersatz_;
};

// Why the writing failed, in German (one or two sentences).
QString schreibfehler_text(const TDateiersatz &ersatz);
// A message about the failed write: was (what could not be written, one sentence), the reason
// and what became of a file of that name.
QString schreibfehler_meldung(const QString &was, const TDateiersatz &ersatz);

// A write whose rename succeeded but whose folder could not be synced has its new file in
// place (the old one is gone); it only may not have reached the disk yet. The warning about
// it names the file as wer, the sentence's subject ("Die Datei „…“").
QString ungesichert_meldung(const QString &wer, const TDateiersatz &ersatz);
// After a failed write: true when the new file is in place all the same (only the folder's
// sync failed), which the warning above then tells.
bool trotzdem_eingesetzt_melden(const TDateiersatz &ersatz, const QString &wer);

// Whether following the links of datei passes through the entry sicherung names (datei is
// sicherung, a link to it, or to a link there): a save that backs datei up under sicherung
// would write the new file and the backup of the old one into the same file.
bool verweist_ueber(const QString &datei, const QString &sicherung);

// Removes what writes of the file that were killed midway left beside it: only regular files
// under the names this program gives its temporary files, of the user who runs it, with no
// other name (a hard link), never links, and none that a running write still holds.
// Whatever else lies there, the temporary files of other programs included, stays.
// verknuepfung_ersetzen as for TDateiersatz::vorbereiten: where a write of datei puts them.
void verwaiste_zwischendateien_entfernen(const QString &datei, bool verknuepfung_ersetzen = false);

// datei_sicher_schreiben, telling in ersatz what failed.
bool datei_sicher_schreiben(const QString &ziel, const QByteArray &daten, TDateiersatz &ersatz);
