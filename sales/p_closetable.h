#pragma once

#include "core/db/database.h"

#include <QDialog>

#include <memory>

namespace Ui { class Tf_closetable; }

namespace pos {
namespace db { class Dataset; }

// The account picker: the local accounts ("sub.db") of this terminal's
// attention, newest first, searched by name. The caller opens Query1 (and
// may move it to the ticket's account) before showing, reads Query1's SID
// after OK and closes Query1.
class Tf_closetable : public QDialog
{
    Q_OBJECT
public:
    // attention: CONFIGS.ATTENTION of this terminal ("POS" when empty).
    Tf_closetable(db::Database local, const QString &attention, QWidget *parent = nullptr);
    ~Tf_closetable() override;

    db::Dataset *Query1() const { return m_query1.get(); }

    // OK only when the list holds at least one account.
    void tryAccept();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Edit1Change(const QString &text);

    std::unique_ptr<Ui::Tf_closetable> ui;
    std::unique_ptr<db::Dataset> m_query1;
    QString m_attention;
};

} // namespace pos
