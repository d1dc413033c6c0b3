// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/protocol/HelperMessage.h"

#include <QObject>

#include <memory>

class HelperInput;
class HelperMessageReader;

// tavimo-update: with no arguments, the helper the timer starts for one job
// (ARCHITECTURE.md, "The update helper's protocol"); with `check FEED_URL`,
// the maker's check of a feed (FeedCheckTool).
//
// As the helper it loads its libraries, confines itself (Sandbox), reads one
// request from its standard input, runs its job, writes the answers to its
// standard output and exits with 0 after the result. The end of its input
// ends it at once (HelperInput::kInputEndedStatus).
class UpdateHelperMain : public QObject
{
    Q_OBJECT

public:
    // A request that breaks the protocol: nothing was written.
    static constexpr int kBadRequestStatus = 3;
    // An answer the protocol cannot carry; nothing more was written.
    static constexpr int kBadAnswerStatus = 4;

    // The program's main: makes the application and runs as its arguments say.
    static int main(int argc, char **argv);

private:
    UpdateHelperMain();
    ~UpdateHelperMain() override;

    // The helper for one job; returns only when the event loop does.
    int serve();
    void take(const QByteArray &bytes);
    void startJob(const HelperMessage &request);
    // Writes one line of the protocol to standard output, at once.
    static void write(const HelperMessage &message);
    // Writes the result and ends the process with status 0.
    [[noreturn]] static void finish(const HelperMessage &result);

    std::unique_ptr<HelperInput> input_;
    std::unique_ptr<HelperMessageReader> reader_;
    std::unique_ptr<QObject> job_;
};
