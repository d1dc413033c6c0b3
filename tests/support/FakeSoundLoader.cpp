#include "FakeSoundLoader.h"

#include "TickClock.h"

#include <QFileInfo>

#include <utility>

std::unique_ptr<Sound> FakeSoundLoader::open(const QString &path)
{
    opened.append(path);
    const QFileInfo file(path);
    if (!file.isFile())
        return nullptr;
    const QString name = file.completeBaseName();
    return std::make_unique<FakeSound>(*this, name, lengths.value(name, defaultLength));
}

void FakeSoundLoader::record(const QString &event)
{
    events.append(event);
    if (onEvent)
        onEvent(event);
}

FakeSound::FakeSound(FakeSoundLoader &loader, QString name, qint32 length)
    : loader_(loader), name_(std::move(name)), length_(length)
{}

void FakeSound::play()
{
    started_ = true;
    end_ = static_cast<qint32>(static_cast<quint32>(TickClock::current().ticks()) +
                               static_cast<quint32>(length_));
    loader_.record(QLatin1Char('+') + name_);
}

void FakeSound::stop()
{
    started_ = false;
    loader_.record(QLatin1Char('-') + name_);
}

bool FakeSound::isPlaying() const
{
    return started_ && !TickClock::reached(TickClock::current().ticks(), end_);
}
