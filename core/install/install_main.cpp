// Installs the built suite into a program folder (default: dist/ beside the build).
#include "ProgramInstaller.h"
#include "store/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The first argument, when given, is resolved against the current directory; otherwise the
    // build's default destination is used.
    const QString dest = args.size() > 1 ? args.at(1) : QStringLiteral(QEN_DEFAULT_DEST);
    try {
        // Only DbError is caught here. It ends the run with exit code 1 and the message on
        // standard error.
        qen::ProgramInstaller(QStringLiteral(QEN_PROGRAMS_DIR), QStringLiteral(QEN_STAGE_DIR))
            .installTo(QDir(dest).absolutePath());
    } catch (const qen::DbError &e) {
        std::fprintf(stderr, "install failed: %s\n", e.what());
        return 1;
    }
    std::printf("installed into %s\n", qPrintable(QDir(dest).absolutePath()));
    return 0;
}
