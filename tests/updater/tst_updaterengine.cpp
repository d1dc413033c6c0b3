// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/common/BuildConfig.h"
#include "tests/support/FakeNameResolver.h"
#include "tests/support/FakeSparkleLoader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/network/NameResolver.h"
#include "updater/system/MessageBox.h"
#include "updater/system/PreferencesStore.h"
#include "updater/system/SparkleLoader.h"
#include "updater/ui/UpdaterEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Tests UpdaterEngine's static interface: its stored values, the helpers that turn a feed address
// into a host name and a settings key, and when and how an update check runs. Each test gets an
// empty settings file of its own under a TemporaryConfigHome and a reset shared checker. It
// replaces the name resolver, the Sparkle loader and the message box through Seam overrides that
// last until the test returns. The fake resolver records each host it is asked and can hold its
// answer, so tests can see that a check returns before the answer and goes on when it arrives.
// kFeedUrl, kFeedHost and kFeedPath are one feed address and its host and path parts.
const QString kFeedUrl = QStringLiteral("http://updates.orvane.example/Updates/Tavimo/appcast.xml");
const QString kFeedHost = QStringLiteral("updates.orvane.example");
const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");

// Records each message together with the stored LastUpdateVersion at the
// moment the box appears.
class StateRecordingMessageBox : public MessageBox
{
public:
    // Reading the stored value at the moment of showing is what lets checkWithoutConnection see
    // that the version was emptied before the message.
    void show(const QString &text) override
    {
        messages.append(text);
        storedVersions.append(UpdaterEngine::LastUpdateVersion());
    }

    QStringList messages;
    QStringList storedVersions;
};

} // namespace

class TestUpdaterEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from an empty store of its own.
        configHome_ = std::make_unique<TemporaryConfigHome>();
        QVERIFY(configHome_->isValid());
        // The checker is one shared object, so a check left from an earlier test must not carry
        // over.
        UpdaterEngine::checker().reset();
        // Fresh fakes: no known addresses, nothing asked, nothing loadable, nothing held.
        resolver_ = FakeNameResolver();
        loader_ = FakeSparkleLoader();
        box_.messages.clear();
        box_.storedVersions.clear();
    }

    // Clears the shared checker after each test too, including a check still waiting for its
    // resolver.
    void cleanup() { UpdaterEngine::checker().reset(); }

    void storedValuesLiveInTheConfigFolder()
    {
        // Writing through the engine must land in the INI file under the temporary config home.
        // The flag is stored as the text false.
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.5"));
        UpdaterEngine::setSecondLaunchFlag(false);

        const QString file = configHome_->filePath(QStringLiteral("Orvane/Tavimo.conf"));
        QCOMPARE(PreferencesStore::iniFilePath(), file);
        const QSettings written(file, QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("LastUpdateVersion")).toString(),
                 QStringLiteral("1.5"));
        QCOMPARE(written.value(QStringLiteral("SecondLaunchFlag")).toString(),
                 QStringLiteral("false"));
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.5"));
        QVERIFY(!UpdaterEngine::SecondLaunchFlag());
    }

    void storedValuesAreReadAtEveryAccess()
    {
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.5"));
        // The file is rewritten behind the engine's back. The getters returning the new values
        // shows that they read the file on each access.
        writeStoreFile(
            QStringLiteral("[General]\nLastUpdateVersion=2.0.1\nSecondLaunchFlag=true\n"));
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("2.0.1"));
        QVERIFY(UpdaterEngine::SecondLaunchFlag());
    }

    void valueOfAnotherKindReadsEmpty()
    {
        // An INI list is no text: it reads as a value never written.
        writeStoreFile(QStringLiteral("[General]\nLastUpdateVersion=1.0, 2.0\n"));
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QString());
    }

    void makeRegkeyname_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("example") << "a://b/c.d"
                                 << "a--b-c.d";
        QTest::newRow("feed") << "https://updates.orvane.example/Updates/Tavimo/appcast.xml"
                              << "https--updates.orvane.example-Updates-Tavimo-appcast.xml";
        QTest::newRow("port") << "http://127.0.0.1:8080/x"
                              << "http--127.0.0.18080-x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void makeRegkeyname()
    {
        QFETCH(QString, url);
        QTEST(UpdaterEngine::MakeRegkeyname(url), "name");
    }

    // The domain is the text between the double slash and the next slash, port and IPv6 brackets
    // included. A missing double slash, nothing after it, or an empty host all give an empty name.
    void findDomainName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("domain");
        QTest::newRow("path") << "a://b/c/d"
                              << "b";
        QTest::newRow("no path") << "a://b"
                                 << "b";
        QTest::newRow("port stays") << "a://b:8080/c"
                                    << "b:8080";
        QTest::newRow("no double slash") << "b/c"
                                         << "";
        QTest::newRow("nothing after slashes") << "a://"
                                               << "";
        QTest::newRow("empty host") << "a:///c"
                                    << "";
        QTest::newRow("IPv6") << "http://[::1]:8080/x"
                              << "[::1]:8080";
    }
    void findDomainName()
    {
        QFETCH(QString, url);
        QTEST(UpdaterEngine::findDomainName(url), "domain");
    }

    // The resolver is given the host alone: a port, the brackets of an IPv6
    // address or a user name in the feed address would make it fail.
    void resolvesTheHostOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::newRow("name") << "http://b/c"
                              << "b";
        QTest::newRow("name and port") << "http://b:8080/c"
                                       << "b";
        QTest::newRow("address and port") << "http://127.0.0.1:8080/c"
                                          << "127.0.0.1";
        QTest::newRow("IPv6 and port") << "http://[::1]:8080/c"
                                       << "::1";
        QTest::newRow("IPv6") << "http://[::1]/c"
                              << "::1";
        QTest::newRow("user and port") << "http://user:secret@b:8080/c"
                                       << "b";
        QTest::newRow("no double slash") << "b/c"
                                         << "";
        QTest::newRow("port only") << "http://:8080/c"
                                   << "";
    }
    void resolvesTheHostOnly()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        Seam<NameResolver>::Override resolverOverride(resolver_);
        // The address is registered under the expected host, so an answer of 1 proves the engine
        // asked for exactly that name. For rows with no host, nothing may be asked and the answer
        // is 0.
        resolver_.addresses.insert(host, QStringLiteral("192.0.2.1"));
        UpdaterEngine::Configure(url);

        QCOMPARE(hasInternetConnection(), host.isEmpty() ? 0 : 1);
        QCOMPARE(resolver_.asked, host.isEmpty() ? QStringList() : QStringList{host});
    }

    void systemResolverAcceptsFeedAddressWithPort_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("IPv4") << "http://127.0.0.1:8080/Updates/Tavimo/appcast.xml";
        QTest::newRow("IPv6") << "http://[::1]:8080/Updates/Tavimo/appcast.xml";
    }
    void systemResolverAcceptsFeedAddressWithPort()
    {
        QFETCH(QString, url);
        // No resolver override here: the system resolver gets the numeric IPv4 or IPv6 host taken
        // out of an address with a port, and it must resolve it.
        UpdaterEngine::Configure(url);
        QCOMPARE(hasInternetConnection(), 1);
    }

    void firstLaunchChecksNothingLaterLaunchesCheckSilently()
    {
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);

        // Three launches share one store. The first Init only writes SecondLaunchFlag=true, and
        // each later Init starts one silent check, so the resolver's question count goes 0, 1, 2.
        const QList<int> checksAfterLaunch{0, 1, 2};
        for (int launch = 0; launch < checksAfterLaunch.size(); ++launch) {
            UpdaterEngine::checker().reset();
            UpdaterEngine::Init(kFeedUrl);
            // A check begins by resolving the feed host.
            QCOMPARE(resolver_.asked.size(), checksAfterLaunch.at(launch));
            QCOMPARE(QSettings(PreferencesStore::iniFilePath(), QSettings::IniFormat)
                         .value(QStringLiteral("SecondLaunchFlag"))
                         .toString(),
                     QStringLiteral("true"));
        }
        // The resolver knows no address, so the later checks find no connection; being silent,
        // they show no message.
        QCOMPARE(resolver_.asked.constLast(), kFeedHost);
        QVERIFY(!UpdaterEngine::checker().Manually());
        QVERIFY(box_.messages.isEmpty());
        QCOMPARE(UpdaterEngine::checker().URL(), kFeedUrl);
        QCOMPARE(UpdaterEngine::checker().domainName(), kFeedHost);
        QCOMPARE(UpdaterEngine::checker().regkeyname(),
                 QStringLiteral("http--updates.orvane.example-Updates-Tavimo-appcast.xml"));
    }

    // Only the exact text true counts as a later launch. Empty, false, absent and a list all count
    // as a first launch.
    void storedFlagOtherThanTrue_data()
    {
        QTest::addColumn<QString>("storeFile");
        QTest::addColumn<bool>("checks");
        QTest::newRow("true") << "[General]\nSecondLaunchFlag=true\n" << true;
        QTest::newRow("false") << "[General]\nSecondLaunchFlag=false\n" << false;
        QTest::newRow("empty") << "[General]\nSecondLaunchFlag=\n" << false;
        QTest::newRow("never written") << "" << false;
        QTest::newRow("a list") << "[General]\nSecondLaunchFlag=true, true\n" << false;
    }
    void storedFlagOtherThanTrue()
    {
        QFETCH(QString, storeFile);
        QFETCH(bool, checks);
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        writeStoreFile(storeFile);

        UpdaterEngine::Init(kFeedUrl);
        QCOMPARE(resolver_.asked.size(), checks ? 1 : 0);
        // Whatever was stored before, Init leaves the flag as true for the next launch.
        QCOMPARE(UpdaterEngine::LoadPrefValue(QStringLiteral("SecondLaunchFlag")),
                 QStringLiteral("true"));
    }

    // With no registered address every check finds no connection, and an address without a double
    // slash gives no host at all. A user-asked check says so and empties the stored version; a
    // silent one stays quiet and leaves 1.5.
    void checkWithoutConnection_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedAfter");
        const QStringList noConnection{QStringLiteral("No Internet connection available.")};
        QTest::newRow("asked by the user") << kFeedUrl << true << noConnection << "";
        QTest::newRow("silent") << kFeedUrl << false << QStringList() << "1.5";
        QTest::newRow("asked, no host in address")
            << "updates/appcast.xml" << true << noConnection << "";
        QTest::newRow("silent, no host in address")
            << "updates/appcast.xml" << false << QStringList() << "1.5";
    }
    void checkWithoutConnection()
    {
        QFETCH(QString, url);
        QFETCH(bool, manual);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedAfter);
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        UpdaterEngine::Init(url); // first launch: no check of its own
        // Set after Init, so the check meets a known stored version of 1.5.
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.5"));

        if (manual)
            UpdaterEngine::CheckForUpdates();
        else
            UpdaterEngine::SearchUpdate(false);
        // The check returns before the resolver answers, so the results are read only after the
        // answer has come.
        QVERIFY(waitForTheResolver());

        QCOMPARE(box_.messages, messages);
        // The stored version was emptied before the message appeared.
        QCOMPARE(box_.storedVersions, QStringList(messages.size(), QString()));
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), storedAfter);
        QCOMPARE(UpdaterEngine::checker().Manually(), manual);
        // Without a connection, updatesocket stays null.
        QVERIFY(!UpdaterEngine::checker().updatesocket());
    }

    void sparkleTakesOverEveryCheck()
    {
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        resolver_.addresses.insert(kFeedHost, QStringLiteral("192.0.2.1"));
        loader_.loadable = true;

        // With the loader able to load, each Init hands exactly one background check to the
        // updater the loader returned. The menu command then becomes one user check on it, and the
        // built-in path is never taken: the resolver is not asked and the stored version stays
        // 1.5.
        for (int launch = 0; launch < 2; ++launch) {
            UpdaterEngine::checker().reset();
            UpdaterEngine::Init(kFeedUrl);
            QCOMPARE(UpdaterEngine::checker().updater(), loader_.updater);
            QCOMPARE(loader_.updater->backgroundChecks, 1);
            QCOMPARE(UpdaterEngine::LoadPrefValue(QStringLiteral("SecondLaunchFlag")),
                     QStringLiteral("true"));
        }
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.5"));
        UpdaterEngine::CheckForUpdates();

        QCOMPARE(loader_.updater->userChecks, 1);
        QCOMPARE(loader_.updater->backgroundChecks, 1);
        QVERIFY(resolver_.asked.isEmpty());
        QVERIFY(box_.messages.isEmpty());
        QVERIFY(!UpdaterEngine::checker().updatesocket());
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.5"));
        // The loader is asked once per Init, each time for Sparkle.framework in the program's own
        // folder.
        QCOMPARE(loader_.paths, QStringList(2, QDir(QCoreApplication::applicationDirPath())
                                                   .filePath(QStringLiteral("Sparkle.framework"))));
    }

    void withoutSparkleTheMenuCommandChecksItself()
    {
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        UpdaterEngine::Init(kFeedUrl);
        // The fake loader as reset in init cannot load, so Init leaves no updater and the menu
        // command asks the resolver itself, before returning.
        QVERIFY(!UpdaterEngine::checker().updater());

        UpdaterEngine::CheckForUpdates();
        QCOMPARE(resolver_.asked, QStringList{kFeedHost});
        QVERIFY(waitForTheResolver());
        QCOMPARE(box_.messages, QStringList{QStringLiteral("No Internet connection available.")});
    }

    void configureSetsTheModuleUpWithoutChecking_data()
    {
        QTest::addColumn<bool>("sparkle");
        QTest::newRow("built-in") << false;
        QTest::newRow("Sparkle") << true;
    }
    void configureSetsTheModuleUpWithoutChecking()
    {
        QFETCH(bool, sparkle);
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        loader_.loadable = sparkle;
        // Set to false first, so a Configure that wrote the launch flag would show in the last
        // comparison.
        UpdaterEngine::setSecondLaunchFlag(false);

        UpdaterEngine::Configure(kFeedUrl);
        QCOMPARE(UpdaterEngine::checker().URL(), kFeedUrl);
        QCOMPARE(UpdaterEngine::checker().domainName(), kFeedHost);
        QCOMPARE(UpdaterEngine::checker().regkeyname(),
                 QStringLiteral("http--updates.orvane.example-Updates-Tavimo-appcast.xml"));
        QCOMPARE(UpdaterEngine::checker().updater() != nullptr, sparkle);
        // Configure tries the loader exactly once, whether or not it can load.
        QCOMPARE(loader_.paths.size(), 1);
        // No launch check, and the launch flag is Init's alone to write.
        QVERIFY(resolver_.asked.isEmpty());
        QVERIFY(!UpdaterEngine::checker().isResolving());
        QVERIFY(!UpdaterEngine::SecondLaunchFlag());
    }

    // A check returns before the resolver has answered and goes on in the answer.
    void checkGoesOnWhenTheResolverAnswers_data()
    {
        QTest::addColumn<bool>("resolves");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("requested");
        QTest::newRow("resolves") << true
                                  << QStringList{QStringLiteral("Failed to find an update.")}
                                  << QStringList{kFeedPath};
        QTest::newRow("does not resolve")
            << false << QStringList{QStringLiteral("No Internet connection available.")}
            << QStringList();
    }
    void checkGoesOnWhenTheResolverAnswers()
    {
        QFETCH(bool, resolves);
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response feed;
        feed.body = "<rss/>";
        server.serve(kFeedPath, feed);
        UpdaterEngine::Configure(server.url(kFeedPath).toString());
        if (resolves)
            resolver_.addresses.insert(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
        // A holding resolver keeps its answer until answerHeld releases it, so the state in
        // between can be checked.
        resolver_.holding = true;

        UpdaterEngine::CheckForUpdates();
        QCOMPARE(resolver_.asked, QStringList{QStringLiteral("127.0.0.1")});
        // 50 ms of event loop with the answer held must change nothing: no message, no socket, no
        // request.
        QTest::qWait(50);
        QVERIFY(box_.messages.isEmpty());
        QVERIFY(!UpdaterEngine::checker().updatesocket());
        QVERIFY(server.requestedPaths.isEmpty());

        QCOMPARE(resolver_.answerHeld(), 1);
        QFETCH(QStringList, messages);
        // The served feed holds no update, so a resolved check fetches the feed path once and
        // reports that no update was found. An unresolved check reports no connection and requests
        // nothing.
        QTRY_COMPARE(box_.messages, messages);
        QTEST(server.requestedPaths, "requested");
        QCOMPARE(UpdaterEngine::checker().updatesocket() != nullptr, resolves);
    }

    // Only the newest check goes on: an older one still waiting for its
    // name is abandoned, and its answer changes nothing.
    void aNewerCheckAbandonsOneWaitingForTheResolver()
    {
        Seam<NameResolver>::Override resolverOverride(resolver_);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);
        UpdaterEngine::Configure(kFeedUrl);
        resolver_.holding = true;

        // The user-asked check starts first and the silent one second, both asking for the same
        // host.
        UpdaterEngine::CheckForUpdates();
        UpdaterEngine::SearchUpdate(false);
        QCOMPARE(resolver_.asked, QStringList(2, kFeedHost));
        QCOMPARE(resolver_.answerHeld(), 1);
        QVERIFY(waitForTheResolver());
        QTest::qWait(20);
        // The user-asked check would have said there is no connection.
        QVERIFY(box_.messages.isEmpty());
        // The checker's state is the silent check's, which shows the second check replaced the
        // first.
        QVERIFY(!UpdaterEngine::checker().Manually());
    }

    // Only macOS can load the framework; here even a folder of that name is passed over.
    void sparkleIsNeverLoadableHere()
    {
        QVERIFY(QDir(configHome_->path()).mkpath(QStringLiteral("Sparkle.framework/Versions")));
        // SparkleLoader::system() is the real loader, used here without any override.
        QVERIFY(!SparkleLoader::system().load(
            configHome_->filePath(QStringLiteral("Sparkle.framework"))));
    }

