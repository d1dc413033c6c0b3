#include "UpdaterEngine.h"

#include <QDomDocument>

// Placeholder until the feed reader lands.
namespace UpdaterEngine {

void GotXML(const QByteArray &) {}
bool WalkXML(const QDomDocument &)
{
    return false;
}
bool WalkRSS(const QDomElement &)
{
    return false;
}
bool WalkChannel(const QDomElement &)
{
    return false;
}
bool walkItem(const QDomElement &)
{
    return false;
}
QDomElement FindChild(const QDomElement &, const QString &)
{
    return {};
}
QString GetTextChild(const QDomElement &)
{
    return {};
}
QString FindDescriptionURL(const QDomElement &)
{
    return {};
}

} // namespace UpdaterEngine
