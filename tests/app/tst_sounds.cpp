// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "platform/sound/HeardSpan.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixedResourceFolder.h"
#include "tests/support/FixtureSounds.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

// The name of the sound in the slot, or an empty string.
QString slotName(const App &app)
{
    // The cast holds only while a FakeSoundLoader supplies the sounds, as in every test here that
    // calls this helper; with the system's loader the slot would hold some other kind of sound.
    return app.s ? static_cast<const FakeSound *>(app.s)->name() : QString();
}

// Runs "PlaySound:Name" or "PlayTicker:Name" on the application object.
void perform(App &app, const QString &operation)
{
    // Field 1 onward, so "PlaySound:None" gives "None"; the text before the colon only picks the
    // call below.
    const QString name = operation.section(QLatin1Char(':'), 1);
    // Any operation without this prefix, including a misspelt one, is run as a ticker.
    if (operation.startsWith(QStringLiteral("PlaySound:")))
        app.PlaySound(name);
    else
        app.PlayTicker(name);
}

} // namespace

// Most tests here swap the tick clock, resources folder or sound loader through scoped Seam
// overrides, which last only until the end of the test function that sets them.
class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    void listsOfferTheCatalogueByUse()
    {
        // 31 is the three tickers, two warnings and 26 buzzers checked below: 3 + 2 + 26.
        QCOMPARE(SoundCatalogue::names().size(), 31);
        QCOMPARE(SoundCatalogue::tickerNames(),
                 QStringList({"Clock Tick", "Clock Tick Fast", "Heart Beat"}));
        QCOMPARE(SoundCatalogue::warningNames(), QStringList({"Heart Monitor Beep", "Hurry Up"}));
        const QStringList buzzers = SoundCatalogue::buzzerNames();
        QCOMPARE(buzzers.size(), 26);
        QCOMPARE(buzzers.first(), QStringLiteral("Aooga Horn"));
        QCOMPARE(buzzers.last(), QStringLiteral("Warning"));
    }

    // Reads stays at 1 when the folder exists but the file is missing: the loader is still asked
    // once. With no folder it is never asked.
    void accessorReadsItsFileAtMostOnce_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("reads");
        QTest::newRow("file present") << true << true << true << 1;
        QTest::newRow("file missing") << true << false << false << 1;
        QTest::newRow("no resources folder") << false << false << false << 0;
    }
    void accessorReadsItsFileAtMostOnce()
    {
        QFETCH(bool, folder);
        QFETCH(bool, file);
        QFETCH(bool, sound);
        QFETCH(int, reads);
        // Any warning at all fails the row, so a missing file must be reported as no sound, not as
        // a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        FixtureSounds sounds({QStringLiteral("Fanfare")});
        if (!file)
            sounds.remove(QStringLiteral("Fanfare"));
        FixedResourceFolder noFolder{QString()};
        // Held in an optional so the folder override can be ended and replaced partway through the
        // test.
        std::optional<Seam<ResourceFolder>::Override> useFolder;
        if (folder)
            useFolder.emplace(sounds);
        else
            useFolder.emplace(noFolder);
        FakeSoundLoader loader;
        Seam<SoundLoader>::Override useLoader(loader);

        SoundCatalogue catalogue;
        // Nothing is read when the catalogue is built; the first call does the work.
        QVERIFY(!catalogue.Fanfare.loaded);
        Sound *const first = catalogue.Fanfare();
        QVERIFY(catalogue.Fanfare.loaded);
        QCOMPARE(first != nullptr, sound);
        // The catalogue keeps the sound in permaSound, and the caller gets the same object back.
        QCOMPARE(catalogue.Fanfare.permaSound.get(), first);

        // The file turning up later changes nothing: the first answer stands.
        FixtureSounds::writeWav(sounds.path() + QStringLiteral("/Fanfare.wav"), 40, 210, 440);
        // The old override ends before the new one starts, so only one folder override is alive at
        // a time.
        useFolder.reset();
        useFolder.emplace(sounds);
        // Both calls return the cached answer, even a null one, and the read count stays at the
        // row's value.
        QCOMPARE(catalogue.Fanfare(), first);
        QCOMPARE(catalogue.Fanfare(), first);
        QCOMPARE(loader.opened.size(), reads);
    }

    // The system's loader, on real files: a sound only from a PCM WAV file.
    void systemLoaderOpensOnlyPcmWavFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sound");
        // An empty value keeps the fixture's file as it was written.
        QTest::newRow("pcm wav") << QByteArray() << true;
        // "-" stands for deleting the file.
        QTest::newRow("missing") << QByteArray("-") << false;
        QTest::newRow("not a wav") << QByteArray("plain text, not a sound") << false;
        // The same file with the format tag of 32-bit float samples.
        QTest::newRow("float wav") << QByteArray("float") << false;
        // Only 16 bytes: the file stops right after the format chunk's id, before any format data.
        QTest::newRow("cut short") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << false;
    }
    void systemLoaderOpensOnlyPcmWavFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, sound);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        FixtureSounds sounds({QStringLiteral("Foghorn")});
        const QString path = sounds.path() + QStringLiteral("/Foghorn.wav");
        if (content == "-") {
            sounds.remove(QStringLiteral("Foghorn"));
        } else if (content == "float") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Byte 20 of the fixture's file holds the format tag, after the 12-byte RIFF header
            // and the 8-byte chunk header.
            file.seek(20);
            file.write(QByteArray("\x03\x00", 2));
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        Seam<ResourceFolder>::Override useFolder(sounds);
        SoundCatalogue catalogue;
        QCOMPARE(catalogue.Foghorn() != nullptr, sound);
    }

    // Whatever the audio device does, a played sound ends with its file: a
    // sound that reported "playing" for ever would silence the ticker for good.
    void systemSoundEndsWithItsFile()
    {
        FixtureSounds sounds({QStringLiteral("Heart Beat")});
        Seam<ResourceFolder>::Override useFolder(sounds);
        SoundCatalogue catalogue;
        Sound *const beat = catalogue.HeartBeat();
        QVERIFY(beat);
        // Playing twice shows that an ended sound can be started again and ends again.
        for (int play = 0; play < 2; ++play) {
            beat->play();
            QVERIFY(beat->isPlaying());
            QTRY_VERIFY_WITH_TIMEOUT(!beat->isPlaying(), 5000);
        }
    }

    // How long a sound plays is counted on the tick clock, from its file's
    // length: 40 ms of tone and 210 ms of silence are 15 ticks, plus the way
    // to the speaker. Without an audio device the stack would say "playing"
    // for ever; the length ends it all the same.
    void systemSoundPlaysItsLengthOnTheTickClock()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        FixtureSounds sounds({QStringLiteral("Heart Beat")});
        Seam<ResourceFolder>::Override useFolder(sounds);
        SoundCatalogue catalogue;
        Sound *const beat = catalogue.HeartBeat();
        QVERIFY(beat);
        // Advancing one tick short of this total leaves the sound playing; the last tick ends it,
        // so the test pins the exact end tick.
        constexpr qint32 kHeardTicks = 15 + HeardSpan::kOutputDelayTicks;
        for (int play = 0; play < 2; ++play) {
            beat->play();
            clock.advance(kHeardTicks - 1);
            QVERIFY(beat->isPlaying());
            clock.advance(1);
            QVERIFY(!beat->isPlaying());
        }
    }

    // In the events column "+" marks a sound started and "-" a sound stopped, as the row names
    // show; slot is the name left in the application's slot, or empty.
    void playRules_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("beforeEnded");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("slot");

        const QStringList none;
        QTest::newRow("sound: None stops a tick")
            << QStringList{"PlayTicker:Clock Tick"} << false << QString() << "PlaySound:None"
            << QStringList{"-Clock Tick"} << "";
        QTest::newRow("sound: cuts off the ticker")
            << QStringList{"PlayTicker:Clock Tick"} << false << QString() << "PlaySound:Aooga Horn"
            << QStringList{"-Clock Tick", "+Aooga Horn"} << "Aooga Horn";
        QTest::newRow("sound: the same twice starts again")
            << QStringList{"PlaySound:Thunder"} << false << QString() << "PlaySound:Thunder"
            << QStringList{"-Thunder", "+Thunder"} << "Thunder";
        // With beforeEnded set, the earlier sound has already ended, so there is nothing to stop
        // and no "-" event.
        QTest::newRow("sound: an ended sound is not stopped")
            << QStringList{"PlaySound:Thunder"} << true << QString() << "PlaySound:Fanfare"
            << QStringList{"+Fanfare"} << "Fanfare";
        QTest::newRow("sound: unknown name plays the slot again")
            << QStringList{"PlaySound:Thunder"} << true << QString() << "PlaySound:Bell"
            << QStringList{"+Thunder"} << "Thunder";
        // Names are matched exactly, so "clock tick" in lower case is unknown; with an empty slot
        // there is nothing to replay.
        QTest::newRow("sound: unknown name, empty slot")
            << none << false << QString() << "PlaySound:clock tick" << none << "";
        QTest::newRow("sound: \"Warning\" is a buzzer")
            << none << false << QString() << "PlaySound:Warning" << QStringList{"+Warning"}
            << "Warning";
        // Only the file for "Hurry Up" is removed, so Thunder loads and plays first, then is
        // stopped when the new sound cannot be loaded.
        QTest::newRow("sound: missing file empties the slot")
            << QStringList{"PlaySound:Thunder"} << false << "Hurry Up"
            << "PlaySound:Hurry Up" << QStringList{"-Thunder"} << "";
        // The warning is still playing, so the tick is dropped and the slot keeps the warning.
        QTest::newRow("ticker: never cuts off a warning")
            << QStringList{"PlaySound:Heart Monitor Beep"} << false << QString()
            << "PlayTicker:Clock Tick" << none << "Heart Monitor Beep";
        QTest::newRow("ticker: plays once the warning has ended")
            << QStringList{"PlaySound:Heart Monitor Beep"} << true << QString()
            << "PlayTicker:Clock Tick" << QStringList{"+Clock Tick"} << "Clock Tick";
        QTest::newRow("ticker: never cuts off a tick")
            << QStringList{"PlayTicker:Heart Beat"} << false << QString()
            << "PlayTicker:Clock Tick Fast" << none << "Heart Beat";
        QTest::newRow("ticker: None empties the slot")
            << QStringList{"PlaySound:Buzzer"} << true << QString() << "PlayTicker:None" << none
            << "";
        // A buzzer name given to the ticker is treated like an unknown name: the slot's sound
        // plays again.
        QTest::newRow("ticker: buzzer name plays the slot again")
            << QStringList{"PlaySound:Fanfare"} << true << QString() << "PlayTicker:Buzzer"
            << QStringList{"+Fanfare"} << "Fanfare";
        QTest::newRow("ticker: buzzer name, empty slot")
            << none << false << QString() << "PlayTicker:Buzzer" << none << "";
    }
    void playRules()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, beforeEnded);
        QFETCH(QString, missing);
        QFETCH(QString, operation);

        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        // A file for every catalogue name, so any row may play any sound.
        FixtureSounds sounds(SoundCatalogue::names());
        if (!missing.isEmpty())
            sounds.remove(missing);
        Seam<ResourceFolder>::Override useFolder(sounds);
        FakeSoundLoader loader;
        Seam<SoundLoader>::Override useLoader(loader);
        App app;

        for (const QString &step : before)
            perform(app, step);
        // 1000 ticks is taken as long enough for the earlier sound to have ended before the
        // operation runs.
        if (beforeEnded)
            clock.advance(1000);
        // Cleared so that only the events caused by the operation are compared.
        loader.events.clear();
        perform(app, operation);
        QTEST(loader.events, "events");
        QTEST(slotName(app), "slot");
    }

    void eachNamePlaysItsOwnFile()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        FixtureSounds sounds(SoundCatalogue::names());
        Seam<ResourceFolder>::Override useFolder(sounds);
        FakeSoundLoader loader;
        Seam<SoundLoader>::Override useLoader(loader);
        App app;
        // Each name is played as a sound once, and the file the loader opened last must be that
        // name's own file.
        for (const QString &name : SoundCatalogue::names()) {
            app.PlaySound(name);
            QCOMPARE(slotName(app), name);
            QCOMPARE(loader.opened.last(), sounds.filePath(name + QStringLiteral(".wav")));
        }
        // Each file was read once; playing a name again reuses its sound.
        Sound *const tick = (app.PlaySound(QStringLiteral("Clock Tick")), app.s);
        app.PlayTicker(QStringLiteral("Clock Tick"));
        // PlayTicker with a name already loaded gives the same sound object, not a new one.
        QCOMPARE(app.s, tick);
        // 31 opens, one per name: neither the replay nor the ticker call read a file again.
        QCOMPARE(loader.opened.size(), 31);
    }
};

// Supplies main, which creates the application object the tests need and runs every slot above.
QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
