// Opens one web view the way the main program does, then ends: 0 once a page has loaded.
// With "prepared" the engine is prepared first, as the main program's start does.
#include "WebEngineStart.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "prepared") == 0)
        qen::desktop::prepareWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(200, 100);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [](bool ok) {
        std::printf("loaded %d\n", ok ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::exit(ok ? 0 : 1);
    });
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
    view.show();
    view.setHtml(QStringLiteral("<p>客情</p>"));
    return app.exec();
}
