// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Shows the update window offering a version, with release notes served from
// 127.0.0.1, for screenshots. Install and Cancel work; an install only records.
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingFileLauncher.h"
#include "updater/ui/UpdateWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RecordingFileLauncher launcher;
    Seam<FileLauncher>::Override launcherSeam(launcher);

    LocalHttpServer server;
    if (!server.listen())
        return 1;
    LocalHttpServer::Response notes;
    notes.contentType = "text/html; charset=utf-8";
    notes.body = R"(<html><body>
<h2>Tavimo 1.1</h2>
<p>This version brings the countdown you asked for:</p>
<ul>
<li>A new <b>Ship's Bell</b> buzzer sound.</li>
<li>The clock face keeps its colours when the window is resized.</li>
<li>Pause and Resume answer at once, also under load.</li>
<li>Fixed: the warning sound could play twice at ten seconds.</li>
</ul>
<p>Read <a href="history.html">the full history</a>.</p>
</body></html>)";
    server.serve(QStringLiteral("/notes.html"), notes);

    UpdateWindow::instance()->Init(
        QStringLiteral("1.1"), server.url(QStringLiteral("/notes.html")).toString(),
        server.url(QStringLiteral("/install.exe")).toString(), 0, QString());
    return app.exec();
}
