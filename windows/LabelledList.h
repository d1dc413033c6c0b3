// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QComboBox>

// A popup list that assistive technology names after its label (its buddy or
// accessible name) rather than after the row it shows, which it reports as
// its value instead. Qt on Linux names a list by its current row.
class LabelledList : public QComboBox
{
    Q_OBJECT

public:
    explicit LabelledList(QWidget *parent = nullptr);
};
