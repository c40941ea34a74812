#pragma once

#include "core/db/database.h"

#include <QDialog>

#include <memory>

namespace Ui { class Tf_mychef; }

namespace pos {
namespace db { class Dataset; }

// The name picker: chef, waiter and driver names (description list 21) as
// cards, or the user names when the caller opens Query2 and shows it
// instead (useQuery2). Touching a card sets ChosenChefName and closes with
// OK; the OK button closes with OK and leaves ChosenChefName as it was.
class Tf_mychef : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_mychef(db::Database local, QWidget *parent = nullptr);
    ~Tf_mychef() override;

    db::Dataset *Query1() const { return m_query1.get(); }
    db::Dataset *Query2() const { return m_query2.get(); }
    // The list shows Query2 (opened by the caller) instead of Query1.
    void useQuery2();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cardClick(int row);

    std::unique_ptr<Ui::Tf_mychef> ui;
    std::unique_ptr<db::Dataset> m_query1;
    std::unique_ptr<db::Dataset> m_query2;
};

} // namespace pos
