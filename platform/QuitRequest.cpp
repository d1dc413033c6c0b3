#include "QuitRequest.h"

#include <QCoreApplication>

void QuitRequest::quit(int status)
{
    QCoreApplication::exit(status);
}

QuitRequest &QuitRequest::system()
{
    static QuitRequest request;
    return request;
}
