/*
 * Shows five codes of one stock row with their packs and prices, and stores the index of the
 * pressed button in the global SelectedPackIndex. fill() reads the dataset's current row both when
 * the dataset is set and at each show, so a move of the row in between is picked up. The dialog
 * neither opens, moves nor closes the dataset.
 */
#include "sales/p_selbar.h"

#include "core/db/dataset.h"
#include "core/reports/displayformat.h"
#include "core/ui/centeronscreen.h"
#include "sales/pickresults.h"
#include "ui_p_selbar.h"

#include <QShowEvent>

namespace pos {

Tf_selbar::Tf_selbar(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
    , ui(std::make_unique<Ui::Tf_selbar>())
{
    ui->setupUi(this);
    const QList<QPushButton *> buttons{ui->btn1, ui->btn2, ui->btn3, ui->btn4, ui->btn5};
    // i is captured by value, so button 1 gives 0 and button 5 gives 4.
    for (int i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { choose(i); });
}

Tf_selbar::~Tf_selbar() = default;

void Tf_selbar::setDataSet(db::Dataset *stock)
{
    m_stock = stock;
    fill();
}

void Tf_selbar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centerOnScreen(this);
    fill();
}

void Tf_selbar::fill()
{
    const QList<QLabel *> codes{ui->lblCode1, ui->lblCode2, ui->lblCode3, ui->lblCode4, ui->lblCode5};
    const QList<QLabel *> packs{ui->lblPack1, ui->lblPack2, ui->lblPack3, ui->lblPack4, ui->lblPack5};
    const QList<QLabel *> prices{ui->lblPrice1, ui->lblPrice2, ui->lblPrice3, ui->lblPrice4, ui->lblPrice5};
    const char *codeFields[] = {"ITEM", "BARCODE1", "BARCODE2", "BARCODE3", "BARCODE4"};
    // The item's own code has no pack field, so its pack label is given a null value.
    const char *packFields[] = {nullptr, "PACK1", "PACK2", "PACK3", "PACK4"};
    const char *priceFields[] = {"POSPRICE1", "PRICE1", "PRICE2", "PRICE3", "PRICE4"};
    const bool have = m_stock && m_stock->isOpen() && !m_stock->isEmpty();
    // Gives a null variant when there is no dataset, no row or no such field, so the labels of an
    // earlier item are overwritten.
    auto value = [&](const char *field) -> QVariant {
        if (!have || !field || !m_stock->hasField(QString::fromLatin1(field)))
            return {};
        return m_stock->value(QString::fromLatin1(field));
    };
    for (int i = 0; i < 5; ++i) {
        codes[i]->setText(value(codeFields[i]).toString());
        packs[i]->setText(reports::formatValue(value(packFields[i])));
        const QVariant price = value(priceFields[i]);
        // A missing price shows as blank, a price of zero as 0.00.
        prices[i]->setText(price.isNull() ? QString()
                                          : reports::formatNumber(Currency::fromVariant(price), QStringLiteral("#,0.00")));
    }
}

void Tf_selbar::choose(int index)
{
    SelectedPackIndex = index;
    accept();
}

db::Dataset *Tf_selbar::dataSet() const
{
    return m_stock;
}

} // namespace pos
