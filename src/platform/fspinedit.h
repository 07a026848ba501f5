// The float spin edit: the numeric field of nearly every dialog and option panel.
#pragma once

#include <QLineEdit>
#include <QString>


class QToolButton;

// A single-line edit with an up/down button pair at its right edge. Its value is a
// single-precision number kept in the text and shown with Precision decimals. The field takes
// the characters of arithmetic expressions (see spinwert_begrenzen), reads "." and "," as
// decimal separator, and presses the form's buttons on Enter and Escape.
//
// Buttons of the form: the form is the spin edit's top-level window. Only QPushButtons that are
// direct children of it count, in child order. A button is a default button when
// QPushButton::isDefault() is true; it is a cancel button when it carries the dynamic property
// "Cancel" = true (button->setProperty("Cancel", true)). Forms that want Enter and Escape in
// their spin edits to work place their OK and cancel buttons directly on the form.
//
// Signals: upDownClick() after every step made with the buttons or the arrow keys (the sender
// is the spin edit), entered() and exited() when the focus enters or leaves the field within its
// window (not when the whole window is deactivated or a popup opens), plus those of QLineEdit
// (textChanged is the change event).
class TFSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(float MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(float MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(float Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue USER true)

public:
    // Width of the up/down button pair in pixels.
    static constexpr int knopfbreite = 17;

    explicit TFSpinEdit(QWidget *parent = nullptr);
    ~TFSpinEdit() override;

    // Bounds of Value; when both are equal, Value is not bounded. Setting them does not
    // re-check the current value.
    float MinValue() const { return minValue_; }
    void SetMinValue(float wert) { minValue_ = wert; }
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float wert) { maxValue_ = wert; }
    // Step of the buttons and the arrow keys; 1 after creation.
    float Increment() const { return increment_; }
    void SetIncrement(float wert) { increment_ = wert; }
    // Decimals shown (0..255, formatted with at most 18); 2 after creation.
    int Precision() const { return precision_; }
    void SetPrecision(int wert);
    // False: the text cannot be typed into, pasted or cut, only stepped.
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool wert) { editorEnabled_ = wert; }
    // Select the whole text when the field is entered (not with the left mouse button down).
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool wert) { autoSelect_ = wert; }

    // The text read as a number, with "." or "," as decimal separator; empty text is 0; a text
    // that is no number (or none that single precision can hold) gives MinValue.
    float GetValue() const;
    float Value() const { return GetValue(); }
    // Clamps with CheckValue and shows the value in fixed notation with up to 7 significant
    // digits and Precision decimals. A value that cannot be formatted (not finite) is ignored.
    void SetValue(double wert);
    // With MaxValue != MinValue: below MinValue gives MinValue, above MaxValue gives MaxValue.
    double CheckValue(double wert) const;

    // Characters that may be typed: ( ) * + , - . / and the digits, "a" to "z", the program's
    // decimal separator, and control characters except Enter (13). With EditorEnabled false
    // only control characters other than backspace (8).
    virtual bool IsValidChar(QChar key) const;
    // One step up or down; with ReadOnly only a beep.
    virtual void UpClick(QObject *Sender);
    virtual void DownClick(QObject *Sender);

    // The up/down button pair and its buttons (object names "UpButton" and "DownButton").
    QWidget *Button() const { return knoepfe_; }
    QToolButton *UpButton() const { return hoch_; }
    QToolButton *DownButton() const { return runter_; }

signals:
    void upDownClick();
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    QSize minimumSizeHint() const override;

private:
    bool bearbeitbar() const { return editorEnabled_ && !isReadOnly(); }
    QWidget *formular() const;
    bool standardknoepfe_druecken();
    void abbrechknoepfe_druecken();
    void knoepfe_platzieren();

    float minValue_ = 0.0f;
    float maxValue_ = 0.0f;
    float increment_ = 1.0f;
    int precision_ = 2;
    bool editorEnabled_ = true;
    bool autoSelect_ = true;
    QWidget *knoepfe_ = nullptr;
    QToolButton *hoch_ = nullptr;
    QToolButton *runter_ = nullptr;
};
