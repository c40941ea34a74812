#pragma once

#include "core/db/database.h"

#include <QDialog>

#include <memory>

namespace Ui { class Tf_mynotes; }

namespace pos {
class Prompts;
namespace db { class Dataset; }

// The notes of the current sale line: ready-made note texts (description
// list 17) as cards that append to the line's ITEMSINFO.DESCR. Changes are
// held in the notes dataset (cached updates) until "Ok" applies them;
// "Cancel" discards them.
class Tf_mynotes : public QDialog
{
    Q_OBJECT
public:
    // items: the data module's lines, standing on the line to annotate;
    // itemsinfo: its notes dataset (ITEMSINFO, cached updates).
    Tf_mynotes(db::Database local, db::Dataset &items, db::Dataset &itemsinfo, QWidget *parent = nullptr);
    ~Tf_mynotes() override;

    db::Dataset *Query1() const { return m_query1.get(); }
    // Where a failure to store the notes is shown; default: message boxes.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    static constexpr int MaxNotesLength = 200; // ITEMSINFO.DESCR

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cardClick(int row);
    void btnClearClick();
    void btnOkClick();
    bool locateNotes();
    bool writeNotes(const QString &text);
    Prompts &prompts();

    std::unique_ptr<Ui::Tf_mynotes> ui;
    std::unique_ptr<db::Dataset> m_query1;
    db::Dataset &m_items;
    db::Dataset &m_itemsinfo;
    Prompts *m_prompts = nullptr;
    std::unique_ptr<Prompts> m_ownPrompts;
};

} // namespace pos
