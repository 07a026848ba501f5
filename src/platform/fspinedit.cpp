/*
 * A line edit for a float value with two stacked arrow buttons placed inside its right edge. The
 * text is parsed into the value. The value is clamped to minValue_ and maxValue_ only when the two
 * differ. Arrow buttons and the Up and Down keys add or subtract increment_ and emit upDownClick.
 * Typed keys, input-method text, paste, cut, drags and context menu actions are checked against
 * IsValidChar and the edit's editable state, with a beep when they are rejected. Enter clicks the
 * window's default push buttons and Escape its Cancel-marked ones. Leaving the edit rewrites a
 * value that lies out of range.
 */
#include "platform/fspinedit.h"

#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// Focus changes that only come from another window or a popup are no entering or leaving.
bool nur_fensterwechsel(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

QList<QPointer<QPushButton>> direkte_knoepfe(const QWidget *formular)
{
    // Only direct children of the window are searched, so buttons inside group boxes or nested
    // widgets are not found. QPointer lets a click handler delete another button without leaving a
    // dangling entry.
    QList<QPointer<QPushButton>> knoepfe;
    for (QObject *kind : formular->children()) {
        if (auto *knopf = qobject_cast<QPushButton *>(kind))
            knoepfe.append(knopf);
    }
    return knoepfe;
}

} // namespace

