// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LabelledList.h"

#include "platform/widgets/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class LabelledListAccessible : public QAccessibleWidget
{
public:
    explicit LabelledListAccessible(LabelledList *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {}

    LabelledList *list() const { return static_cast<LabelledList *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        // The name: the accessible name, else the buddy label's text.
        return QAccessibleWidget::text(t);
    }

    // The rows, as the list that opens shows them.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction())
            list()->showPopup();
    }
};

} // namespace

LabelledList::LabelledList(QWidget *parent) : QComboBox(parent)
{
    installAccessibleFactory<LabelledList, LabelledListAccessible>();
}
