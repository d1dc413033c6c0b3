// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The protocol between the timer and its update helper: every message
// written and read back, whole and split at every byte; and the lines a
// reader refuses, with the reason it gives.
#include "updater/protocol/HelperMessageReader.h"
#include "updater/protocol/HelperMessageWriter.h"

#include <QTest>

// Registering these types as metatypes lets QTest use them as data columns and print or compare
// their fetched values; without it, addColumn for them would not compile.
Q_DECLARE_METATYPE(HelperMessage)
Q_DECLARE_METATYPE(HelperMessageReader::Error)

namespace {

// Readers built from kAnswers accept only the answer types, so an encoded request fed to one is
// refused as Unexpected (see the "a request among answers" row).
const QList<HelperMessageType> kRequests = {HelperMessageType::Check, HelperMessageType::Notes,
                                            HelperMessageType::Download};
const QList<HelperMessageType> kAnswers = {
    HelperMessageType::Progress, HelperMessageType::CheckResult, HelperMessageType::NotesResult,
    HelperMessageType::DownloadResult};
// The round-trip tests read with every type allowed, so any failure there comes from the encoding
// itself and not from the reader's type filter.
const QList<HelperMessageType> kEveryType = kRequests + kAnswers;

// Brace initialisation fills UpdateOffer in member order, so reordering its members silently moves
// these values; the address carries a quote and an ampersand so escaping is exercised.
UpdateOffer anOffer()
{
    return {QStringLiteral("1.2.0b"),
            QStringLiteral("https://updates.example/notes/1.2.html?lang=de&x=\"1\""),
            QString(64, QLatin1Char('f')),
            QStringLiteral("https://updates.example/install-1.2.exe"),
            123456789,
            QStringLiteral("0123456789ABCDEF0123456789abcdef"),
            QString(86, QLatin1Char('A')) + QStringLiteral("==")};
}

// Also filled in member order; several rows copy this request and then change one field to a
// boundary or invalid value.
HelperCheckRequest aCheck()
{
    return {true,
            QStringLiteral("https://updates.example/Updates/Tavimo/appcast.xml"),
            QStringLiteral("1.0"),
            QStringLiteral("1.1"),
            1797513600,
            QString(88, QLatin1Char('S')),
            true,
            QStringLiteral("de")};
}

// `line` with its line feed, as bytes.
QByteArray lineOf(const char *text)
{
    // Text with an embedded NUL cannot go through here, because QByteArray(const char *) stops at
    // the first NUL; the "raw NUL" row builds its bytes with an explicit length instead.
    return QByteArray(text) + '\n';
}

} // namespace

