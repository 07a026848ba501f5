// The radio group of the forms: a captioned box of radio buttons, one per item,
// whose checked one is ItemIndex (-1 none).
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY clicked)
public:
    explicit TRadioGroup(const QString &caption = QString(), QWidget *parent = nullptr);

    // Replaces the items; none is checked afterwards.
    void SetItems(const QStringList &items);
    QStringList Items() const;
    int ItemIndex() const;
    // An index outside the items checks none.
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const;

signals:
    // The user checked another item.
    void clicked();

private:
    QList<QRadioButton *> knoepfe_;
};
