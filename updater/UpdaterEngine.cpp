#include "UpdaterEngine.h"

#include <QHash>

// Placeholder until the engine lands: stored values in memory only.
namespace UpdaterEngine {

Module &module()
{
    static Module values;
    return values;
}

namespace {
QHash<QString, QString> &store()
{
    static QHash<QString, QString> values;
    return values;
}
} // namespace

QString LastUpdateVersion()
{
    return LoadPrefValue(QStringLiteral("LastUpdateVersion"));
}

void setLastUpdateVersion(const QString &version)
{
    SavePrefValue(QStringLiteral("LastUpdateVersion"), version);
}

bool SecondLaunchFlag()
{
    return LoadPrefValue(QStringLiteral("SecondLaunchFlag")) == QLatin1String("true");
}

void setSecondLaunchFlag(bool value)
{
    SavePrefValue(QStringLiteral("SecondLaunchFlag"),
                  value ? QStringLiteral("true") : QStringLiteral("false"));
}

void Init(const QString &url)
{
    module().URL = url;
}
void SearchUpdate(bool manual)
{
    module().Manually = manual;
}
void CheckForUpdates()
{
    SearchUpdate(true);
}
void CheckUpdateMac() {}
bool HasInternetConnection()
{
    return false;
}
void SavePrefValue(const QString &name, const QString &value)
{
    store().insert(name, value);
}
QString LoadPrefValue(const QString &name)
{
    return store().value(name);
}
QString MakeRegkeyname(const QString &url)
{
    return url;
}
QString findDomainName(const QString &url)
{
    return url;
}
void SetSocketProxy(HttpSocket &) {}

} // namespace UpdaterEngine