private:
    // Asks whether the feed host resolves and waits for the answer: 1 or 0;
    // -1 when it came before the question had returned, or never.
    static int hasInternetConnection()
    {
        // The context object is handed to the engine together with the callback and lives only as
        // long as this call. The 10 s wait keeps a missing answer from hanging the test.
        std::optional<bool> connected;
        QObject context;
        UpdaterEngine::HasInternetConnection(&context, [&](bool answer) { connected = answer; });
        if (connected.has_value())
            return -1;
        if (!QTest::qWaitFor([&] { return connected.has_value(); }, 10000))
            return -1;
        return *connected ? 1 : 0;
    }
    // Until the check under way has had its resolver's answer.
    static bool waitForTheResolver()
    {
        // Polls with the event loop running for up to 10 s; returns false if the checker is still
        // waiting for its resolver.
        return QTest::qWaitFor([] { return !UpdaterEngine::checker().isResolving(); }, 10000);
    }

    void writeStoreFile(const QString &text)
    {
        // Writes the raw text where the engine reads its store, creating the folders first; an
        // empty text leaves an empty file for the never-written case. The QFile closes as it goes
        // out of scope, so the text is on disk before the engine reads it.
        const QString path = PreferencesStore::iniFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // Rebuilt in init for every test, so each test has its own empty config folder.
    std::unique_ptr<TemporaryConfigHome> configHome_;
    // Reset in init; the Seam overrides in each test point at this member and the two below.
    FakeNameResolver resolver_;
    FakeSparkleLoader loader_;
    // Kept across tests; its two lists are emptied in init.
    StateRecordingMessageBox box_;

private slots:
    // The stored values lie in the file Qt itself would choose for the
    // program's and its maker's names, so both agree on one file.
    void storedValuesFileIsQtsOwn()
    {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        // On these systems QSettings uses the registry or the property-list store, so there is no
        // INI path to compare.
        QSKIP("the stored values live in the system's own store here");
#else
        // With these names set, a default QSettings names the file Qt itself picks, which must
        // equal the engine's path. Declared last, this test runs after all the others, so the
        // names it sets for the whole process reach none of them.
        QCoreApplication::setApplicationName(QString::fromUtf8(BuildConfig::kApplicationName));
        QCoreApplication::setOrganizationName(QString::fromUtf8(BuildConfig::kOrganizationName));
        QCOMPARE(PreferencesStore::iniFilePath(), QSettings().fileName());
        QVERIFY(PreferencesStore::iniFilePath().endsWith(QStringLiteral("/Orvane/Tavimo.conf")));
#endif
    }
};

QTEST_GUILESS_MAIN(TestUpdaterEngine)
#include "tst_updaterengine.moc"
