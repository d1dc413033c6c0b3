// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/FakeNetworkPreferences.h"
#include "updater/ProxyDiscovery.h"
#include "updater/network/EnvironmentProxySource.h"
#include "updater/network/HttpSocket.h"
#include "updater/network/MacProxySource.h"
#include "updater/network/NoProxyList.h"
#include "updater/network/WindowsProxySource.h"

#include <QTest>

namespace {

using Entry = PreferenceValue::Entry;

// What a socket holds before discovery, so that "left as it was" shows.
const QString kHostBefore = QStringLiteral("before.example");
constexpr qint32 kPortBefore = 1111;

const QString kSetPath = QStringLiteral("/Sets/Set1");

// One service entry of the current set, linking to the service at `path`.
PreferenceValue serviceLink(const QString &path)
{
    return PreferenceValue::dictionary(
        {{QStringLiteral("__LINK__"), PreferenceValue::string(path)}});
}

// A service whose proxy settings hold what is given (null values are left out),
// beside an HTTPS proxy that discovery must not take.
PreferenceValue service(const PreferenceValue &enable, const PreferenceValue &host,
                        const PreferenceValue &port)
{
    std::vector<Entry> proxies{
        {QStringLiteral("HTTPSEnable"), PreferenceValue::number(1)},
        {QStringLiteral("HTTPSProxy"), PreferenceValue::string("secure.example")},
        {QStringLiteral("HTTPSPort"), PreferenceValue::number(443)}};
    if (!enable.isNull())
        proxies.push_back({QStringLiteral("HTTPEnable"), enable});
    if (!host.isNull())
        proxies.push_back({QStringLiteral("HTTPProxy"), host});
    if (!port.isNull())
        proxies.push_back({QStringLiteral("HTTPPort"), port});
    return PreferenceValue::dictionary(
        {{QStringLiteral("UserDefinedName"), PreferenceValue::string("Wi-Fi")},
         {QStringLiteral("Proxies"), PreferenceValue::dictionary(std::move(proxies))}});
}

PreferenceValue enabledService(const QString &host, qint64 port)
{
    return service(PreferenceValue::number(1), PreferenceValue::string(host),
                   PreferenceValue::number(port));
}

// Network preferences whose current set lists `entries` (service entries, in
// the order the dictionary yields them); `services` maps paths to services.
FakeNetworkPreferences currentSet(const std::vector<PreferenceValue> &entries,
                                  const QHash<QString, PreferenceValue> &services)
{
    std::vector<Entry> named;
    for (const PreferenceValue &entry : entries)
        named.push_back({QStringLiteral("Service%1").arg(named.size()), entry});
    FakeNetworkPreferences preferences;
    preferences.values.insert(QStringLiteral("CurrentSet"), PreferenceValue::string(kSetPath));
    preferences.values.insert(QStringLiteral("Model"), PreferenceValue::string("MacBookPro"));
    preferences.paths = services;
    preferences.paths.insert(
        kSetPath,
        PreferenceValue::dictionary(
            {{QStringLiteral("Network"),
              PreferenceValue::dictionary(
                  {{QStringLiteral("Service"), PreferenceValue::dictionary(std::move(named))}})}}));
    return preferences;
}

FakeNetworkPreferences oneService(const PreferenceValue &theService)
{
    return currentSet({serviceLink("/NetworkServices/A")}, {{"/NetworkServices/A", theService}});
}

} // namespace

Q_DECLARE_METATYPE(FakeNetworkPreferences)

class TestProxyDiscovery : public QObject
{
    Q_OBJECT

    // What `source` gives, applied by discovery to the socket.
    ProxyConfig discover(ProxySource &source)
    {
        Seam<ProxySource>::Override sourceOverride(source);
        UpdaterEngine::SetSocketProxy(*socket_);
        return socket_->proxy();
    }

    // The Mac's source, opening what the test laid out.
    MacProxySource macSource()
    {
        return MacProxySource([this](const QString &clientName) {
            clientNames_.append(clientName);
            return preferencesOpen_ ? std::make_unique<FakeNetworkPreferences>(networkPreferences_)
                                    : nullptr;
        });
    }

    static WindowsProxySource windowsSource(bool inUse, const QString &list)
    {
        return WindowsProxySource([inUse, list] {
            return WindowsProxySource::InternetSettings{inUse, list};
        });
    }