TFSpinEdit::TFSpinEdit(QWidget *parent) : QLineEdit(parent)
{
    knoepfe_ = new QWidget(this);
    knoepfe_->setObjectName(QStringLiteral("Button"));
    auto *spalte = new QVBoxLayout(knoepfe_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    const auto knopf_anlegen = [this, spalte](const QString &name, Qt::ArrowType pfeil) {
        auto *knopf = new QToolButton(knoepfe_);
        knopf->setObjectName(name);
        knopf->setArrowType(pfeil);
        // Holding a button down repeats its click, stepping the value continuously.
        knopf->setAutoRepeat(true);
        knopf->setFocusPolicy(Qt::NoFocus);
        // Ignored size policies let the layout split the container's height evenly between the two
        // buttons, whatever their size hints.
        knopf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // The edit is the buttons' focus control: pressing a button moves the focus into it.
        connect(knopf, &QToolButton::pressed, this, [this] {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
        spalte->addWidget(knopf);
        return knopf;
    };
    hoch_ = knopf_anlegen(QStringLiteral("UpButton"), Qt::UpArrow);
    runter_ = knopf_anlegen(QStringLiteral("DownButton"), Qt::DownArrow);
    connect(hoch_, &QToolButton::clicked, this, [this] { UpClick(hoch_); });
    connect(runter_, &QToolButton::clicked, this, [this] { DownClick(runter_); });

    setText(QStringLiteral("0"));
    knoepfe_platzieren();
}

TFSpinEdit::~TFSpinEdit() = default;

void TFSpinEdit::SetPrecision(int wert) { precision_ = std::clamp(wert, 0, 255); }

float TFSpinEdit::GetValue() const
{
    QString t = text();
    dezimaltrenner_angleichen(t);
    if (t.isEmpty())
        t = QStringLiteral("0");
    double wert = 0.0;
    // Empty text reads as 0. Text that does not parse, is infinite, or exceeds the float range
    // yields minValue_, e.g. "1e40" gives minValue_.
    if (!TryStrToFloat(t, wert) || !std::isfinite(wert) || std::fabs(wert) > double(FLT_MAX))
        return minValue_;
    return float(wert);
}

void TFSpinEdit::SetValue(double wert)
{
    // A non-finite value leaves the text unchanged.
    if (!std::isfinite(wert))
        return;
    try {
        // The value is clamped first and shown fixed-point with precision_ decimals, at most 18.
        setText(FloatToStrF(CheckValue(wert), ffFixed, 7, std::min(precision_, 18)));
    } catch (...) {
        // a value that cannot be shown leaves the text as it was
    }
}

double TFSpinEdit::CheckValue(double wert) const
{
    // Equal limits mean no limit: with min = max = 0 any value passes; with min 0 and max 10, 12.5
    // becomes 10.
    if (maxValue_ != minValue_) {
        if (wert < double(minValue_))
            return double(minValue_);
        if (wert > double(maxValue_))
            return double(maxValue_);
    }
    return wert;
}

bool TFSpinEdit::IsValidChar(QChar key) const
{
    const char16_t c = key.unicode();
    // Accepted are the ASCII characters from '(' to '9' (parentheses, * + , - . / and digits),
    // lowercase letters, the decimal separator, and control characters other than 13.
    bool gueltig = (c >= u'(' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                   key == FormatSettings.DecimalSeparator || (c < 32 && c != 13);
    // With editing disabled, printable characters and backspace are rejected too; other control
    // characters still pass.
    if (!editorEnabled_ && gueltig && (c >= 32 || c == 8))
        gueltig = false;
    return gueltig;
}

void TFSpinEdit::UpClick(QObject *Sender)
{
    // A read-only edit only beeps and emits nothing.
    if (isReadOnly()) {
        signalton();
        return;
    }
    // Example: text "9.5", increment 1, max 10 gives 10.5, which SetValue clamps to 10.
    SetValue(double(GetValue()) + double(increment_));
    emit upDownClick();
}

void TFSpinEdit::DownClick(QObject *Sender)
{
    if (isReadOnly()) {
        signalton();
        return;
    }
    SetValue(double(GetValue()) - double(increment_));
    emit upDownClick();
}

QWidget *TFSpinEdit::formular() const
{
    QWidget *fenster = window();
    // A top-level edit has no form, so Enter and Escape click nothing.
    return fenster == this ? nullptr : fenster;
}

// False when Enter is to be treated as an ordinary character: on the text editor's form,
// without a form, or when a default button's click handler failed.
bool TFSpinEdit::standardknoepfe_druecken()
{
    const QWidget *form = formular();
    if (form == nullptr || form->objectName() == QLatin1String("fTextEditor"))
        return false;
    try {
        // Every default button is clicked, not just the first. True is returned even when none
        // exists, so Enter is still consumed.
        for (const QPointer<QPushButton> &knopf : direkte_knoepfe(form)) {
            if (knopf && knopf->isDefault())
                knopf->click();
        }
    } catch (...) {
        // the handler's error is not shown here; the key is rejected instead
        return false;
    }
    return true;
}

void TFSpinEdit::abbrechknoepfe_druecken()
{
    const QWidget *form = formular();
    if (form == nullptr)
        return;
    for (const QPointer<QPushButton> &knopf : direkte_knoepfe(form)) {
        if (knopf && knopf->property("Cancel").toBool())
            knopf->click();
    }
}

void TFSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // A clicked button may close and delete the dialog that holds this edit. selbst tells whether
    // any member may still be touched.
    const QPointer<TFSpinEdit> selbst(this);
    switch (event->key()) {
    case Qt::Key_Up:
        event->accept();
        UpClick(this);
        return;
    case Qt::Key_Down:
        event->accept();
        DownClick(this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (standardknoepfe_druecken() || !selbst)
            return;
        // IsValidChar excludes 13 unless it is the decimal separator, so this path normally beeps
        // instead of passing Enter on.
        if (!IsValidChar(QChar(13))) {
            signalton();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        event->accept();
        abbrechknoepfe_druecken();
        return;
    default:
        break;
    }

    // Paste and cut would change the text, so they are swallowed when bearbeitbar() is false.
    if ((event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) && !bearbeitbar()) {
        event->accept();
        return;
    }
    // Delete removes text like typing; a field that cannot be typed into keeps it.
    if (!editorEnabled_ && (event->key() == Qt::Key_Delete || event->matches(QKeySequence::Delete))) {
        event->accept();
        signalton();
        return;
    }

    // The characters a key types; shortcuts with Ctrl or Meta type none (they arrive as
    // control characters, which are let through).
    QString zeichen;
    // Backspace is checked as character 8, so an edit with editing disabled rejects it.
    if (event->key() == Qt::Key_Backspace)
        zeichen = QString(QChar(8));
    else if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        zeichen = event->text();
    for (const QChar c : std::as_const(zeichen)) {
        // Character 127 is left out of the check and passes.
        if (c.unicode() == 127)
            continue;
        if (!IsValidChar(c)) {
            event->accept();
            signalton();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TFSpinEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString text = event->commitString();
    for (const QChar c : text) {
        if (!IsValidChar(c)) {
            signalton();
            // The event is replayed without its commit string but with its preedit and attributes,
            // so the composition goes on and nothing is inserted.
            QInputMethodEvent ohne(event->preeditString(), event->attributes());
            QLineEdit::inputMethodEvent(&ohne);
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void TFSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (nur_fensterwechsel(event))
        return;
    // While the left button is held, the click places the caret instead of selecting everything.
    if (autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
    else if (!autoSelect_ && hasSelectedText())
        deselect(); // the line edit selects all on Tab by itself
    emit entered();
}

void TFSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (nur_fensterwechsel(event))
        return;
    const QPointer<TFSpinEdit> selbst(this);
    // A handler of exited may delete the edit, so selbst is checked before reading the value.
    emit exited();
    if (!selbst)
        return;
    const float wert = GetValue();
    // Only an out-of-range value is rewritten, so text in range keeps the user's spelling; with
    // max 100, "150" becomes the formatted 100.
    if (CheckValue(wert) != double(wert))
        SetValue(wert);
}

void TFSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    knoepfe_platzieren();
}

void TFSpinEdit::knoepfe_platzieren()
{
    const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The right text margin keeps the text clear of the buttons. The buttons sit inside the frame
    // with a height that never goes below zero.
    setTextMargins(0, 0, knopfbreite + 2, 0);
    knoepfe_->setGeometry(width() - knopfbreite - rand, rand, knopfbreite,
                          std::max(height() - 2 * rand, 0));
}

QSize TFSpinEdit::minimumSizeHint() const
{
    QSize groesse = QLineEdit::minimumSizeHint();
    const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The height leaves at least 16 pixels between the two frame edges for the stacked buttons.
    groesse.setHeight(std::max(groesse.height(), 2 * 8 + 2 * rand));
    return groesse;
}

void TFSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!bearbeitbar()) {
        // Cut and paste, and delete when typing is off, are disabled in the menu to match what the
        // key handling refuses.
        for (QAction *aktion : menu->actions()) {
            const QString name = aktion->objectName();
            if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-paste") ||
                (!editorEnabled_ && name == QLatin1String("edit-delete")))
                aktion->setEnabled(false);
        }
    }
    // The menu is shown without blocking, so it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TFSpinEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection on X11.
    if (event->button() == Qt::MiddleButton && !bearbeitbar()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TFSpinEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Ignoring the drag refuses any drop into an edit that cannot be typed into.
    if (!editorEnabled_) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}
