// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any bytes from the update helper (or to it), taken in pieces of any size,
// are read without fault and to the same end as taken whole: the same
// messages and the same error. Every message read keeps to the protocol and
// is written back as exactly the line it was read from, so the lines read
// are the input's first bytes.
#include "updater/protocol/HelperMessageReader.h"
#include "updater/protocol/HelperMessageWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QList<HelperMessageType> kEveryType = {
    HelperMessageType::Check,         HelperMessageType::Notes,
    HelperMessageType::Download,      HelperMessageType::Progress,
    HelperMessageType::CheckResult,   HelperMessageType::NotesResult,
    HelperMessageType::DownloadResult};

struct Reading
{
    QList<HelperMessage> messages;
    HelperMessageReader::Error error = HelperMessageReader::Error::None;
};

Reading read(QByteArrayView input, qsizetype piece, const QList<HelperMessageType> &types)
{
    HelperMessageReader reader(types);
    Reading reading;
    for (qsizetype at = 0; at < input.size(); at += piece) {
        const QList<HelperMessage> messages =
            reader.take(input.sliced(at, std::min(piece, input.size() - at)));
        reading.messages += messages;
        if (reader.hasPartialLine() && reader.hasFailed())
            std::abort(); // a refused line is not held
    }
    reader.finish();
    reading.error = reader.error();
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype piece = qsizetype(data[0]) + 1;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);

    for (const QList<HelperMessageType> &types :
         {kEveryType,
          QList<HelperMessageType>{HelperMessageType::Check, HelperMessageType::Progress}}) {
        const Reading whole = read(input, std::max<qsizetype>(input.size(), 1), types);
        const Reading pieces = read(input, piece, types);
        if (whole.messages != pieces.messages || whole.error != pieces.error)
            std::abort();
        QByteArray written;
        for (const HelperMessage &message : whole.messages) {
            if (!HelperProtocol::isValid(message) ||
                !types.contains(HelperProtocol::typeOf(message)))
                std::abort();
            const QByteArray line = HelperMessageWriter::encode(message);
            if (line.isEmpty())
                std::abort();
            written += line;
        }
        if (!input.startsWith(written))
            std::abort();
        // Input that ends with a whole line and was all read has no error.
        if (whole.error == HelperMessageReader::Error::None && written.size() != input.size())
            std::abort();
    }
    return 0;
}
