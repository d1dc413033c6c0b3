// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/network/HttpSocket.h"
#include "updater/protocol/HelperMessage.h"

#include <QObject>
#include <QStringList>

#include <memory>

// `tavimo-update check FEED_URL [--running-version V] [--public-key KEY]`:
// what a program at version V (by default this build's) would be offered by
// the feed, and whether the feed's signature, the release notes' digest and
// the installer's length, MD5 and signature hold, the notes and the installer
// fetched and checked as the helper does; for a maker, before a feed is
// published. It prints one "name: value" line for each finding and exits
// with a Status.
class FeedCheckTool : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Offered = 0,        // an update is offered, and everything checked holds
        NothingOffered = 1, // the feed was read and offers nothing to that version
        FeedUnread = 2,     // the feed could not be fetched or read (or its signature fails)
        OfferFails = 3,     // an update is offered, but its notes or installer fail
        Usage = 64,         // the command line is wrong
    };

    // Runs the tool on the program's arguments after its name; returns its status.
    static int run(const QStringList &arguments);

private:
    FeedCheckTool(QString feed, QString runningVersion);

    void start();
    void feedFetched(const QByteArray &body);
    void checked(const HelperCheckResult &result);
    void notesChecked(const HelperNotesResult &result);
    void downloaded(const HelperDownloadResult &result);
    void replaceJob(std::unique_ptr<QObject> job);
    void print(const QString &name, const QString &value);
    void finish(Status status);

    const QString feed_;
    const QString runningVersion_;
    HttpSocket feedSocket_;
    std::unique_ptr<QObject> job_;
    UpdateOffer offer_;
    bool notesHold_ = true;
    int status_ = Usage;
};