    static EnvironmentProxySource environmentSource(const QString &httpProxy,
                                                    const QString &noProxy = {})
    {
        return EnvironmentProxySource([httpProxy, noProxy] {
            return EnvironmentProxySource::Variables{httpProxy, noProxy};
        });
    }

private slots:
    void init()
    {
        preferencesOpen_ = true;
        networkPreferences_ = FakeNetworkPreferences();
        clientNames_.clear();
        socket_ = std::make_unique<HttpSocket>();
        socket_->setProxy(ProxyConfig::http(kHostBefore, kPortBefore));
    }

    void cleanup()
    {
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

    void macNetworkPreferences_data()
    {
        QTest::addColumn<FakeNetworkPreferences>("preferences");
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint32>("port");
        QTest::addColumn<bool>("refused");
        const PreferenceValue none;
        const auto number = [](qint64 value) { return PreferenceValue::number(value); };
        const auto text = [](const char *value) {
            return PreferenceValue::string(QString::fromUtf8(value));
        };

        QTest::newRow("enabled as 1") << oneService(enabledService("proxy.example", 8080))
                                      << "proxy.example" << 8080 << false;
        QTest::newRow("enabled as 2")
            << oneService(service(number(2), text("proxy.example"), number(8080)))
            << "proxy.example" << 8080 << false;
        QTest::newRow("enabled as true") << oneService(service(PreferenceValue::boolean(true),
                                                               text("proxy.example"), number(8080)))
                                         << "proxy.example" << 8080 << false;
        QTest::newRow("enabled as 0")
            << oneService(service(number(0), text("proxy.example"), number(8080))) << kHostBefore
            << kPortBefore << false;
        QTest::newRow("enabled as false")
            << oneService(
                   service(PreferenceValue::boolean(false), text("proxy.example"), number(8080)))
            << kHostBefore << kPortBefore << false;
        QTest::newRow("enabled as a string")
            << oneService(service(text("1"), text("proxy.example"), number(8080))) << kHostBefore
            << kPortBefore << false;
        QTest::newRow("enable missing")
            << oneService(service(none, text("proxy.example"), number(8080))) << kHostBefore
            << kPortBefore << false;
        QTest::newRow("host without port")
            << oneService(service(number(1), text("proxy.example"), none)) << "proxy.example"
            << kPortBefore << false;
        QTest::newRow("port of 0") << oneService(enabledService("proxy.example", 0))
                                   << "proxy.example" << kPortBefore << false;
        QTest::newRow("port as a string")
            << oneService(service(number(1), text("proxy.example"), text("8080")))
            << "proxy.example" << kPortBefore << false;
        QTest::newRow("port with empty host")
            << oneService(enabledService("", 3128)) << kHostBefore << 3128 << false;
        QTest::newRow("port with host of another kind")
            << oneService(service(number(1), number(7), number(3128))) << kHostBefore << 3128
            << false;
        QTest::newRow("proxies no dictionary")
            << oneService(PreferenceValue::dictionary(
                   {{QStringLiteral("Proxies"), text("proxy.example")}}))
            << kHostBefore << kPortBefore << false;
        QTest::newRow("host with empty labels at the end")
            << oneService(enabledService("example.com..", 8080)) << kHostBefore << kPortBefore
            << true;
        QTest::newRow("host with empty labels first")
            << oneService(enabledService("..x", 8080)) << kHostBefore << kPortBefore << true;
        QTest::newRow("host with an empty label inside")
            << oneService(enabledService("a..b", 8080)) << kHostBefore << kPortBefore << true;
        QTest::newRow("host with one final dot")
            << oneService(enabledService("example.com.", 8080)) << "example.com." << 8080 << false;

        const QHash<QString, PreferenceValue> twoServices{
            {"/NetworkServices/A", enabledService("a.example", 1)},
            {"/NetworkServices/B", enabledService("b.example", 2)},
            {"/NetworkServices/HostOnly", service(number(1), text("h.example"), none)},
            {"/NetworkServices/Off", service(number(0), text("off.example"), number(9))}};
        QTest::newRow("two services, the last decides")
            << currentSet({serviceLink("/NetworkServices/A"), serviceLink("/NetworkServices/B")},
                          twoServices)
            << "b.example" << 2 << false;
        QTest::newRow("two services, each value on its own")
            << currentSet(
                   {serviceLink("/NetworkServices/A"), serviceLink("/NetworkServices/HostOnly")},
                   twoServices)
            << "h.example" << 1 << false;
        QTest::newRow("a disabled service changes nothing")
            << currentSet({serviceLink("/NetworkServices/A"), serviceLink("/NetworkServices/Off")},
                          twoServices)
            << "a.example" << 1 << false;
        QTest::newRow("entry of another kind passed over")
            << currentSet({text("/NetworkServices/A"), serviceLink("/NetworkServices/B")},
                          twoServices)
            << "b.example" << 2 << false;
        QTest::newRow("link of another kind passed over")
            << currentSet({PreferenceValue::dictionary({{QStringLiteral("__LINK__"), number(5)}}),
                           serviceLink("/NetworkServices/B")},
                          twoServices)
            << "b.example" << 2 << false;
        QTest::newRow("link to no service ends the walk")
            << currentSet({serviceLink("/NetworkServices/A"), serviceLink("/NetworkServices/Gone"),
                           serviceLink("/NetworkServices/B")},
                          twoServices)
            << "a.example" << 1 << false;

        FakeNetworkPreferences noCurrentSet = oneService(enabledService("proxy.example", 8080));
        noCurrentSet.values.remove(QStringLiteral("CurrentSet"));
        QTest::newRow("no current set") << noCurrentSet << kHostBefore << kPortBefore << false;
        FakeNetworkPreferences currentSetNumber = noCurrentSet;
        currentSetNumber.values.insert(QStringLiteral("CurrentSet"), number(1));
        QTest::newRow("current set no string")
            << currentSetNumber << kHostBefore << kPortBefore << false;
        FakeNetworkPreferences currentSetGone = noCurrentSet;
        currentSetGone.values.insert(QStringLiteral("CurrentSet"), text("/Sets/Gone"));
        QTest::newRow("current set path leads nowhere")
            << currentSetGone << kHostBefore << kPortBefore << false;
        FakeNetworkPreferences noNetwork = oneService(enabledService("proxy.example", 8080));
        noNetwork.paths.insert(
            kSetPath, PreferenceValue::dictionary({{QStringLiteral("Name"), text("Home")}}));
        QTest::newRow("set without Network") << noNetwork << kHostBefore << kPortBefore << false;
        FakeNetworkPreferences serviceNoDictionary = noNetwork;
        serviceNoDictionary.paths.insert(
            kSetPath, PreferenceValue::dictionary(
                          {{QStringLiteral("Network"),
                            PreferenceValue::dictionary(
                                {{QStringLiteral("Service"), PreferenceValue::other()}})}}));
        QTest::newRow("Service no dictionary")
            << serviceNoDictionary << kHostBefore << kPortBefore << false;
    }
    void macNetworkPreferences()
    {
        QFETCH(FakeNetworkPreferences, preferences);
        networkPreferences_ = preferences;
        MacProxySource source = macSource();

        const ProxyConfig proxy = discover(source);

        QTEST(proxy.host, "host");
        QTEST(proxy.port, "port");
        QTEST(proxy.isRefused(), "refused");
        QCOMPARE(clientNames_.size(), 1);
        QVERIFY(!clientNames_.constFirst().isEmpty());
    }

    void macPreferencesThatDoNotOpen()
    {
        networkPreferences_ = oneService(enabledService("proxy.example", 8080));
        preferencesOpen_ = false;
        MacProxySource source = macSource();

        const ProxyConfig proxy = discover(source);

        QCOMPARE(proxy.host, kHostBefore);
        QCOMPARE(proxy.port, kPortBefore);
    }

    void windowsProxyList_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint32>("port");
        QTest::addColumn<bool>("refused");
        QTest::newRow("not in use")
            << false << "proxy.example:8080" << kHostBefore << kPortBefore << false;
        QTest::newRow("empty list") << true << "" << kHostBefore << kPortBefore << false;
        QTest::newRow("one entry") << true << "proxy.example:8080"
                                   << "proxy.example" << 8080 << false;
        QTest::newRow("one entry, no port") << true << "proxy.example"
                                            << "proxy.example" << kPortBefore << false;
        QTest::newRow("ftp and http") << true << "ftp=f.example:21 http=h.example:3128"
                                      << "h.example" << 3128 << false;
        QTest::newRow("two http, the later") << true << "http=a.example:1 http=b.example:2"
                                             << "b.example" << 2 << false;
        QTest::newRow("http without port") << true << "http=h.example ftp=f.example:21"
                                           << "h.example" << kPortBefore << false;
        QTest::newRow("http port 0") << true << "http=h.example:0 ftp=f.example:21"
                                     << "h.example" << kPortBefore << false;
        QTest::newRow("no http entry") << true << "ftp=f.example:21 https=s.example:443"
                                       << kHostBefore << kPortBefore << false;
        QTest::newRow("http without host")
            << true << "http=:8080 ftp=f.example:21" << kHostBefore << 8080 << false;
        QTest::newRow("scheme in capitals") << true << "FTP=f.example:21 HTTP=h.example:1"
                                            << "h.example" << 1 << false;
        QTest::newRow("entry without =") << true << "junk http=h.example:1"
                                         << "h.example" << 1 << false;
        QTest::newRow("two spaces") << true << "ftp=f.example:21  http=h.example:1"
                                    << "h.example" << 1 << false;
        QTest::newRow("text after the port") << true << "proxy.example:8080abc"
                                             << "proxy.example" << 8080 << false;
        QTest::newRow("a second colon") << true << "proxy.example:8080:9"
                                        << "proxy.example" << 8080 << false;
        QTest::newRow("port with a fraction") << true << "proxy.example:8080.9"
                                              << "proxy.example" << 8080 << false;
        QTest::newRow("negative port") << true << "proxy.example:-5"
                                       << "proxy.example" << kPortBefore << false;
        QTest::newRow("port too large saturates") << true << "proxy.example:99999999999"
                                                  << "proxy.example" << 2147483647 << false;
        // A host with an empty label is no name: the proxy is refused, not
        // passed over for a direct connection. One final dot is a name.
        QTest::newRow("empty labels at the end")
            << true << "example.com..:8080" << kHostBefore << kPortBefore << true;
        QTest::newRow("empty labels first")
            << true << "..x:8080" << kHostBefore << kPortBefore << true;
        QTest::newRow("empty label inside")
            << true << "a..b:8080" << kHostBefore << kPortBefore << true;
        QTest::newRow("only a dot") << true << ".:8080" << kHostBefore << kPortBefore << true;
        QTest::newRow("http entry with empty labels")
            << true << "ftp=f.example:21 http=example.com..:3128" << kHostBefore << kPortBefore
            << true;
        QTest::newRow("a later http entry replaces a refused one")
            << true << "http=a..b:1 http=h.example:2"
            << "h.example" << 2 << false;
        QTest::newRow("one final dot") << true << "example.com.:8080"
                                       << "example.com." << 8080 << false;
    }
    void windowsProxyList()
    {
        QFETCH(bool, inUse);
        QFETCH(QString, list);
        WindowsProxySource source = windowsSource(inUse, list);

        const ProxyConfig proxy = discover(source);

        QTEST(proxy.host, "host");
        QTEST(proxy.port, "port");
        QTEST(proxy.isRefused(), "refused");
    }

