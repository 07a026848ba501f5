/*
 * Opens a QProgressDialog only once verzoegerung milliseconds have passed since construction, then
 * keeps it application-modal and processes pending events on each step so its button can be
 * pressed. The canceled signal sets abgebrochen_, which setzen returns to the running loop.
 * Destruction hides the window and drops events still queued for it.
 */
#include "platform/fortschrittsfenster.h"

#include "platform/symbole.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace {

int64_t jetzt() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

TFortschrittsfenster::TFortschrittsfenster(const QString &text) : text_(text), beginn_(jetzt()) {}

TFortschrittsfenster::~TFortschrittsfenster()
{
    if (fenster_) {
        fenster_->hide();
        // A click on "Abbrechen" queued behind the last step has nothing left to stop.
        QCoreApplication::removePostedEvents(fenster_.get());
    }
}

bool TFortschrittsfenster::setzen(int prozent)
{
    prozent = std::clamp(prozent, 0, 100);
    // A run that stays on one percentage still gets its window once the delay has passed.
    if (abgebrochen_ || (prozent == gezeigt_ && fenster_))
        return abgebrochen_;
    gezeigt_ = prozent;
    if (!fenster_) {
        // Without a QApplication no widget can be built, so the run continues without a window.
        if (jetzt() - beginn_ < verzoegerung || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return false;
        fenster_ = std::make_unique<QProgressDialog>(text_.trimmed(), QString(), 0, 100,
                                                     QApplication::activeWindow());
        fenster_->setObjectName(QStringLiteral("Fortschrittsfenster"));
        fenster_->setWindowTitle(text_.trimmed());
        fenster_->setWindowModality(Qt::ApplicationModal);
        // With autoClose and autoReset off, reaching 100 neither hides nor resets the window; it
        // stays until destruction.
        fenster_->setAutoClose(false);
        fenster_->setAutoReset(false);
        fenster_->setMinimumDuration(0);
        auto *knopf = new QPushButton(QStringLiteral("Abbrechen"));
        knopf->setObjectName(QStringLiteral("Abbrechen"));
        knopf->setIcon(programmsymbol(QStringLiteral("abbrechen")));
        fenster_->setCancelButton(knopf);
        QObject::connect(fenster_.get(), &QProgressDialog::canceled, [this] { abgebrochen_ = true; });
        fenster_->setValue(prozent);
        fenster_->show();
    }
    fenster_->setValue(prozent);
    QCoreApplication::processEvents();
    return abgebrochen_;
}
