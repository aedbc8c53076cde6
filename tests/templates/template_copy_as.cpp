// Copies the blank template to a new name as another user (when started as root), printing
// the message of a refused copy: "template_copy_as <program folder> <uid> <name>".
#include "settings/ProgramFolder.h"
#include "store/TemplateFiles.h"

#include <QCoreApplication>
#include <cstdio>
#include <grp.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const auto id = args.at(2).toUInt();
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(id)) != 0 || ::setuid(uid_t(id)) != 0))
        return 2;
    qen::ProgramFolder::setPath(args.at(1));
    QString error;
    if (qen::templates::TemplateFiles::copyBlank(args.at(3), &error) == qen::templates::TemplateFiles::CopyResult::Copied)
        return 0;
    std::printf("%s", error.toUtf8().constData());
    return 1;
}
