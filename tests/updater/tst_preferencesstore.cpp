// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/TemporaryConfigHome.h"
#include "updater/system/IniFile.h"
#include "updater/system/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kVersion = QStringLiteral("LastUpdateVersion");
const QString kFlag = QStringLiteral("SecondLaunchFlag");
const QString kTime = QStringLiteral("FeedSigningTime");
const QString kSignature = QStringLiteral("FeedSignature");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A settings file as a broken disk, an editor or another program may leave
// it: values of other kinds, lines QSettings cannot read, bytes that are not
// text, other sections, CRLF and no end on its last line; about 3,000 bytes.
QByteArray garbageFile()
{
    QByteArray bytes = "this is not an ini line\n"
                       "[General]\n"
                       "LastUpdateVersion=1.0, 2.0\n"
                       "SecondLaunchFlag=@Invalid()\n"
                       "=a value without a key\n"
                       "Other=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18)\n"
                       "  ; a comment, indented\n"
                       "[Broken section\n"
                       "\x01\x02\xff\xfe binary\r\n";
    for (int i = 0; bytes.size() < 2900; ++i)
        bytes += QByteArray("[Section") + QByteArray::number(i % 7) + "]\nkey" +
                 QByteArray::number(i) + "=\"quoted, " + QByteArray(i % 40, '=') + "\" ; comment\n";
    bytes += "[General]\nSecondLaunchFlag=maybe\ntrailing garbage without an end";
    return bytes;
}

