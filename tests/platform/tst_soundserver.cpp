// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The system's sounds on a real sound server: a private PulseAudio server
// with a null sink, started by the test. The tick clock is a fake, so that
// only the sound decides what "playing" means.
#include "platform/sound/HeardSpan.h"
#include "platform/sound/Sound.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"
#include "tests/support/PulseServer.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class Backend { Effects, SampleCache };

// The file at `path` opened through `backend`, or nullptr.
std::unique_ptr<Sound> openThrough(Backend backend, const QString &path)
{
    SoundLoader *const loader =
        backend == Backend::Effects ? &SoundLoader::effects() : SoundLoader::sampleCache();
    return loader ? loader->open(path) : nullptr;
}

// A warning as long as the program's default one: 1.14 s, longer than a step.
constexpr int kToneMs = 900;
constexpr int kSilenceMs = 240;
// 1140 ms are 68.4 ticks.
constexpr qint32 kHeardTicks = 69 + HeardSpan::kOutputDelayTicks;

#ifdef TAVIMO_HAVE_SAMPLE_CACHE
// A PCM WAV file of `milliseconds` of a square tone in any layout.
bool writePcmWav(const QString &path, int bits, int channels, int rate, int milliseconds)
{
    const int frameBytes = channels * bits / 8;
    const qint64 frames = qint64(rate) * milliseconds / 1000;
    QByteArray samples;
    for (qint64 frame = 0; frame < frames; ++frame) {
        const bool high = frame / 20 % 2 == 0;
        for (int byte = 0; byte < frameBytes; ++byte)
            samples.append(char(high ? 0x40 : 0xC0));
    }
    return FixtureSounds::writePcmWav(path, bits, channels, rate, samples);
}
#endif

} // namespace

Q_DECLARE_METATYPE(Backend)

namespace {

void backendRows()
{
    QTest::addColumn<Backend>("backend");
    QTest::newRow("sound effects") << Backend::Effects;
#ifdef TAVIMO_HAVE_SAMPLE_CACHE
    QTest::newRow("sample cache") << Backend::SampleCache;
#endif
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<PulseServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->error()));
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("Heart Monitor Beep.wav"));
        QVERIFY(FixtureSounds::writeWav(path_, kToneMs, kSilenceMs, 2500, 44100));
    }
    void cleanupTestCase() { server_.reset(); }

    // The audio stack tells the end before the last of the sound has been
    // heard; the sound plays on until its whole length has passed.
    void playsUntilHeardToItsEnd_data() { backendRows(); }
    void playsUntilHeardToItsEnd()
    {
        QFETCH(Backend, backend);
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        const std::unique_ptr<Sound> sound = openThrough(backend, path_);
        QVERIFY(sound);

        for (int round = 0; round < 2; ++round) {
            sound->play();
            QVERIFY(sound->isPlaying());
            // Long enough for the audio stack to have finished with the sound.
            QTest::qWait(kToneMs + kSilenceMs + 500);
            QVERIFY(sound->isPlaying());
            clock.advance(kHeardTicks - 1);
            QVERIFY(sound->isPlaying());
            clock.advance(1);
            QVERIFY(!sound->isPlaying());
        }
    }

    void stopEndsPlaying_data() { backendRows(); }
    void stopEndsPlaying()
    {
        QFETCH(Backend, backend);
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        const std::unique_ptr<Sound> sound = openThrough(backend, path_);
        QVERIFY(sound);
        sound->play();
        clock.advance(10);
        sound->stop();
        QVERIFY(!sound->isPlaying());
        // Played again, it starts from its beginning with its whole length.
        sound->play();
        clock.advance(kHeardTicks - 1);
        QVERIFY(sound->isPlaying());
        clock.advance(1);
        QVERIFY(!sound->isPlaying());
    }

