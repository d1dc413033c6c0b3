#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# no_updater_inside.sh PROGRAM: fails where a build without self-update
# still holds code of the updater or of the system services only it uses.
set -euo pipefail
program=$1
found=$(nm -C "$program" | grep -E \
    'UpdaterEngine|GotXML|UpdateWindow|UpdateHTTPSocket|InstallerFile|ReleaseNotesView|ReleaseNotesPage|Ed25519Verifier|UpdateSigningKey|ProxyDiscovery|ProxySource|ProxyConfig|VersionIsNewer|HttpSocket|NameResolver|PreferencesStore|SparkleLoader|FileLauncher|QuitRequest|MessageBox::' \
    || true)
if [ -n "$found" ]; then
    echo "the program holds updater code:" >&2
    echo "$found" | head -20 >&2
    exit 1
fi
# The menu's texts of the updater are gone too.
if strings "$program" | grep -q 'HelpCheckforUpdates'; then
    echo "the program still has the Check for Updates item" >&2
    exit 1
fi
echo "no updater code in $program"
