// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QAccessibleWidget>

class ClockFace;

// What assistive technology sees of the clock face: a picture named "Clock
// face" whose value is the seconds left during a count.
class ClockFaceAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ClockFaceAccessible(ClockFace *face);

    // Makes Qt build this interface for every clock face; once is enough.
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const ClockFace *face() const;
};
