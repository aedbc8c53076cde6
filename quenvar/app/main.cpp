#include "WebEngineStart.h"
#include "gui/SuiteApplication.h"
#include "quenvar/startup/StartupSequence.h"

int main(int argc, char **argv)
{
    // The home desktop's web views need their engine prepared and contexts shared before the
    // application exists.
    qen::desktop::prepareWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qen::SuiteApplication app(argc, argv);
    return qen::StartupSequence().run();
}
