// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The update helper as a build with a signing key has it, the key being the
// test's own, given in TAVIMO_TEST_UPDATE_KEY (base64): everything else is
// tavimo-update itself.
#include "updater/UpdateSigningKey.h"
#include "updater/helper/UpdateHelperMain.h"

int main(int argc, char **argv)
{
    UpdateSigningKey key(qgetenv("TAVIMO_TEST_UPDATE_KEY"));
    Seam<UpdateSigningKey>::Override useKey(key);
    return UpdateHelperMain::main(argc, argv);
}
