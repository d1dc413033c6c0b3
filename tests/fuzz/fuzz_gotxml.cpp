// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any received body can be read: the reader never crashes, offers at most one
// newer version, and answers a user-asked check exactly once when it offers nothing.
// The first byte chooses a silent or user-asked check (bit 0) and the key
// (bits 1 and 2: none; the maker's, body as given, so the signature is parsed
// from the fuzzed bytes; the maker's, body signed here at a time taken from
// the upper bits, against a stored time that refuses some of them as
// replayed); the rest is the body.
#include "AppInfo.h"
#include "FileLauncher.h"
#include "MessageBox.h"
#include "QuitRequest.h"
#include "SignedFeed.h"
#include "UpdateSigningKey.h"
#include "UpdateWindow.h"
#include "UpdaterEngine.h"
#include "VersionIsNewer.h"

#include <QApplication>
#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

class CountingMessageBox : public MessageBox
{
public:
    void show(const QString &) override { ++shown; }
    int shown = 0;
};

class FixedAppInfo : public AppInfo
{
public:
    QString shortVersion() const override { return QStringLiteral("1.0"); }
};

// Nothing is downloaded here, so nothing may be opened or quit.
class RefusingLauncher : public FileLauncher
{
public:
    void open(const QString &, QObject *, Done) override { std::abort(); }
};
class RefusingQuit : public QuitRequest
{
public:
    void quit(int) override { std::abort(); }
};

// The maker's pair, the same on every run.
const SigningKeyPair &makerKey()
{
    static const SigningKeyPair pair(QByteArray(crypto_sign_SEEDBYTES, 'm'));
    return pair;
}
constexpr qint64 kStoredSigningTime = 1780000010;

CountingMessageBox messages;
FixedAppInfo appInfo;
RefusingLauncher launcher;
RefusingQuit quitRequest;

QList<UpdateWindow *> updateWindows()
{
    QList<UpdateWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<UpdateWindow *>(widget))
            windows.append(window);
    }
    return windows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Stored values go to a private folder, never the user's.
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QDir::tempPath() + QStringLiteral("/tavimo-fuzz-config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static Seam<MessageBox>::Override messageSeam(messages);
    static Seam<AppInfo>::Override appSeam(appInfo);
    static Seam<FileLauncher>::Override launcherSeam(launcher);
    static Seam<QuitRequest>::Override quitSeam(quitRequest);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool manual = size > 0 && (data[0] & 1);
    const int keyMode = size > 0 ? (data[0] >> 1) & 3 : 0;
    QByteArray body = size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1,
                                            static_cast<qsizetype>(size - 1))
                               : QByteArray();
    static UpdateSigningKey noKey{QByteArray()};
    static UpdateSigningKey makersKey{makerKey().publicKey.toBase64()};
    Seam<UpdateSigningKey>::Override keySeam(keyMode == 0 ? noKey : makersKey);
    if (keyMode >= 2)
        body = signedFeed(body, kStoredSigningTime - 10 + (data[0] >> 3), makerKey());
    UpdaterEngine::setFeedSigningTime(kStoredSigningTime);
    UpdaterEngine::module() = {};
    UpdaterEngine::module().Manually = manual;
    UpdaterEngine::setLastUpdateVersion(QString());
    messages.shown = 0;

    UpdaterEngine::GotXML(body);

    const QList<UpdateWindow *> windows = updateWindows();
    const bool found = UpdaterEngine::module().FoundUpdate;
    if (found) {
        const QString offered = UpdaterEngine::LastUpdateVersion();
        if (windows.size() != 1 || !windows.first()->isVisible() ||
            !VersionIsNewer(QStringLiteral("1.0"), offered) || messages.shown != 0)
            std::abort();
    } else if (!windows.isEmpty() || messages.shown != (manual ? 1 : 0)) {
        std::abort();
    }
    // Discarded before the event loop runs again, so no release notes are ever fetched.
    qDeleteAll(windows);
    QCoreApplication::processEvents();
    return 0;
}
