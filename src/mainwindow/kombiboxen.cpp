// The layer boxes tell protected layers and layers of their own scale apart; the guide-line
// style box shows each style as a sample line.
#include "mainwindow/kombiboxen.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/zeichenattribute.h"
#include "platform/grundtypen.h"
#include "platform/zahlenformat.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

QComboBox *box(QWidget *form, const char *name)
{
    return form->findChild<QComboBox *>(QString::fromLatin1(name));
}

// Items are filled from the named layers in order: item k is layer k + 1.
uint8_t ebene_von(int eintrag) { return ebene_gueltig(eintrag + 1); }

// Text and colour of an item of the layer box, or of the sub-layer box.
QString eintragtext(bool unterebene, const QModelIndex &index)
{
    return unterebene ? index.data().toString() : ebeneneintrag_text(index.row());
}
QColor eintragfarbe(bool unterebene, int eintrag)
{
    return unterebene ? unterebeneneintrag_farbe(eintrag) : ebeneneintrag_farbe(eintrag);
}

class TEbenenmaler : public QStyledItemDelegate {
public:
    TEbenenmaler(bool unterebene, QObject *eltern) : QStyledItemDelegate(eltern), unter_(unterebene) {}

    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        maler->save();
        maler->fillRect(option.rect, option.palette.base());
        maler->setPen(eintragfarbe(unter_, index.row()));
        maler->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, eintragtext(unter_, index));
        maler->restore();
    }

private:
    bool unter_;
};

// The closed box shows its current item the same way. A watcher of its own: the item painter
// as the box's event filter would take the box for an open item editor and report each of its
// focus changes to the list as an edit to commit and close.
class TEbenenkopf : public QObject {
public:
    TEbenenkopf(bool unterebene, QComboBox *kombi) : QObject(kombi), unter_(unterebene)
    {
        kombi->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        auto *kombi = qobject_cast<QComboBox *>(objekt);
        if (!kombi || ereignis->type() != QEvent::Paint || kombi->isEditable())
            return false;
        QStylePainter maler(kombi);
        QStyleOptionComboBox option;
        option.initFrom(kombi);
        option.frame = true;
        const int k = kombi->currentIndex();
        option.currentText = k >= 0 ? eintragtext(unter_, kombi->model()->index(k, 0)) : QString();
        maler.drawComplexControl(QStyle::CC_ComboBox, option);
        if (k >= 0)
            for (QPalette::ColorRole rolle : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
                option.palette.setColor(rolle, eintragfarbe(unter_, k));
        maler.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }

private:
    bool unter_;
};

class TStilmaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        static const Qt::PenStyle stile[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine};
        maler->save();
        maler->fillRect(option.rect, option.palette.base());
        const int k = index.row();
        maler->setPen(QPen(farbe_zu_qcolor(TColor(hilfslinienfarbe)), 1, stile[k >= 0 && k < 5 ? k : 0]));
        const int y = option.rect.top() + 7;
        maler->drawLine(option.rect.left() + 5, y, option.rect.left() + 70, y);
        maler->restore();
    }
};

} // namespace

QString ebeneneintrag_text(int eintrag)
{
    const uint8_t e = ebene_von(eintrag);
    const double massstab = ebenenmassstaebe[e];
    if (massstab != 0 && massstab != zeichnungsmassstab)
        return ebenennamen[e] + QStringLiteral("   [M 1:") + FloatToStr(massstab) + QLatin1Char(']');
    return ebenennamen[e];
}

QColor ebeneneintrag_farbe(int eintrag)
{
    return ebenenschutz[0][ebene_von(eintrag)] == 1 ? QColor(Qt::red) : QColor(Qt::black);
}

QColor unterebeneneintrag_farbe(int eintrag)
{
    const uint8_t e = ebene_gueltig(aktiveebene);
    if (ebenenschutz[e][ebene_von(eintrag)] == 1)
        return QColor(Qt::red);
    if (ebenenschutz[0][e] == 1)
        return QColor(255, 128, 0);
    return QColor(Qt::black);
}

void kombiboxen_einrichten(QWidget *form)
{
    for (const auto &[name, unter] : {std::pair{"ComboBox5", false}, std::pair{"ComboBox8", true}})
        if (QComboBox *k = box(form, name)) {
            k->setItemDelegate(new TEbenenmaler(unter, k));
            new TEbenenkopf(unter, k);
        }
    if (QComboBox *stil = box(form, "ComboBox2")) {
        if (stil->count() == 0)
            stil->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5")});
        stil->setItemDelegate(new TStilmaler(stil));
        QObject::connect(stil, &QComboBox::currentIndexChanged, stil, [](int i) {
            if (i >= 0)
                hilfslinienstift = int16_t(i + 1);
        });
    }
    if (QComboBox *stift = box(form, "ComboBox4"))
        QObject::connect(stift, &QComboBox::activated, stift, [form](int i) {
            if (i < 0)
                return;
            zeichenstift = uint8_t(i);
            // The sister pen boxes show the same pen.
            for (const char *name : {"ComboBox3", "ComboBox9", "ComboBox10", "ComboBox4"})
                if (QComboBox *k = box(form, name); k && i < k->count()) {
                    const QSignalBlocker sperre(k);
                    k->setCurrentIndex(i);
                }
        });
}
