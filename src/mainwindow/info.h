// The about box: name, version and build of the program, its licence notice, the libraries
// it uses, the links to the web site and the download page, and the switch of the update
// check at start.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

class Tinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tinfo(QWidget *besitzer = nullptr);

    QLabel *logo = nullptr;
    QLabel *version = nullptr;
    QLabel *Label1 = nullptr; // the maker's notice
    QLabel *subversion = nullptr;
    QLabel *Label2 = nullptr; // the web site
    QLabel *Label3 = nullptr; // the download page
    QLabel *Label4 = nullptr; // the build
    QLabel *Label5 = nullptr; // the libraries and their licences
    QTextEdit *RichEdit1 = nullptr;
    QLabel *Panel1 = nullptr; // the address under the mouse
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();

    // The address a link opens ("" for other controls).
    QString linkadresse(const QObject *element) const;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void beobachten(QWidget *w);
};

// The credit line: the libraries this build uses and their licences.
QString bibliothekenzeile();
