// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateHelperMain.h"

int main(int argc, char **argv)
{
    return UpdateHelperMain::main(argc, argv);
}
