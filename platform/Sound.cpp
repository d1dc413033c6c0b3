#include "Sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <memory>
#include <optional>
#include <utility>

namespace {

// How long the WAV file at `path` plays, in milliseconds, when it holds
// uncompressed PCM, the only kind the sound effect plays; nothing otherwise.
// Checked at once, so a file that cannot play yields no sound instead of a
// sound that fails later.
std::optional<qint64> pcmWavMilliseconds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    constexpr quint16 kPcm = 1;
    quint32 bytesPerSecond = 0;
    // Chunks follow one another: "fmt " (format tag, channels, sample rate,
    // bytes per second, ...) comes before "data".
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(12);
            if (format.size() != 12 || qFromLittleEndian<quint16>(format.constData()) != kPcm)
                return std::nullopt;
            bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
            if (bytesPerSecond == 0)
                return std::nullopt;
            if (!file.seek(file.pos() - 12))
                return std::nullopt;
        } else if (header.startsWith("data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            return qint64(size) * 1000 / bytesPerSecond;
        }
        if (!file.seek(file.pos() + size + (size & 1)))
            return std::nullopt;
    }
}

class EffectSound : public Sound
{
public:
    EffectSound(const QString &path, qint64 milliseconds)
        : source_(QUrl::fromLocalFile(path)), milliseconds_(milliseconds)
    {
        // Loads the file now; Qt keeps its samples while an effect uses them.
        effect_->setSource(source_);
    }
    void play() override
    {
        // A fresh effect for every play: an effect's audio stream, once played,
        // can stall, leaving later plays silent and "playing" for ever.
        if (std::exchange(played_, true)) {
            auto fresh = std::make_unique<QSoundEffect>();
            fresh->setSource(source_);
            effect_ = std::move(fresh);
        }
        started_.start();
        effect_->play();
    }
    void stop() override { effect_->stop(); }
    // Without an audio device the effect reports that it plays for ever: the
    // file's length bounds it.
    bool isPlaying() const override
    {
        return effect_->isPlaying() && started_.isValid() && !started_.hasExpired(milliseconds_);
    }

private:
    QUrl source_;
    qint64 milliseconds_;
    std::unique_ptr<QSoundEffect> effect_ = std::make_unique<QSoundEffect>();
    bool played_ = false;
    QElapsedTimer started_;
};

class EffectSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override
    {
        const std::optional<qint64> milliseconds = pcmWavMilliseconds(path);
        if (!milliseconds)
            return nullptr;
        return std::make_unique<EffectSound>(path, *milliseconds);
    }
};

} // namespace

SoundLoader &SoundLoader::system()
{
    static EffectSoundLoader loader;
    return loader;
}
