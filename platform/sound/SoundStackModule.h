// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QStringList>

#include <memory>

class QLibrary;
class SoundStack;

// The module that holds the audio stack (platform/soundstack), loaded at the
// first question rather than at start: Qt Multimedia, the sound server's
// client library and the codecs they bring cost start-up time and memory that
// a program which plays nothing never needs. Once loaded it stays for the
// life of the process.
class SoundStackModule
{
public:
    // Looks for the module in `folders`, in order.
    explicit SoundStackModule(QStringList folders);
    ~SoundStackModule();
    Q_DISABLE_COPY_MOVE(SoundStackModule)

    // The stack, the module loaded at the first call; nullptr when no folder
    // holds a module that loads. The first call that finds none says so in one
    // line (a warning of the category tavimo.sound); later calls say nothing.
    SoundStack *stack();
    // Whether the module has been loaded, without loading it.
    bool isLoaded() const { return stack_ != nullptr; }

    // The program's module: beside the executable, then where it is installed.
    static SoundStackModule &system();

private:
    QStringList folders_;
    std::unique_ptr<QLibrary> library_;
    SoundStack *stack_ = nullptr;
    bool tried_ = false;
};
