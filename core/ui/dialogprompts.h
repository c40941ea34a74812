#pragma once

#include "core/prompts.h"

class QWidget;

// Prompts answered with the program's dialogs: the keypad for passwords,
// the masked "Password Dialog" box, the message window for messages, warning
// boxes with their caption, and input dialogs.
class DialogPrompts : public pos::Prompts
{
public:
    explicit DialogPrompts(QWidget *parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget *parent) { m_parent = parent; }

    void showMessage(const QString &text, MessageKind kind, const QString &caption) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    std::optional<pos::Currency> askNumber(const QString &caption, const QString &prompt,
                                           pos::Currency initial) override;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    PasswordAnswer askPassword(PasswordStyle style, const QString &prompt) override;
    std::optional<int> askChoice(const QString &caption, const QString &prompt, const QStringList &choices) override;

private:
    QWidget *m_parent = nullptr;
};