// The kind of file at `path` itself (a link is a link), or 0 when none.
mode_t kindAt(const QString &path)
{
    struct stat entry = {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

// settings_file_tool with `arguments`, its output read as it comes.
class Tool : public QProcess
{
public:
    explicit Tool(const QStringList &arguments)
    {
        start(QStringLiteral(TAVIMO_SETTINGS_FILE_TOOL), arguments);
    }
    ~Tool() override
    {
        if (state() != NotRunning) {
            kill();
            waitForFinished();
        }
    }
    // Waits (within a bound) for `line` on its output.
    bool says(const QByteArray &line)
    {
        while (!canReadLine()) {
            if (!waitForReadyRead(20000))
                return false;
        }
        return readLine().trimmed() == line;
    }
};

} // namespace

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        configHome_ = std::make_unique<TemporaryConfigHome>();
        QVERIFY(configHome_->isValid());
    }

    // Writing the two values changes the lines QSettings reads them from and
    // nothing else; what it cannot read as text reads as empty.
    void garbageFileKeepsEveryOtherByte()
    {
        PreferencesStore &store = PreferencesStore::system();
        const QString path = PreferencesStore::iniFilePath();
        const QByteArray before = garbageFile();
        QVERIFY(writeAll(path, before));

        QCOMPARE(store.load({}, kVersion), QString()); // a list, not text
        QCOMPARE(store.load({}, kFlag), QStringLiteral("maybe"));
        QCOMPARE(store.load({}, QStringLiteral("Other")), QString());

        store.save({}, kVersion, QStringLiteral("1.2"));
        store.save({}, kFlag, QStringLiteral("true"));

        QByteArray expected = before;
        expected.replace("LastUpdateVersion=1.0, 2.0\n", "LastUpdateVersion=1.2\n");
        expected.replace("\nSecondLaunchFlag=maybe\n", "\nSecondLaunchFlag=true\n");
        QCOMPARE(readAll(path), expected);
        QCOMPARE(store.load({}, kVersion), QStringLiteral("1.2"));
        QCOMPARE(store.load({}, kFlag), QStringLiteral("true"));
    }

    // A file no line of ours can be written into so that QSettings reads it
    // back (here a backslash at its end carries on into whatever follows)
    // stays as it was.
    void fileThatWouldNotReadBackIsLeftAlone()
    {
        const QString path = PreferencesStore::iniFilePath();
        const QByteArray before("A=1\\\r");
        QVERIFY(writeAll(path, before));
        PreferencesStore::system().save({}, kVersion, QStringLiteral("1.2"));
        QCOMPARE(readAll(path), before);
        QCOMPARE(PreferencesStore::system().load({}, kVersion), QString());
    }

    // Text of every kind comes back as it went in, through QSettings too.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("version") << QStringLiteral("2.0.1");
        QTest::newRow("empty") << QString();
        QTest::newRow("true") << QStringLiteral("true");
        QTest::newRow("a list's comma") << QStringLiteral("1.0, 2.0");
        QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c");
        QTest::newRow("leading at") << QStringLiteral("@Invalid()");
        QTest::newRow("quotes and backslashes") << QStringLiteral("say \"hi\" \\ bye\\");
        QTest::newRow("spaces at the ends") << QStringLiteral("  1.0 ");
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc\rd\x01"
                                                              "5\x1f");
        QTest::newRow("not ASCII") << QStringLiteral("Version ä € 𝄞");
        QTest::newRow("byte order mark inside quotes")
            << QString::fromUtf16(u"\x02"
                                  u"a\uFEFFb\",c \uFEFF");
        QTest::newRow("NUL then a hex digit") << QString::fromUtf16(u"a\0"
                                                                    "b",
                                                                    3);
    }
    void roundTrip()
    {
        QFETCH(QString, value);
        PreferencesStore &store = PreferencesStore::system();
        store.save({}, kFlag, QStringLiteral("true"));
        store.save({}, kVersion, value);
        QCOMPARE(store.load({}, kVersion), value);
        QCOMPARE(store.load({}, kFlag), QStringLiteral("true"));
        const QSettings settings(PreferencesStore::iniFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value(kVersion).toString(), value);
        // Written again with the same value: the same bytes.
        const QByteArray once = readAll(PreferencesStore::iniFilePath());
        store.save({}, kVersion, value);
        QCOMPARE(readAll(PreferencesStore::iniFilePath()), once);
    }

    // Values of one length written and read back in quick turns, as one
    // update check does: each read gives the value just written, never one
    // QSettings kept from a file of the same size written a moment before.
    void quickWritesOfOneLengthReadBack()
    {
        PreferencesStore &store = PreferencesStore::system();
        for (int i = 0; i < 50; ++i) {
            const QString value = i % 2 ? QStringLiteral("1.3") : QStringLiteral("1.2");
            store.save({}, kVersion, value);
            QCOMPARE(store.load({}, kVersion), value);
        }
    }

    void newFileInANewFolder()
    {
        const QString path = PreferencesStore::iniFilePath();
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        PreferencesStore::system().save({}, kFlag, QStringLiteral("true"));
        PreferencesStore::system().save({}, kVersion, QStringLiteral("1.5"));
        QCOMPARE(readAll(path),
                 QByteArray("[General]\nSecondLaunchFlag=true\nLastUpdateVersion=1.5\n"));
    }

    void keepsThePermissions()
    {
        const QString path = PreferencesStore::iniFilePath();
        QVERIFY(writeAll(path, "[General]\nSecondLaunchFlag=false\n"));
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        PreferencesStore::system().save({}, kFlag, QStringLiteral("true"));
        QCOMPARE(readAll(path), QByteArray("[General]\nSecondLaunchFlag=true\n"));
        QCOMPARE(QFileInfo(path).permissions() & 0x7077, permissions & 0x7077);
    }

    // Made read-only by its owner: left alone, also for a program running as root.
    void readOnlyFileIsLeftAlone()
    {
        const QString path = PreferencesStore::iniFilePath();
        const QByteArray before = "[General]\nSecondLaunchFlag=false\n";
        QVERIFY(writeAll(path, before));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write"));
        PreferencesStore::system().save({}, kFlag, QStringLiteral("true"));
        QCOMPARE(readAll(path), before);
        QCOMPARE(PreferencesStore::system().load({}, kFlag), QStringLiteral("false"));
    }

    // One copy of the program has read the file to write a value; another
    // writes a newer signing time; then the first replaces the file. Both
    // values are kept: the second waits for the first's lock and writes on
    // the file as the first left it.
    void twoProcessesKeepEachOthersValues()
    {
        const QString path = PreferencesStore::iniFilePath();
        QVERIFY(writeAll(path, "[General]\nFeedSigningTime=100\nFeedSignature=old\n"));
        Tool first({QStringLiteral("write"), path, kVersion, QStringLiteral("1.5"),
                    QStringLiteral("pause")});
        QVERIFY(first.says("read"));
        Tool second({QStringLiteral("store-newest"), QStringLiteral("200"), QStringLiteral("new")});
        // Without a lock the second would be done by now; with it, it waits.
        second.waitForFinished(500);
        first.write("\n");
        QVERIFY(first.says("written"));
        QVERIFY(first.waitForFinished(20000));
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);

        PreferencesStore &store = PreferencesStore::system();
        QCOMPARE(store.load({}, kVersion), QStringLiteral("1.5"));
        QCOMPARE(store.load({}, kTime), QStringLiteral("200"));
        QCOMPARE(store.load({}, kSignature), QStringLiteral("new"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));

        // An older time, read before the newer one was written, is not put back.
        store.saveNewest({}, kTime, 150, {{kSignature, QStringLiteral("between")}});
        QCOMPARE(store.load({}, kTime), QStringLiteral("200"));
        QCOMPARE(store.load({}, kSignature), QStringLiteral("new"));
        store.saveNewest({}, kTime, 300, {{kSignature, QStringLiteral("newer")}});
        QCOMPARE(store.load({}, kTime), QStringLiteral("300"));
        QCOMPARE(store.load({}, kSignature), QStringLiteral("newer"));
    }

    // A lock left by a process that is gone does not hold up a write.
    void staleLockDoesNotBlock()
    {
        const QString path = PreferencesStore::iniFilePath();
        {
            Tool dying({QStringLiteral("write"), path, kVersion, QStringLiteral("1.5"),
                        QStringLiteral("pause")});
            QVERIFY(dying.says("read"));
            dying.kill();
            QVERIFY(dying.waitForFinished(20000));
        }
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
        PreferencesStore::system().save({}, kFlag, QStringLiteral("true"));
        QCOMPARE(PreferencesStore::system().load({}, kFlag), QStringLiteral("true"));
        QCOMPARE(PreferencesStore::system().load({}, kVersion), QString());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
    }

    // A lock its live process holds past the wait: the write is skipped and
    // said, and the program goes on.
    void heldLockSkipsTheWrite()
    {
        const QString path = PreferencesStore::iniFilePath();
        Tool holder({QStringLiteral("write"), path, kVersion, QStringLiteral("1.5"),
                     QStringLiteral("pause")});
        QVERIFY(holder.says("read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("locked by another process"));
        PreferencesStore::system().save({}, kFlag, QStringLiteral("true"));
        holder.write("\n");
        QVERIFY(holder.says("written"));
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(PreferencesStore::system().load({}, kFlag), QString());
        QCOMPARE(PreferencesStore::system().load({}, kVersion), QStringLiteral("1.5"));
    }

    // Whatever lies at the settings path but a regular file is neither read
    // (a FIFO would hold the program in open() until a writer came) nor
    // replaced: a launch's reads and writes, in a process of its own so
    // that a wait fails the test rather than holding it, read nothing,
    // change nothing, and say so in one line naming the path.
    void fileThatIsNotRegular_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO without a writer") << QStringLiteral("fifo");
        QTest::newRow("Unix socket") << QStringLiteral("socket");
        QTest::newRow("link to a device") << QStringLiteral("device");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
        QTest::newRow("regular, beyond the size bound") << QStringLiteral("large");
    }
    void fileThatIsNotRegular()
    {
        QFETCH(QString, kind);
        const QString path = PreferencesStore::iniFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray name = QFile::encodeName(path);
        const QString fifo = folder + QStringLiteral("/fifo");
        QLocalServer server;
        QByteArray large;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("socket")) {
            QVERIFY(server.listen(path));
        } else if (kind == QLatin1String("device")) {
            QCOMPARE(::symlink("/dev/null", name.constData()), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QCOMPARE(::symlink("fifo", name.constData()), 0);
        } else {
            large = "[General]\nSecondLaunchFlag=true\n" + QByteArray(1024 * 1024, ';');
            QVERIFY(writeAll(path, large));
        }
        const mode_t before = kindAt(path);
        QVERIFY(before != 0);

        Tool launch({QStringLiteral("store-all")});
        QVERIFY2(launch.waitForFinished(20000), "the store waited on the file");
        QCOMPARE(launch.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(launch.readAllStandardOutput()).split(u'\n'),
                 QStringList(6, QStringLiteral("<empty>")) << QString());
        const QStringList told =
            QString::fromUtf8(launch.readAllStandardError()).split(u'\n').filter(path);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(kind == QLatin1String("large") ? "larger than"
                                                                      : "not a regular file"),
                 qPrintable(told.first()));

        QCOMPARE(kindAt(path), before);
        if (kind == QLatin1String("device"))
            QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/null"));
        if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(QFileInfo(path).symLinkTarget(), fifo);
            QCOMPARE(kindAt(fifo), mode_t(S_IFIFO));
        }
        if (kind == QLatin1String("large"))
            QCOMPARE(readAll(path), large);
        // Nothing was written beside it either.
        QStringList expected{QStringLiteral("Tavimo.conf")};
        if (kind == QLatin1String("link to fifo"))
            expected.append(QStringLiteral("fifo"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot,
                                        QDir::Name),
                 expected);
    }

    // A link to a regular file, as a user keeping settings in a repository
    // has: the target is read and replaced in its own folder, the link stays.
    void followsALinkToARegularFile()
    {
        const QString path = PreferencesStore::iniFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        const QString dotfiles = QFileInfo(folder).absolutePath() + QStringLiteral("/dotfiles");
        const QString target = dotfiles + QStringLiteral("/Tavimo.conf");
        QVERIFY(writeAll(target, "[General]\nSecondLaunchFlag=true\n"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(target, path));

        PreferencesStore &store = PreferencesStore::system();
        QCOMPARE(store.load({}, kFlag), QStringLiteral("true"));
        store.save({}, kVersion, QStringLiteral("1.5"));
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(readAll(target),
                 QByteArray("[General]\nSecondLaunchFlag=true\nLastUpdateVersion=1.5\n"));
        QCOMPARE(store.load({}, kVersion), QStringLiteral("1.5"));
        QCOMPARE(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden), QStringList{"Tavimo.conf"});
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList{"Tavimo.conf"});
    }

    // Where the line goes, in the forms a file may take.
    void withValue_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty file") << QByteArray() << QByteArray("[General]\nK=v\n");
        QTest::newRow("replaced in place") << QByteArray("[General]\nA=1\nK=old\nB=2\n")
                                           << QByteArray("[General]\nA=1\nK=v\nB=2\n");
        QTest::newRow("white space around the key")
            << QByteArray("[General]\n  K  = old\n") << QByteArray("[General]\n  K=v\n");
        QTest::newRow("added after the section's last line")
            << QByteArray("[General]\nA=1\n\n[Other]\nK=x\n")
            << QByteArray("[General]\nA=1\nK=v\n\n[Other]\nK=x\n");
        QTest::newRow("added after an empty section's header")
            << QByteArray("[General]\n[Other]\nA=1\n")
            << QByteArray("[General]\nK=v\n[Other]\nA=1\n");
        QTest::newRow("a section of its own at the top")
            << QByteArray("[Other]\nK=x") << QByteArray("[General]\nK=v\n[Other]\nK=x");
        QTest::newRow("after a UTF-8 byte order mark")
            << QByteArray("\xef\xbb\xbf[Other]\n")
            << QByteArray("\xef\xbb\xbf[General]\nK=v\n[Other]\n");
        QTest::newRow("quotes carry a value over a line end")
            << QByteArray("[General]\nA=\"x\nK=1\"\nK=2\n")
            << QByteArray("[General]\nA=\"x\nK=1\"\nK=v\n");
        QTest::newRow("a backslash carries a value over a line end")
            << QByteArray("[General]\nA=x\\\nK=1\n") << QByteArray("[General]\nA=x\\\nK=1\nK=v\n");
        QTest::newRow("quotes open at the end take nothing in")
            << QByteArray("[General]\nA=\"x") << QByteArray("[General]\nK=v\n[General]\nA=\"x");
        QTest::newRow("a comment is no setting")
            << QByteArray("[General]\n;K=1\n") << QByteArray("[General]\n;K=1\nK=v\n");
        QTest::newRow("a comment after the value stays")
            << QByteArray("[General]\nK=1 ; why\n") << QByteArray("[General]\nK=v; why\n");
        QTest::newRow("an escaped key is the key")
            << QByteArray("[General]\n%4B=1\n") << QByteArray("[General]\nK=v\n");
        QTest::newRow("lines before any header are General")
            << QByteArray("K=old\n[Other]\nK=x\n") << QByteArray("K=v\n[Other]\nK=x\n");
        QTest::newRow("the last of duplicates, as QSettings reads")
            << QByteArray("[General]\nK=1\n[General]\nK=2\n")
            << QByteArray("[General]\nK=1\n[General]\nK=v\n");
        QTest::newRow("section name in any case")
            << QByteArray("[general]\nK=old\n") << QByteArray("[general]\nK=v\n");
        QTest::newRow("CRLF kept") << QByteArray("[General]\r\nA=1\r\nK=old\r\n")
                                   << QByteArray("[General]\r\nA=1\r\nK=v\r\n");
        QTest::newRow("CRLF for a new line")
            << QByteArray("[General]\r\nA=1\r\n") << QByteArray("[General]\r\nA=1\r\nK=v\r\n");
        QTest::newRow("no end on the last line")
            << QByteArray("[General]\nA=1") << QByteArray("[General]\nA=1\nK=v");
        QTest::newRow("a bracket opens a section even unclosed")
            << QByteArray("[General]\nK=1\n[Broken\nK=2\n")
            << QByteArray("[General]\nK=v\n[Broken\nK=2\n");
        QTest::newRow("text after the bracket") << QByteArray("[Other]\nK=1\n  [General] x\nK=2\n")
                                                << QByteArray("[Other]\nK=1\n  [General] x\nK=v\n");
        QTest::newRow("a longer key is another key")
            << QByteArray("[General]\nKK=1\n") << QByteArray("[General]\nKK=1\nK=v\n");
    }
    void withValue()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(IniFile::withValue(before, QStringLiteral("K"), QStringLiteral("v")), after);
    }

private:
    std::unique_ptr<TemporaryConfigHome> configHome_;
};

QTEST_MAIN(TestPreferencesStore)
#include "tst_preferencesstore.moc"
