#include "App.h"

#include "SystemAlert.h"

namespace {
App *theApp = nullptr;
}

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
    Q_UNUSED(name)
}

void App::PlayTicker(const QString &name)
{
    Q_UNUSED(name)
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