#ifdef TAVIMO_HAVE_SAMPLE_CACHE
    // Where the server keeps samples, the system plays through its cache: the
    // file is uploaded once, at its opening, however often it plays.
    void systemUploadsEachSoundOnce()
    {
        // A file of its own, which no other test has uploaded.
        const QString path = dir_.filePath(QStringLiteral("Clock Tick.wav"));
        QVERIFY(FixtureSounds::writeWav(path, 50, 250, 1000, 44100));
        const QStringList before = samples();

        const std::unique_ptr<Sound> sound = SoundLoader::system().open(path);
        QVERIFY(sound);
        const QStringList uploaded = samples();
        QCOMPARE(uploaded.size(), before.size() + 1);
        for (int play = 0; play < 3; ++play) {
            sound->play();
            sound->stop();
        }
        QCOMPARE(samples(), uploaded);
        // The same file opened again is the same sample.
        const std::unique_ptr<Sound> again = SoundLoader::system().open(path);
        QVERIFY(again);
        again->play();
        QCOMPARE(samples(), uploaded);
    }

    // A sample the server no longer has cannot play: once the server has
    // answered so, the sound is not playing, though its length has not passed.
    void soundTheServerCannotPlayIsNotPlaying()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        SoundLoader *const cache = SoundLoader::sampleCache();
        QVERIFY(cache);
        const QString path = dir_.filePath(QStringLiteral("Gone.wav"));
        QVERIFY(FixtureSounds::writeWav(path, 400, 100, 700, 44100));
        const QStringList before = samples();
        const std::unique_ptr<Sound> sound = cache->open(path);
        QVERIFY(sound);
        const QStringList added = samplesSince(before);
        QCOMPARE(added.size(), 1);
        const QString name = added.first().split(QLatin1Char('\t')).value(1);
        QVERIFY(server_->pactl({QStringLiteral("remove-sample"), name}));

        sound->play();
        QTRY_VERIFY(!sound->isPlaying());
        // A sample the server has plays for its length, answered or not.
        const std::unique_ptr<Sound> kept = cache->open(path_);
        QVERIFY(kept);
        kept->play();
        QTest::qWait(200);
        QVERIFY(kept->isPlaying());
    }

    // The server gets each file's samples in the file's own layout and length.
    void uploadsEveryPcmLayout_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("sampleLayout");
        QTest::newRow("8-bit stereo") << 8 << 2 << 22050 << "u8 2ch 22050Hz";
        QTest::newRow("16-bit mono") << 16 << 1 << 44100 << "s16le 1ch 44100Hz";
        QTest::newRow("24-bit stereo") << 24 << 2 << 48000 << "s24le 2ch 48000Hz";
        QTest::newRow("32-bit mono") << 32 << 1 << 8000 << "s32le 1ch 8000Hz";
    }
    void uploadsEveryPcmLayout()
    {
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(QString, sampleLayout);
        SoundLoader *const cache = SoundLoader::sampleCache();
        QVERIFY(cache);
        const QString path = dir_.filePath(QStringLiteral("layout.wav"));
        QVERIFY(writePcmWav(path, bits, channels, rate, 250));
        const QStringList before = samples();
        const std::unique_ptr<Sound> sound = cache->open(path);
        QVERIFY(sound);
        const QStringList added = samplesSince(before);
        QCOMPARE(added.size(), 1);
        // "ID NAME LAYOUT SECONDS", separated by tabs.
        const QStringList fields = added.first().split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields.at(2), sampleLayout);
        QCOMPARE(fields.at(3), QStringLiteral("0.250"));
    }
#endif

private:
    // The server's samples, one "ID NAME LAYOUT SECONDS" line each.
    QStringList samples() const
    {
        return server_
            ->pactl({QStringLiteral("list"), QStringLiteral("samples"), QStringLiteral("short")})
            .value_or(QString())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The samples the server has now that it did not have `before`.
    QStringList samplesSince(const QStringList &before) const
    {
        QStringList added = samples();
        for (const QString &line : before)
            added.removeOne(line);
        return added;
    }

    std::unique_ptr<PulseServer> server_;
    QTemporaryDir dir_;
    QString path_;
};

QTEST_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
