// The folder chooser: the platform's folder-browse dialog as a component, optionally starting
// at a folder, with a status line and an OK button that the owner may disable while the user
// moves through the tree.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

enum TPathOption : uint32_t {
    poBrowseForComputer = 1u << 0,
    poBrowseForPrinter = 1u << 1,
    poDontGoBelowDomain = 1u << 2,
    poReturnFsAncestors = 1u << 3,
    poReturnOnlyFsDirs = 1u << 4,
    poStatusText = 1u << 5,
};
using TPathOptions = uint32_t;

class TPathDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString StatusText READ StatusText WRITE SetStatusText)
    Q_PROPERTY(QString PathName READ PathName WRITE SetPathName)
    Q_PROPERTY(bool EnableOk READ EnableOk WRITE SetEnableOk)
public:
    explicit TPathDialog(QObject *owner = nullptr);

    QString Title;
    TPathOptions Options = 0;
    // Raised when the selection of the open dialog changed (PathName then holds the new
    // folder). The Sender is the component.
    std::function<void(QObject *Sender)> OnSelChanged;

    QString StatusText() const { return statustext_; }
    QString PathName() const { return pfad_; }
    bool EnableOk() const { return okaktiv_; }

    // Setting these while the dialog is open updates it at once.
    virtual void SetStatusText(const QString &wert);
    virtual void SetPathName(const QString &wert);
    virtual void SetEnableOk(bool wert);
    // Shows the dialog modally: true and PathName the chosen folder, or false (cancelled) with
    // PathName as it was.
    virtual bool Execute();

    // True while Execute runs.
    bool offen() const { return offen_; }

private:
    QString statustext_, pfad_;
    bool okaktiv_ = true;
    bool offen_ = false;
};
