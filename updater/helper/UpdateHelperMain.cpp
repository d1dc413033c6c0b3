// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateHelperMain.h"

#include "FeedCheckTool.h"
#include "HelperCheckJob.h"
#include "HelperDownloadJob.h"
#include "HelperInput.h"
#include "HelperNotesJob.h"
#include "updater/ReleaseNotesPage.h"
#include "updater/network/CurlTransfer.h"
#include "updater/protocol/HelperMessageReader.h"
#include "updater/protocol/HelperMessageWriter.h"
#include "updater/sandbox/Sandbox.h"

#include <QCoreApplication>
#include <QDir>

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace {

// Loads what the libraries would load on their first use, which the sandbox
// then no longer allows (it lets no file be mapped to run): libcurl's TLS
// back end, libxml2's parser, libsodium, and the C library's name lookup
// modules, which a lookup of this host's own name loads without asking the
// network.
void loadLibraries()
{
    CurlTransfer::initialise();
    ReleaseNotesPage::prepareParser();
    if (sodium_init() < 0)
        std::fputs("tavimo-update: libsodium could not be initialised\n", stderr);
#ifndef Q_OS_WIN
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) == 0)
        freeaddrinfo(found);
#endif
}

} // namespace

UpdateHelperMain::UpdateHelperMain() = default;
UpdateHelperMain::~UpdateHelperMain() = default;

int UpdateHelperMain::main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty())
        return FeedCheckTool::run(arguments);
    UpdateHelperMain helper;
    return helper.serve();
}

int UpdateHelperMain::serve()
{
#ifdef Q_OS_WIN
    // Lines end in a line feed alone: the output is bytes, never text.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    loadLibraries();
    const Sandbox::Applied applied = Sandbox::apply(
        {QDir::tempPath().toStdString(), QCoreApplication::applicationDirPath().toStdString()});
    std::fprintf(stderr, "tavimo-update: sandbox: %s\n", applied.summary().c_str());

    reader_ = std::make_unique<HelperMessageReader>(QList<HelperMessageType>{
        HelperMessageType::Check, HelperMessageType::Notes, HelperMessageType::Download});
    input_ = std::make_unique<HelperInput>();
    connect(input_.get(), &HelperInput::received, this, &UpdateHelperMain::take);
    input_->start();
    return QCoreApplication::exec();
}

void UpdateHelperMain::take(const QByteArray &bytes)
{
    // One request; what follows it while the job runs is not read.
    if (job_)
        return;
    const QList<HelperMessage> requests = reader_->take(bytes);
    if (reader_->hasFailed() || requests.size() > 1 ||
        (!requests.isEmpty() && reader_->hasPartialLine())) {
        std::fprintf(stderr, "tavimo-update: the request breaks the protocol\n");
        std::_Exit(kBadRequestStatus);
    }
    if (!requests.isEmpty())
        startJob(requests.first());
}

void UpdateHelperMain::startJob(const HelperMessage &request)
{
    if (const auto *check = std::get_if<HelperCheckRequest>(&request)) {
        auto job = std::make_unique<HelperCheckJob>(*check);
        connect(job.get(), &HelperCheckJob::finished, this,
                [](const HelperCheckResult &result) { finish(result); });
        job->start();
        job_ = std::move(job);
    } else if (const auto *notes = std::get_if<HelperNotesRequest>(&request)) {
        auto job = std::make_unique<HelperNotesJob>(*notes);
        connect(job.get(), &HelperNotesJob::finished, this,
                [](const HelperNotesResult &result) { finish(result); });
        job->start();
        job_ = std::move(job);
    } else if (const auto *download = std::get_if<HelperDownloadRequest>(&request)) {
        auto job = std::make_unique<HelperDownloadJob>(*download);
        connect(job.get(), &HelperDownloadJob::progress, this,
                [](const HelperProgress &progress) { write(progress); });
        connect(job.get(), &HelperDownloadJob::finished, this,
                [](const HelperDownloadResult &result) { finish(result); });
        job->start();
        job_ = std::move(job);
    }
}

void UpdateHelperMain::write(const HelperMessage &message)
{
    const QByteArray line = HelperMessageWriter::encode(message);
    if (line.isEmpty()) {
        std::fprintf(stderr, "tavimo-update: an answer past the protocol's bounds\n");
        std::_Exit(kBadAnswerStatus);
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

void UpdateHelperMain::finish(const HelperMessage &result)
{
    write(result);
    // Nothing is left to tidy once the result is out (the installer, if any,
    // is named), and LeakSanitizer cannot run in the sandbox: the process
    // ends here, with no exit handlers.
    std::_Exit(0);
}
