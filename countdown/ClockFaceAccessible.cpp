// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ClockFaceAccessible.h"

#include "ClockFace.h"
#include "platform/widgets/AccessibleFactory.h"

#include <QCoreApplication>

ClockFaceAccessible::ClockFaceAccessible(ClockFace *face)
    : QAccessibleWidget(face, QAccessible::Graphic)
{}

void ClockFaceAccessible::installFactory()
{
    installAccessibleFactory<ClockFace, ClockFaceAccessible>();
}

const ClockFace *ClockFaceAccessible::face() const
{
    return static_cast<const ClockFace *>(widget());
}

QString ClockFaceAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        const auto seconds = face()->secondsLeft();
        return seconds ? QCoreApplication::translate("WinTavimo", "%n second(s) left.", nullptr,
                                                     static_cast<int>(*seconds))
                       : QString();
    }
    return QAccessibleWidget::text(t);
}

void *ClockFaceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant ClockFaceAccessible::currentValue() const
{
    return QVariant::fromValue<qint64>(face()->secondsLeft().value_or(0));
}

void ClockFaceAccessible::setCurrentValue(const QVariant &)
{
    // The face only shows the count; nobody sets it from outside.
}

QVariant ClockFaceAccessible::maximumValue() const
{
    return QVariant::fromValue<qint64>(face()->length());
}

QVariant ClockFaceAccessible::minimumValue() const
{
    return QVariant::fromValue<qint64>(0);
}

QVariant ClockFaceAccessible::minimumStepSize() const
{
    return QVariant::fromValue<qint64>(1);
}
