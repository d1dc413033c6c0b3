// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The audio stack is a module of its own: loaded by the first sound opened,
// and where it cannot be loaded, sounds are silent, last their length on the
// tick clock, and the program says so once.
#include "platform/common/BuildConfig.h"
#include "platform/sound/HeardSpan.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundStackModule.h"
#include "platform/sound/StackSound.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Whether this process maps a file whose name holds `name`.
bool mapped(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return QString::fromUtf8(maps.readAll()).contains(name);
}

QStringList warnings;

void record(QtMsgType type, const QMessageLogContext & /*context*/, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

enum class Folder { Empty, NotALibrary, NoEntry };

} // namespace

Q_DECLARE_METATYPE(Folder)

class TestSoundStackModule : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing before it has opened a sound.
    void loadedByTheFirstSound()
    {
        const QStringList stack{QString::fromUtf8(BuildConfig::kSoundModuleFile),
                                QStringLiteral("libQt6Multimedia"), QStringLiteral("libpulse")};
        QVERIFY(!SoundStackModule::system().isLoaded());
        for (const QString &name : stack)
            QVERIFY2(!mapped(name), qPrintable(name + QStringLiteral(" mapped before any sound")));

        const FixtureSounds sounds({QStringLiteral("Clock Tick")});
        // A file that cannot play loads nothing either.
        QVERIFY(!SoundLoader::system().open(sounds.path() + QStringLiteral("/missing.wav")));
        QVERIFY(!SoundStackModule::system().isLoaded());

        const std::unique_ptr<Sound> sound =
            SoundLoader::system().open(sounds.filePath(QStringLiteral("Clock Tick.wav")));
        QVERIFY(sound);
        QVERIFY(SoundStackModule::system().isLoaded());
        for (const QString &name : stack)
            QVERIFY2(mapped(name), qPrintable(name + QStringLiteral(" not mapped after a sound")));
    }

    void withoutTheModule_data()
    {
        QTest::addColumn<Folder>("folder");
        QTest::newRow("no module") << Folder::Empty;
        QTest::newRow("not a library") << Folder::NotALibrary;
        QTest::newRow("a library without the entry") << Folder::NoEntry;
    }

    void withoutTheModule()
    {
        QFETCH(const Folder, folder);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QString::fromUtf8(BuildConfig::kSoundModuleFile));
        if (folder == Folder::NotALibrary) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a library\n");
        } else if (folder == Folder::NoEntry) {
            // A real shared object that offers no sound stack: Qt's platform
            // plug-in of this test.
            const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                   QStringLiteral("/platforms/libqoffscreen.so");
            QVERIFY(QFile::copy(plugin, file));
        }

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(record);
        SoundStackModule module({dir.path()});
        const bool none = module.stack() == nullptr && module.stack() == nullptr;
        qInstallMessageHandler(previous);
        QVERIFY(none);
        QVERIFY(!module.isLoaded());
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("audio stack could not be loaded")),
                 qPrintable(warnings.first()));
    }

    // Without a voice a sound is silent and lasts the file's length, so a
    // count goes on as it would with sound.
    void silentSoundLastsItsLength()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        StackSound sound(nullptr, 500);
        QVERIFY(!sound.isPlaying());
        sound.play();
        QVERIFY(sound.isPlaying());
        clock.advance(HeardSpan::ticksFor(500) - 1);
        QVERIFY(sound.isPlaying());
        clock.advance(1);
        QVERIFY(!sound.isPlaying());
        sound.play();
        sound.stop();
        QVERIFY(!sound.isPlaying());
    }
};

QTEST_MAIN(TestSoundStackModule)
#include "tst_soundstackmodule.moc"
