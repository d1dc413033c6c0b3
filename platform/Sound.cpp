#include "Sound.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace {

// Whether `path` is a WAV file of uncompressed PCM, the only kind the sound
// effect plays. Checked at once, so a file that cannot play yields no sound
// instead of a sound that fails later.
bool isPcmWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    // Chunks follow one another; "fmt " starts with the format tag.
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return false;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(2);
            constexpr quint16 kPcm = 1;
            return format.size() == 2 && qFromLittleEndian<quint16>(format.constData()) == kPcm;
        }
        if (!file.seek(file.pos() + size + (size & 1)))
            return false;
    }
}

class EffectSound : public Sound
{
public:
    explicit EffectSound(const QString &path) { effect_.setSource(QUrl::fromLocalFile(path)); }
    void play() override { effect_.play(); }
    void stop() override { effect_.stop(); }
    bool isPlaying() const override { return effect_.isPlaying(); }

private:
    QSoundEffect effect_;
};

class EffectSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override
    {
        if (!isPcmWav(path))
            return nullptr;
        return std::make_unique<EffectSound>(path);
    }
};

} // namespace

SoundLoader &SoundLoader::system()
{
    static EffectSoundLoader loader;
    return loader;
}
