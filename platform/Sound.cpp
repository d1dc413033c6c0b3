#include "Sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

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
        if (!QFileInfo(path).isFile())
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
