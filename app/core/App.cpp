// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "App.h"

#include "MenuBar1.h"
#include "platform/sound/SystemAlert.h"

#include <QApplication>

namespace {
App *theApp = nullptr;
} // namespace

App::App(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(!theApp, "App", "the program has one application object");
    theApp = this;
}

App::~App()
{
    // A bar that no window adopted belongs to the application.
    if (menuBar_ && !menuBar_->parent())
        delete menuBar_.data();
    theApp = nullptr;
}

void App::setMenuBar(MenuBar1 *bar)
{
    menuBar_ = bar;
}

QWidget *App::frontWindow() const
{
    return menuBar_ ? menuBar_->frontWindow() : QApplication::activeWindow();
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
    if (name == SoundCatalogue::noneName())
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
    if (name == SoundCatalogue::noneName())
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