// Each *_data slot adds named rows, and QTest runs the slot of the same name once per row, with
// QFETCH reading that row's columns.
class TestHelperMessages : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageReadsBackAsWritten_data()
    {
        QTest::addColumn<HelperMessage>("message");
        QTest::newRow("check") << HelperMessage(aCheck());
        HelperCheckRequest odd = aCheck();
        // This string mixes a character outside the BMP, a quote, a backslash, a slash, tab, line
        // feed, carriage return, 0x01 and 0x7f; the writer must escape the line feed so the line
        // still holds exactly one.
        odd.language = QStringLiteral("\u00e9\u4e2d\U0001F600 \"\\/\t\n\r\x01\x7f");
        odd.lastUpdateVersion = QString();
        // kMaximumNumber is itself accepted; the "past 2^53" refusal row shows where numbers stop
        // being accepted.
        odd.feedSigningTime = HelperProtocol::kMaximumNumber;
        QTest::newRow("check, every kind of character") << HelperMessage(odd);
        QTest::newRow("notes") << HelperMessage(HelperNotesRequest{
            QStringLiteral("https://updates.example/n.html"), QString(64, QLatin1Char('0'))});
        // A length of -1 with empty strings still round-trips, whereas a length of 2147483648 is
        // refused further down.
        QTest::newRow("download") << HelperMessage(
            HelperDownloadRequest{QStringLiteral("1.2"), QStringLiteral("http://127.0.0.1:8/i.exe"),
                                  -1, QString(), QString()});
        // A total of -1 is allowed here, but -2 is refused by the writer (the "progress below -1"
        // row).
        QTest::newRow("progress") << HelperMessage(HelperProgress{0, -1});
        QTest::newRow("progress at the bounds") << HelperMessage(
            HelperProgress{HelperProtocol::kMaximumNumber, HelperProtocol::kMaximumNumber});
        HelperCheckResult found;
        found.outcome = HelperCheckResult::Outcome::Found;
        found.offer = anOffer();
        found.storeLastUpdateVersion = QStringLiteral("1.2.0b");
        found.storeFeedSigningTime = 1797513600;
        found.storeFeedSignature = QString(88, QLatin1Char('A'));
        QTest::newRow("found") << HelperMessage(found);
        // The outcome stays default-constructed; a zero signing time stored together with an empty
        // signature forms a matching pair, unlike the unpaired rows below.
        HelperCheckResult none;
        none.currentVersionListed = true;
        none.storeFeedSigningTime = 0;
        none.storeFeedSignature = QString();
        QTest::newRow("none") << HelperMessage(none);
        HelperCheckResult failed;
        failed.outcome = HelperCheckResult::Outcome::Failed;
        failed.failure = HelperCheckResult::Failure::UnreadableFeed;
        failed.storeLastUpdateVersion = QString();
        QTest::newRow("failed") << HelperMessage(failed);
        HelperNotesResult page;
        page.outcome = HelperNotesResult::Outcome::Page;
        page.failure = HelperNotesResult::Failure::NoFailure;
        page.page = QStringLiteral("<h1>1.2</h1><p>caf\u00e9 <a href=\"https://x.example/\">"
                                   "x</a></p>\n");
        QTest::newRow("notes page") << HelperMessage(page);
        // Copying the page result and clearing its text shows that an empty page is still a valid
        // Page outcome.
        HelperNotesResult empty = page;
        empty.page.clear();
        QTest::newRow("empty notes page") << HelperMessage(empty);
        QTest::newRow("notes unverified") << HelperMessage(HelperNotesResult{
            HelperNotesResult::Outcome::Failed, HelperNotesResult::Failure::Unverified, {}});
        QTest::newRow("written") << HelperMessage(HelperDownloadResult{
            HelperDownloadResult::Outcome::Written, HelperDownloadResult::Failure::NoFailure,
            QStringLiteral("/tmp/install2.exe"), 0});
        // The smallest 32-bit int is spelled -2147483647 - 1 because the literal 2147483648 does
        // not fit in int and negating it would not give an int.
        QTest::newRow("network failure")
            << HelperMessage(HelperDownloadResult{HelperDownloadResult::Outcome::Failed,
                                                  HelperDownloadResult::Failure::Network,
                                                  {},
                                                  -2147483647 - 1});
    }
    void everyMessageReadsBackAsWritten()
    {
        QFETCH(HelperMessage, message);
        // An empty result means the writer refused the message (see
        // writesOnlyWhatTheProtocolAllows), so a valid row must yield bytes.
        const QByteArray line = HelperMessageWriter::encode(message);
        QVERIFY(!line.isEmpty());
        QVERIFY(line.endsWith('\n'));
        // Exactly one line feed, at the end, is what lets the reader frame messages by line; any
        // line feed inside a field must come out escaped.
        QCOMPARE(line.count('\n'), 1);
        // decode works on a single line without its terminator and returns either a message or an
        // error in a variant.
        const auto decoded = HelperMessageReader::decode(QByteArrayView(line).chopped(1));
        QVERIFY(std::holds_alternative<HelperMessage>(decoded));
        QVERIFY(std::get<HelperMessage>(decoded) == message);
        // Split in two at every byte, and a byte at a time.
        for (qsizetype cut = 0; cut <= line.size(); ++cut) {
            // Each cut needs a fresh reader, because a partial line and a failure both persist in
            // the reader between take calls.
            HelperMessageReader reader(kEveryType);
            QList<HelperMessage> read = reader.take(QByteArrayView(line).first(cut));
            read += reader.take(QByteArrayView(line).sliced(cut));
            QVERIFY2(read.size() == 1 && read.first() == message, qPrintable(QString::number(cut)));
            QVERIFY(!reader.hasFailed());
            // Once the final line feed has arrived, nothing of the line may be left buffered.
            QVERIFY(!reader.hasPartialLine());
        }
        // Fed one byte at a time, the reader holds everything until the line feed and only then
        // returns the message.
        HelperMessageReader bytewise(kEveryType);
        QList<HelperMessage> read;
        for (const char byte : line)
            read += bytewise.take(QByteArrayView(&byte, 1));
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first() == message);
    }

    // Several lines in one stream must come out in order whatever the chunking; for example, a cut
    // inside the third line yields two messages from the first take and two from the second.
    void readsLinesInTheirOrder()
    {
        const QList<HelperMessage> messages = {HelperProgress{1, 10}, HelperProgress{5, 10},
                                               HelperProgress{10, 10}, HelperDownloadResult{}};
        QByteArray stream;
        for (const HelperMessage &message : messages)
            stream += HelperMessageWriter::encode(message);
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            HelperMessageReader reader(kAnswers);
            QList<HelperMessage> read = reader.take(QByteArrayView(stream).first(cut));
            read += reader.take(QByteArrayView(stream).sliced(cut));
            QVERIFY(read == messages);
        }
    }

    void refusesWhatIsNotTheProtocol_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<HelperMessageReader::Error>("error");
        using Error = HelperMessageReader::Error;
        // Pins the canonical form, with keys sorted, no spaces and the version key, that the
        // refusal rows below edit; the reader accepts only this exact form, which is why reordered
        // keys or a space count as Malformed.
        const QByteArray progress = HelperMessageWriter::encode(HelperProgress{1, 2});
        QCOMPARE(progress,
                 lineOf(R"({"received":1,"tavimo-update":1,"total":2,"type":"progress"})"));
        QTest::newRow("garbage") << lineOf("hello") << Error::Malformed;
        QTest::newRow("an empty line") << lineOf("") << Error::Malformed;
        QTest::newRow("an array") << lineOf("[1]") << Error::Malformed;
        QTest::newRow("two objects")
            << lineOf(R"({"tavimo-update":1,"type":"x"}{"tavimo-update":1})") << Error::Malformed;
        // A missing version, another version or a version given as text is WrongVersion rather
        // than BadFields.
        QTest::newRow("no version")
            << lineOf(R"({"received":1,"total":2,"type":"progress"})") << Error::WrongVersion;
        QTest::newRow("version 2")
            << lineOf(R"({"received":1,"tavimo-update":2,"total":2,"type":"progress"})")
            << Error::WrongVersion;
        QTest::newRow("version as text")
            << lineOf(R"({"received":1,"tavimo-update":"1","total":2,"type":"progress"})")
            << Error::WrongVersion;
        // A type that is unknown, missing or not a string is refused as UnknownType.
        QTest::newRow("unknown type")
            << lineOf(R"({"tavimo-update":1,"type":"explode"})") << Error::UnknownType;
        QTest::newRow("no type") << lineOf(R"({"tavimo-update":1})") << Error::UnknownType;
        QTest::newRow("type as a number")
            << lineOf(R"({"tavimo-update":1,"type":3})") << Error::UnknownType;
        // The set of fields must match the type exactly: a missing field, an extra field or a
        // field of the wrong JSON type is BadFields.
        QTest::newRow("missing field")
            << lineOf(R"({"received":1,"tavimo-update":1,"type":"progress"})") << Error::BadFields;
        QTest::newRow("field of another type")
            << lineOf(R"({"received":"1","tavimo-update":1,"total":2,"type":"progress"})")
            << Error::BadFields;
        QTest::newRow("unknown field")
            << lineOf(R"({"extra":0,"received":1,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::BadFields;
        // Numbers must be non-negative integers below 2^53, so 1.5, -1 and 9007199254740992
        // (exactly 2^53) are refused, even though progress accepts -1 as its total.
        QTest::newRow("fraction")
            << lineOf(R"({"received":1.5,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::BadFields;
        QTest::newRow("negative")
            << lineOf(R"({"received":-1,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::BadFields;
        QTest::newRow("past 2^53")
            << lineOf(
                   R"({"received":9007199254740992,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::BadFields;
        // 2147483648 is one past the largest signed 32-bit value, so the length is refused even
        // though it is far below 2^53.
        QTest::newRow("length past 32 bits")
            << lineOf(R"({"checksum":"","length":2147483648,"signature":"","tavimo-update":1,)"
                      R"("type":"download","url":"","version":""})")
            << Error::BadFields;
        // Sixty-five characters exceeds the limit on a version, while the empty strings in the
        // same line are accepted.
        QTest::newRow("version past its bound")
            << lineOf(R"({"checksum":"","length":1,"signature":"","tavimo-update":1,)"
                      R"("type":"download","url":"","version":")" +
                      QByteArray(65, '1') + R"("})")
            << Error::BadFields;
        // An escaped NUL is well-formed JSON, so it is BadFields; the raw NUL byte further down is
        // Malformed instead.
        QTest::newRow("NUL in a path")
            << lineOf(R"({"outcome":"written","path":"/tmp/i.exe\u0000x","tavimo-update":1,)"
                      R"("type":"downloadResult"})")
            << Error::BadFields;
        // A lone high surrogate escape decodes to no valid text and is refused as BadFields.
        QTest::newRow("unpaired surrogate")
            << lineOf(R"({"outcome":"written","path":"/tmp/\ud800","tavimo-update":1,)"
                      R"("type":"downloadResult"})")
            << Error::BadFields;
        // An outcome and its failure must agree: written needs a path and no failure, and failed
        // needs a named failure that the protocol knows.
        QTest::newRow("written without a path")
            << lineOf(R"({"outcome":"written","tavimo-update":1,"type":"downloadResult"})")
            << Error::BadFields;
        QTest::newRow("written with a failure")
            << lineOf(R"({"code":0,"failure":"network","outcome":"written","path":"/i",)"
                      R"("tavimo-update":1,"type":"downloadResult"})")
            << Error::BadFields;
        QTest::newRow("failed, no failure named")
            << lineOf(R"({"code":0,"failure":"","outcome":"failed","tavimo-update":1,)"
                      R"("type":"downloadResult"})")
            << Error::BadFields;
        QTest::newRow("unknown failure")
            << lineOf(R"({"code":0,"failure":"launch","outcome":"failed","tavimo-update":1,)"
                      R"("type":"downloadResult"})")
            << Error::BadFields;
        // A check result's outcome must match the presence of an offer and a failure, and its
        // store object may hold only known keys, with the signing time and signature appearing
        // together.
        QTest::newRow("found without an offer")
            << lineOf(R"({"currentVersionListed":false,"outcome":"found","store":{},)"
                      R"("tavimo-update":1,"type":"checkResult"})")
            << Error::BadFields;
        QTest::newRow("none with a failure")
            << lineOf(R"({"currentVersionListed":false,"failure":"transfer","outcome":"none",)"
                      R"("store":{},"tavimo-update":1,"type":"checkResult"})")
            << Error::BadFields;
        QTest::newRow("signing time stored without its signature")
            << lineOf(R"({"currentVersionListed":false,"outcome":"none",)"
                      R"("store":{"feedSigningTime":5},"tavimo-update":1,"type":"checkResult"})")
            << Error::BadFields;
        QTest::newRow("signature stored without its time")
            << lineOf(R"({"currentVersionListed":false,"outcome":"none",)"
                      R"("store":{"feedSignature":"AA=="},"tavimo-update":1,"type":"checkResult"})")
            << Error::BadFields;
        QTest::newRow("unknown stored value")
            << lineOf(
                   R"({"currentVersionListed":false,"outcome":"none",)"
                   R"("store":{"SecondLaunchFlag":"true"},"tavimo-update":1,"type":"checkResult"})")
            << Error::BadFields;
        // The explicit length keeps the NUL: 53 bytes before it, the NUL itself, then 7 bytes
        // after it make 61.
        QTest::newRow("raw NUL") << QByteArray(
                                        R"({"received":1,"tavimo-update":1,"total":2,"type":"pro)"
                                        "\0"
                                        R"(gress"})",
                                        61) +
                                        '\n'
                                 << Error::Malformed;
        // A 0xff byte is never valid UTF-8, and the next row's two-byte overlong form is refused
        // too; both count as Malformed, before any field is looked at.
        QTest::newRow("invalid UTF-8")
            << lineOf("{\"outcome\":\"written\",\"path\":\"/tmp/\xff\",\"tavimo-update\":1,"
                      "\"type\":\"downloadResult\"}")
            << Error::Malformed;
        QTest::newRow("overlong UTF-8")
            << lineOf("{\"outcome\":\"written\",\"path\":\"/tmp/\xc0\xaf\",\"tavimo-update\":1,"
                      "\"type\":\"downloadResult\"}")
            << Error::Malformed;
        // JSON requires control characters inside strings to be escaped, so a raw 0x01 is
        // Malformed.
        QTest::newRow("raw control character")
            << lineOf("{\"outcome\":\"written\",\"path\":\"/tmp/\x01\",\"tavimo-update\":1,"
                      "\"type\":\"downloadResult\"}")
            << Error::Malformed;
        QTest::newRow("white space")
            << lineOf(R"({"received":1, "tavimo-update":1,"total":2,"type":"progress"})")
            << Error::Malformed;
        // Only a bare line feed ends a line; a carriage return before it makes the line Malformed.
        QTest::newRow("carriage return") << progress.chopped(1) + "\r\n" << Error::Malformed;
        QTest::newRow("keys out of order")
            << lineOf(R"({"tavimo-update":1,"received":1,"total":2,"type":"progress"})")
            << Error::Malformed;
        QTest::newRow("a key twice")
            << lineOf(
                   R"({"received":1,"received":1,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::Malformed;
        // Escaping a character that the writer emits plain breaks the canonical form, as does the
        // exponent in the next row.
        QTest::newRow("needless escape")
            << lineOf(R"({"received":1,"tavimo-update":1,"total":2,"type":"progr\u0065ss"})")
            << Error::Malformed;
        QTest::newRow("number with an exponent")
            << lineOf(R"({"received":1e0,"tavimo-update":1,"total":2,"type":"progress"})")
            << Error::Malformed;
        // A well-formed request is still refused as Unexpected by a reader that expects only
        // answers.
        QTest::newRow("a request among answers")
            << HelperMessageWriter::encode(aCheck()) << Error::Unexpected;
        // The good first line is returned before the failure, which the test checks by expecting
        // one message for this row only.
        QTest::newRow("good, then garbage") << progress + lineOf("}") << Error::Malformed;
        // This many bytes with no line feed already exceed the bound of a reader that accepts
        // notes results, so the line is refused before it ends.
        QTest::newRow("line past its bound, no end in sight")
            << QByteArray(HelperProtocol::kMaximumNotesResultLine, ' ') << Error::LineTooLong;
        // Dropping the closing brace and the line feed leaves a partial line, which finish()
        // reports as Truncated.
        QTest::newRow("cut off") << progress.chopped(2) << Error::Truncated;
    }
    void refusesWhatIsNotTheProtocol()
    {
        QFETCH(QByteArray, input);
        QFETCH(HelperMessageReader::Error, error);
        // Whole, and split in two at every byte (the longest inputs at a few places).
        const qsizetype step = input.size() > 4096 ? input.size() / 7 : 1;
        // For inputs over 4096 bytes, step is size/7, so a 7000-byte input is cut at 0, 1000, …,
        // 7000: eight readers instead of 7001.
        for (qsizetype cut = 0; cut <= input.size(); cut += step) {
            HelperMessageReader reader(kAnswers);
            QList<HelperMessage> read = reader.take(QByteArrayView(input).first(cut));
            read += reader.take(QByteArrayView(input).sliced(cut));
            // finish() marks the end of input, so any partial line left over becomes an error.
            reader.finish();
            QCOMPARE(reader.error(), error);
            // Only the good line before the bad one was read.
            QCOMPARE(read.size(), QTest::currentDataTag() == QLatin1String("good, then garbage"));
            // After a failure, nothing more: not even a good line.
            QVERIFY(reader.take(HelperMessageWriter::encode(HelperProgress{3, 4})).isEmpty());
        }
    }

    // A line is refused once it cannot fit, before its end arrives, and the
    // reader then holds nothing of it.
    void refusesALongLineAtItsBound()
    {
        // With only check results allowed, the bound is kMaximumLine, which is smaller than the
        // notes-result bound used by kAnswers readers.
        HelperMessageReader reader({HelperMessageType::CheckResult});
        QCOMPARE(reader.maximumLine(), HelperProtocol::kMaximumLine);
        QVERIFY(reader.take(QByteArray(HelperProtocol::kMaximumLine - 1, ' ')).isEmpty());
        QVERIFY(!reader.hasFailed());
        // The line feed counts toward the bound: kMaximumLine - 1 spaces are held, and one more
        // space means the line can no longer fit, so the reader fails at once without waiting for
        // the end.
        QVERIFY(reader.take(" ").isEmpty());
        QCOMPARE(reader.error(), HelperMessageReader::Error::LineTooLong);
        QVERIFY(!reader.hasPartialLine());
    }

    // The rebuilt page up to its bound in UTF-8 fits its line, however JSON
    // escapes it; one byte more is refused by the writer, and the helper
    // answers TooLarge instead.
    void aNotesPageFitsUpToItsBound_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("fits");
        const qsizetype bound = HelperProtocol::kMaximumPageBytes;
        QTest::newRow("plain text at the bound") << QString(bound, QLatin1Char('a')) << true;
        // Each 0x01 is written as a six-byte JSON escape, so this page's line is about six times
        // the page bound and must still fit kMaximumNotesResultLine.
        QTest::newRow("control characters at the bound") << QString(bound, QChar(1)) << true;
        // This row and "a character past the bound" hold only when the bound is one more than a
        // multiple of three: with a bound of 10, three characters give 9 bytes, plus "a" makes 10
        // and fits, while "ab" makes 11 and does not.
        QTest::newRow("three-byte characters at the bound")
            << QString(bound / 3, QChar(0x4e2d)) + QStringLiteral("a") << true;
        QTest::newRow("a byte past the bound") << QString(bound + 1, QLatin1Char('a')) << false;
        QTest::newRow("a character past the bound")
            << QString(bound / 3, QChar(0x4e2d)) + QStringLiteral("ab") << false;
        // QStringLiteral keeps the embedded NUL, which the writer refuses, so no line is produced.
        QTest::newRow("NUL") << QStringLiteral("<p>\0</p>") << false;
    }
    void aNotesPageFitsUpToItsBound()
    {
        QFETCH(QString, page);
        QFETCH(bool, fits);
        const HelperNotesResult result{HelperNotesResult::Outcome::Page,
                                       HelperNotesResult::Failure::NoFailure, page};
        const QByteArray line = HelperMessageWriter::encode(result);
        QCOMPARE(!line.isEmpty(), fits);
        if (!fits)
            return;
        // The bound covers the whole line, including its line feed.
        QVERIFY(line.size() <= HelperProtocol::kMaximumNotesResultLine);
        HelperMessageReader reader({HelperMessageType::NotesResult});
        const QList<HelperMessage> read = reader.take(line);
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first() == HelperMessage(result));
    }

    // Each row breaks exactly one protocol rule; the test checks that isValid and the writer agree
    // that none of them can be sent.
    void writesOnlyWhatTheProtocolAllows_data()
    {
        QTest::addColumn<HelperMessage>("message");
        HelperCheckRequest check = aCheck();
        check.feed = QString(HelperProtocol::kMaximumAddress + 1, QLatin1Char('a'));
        QTest::newRow("address past its bound") << HelperMessage(check);
        check = aCheck();
        check.feedSigningTime = -1;
        QTest::newRow("negative signing time") << HelperMessage(check);
        check = aCheck();
        check.feedSignature = QString(HelperProtocol::kMaximumSignature + 1, QLatin1Char('A'));
        QTest::newRow("feed signature past its bound") << HelperMessage(check);
        HelperCheckResult unpaired;
        // A signing time to store without its signature breaks the pairing rule that the reader
        // also enforces.
        unpaired.storeFeedSigningTime = 1797513600;
        QTest::newRow("signing time to store without its signature") << HelperMessage(unpaired);
        HelperCheckResult none;
        none.offer = anOffer();
        QTest::newRow("an offer with nothing found") << HelperMessage(none);
        HelperCheckResult failed;
        failed.outcome = HelperCheckResult::Outcome::Failed;
        QTest::newRow("failed with no failure") << HelperMessage(failed);
        QTest::newRow("progress below -1") << HelperMessage(HelperProgress{0, -2});
        QTest::newRow("written, no path") << HelperMessage(
            HelperDownloadResult{HelperDownloadResult::Outcome::Written,
                                 HelperDownloadResult::Failure::NoFailure, QString(), 0});
    }
    void writesOnlyWhatTheProtocolAllows()
    {
        QFETCH(HelperMessage, message);
        QVERIFY(!HelperProtocol::isValid(message));
        // The writer shows refusal by returning an empty line, and never writes a line that the
        // reader would reject.
        QVERIFY(HelperMessageWriter::encode(message).isEmpty());
    }
};

// This supplies main with a QCoreApplication; the moc include is needed because a Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestHelperMessages)
#include "tst_helpermessages.moc"
