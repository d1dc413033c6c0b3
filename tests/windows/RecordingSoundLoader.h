#pragma once

#include "Sound.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>

// Opens any existing file as a silent sound and records, by file name without
// ".wav", each sound that is played.
class RecordingSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override
    {
        const QFileInfo file(path);
        if (!file.isFile())
            return nullptr;
        return std::make_unique<RecordedSound>(played_, file.completeBaseName());
    }

    QStringList played() const { return *played_; }
    void clear() { played_->clear(); }

private:
    // Shared with the sounds, which the application object may keep longer.
    class RecordedSound : public Sound
    {
    public:
        RecordedSound(std::shared_ptr<QStringList> log, QString name)
            : log_(std::move(log)), name_(std::move(name))
        {}
        void play() override { log_->append(name_); }
        void stop() override {}
        bool isPlaying() const override { return false; }

    private:
        std::shared_ptr<QStringList> log_;
        QString name_;
    };

    std::shared_ptr<QStringList> played_ = std::make_shared<QStringList>();
};
