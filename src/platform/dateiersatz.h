// Writing a file whole or not at all, step by step.
#pragma once

#include <QByteArray>
#include <QString>

// The steps of datei_sicher_schreiben (platform/dienste.h) one by one, so that several files
// can be prepared before any of them replaces its target. The new content goes to a hidden temporary file beside the
// target (".<name>.XXXXXX"), locked while it lives, and is synced to the disk; einsetzen()
// renames it over the target and syncs the folder. A prepared file that is not put in place
// is removed when the object ends. A failure leaves the target as it was and tells the
// system's error and the step.
class TDateiersatz {
public:
    enum TSchritt { keiner, lesen, anlegen, schreiben, umbenennen, ordner_sichern };
    TDateiersatz() = default;
    ~TDateiersatz() { verwerfen(); }
    TDateiersatz(const TDateiersatz &) = delete;
    TDateiersatz &operator=(const TDateiersatz &) = delete;

    // A link named ziel is followed: the file it points to is replaced. With
    // verknuepfung_ersetzen the link itself is replaced (names the program makes up itself,
    // such as the backup's, must never write through a link planted there).
    bool vorbereiten(const QString &ziel, const QByteArray &daten, bool verknuepfung_ersetzen = false);
    // A copy of quelle prepared for ziel, with the permissions of quelle. quelle is opened as
    // every reader opens a file: only a regular file, never waiting on a FIFO.
    bool kopie_vorbereiten(const QString &quelle, const QString &ziel, bool verknuepfung_ersetzen = false);
    bool einsetzen();
    void verwerfen();

    int fehler() const { return fehler_; }
    TSchritt schritt() const { return schritt_; }
    // The file being replaced (a link's target) and the file read for a copy.
    QString ziel() const;
    QString quelle() const { return quelle_; }
    // Why quelle could not be read (step lesen), in German.
    const QString &lesefehlertext() const { return lesefehler_; }

private:
    bool scheitern(TSchritt schritt, int fehler);
    QByteArray name_, ordner_, vorlage_;
    QString quelle_, lesefehler_;
    int kopiemodus_ = -1; // the permissions a copy takes from its source
    int sperre_ = -1;
    bool angelegt_ = false; // the temporary file exists and is ours to remove
    bool bereit_ = false;   // ... and holds the whole content
    int fehler_ = 0;
    TSchritt schritt_ = keiner;
};
// Why the writing failed, in German (one or two sentences).
QString schreibfehler_text(const TDateiersatz &ersatz);

// Removes what writes of the file that were killed midway left beside it: regular files named
// exactly as its temporary files, never links, and none that a running write still holds.
// verknuepfung_ersetzen as for TDateiersatz::vorbereiten: where a write of datei puts them.
void verwaiste_zwischendateien_entfernen(const QString &datei, bool verknuepfung_ersetzen = false);

// datei_sicher_schreiben, telling in ersatz what failed.
bool datei_sicher_schreiben(const QString &ziel, const QByteArray &daten, TDateiersatz &ersatz);
