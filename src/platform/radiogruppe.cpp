#include "platform/radiogruppe.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(knoepfe_);
    knoepfe_.clear();
    for (const QString &text : items) {
        auto *k = new QRadioButton(text, this);
        // Unchecking is done by the group, so the buttons do not exclude each other themselves.
        k->setAutoExclusive(false);
        layout()->addWidget(k);
        connect(k, &QRadioButton::clicked, this, [this, k] {
            SetItemIndex(int(knoepfe_.indexOf(k)));
            emit clicked();
        });
        knoepfe_ << k;
    }
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *k : knoepfe_)
        items << k->text();
    return items;
}

int TRadioGroup::ItemIndex() const
{
    for (qsizetype i = 0; i < knoepfe_.size(); ++i)
        if (knoepfe_[i]->isChecked())
            return int(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    for (qsizetype i = 0; i < knoepfe_.size(); ++i)
        knoepfe_[i]->setChecked(i == index);
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && index < knoepfe_.size() ? knoepfe_[index] : nullptr;
}
