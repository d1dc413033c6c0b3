// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// A stand-in for the update helper, for the tests of the timer's side of a
// job: it reads the request from its input and then behaves as its one
// argument says, well or badly.
//   answer           the result of the request's kind (a download's with progress), exit 0
//   answer-then-wait the same, then wait for the end of its input before exiting
//   echo             the request's line to the error output, then as `answer`
//   abort            crash (abort)
//   hang             say "waiting" on the error output, exit at the end of its input
//   stubborn         the same, but ignore the end of its input and SIGTERM
//   early            exit 0 without a result
//   exit3            exit 3 without a result
//   garbage          a line that is no message, then wait for the end of its input
//   endless          one line without end
//   flood            a download's progress for every byte of its length, then the result
//   stall            one progress, then as `hang`
//   backwards        progress that goes back
//   progress-first   one progress, then as `answer`
//   partial          half a result, exit 0
//   other-answer     the result of another kind of job
//   error-flood      1 MiB on the error output, then as `answer`
#include "updater/protocol/HelperMessageReader.h"
#include "updater/protocol/HelperMessageWriter.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void send(const HelperMessage &message)
{
    const QByteArray line = HelperMessageWriter::encode(message);
    if (line.isEmpty())
        std::abort(); // the fake's own answers keep to the protocol
    write(stdout, line);
}

void waitForEndOfInput()
{
    while (std::cin.get() != std::char_traits<char>::eof()) {
    }
}

[[noreturn]] void sleepForEver()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

HelperMessage resultFor(const HelperMessage &request)
{
    if (const auto *check = std::get_if<HelperCheckRequest>(&request)) {
        HelperCheckResult result;
        result.outcome = HelperCheckResult::Outcome::Found;
        result.offer = {QStringLiteral("1.1"),
                        QStringLiteral("https://updates.example/notes.html"),
                        QString(64, QLatin1Char('a')),
                        QStringLiteral("https://updates.example/install.exe"),
                        5000,
                        QStringLiteral("0123456789abcdef0123456789abcdef"),
                        QString(88, QLatin1Char('S'))};
        result.currentVersionListed = true;
        result.storeLastUpdateVersion = QStringLiteral("1.1");
        result.storeFeedSigningTime = check->feedSigningTime + 60;
        result.storeFeedSignature = QStringLiteral("c2lnbmVk");
        return result;
    }
    if (const auto *notes = std::get_if<HelperNotesRequest>(&request)) {
        HelperNotesResult result;
        result.outcome = HelperNotesResult::Outcome::Page;
        result.failure = HelperNotesResult::Failure::NoFailure;
        result.page = QStringLiteral("<p>Notes of \"%1\": caf\u00e9 \U0001F600</p>\n<p>\t</p>")
                          .arg(notes->address);
        return result;
    }
    HelperDownloadResult result;
    result.outcome = HelperDownloadResult::Outcome::Written;
    result.failure = HelperDownloadResult::Failure::NoFailure;
    result.path = QStringLiteral("/tmp/install.exe");
    return result;
}

// The answers of a job that goes well: a download's progress, then the result.
void answer(const HelperMessage &request)
{
    if (const auto *download = std::get_if<HelperDownloadRequest>(&request)) {
        send(HelperProgress{download->length / 2, download->length});
        send(HelperProgress{download->length, download->length});
    }
    send(resultFor(request));
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const std::string mode = argc > 1 ? argv[1] : "answer";
    if (mode == "stubborn")
        std::signal(SIGTERM, SIG_IGN);

    std::string line;
    if (!std::getline(std::cin, line))
        return 2;
    const auto decoded =
        HelperMessageReader::decode(QByteArrayView(line.data(), qsizetype(line.size())));
    const HelperMessage *request = std::get_if<HelperMessage>(&decoded);
    if (!request)
        return 4;

    if (mode == "answer" || mode == "answer-then-wait") {
        answer(*request);
        if (mode == "answer-then-wait")
            waitForEndOfInput();
    } else if (mode == "echo") {
        write(stderr, QByteArray::fromStdString(line + '\n'));
        answer(*request);
    } else if (mode == "abort") {
        std::abort();
    } else if (mode == "hang" || mode == "stubborn") {
        write(stderr, "waiting\n");
        if (mode == "stubborn")
            sleepForEver();
        waitForEndOfInput();
    } else if (mode == "early") {
        return 0;
    } else if (mode == "exit3") {
        return 3;
    } else if (mode == "garbage") {
        write(stdout, "this is no message\n");
        waitForEndOfInput();
    } else if (mode == "endless") {
        const QByteArray piece(4096, 'x');
        for (;;)
            write(stdout, piece);
    } else if (mode == "flood") {
        const qint32 length = std::get<HelperDownloadRequest>(*request).length;
        for (qint32 received = 1; received <= length; ++received)
            send(HelperProgress{received, length});
        send(resultFor(*request));
    } else if (mode == "stall") {
        send(HelperProgress{1, -1});
        write(stderr, "waiting\n");
        waitForEndOfInput();
    } else if (mode == "backwards") {
        send(HelperProgress{5, 10});
        send(HelperProgress{3, 10});
        waitForEndOfInput();
    } else if (mode == "progress-first") {
        send(HelperProgress{1, 1});
        answer(*request);
    } else if (mode == "partial") {
        const QByteArray result = HelperMessageWriter::encode(resultFor(*request));
        write(stdout, result.first(result.size() / 2));
    } else if (mode == "other-answer") {
        const bool notes = std::holds_alternative<HelperNotesRequest>(*request);
        send(resultFor(notes ? HelperMessage(HelperCheckRequest()) : HelperNotesRequest()));
    } else if (mode == "error-flood") {
        const QByteArray piece(1024, 'e');
        for (int i = 0; i < 1024; ++i)
            write(stderr, piece);
        write(stderr, "the end of the error output\n");
        answer(*request);
    } else {
        return 5;
    }
    return 0;
}
