// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any response head, taken line by line as curl hands the lines over (each
// with its line end), is read without fault and held to its bounds: never
// more header lines kept than the bound, a head past the bound of bytes is
// refused and stays refused, a complete head has a final status (200-999)
// and a Content-Length of -1 or more.
#include "updater/network/ResponseHead.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kCount = 20;
constexpr qint64 kBytes = 2048;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    ResponseHead head(kCount, kBytes);
    qint64 bytes = 0;
    bool refused = false;
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = input.indexOf('\n', start);
        end = end < 0 ? input.size() : end + 1;
        const QByteArray line = input.mid(start, end - start);
        start = end;
        bytes += line.size();
        const ResponseHead::Step step = head.take(line);
        if (refused && step != ResponseHead::Step::TooLarge)
            std::abort();
        if (step == ResponseHead::Step::TooLarge)
            refused = true;
        if (bytes > kBytes && step != ResponseHead::Step::TooLarge)
            std::abort();
        if (step == ResponseHead::Step::Malformed)
            break;
        if (head.headers().size() > kCount)
            std::abort();
        if (head.isComplete() && (head.status() < 200 || head.status() > 999))
            std::abort();
        if (head.contentLength() < -1)
            std::abort();
    }
    return 0;
}
