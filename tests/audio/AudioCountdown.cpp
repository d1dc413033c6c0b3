// One real count with the real window, tick clock and sounds, for the audio
// test: plays through the system's sound loader and prints a line
// "MILLISECONDS SECONDS-LEFT-TEXT SOUND NAME" for every sound started.
//   audio_countdown SOUNDS_FOLDER [SECONDS]      (default 11)
#include "App.h"
#include "CooperativeThread.h"
#include "ResourceFolder.h"
#include "Sound.h"
#include "WinTavimo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class Folder : public ResourceFolder
{
public:
    explicit Folder(QString path) : path_(std::move(path)) {}
    QString path() const override { return path_; }

private:
    QString path_;
};

// The system's sounds, each start printed with the moment and the text shown.
class ReportingSound : public Sound
{
public:
    ReportingSound(std::unique_ptr<Sound> sound, QString name, const QElapsedTimer &clock)
        : sound_(std::move(sound)), name_(std::move(name)), clock_(clock)
    {}
    void play() override
    {
        const QString shown = WinTavimo::instance()->SecondsLeft->text();
        std::printf("%lld %s %s\n", static_cast<long long>(clock_.elapsed()),
                    qPrintable(shown.isEmpty() ? QStringLiteral("-") : shown), qPrintable(name_));
        std::fflush(stdout);
        sound_->play();
    }
    void stop() override { sound_->stop(); }
    bool isPlaying() const override { return sound_->isPlaying(); }

private:
    std::unique_ptr<Sound> sound_;
    QString name_;
    const QElapsedTimer &clock_;
};

class ReportingLoader : public SoundLoader
{
public:
    explicit ReportingLoader(const QElapsedTimer &clock) : clock_(clock) {}
    std::unique_ptr<Sound> open(const QString &path) override
    {
        std::unique_ptr<Sound> sound = SoundLoader::system().open(path);
        if (!sound)
            return nullptr;
        return std::make_unique<ReportingSound>(std::move(sound),
                                                QFileInfo(path).completeBaseName(), clock_);
    }

private:
    const QElapsedTimer &clock_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: audio_countdown SOUNDS_FOLDER [SECONDS]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    Folder folder(QString::fromLocal8Bit(argv[1]));
    Seam<ResourceFolder>::Override useFolder(folder);
    ReportingLoader loader(clock);
    Seam<SoundLoader>::Override useLoader(loader);

    App app;
    app.CurrentMinutes = 0;
    app.CurrentSeconds = argc == 3 ? std::atoi(argv[2]) : 11;
    // Quitting closes the window, which then deletes itself.
    const QPointer<WinTavimo> window = WinTavimo::instance();
    // After the buzzer, time for it to sound before the program ends.
    QObject::connect(window->MinuteThread, &CooperativeThread::finished, &application,
                     [] { QTimer::singleShot(1500, qApp, &QCoreApplication::quit); });
    QTimer::singleShot(60'000, qApp, [] {
        std::fprintf(stderr, "the count did not end\n");
        QCoreApplication::exit(1);
    });
    // Let the window settle first, then press Start as a user would.
    QTimer::singleShot(300, window->StartButton, &QPushButton::click);
    const int status = QApplication::exec();
    delete window;
    return status;
}
