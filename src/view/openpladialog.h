// The open dialog for drawings: the platform's open dialog with a square preview area beside
// the file list, which shows the preview picture stored in the selected drawing file.
#pragma once

#include "platform/dateidialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QPushButton;
class QWidget;

class TOpenPLADialog : public TDateidialog {
    Q_OBJECT
public:
    explicit TOpenPLADialog(QObject *besitzer = nullptr, const QString &name = QString());
    ~TOpenPLADialog() override;

    // Hides the picture, empties the caption and the file name, then shows the dialog.
    bool Execute() override;

    // The preview area: panel "PicturePanel" with the picture and the hidden button
    // "PrevievDataButton" ("Anzeige der Projektdaten").
    QWidget *PicturePanel() const { return panel_.get(); }
    QLabel *Vorschaubild() const { return bild_; }
    QPushButton *PrevievDataButton() const { return knopf_; }
    QString PanelCaption() const;
    bool BildSichtbar() const;

    // The selection in the dialog changed: an existing file's preview is shown, or
    // "Kein Vorschaubild"; a name that is no existing file leaves the area as it was.
    void DoSelectionChange(const QString &datei);
    // Loads the preview of a drawing file into the picture; false when it has none.
    bool vorschaubild_lesen(const QString &datei);
    // Shows the drawing information stored in the selected file.
    void zeichnungsinfo_anzeigen();

    // The lines the information viewer shows for a file ("label: text"); gueltig is false for
    // a file that is no drawing with readable information.
    static QStringList zeichnungsinfo_zeilen(const QString &datei, bool &gueltig);

protected:
    void dialog_einrichten(QFileDialog &dialog) override;

private:
    void caption_setzen(const QString &text);

    std::unique_ptr<QWidget> panel_;
    QLabel *caption_ = nullptr;
    QLabel *bild_ = nullptr;
    QPushButton *knopf_ = nullptr;
    QString auswahl_;
};