    void environmentProxy_data()
    {
        QTest::addColumn<QByteArray>("lower");
        QTest::addColumn<QByteArray>("upper");
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint32>("port");
        QTest::newRow("none") << QByteArray() << QByteArray() << kHostBefore << kPortBefore;
        QTest::newRow("URL") << QByteArray("http://127.0.0.1:3128/") << QByteArray() << "127.0.0.1"
                             << 3128;
        QTest::newRow("URL without slash")
            << QByteArray("http://proxy.example:8080") << QByteArray() << "proxy.example" << 8080;
        QTest::newRow("no scheme")
            << QByteArray("proxy.example:8080") << QByteArray() << "proxy.example" << 8080;
        QTest::newRow("no port") << QByteArray("http://proxy.example/") << QByteArray()
                                 << "proxy.example" << kPortBefore;
        QTest::newRow("IPv6") << QByteArray("http://[::1]:8888/") << QByteArray() << "::1" << 8888;
        QTest::newRow("user and password") << QByteArray("http://user:secret@proxy.example:3128/")
                                           << QByteArray() << "proxy.example" << 3128;
        QTest::newRow("upper case only")
            << QByteArray() << QByteArray("http://upper.example:1/") << "upper.example" << 1;
        // Only where the two names are two variables (not on Windows).
        qputenv("tavimo_case_probe", "1");
        const bool twoNames = qgetenv("TAVIMO_CASE_PROBE").isEmpty();
        qunsetenv("tavimo_case_probe");
        if (twoNames)
            QTest::newRow("lower case first")
                << QByteArray("http://lower.example:2/") << QByteArray("http://upper.example:1/")
                << "lower.example" << 2;
    }

