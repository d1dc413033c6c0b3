#include "App.h"

#include "SystemAlert.h"

namespace {
App *theApp = nullptr;
const QString kNone = QStringLiteral("None");
} // namespace

App::App(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(!theApp, "App", "the program has one application object");
    theApp = this;
}

App::~App()
{
    theApp = nullptr;
}

App *App::instance()
{
    return theApp;
}

void App::PlaySound(const QString &name)
{
    if (s && s->isPlaying())
        s->stop();
    // A name outside the catalogue leaves the slot as it is.
    if (name == kNone)
        s = nullptr;
    else if (SoundCatalogue::Accessor *sound = sounds_.find(name))
        s = (*sound)();
    if (s)
        s->play();
}

void App::PlayTicker(const QString &name)
{
    // Never cuts off a warning, buzzer or preview, nor the previous tick.
    if (s && s->isPlaying())
        return;
    if (name == kNone)
        s = nullptr;
    else if (SoundCatalogue::Accessor *sound = sounds_.findTicker(name))
        s = (*sound)();
    if (s)
        s->play();
}

void App::DisplayError(const QString &message)
{
    Q_UNUSED(message)
    // Sounding the alert must never lead back here, whatever the system does.
    if (reportingError_)
        return;
    reportingError_ = true;
    SystemAlert::current().beep();
    reportingError_ = false;
}