    // A value that does not parse, or names a proxy that cannot be spoken to
    // safely, is refused: the socket is marked so and keeps no new host, so
    // that it connects nowhere rather than directly.
    void environmentProxyKinds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind"); // http, socks5, socks5h or refused
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint32>("port");
        const auto refused = [](const char *name, const char *value) {
            QTest::newRow(name) << QString::fromUtf8(value) << "refused" << kHostBefore
                                << kPortBefore;
        };
        QTest::newRow("http") << "http://127.0.0.1:3128/"
                              << "http"
                              << "127.0.0.1" << 3128;
        QTest::newRow("HTTP in capitals") << "HTTP://proxy.example:3128"
                                          << "http"
                                          << "proxy.example" << 3128;
        QTest::newRow("socks5") << "socks5://127.0.0.1:1080"
                                << "socks5"
                                << "127.0.0.1" << 1080;
        QTest::newRow("socks5h") << "socks5h://proxy.example:1081/"
                                 << "socks5h"
                                 << "proxy.example" << 1081;
        QTest::newRow("IPv6 socks5") << "socks5://[::1]:1080"
                                     << "socks5"
                                     << "::1" << 1080;
        QTest::newRow("spaces around") << "  http://proxy.example:8080/ \t"
                                       << "http"
                                       << "proxy.example" << 8080;
        refused("https: no TLS to a proxy", "https://user:secret@127.0.0.1:3128/");
        refused("port past 65535", "http://127.0.0.1:65536");
        refused("port 0", "http://127.0.0.1:0");
        refused("port not a number", "http://127.0.0.1:80a");
        refused("empty port", "http://127.0.0.1:/");
        refused("IPv6 not closed", "http://[::1");
        refused("IPv6 not an address", "http://[::g]:80");
        refused("junk after the port", "http://127.0.0.1:3128 junk");
        refused("a path", "http://127.0.0.1:3128/proxy");
        refused("a query", "http://127.0.0.1:3128/?a");
        refused("a fragment", "http://127.0.0.1:3128#a");
        refused("empty host", "http://:3128/");
        refused("only a scheme", "http://");
        refused("space in the host", "http://pro xy:80/");
        refused("socks4", "socks4://127.0.0.1:1080");
        refused("unknown scheme", "ftp://127.0.0.1:21");
        refused("empty scheme", "://127.0.0.1:80");
        refused("bad percent-encoding", "http://us%4:pw@127.0.0.1:80");
        refused("non-ASCII host", "http://pröxy.example:80");
        refused("empty labels at the end", "http://example.com../");
        refused("empty labels first", "http://..x:3128");
        refused("empty label inside", "http://a..b:3128/");
        refused("only a dot", "http://./");
        refused("empty labels, socks5h", "socks5h://example.com..:1080");
        QTest::newRow("one final dot") << "http://example.com./"
                                       << "http"
                                       << "example.com." << kPortBefore;
    }
    void environmentProxyKinds()
    {
        QFETCH(QString, value);
        QFETCH(QString, kind);
        EnvironmentProxySource source = environmentSource(value);

        const ProxyConfig proxy = discover(source);

        QCOMPARE(proxy.isRefused(), kind == QLatin1String("refused"));
        if (kind == QLatin1String("socks5"))
            QCOMPARE(proxy.kind, ProxyConfig::Kind::Socks5);
        else if (kind == QLatin1String("socks5h"))
            QCOMPARE(proxy.kind, ProxyConfig::Kind::Socks5RemoteNames);
        else if (kind == QLatin1String("http"))
            QCOMPARE(proxy.kind, ProxyConfig::Kind::Http);
        QTEST(proxy.host, "host");
        QTEST(proxy.port, "port");
        // The credentials of a refused value go nowhere.
        if (kind == QLatin1String("refused"))
            QVERIFY(proxy.password != QLatin1String("secret"));
    }
    void environmentProxy()
    {
        QFETCH(QByteArray, lower);
        QFETCH(QByteArray, upper);
        if (!lower.isNull())
            qputenv("http_proxy", lower);
        if (!upper.isNull())
            qputenv("HTTP_PROXY", upper);
        EnvironmentProxySource source; // this process's environment

        const ProxyConfig proxy = discover(source);

        QTEST(proxy.host, "host");
        QTEST(proxy.port, "port");
    }

    // A proxy that asks for a user name and password gets those of its URL.
    void environmentProxyCredentials_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("none") << "http://proxy.example:3128/"
                              << ""
                              << "";
        QTest::newRow("user and password") << "http://user:secret@proxy.example:3128/"
                                           << "user"
                                           << "secret";
        QTest::newRow("no scheme") << "user:secret@proxy.example:3128"
                                   << "user"
                                   << "secret";
        QTest::newRow("percent-encoded")
            << "http://do%40main%5Cuser:p%3As%40ss%20w%2F@proxy.example:3128/"
            << "do@main\\user"
            << "p:s@ss w/";
        QTest::newRow("user only") << "http://user@proxy.example:3128/"
                                   << "user"
                                   << "";
        QTest::newRow("empty password") << "http://user:@proxy.example:3128/"
                                        << "user"
                                        << "";
        QTest::newRow("IPv6") << "http://user:secret@[::1]:3128/"
                              << "user"
                              << "secret";
    }
    void environmentProxyCredentials()
    {
        QFETCH(QString, environment);
        // Whatever an earlier proxy needed is no part of this one.
        ProxyConfig earlier = socket_->proxy();
        earlier.user = QStringLiteral("earlier");
        earlier.password = QStringLiteral("earlier");
        socket_->setProxy(earlier);
        EnvironmentProxySource source = environmentSource(environment);

        const ProxyConfig proxy = discover(source);

        QCOMPARE(proxy.port, 3128);
        QTEST(proxy.user, "user");
        QTEST(proxy.password, "password");
    }

    // The hosts in no_proxy are reached directly, as curl and wget read it.
    void noProxyList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("direct");
        QTest::newRow("empty") << ""
                               << "updates.example" << false;
        QTest::newRow("every host") << "*"
                                    << "updates.example" << true;
        QTest::newRow("star among others") << "a.example, *"
                                           << "updates.example" << true;
        QTest::newRow("the host") << "updates.example"
                                  << "updates.example" << true;
        QTest::newRow("a host under the domain") << "example"
                                                 << "updates.example" << true;
        QTest::newRow("leading dot") << ".example"
                                     << "updates.example" << true;
        QTest::newRow("leading dot, the domain itself") << ".example"
                                                        << "example" << true;
        QTest::newRow("only a suffix of a name") << "date.example"
                                                 << "updates.example" << false;
        QTest::newRow("a longer name") << "updates.example"
                                       << "example" << false;
        QTest::newRow("letter case") << "Updates.EXAMPLE"
                                     << "updates.example" << true;
        QTest::newRow("final dots") << "updates.example."
                                    << "updates.example." << true;
        QTest::newRow("several, spaces") << " a.example ,\tupdates.example  b.example"
                                         << "updates.example" << true;
        QTest::newRow("none of several") << "a.example,b.example"
                                         << "updates.example" << false;
        QTest::newRow("address") << "127.0.0.1"
                                 << "127.0.0.1" << true;
        QTest::newRow("address is no suffix") << "0.0.1"
                                              << "127.0.0.1" << false;
        QTest::newRow("other address") << "127.0.0.2"
                                       << "127.0.0.1" << false;
        QTest::newRow("network") << "127.0.0.0/8"
                                 << "127.1.2.3" << true;
        QTest::newRow("outside the network") << "10.0.0.0/8"
                                             << "127.1.2.3" << false;
        QTest::newRow("IPv6") << "::1"
                              << "[::1]" << true;
        QTest::newRow("IPv6 in brackets") << "[::1]"
                                          << "::1" << true;
        QTest::newRow("IPv6 written out") << "0:0:0:0:0:0:0:1"
                                          << "::1" << true;
        QTest::newRow("IPv6 network") << "fd00::/8"
                                      << "fd12::1" << true;
        // Addresses compare exactly, as curl compares them: no loopback of the
        // other family, no short or mapped forms.
        QTest::newRow("IPv6 loopback is not IPv4's") << "::1"
                                                     << "127.0.0.1" << false;
        QTest::newRow("IPv4 loopback is not IPv6's") << "127.0.0.1"
                                                     << "::1" << false;
        QTest::newRow("short form is a name") << "127.1"
                                              << "127.0.0.1" << false;
        QTest::newRow("leading zero is a name") << "127.0.0.01"
                                                << "127.0.0.1" << false;
        QTest::newRow("hexadecimal is a name") << "0x7f.0.0.1"
                                               << "127.0.0.1" << false;
        QTest::newRow("mapped is not IPv4") << "::ffff:127.0.0.1"
                                            << "127.0.0.1" << false;
        QTest::newRow("IPv4 is not mapped") << "127.0.0.1"
                                            << "::ffff:127.0.0.1" << false;
        QTest::newRow("IPv6 network holds no IPv4") << "::/0"
                                                    << "127.0.0.1" << false;
        QTest::newRow("IPv4 network holds no IPv6") << "0.0.0.0/0"
                                                    << "::1" << false;
        QTest::newRow("short network is refused") << "127.1/8"
                                                  << "127.0.0.1" << false;
        QTest::newRow("short form matches itself as a name") << "127.1"
                                                             << "127.1" << true;
        QTest::newRow("name is no address") << "localhost"
                                            << "127.0.0.1" << false;
        QTest::newRow("empty host") << "example"
                                    << "" << false;
    }
    void noProxyList()
    {
        QFETCH(QString, list);
        QFETCH(QString, host);
        QTEST(NoProxyList(list).matches(host), "direct");
    }

    void environmentNoProxyGoesOnTheSocket()
    {
        EnvironmentProxySource source =
            environmentSource(QStringLiteral("http://proxy.example:3128/"),
                              QStringLiteral("localhost,.internal.example"));

        const ProxyConfig proxy = discover(source);
        QVERIFY(proxy.exceptions.matches(QStringLiteral("localhost")));
        QVERIFY(proxy.exceptions.matches(QStringLiteral("a.internal.example")));
        QVERIFY(!proxy.exceptions.matches(QStringLiteral("updates.example")));
    }

    void systemSettingsReadNoProxy()
    {
        QCOMPARE(EnvironmentProxySource::processVariables().noProxy, QString());
        qputenv("NO_PROXY", "upper.example");
        QCOMPARE(EnvironmentProxySource::processVariables().noProxy,
                 QStringLiteral("upper.example"));
        qputenv("no_proxy", "lower.example");
        QCOMPARE(EnvironmentProxySource::processVariables().noProxy,
                 QStringLiteral("lower.example"));
    }

    // The program reads the running system's own source, and on Linux and
    // other Unix systems the environment decides.
    void setSocketProxyFollowsTheRunningSystem()
    {
        qputenv("http_proxy", "http://127.0.0.1:3128/");
        ProxySource &system = ProxySource::system();
        QCOMPARE(&ProxySource::current(), &system);

#if defined(Q_OS_WIN)
        QVERIFY(dynamic_cast<WindowsProxySource *>(&system));
#elif defined(Q_OS_MACOS)
        QVERIFY(dynamic_cast<MacProxySource *>(&system));
#else
        QVERIFY(dynamic_cast<EnvironmentProxySource *>(&system));
        UpdaterEngine::SetSocketProxy(*socket_);
        QCOMPARE(socket_->proxy().host, QStringLiteral("127.0.0.1"));
        QCOMPARE(socket_->proxy().port, 3128);
#endif
    }

    void systemSettingsReadTheEnvironment()
    {
        qputenv("HTTP_PROXY", "http://upper.example:1/");
        QCOMPARE(EnvironmentProxySource::processVariables().httpProxy,
                 QStringLiteral("http://upper.example:1/"));
        qputenv("http_proxy", "http://lower.example:2/");
        QCOMPARE(EnvironmentProxySource::processVariables().httpProxy,
                 QStringLiteral("http://lower.example:2/"));
    }

private:
    bool preferencesOpen_ = true;
    FakeNetworkPreferences networkPreferences_;
    QStringList clientNames_;
    std::unique_ptr<HttpSocket> socket_;
};

QTEST_GUILESS_MAIN(TestProxyDiscovery)
#include "tst_proxydiscovery.moc"
