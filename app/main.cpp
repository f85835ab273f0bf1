// kinovo: the viewer.
#include <QApplication>
#include <QSurfaceFormat>

#include "kinovo_app.h"
#if KINOVO_HAS_SHIPPED_TAKES
#include "shipped_takes.h"
#endif

int main(int argc, char** argv) {
    // The scene is drawn with OpenGL 3.3 core; the format must be set before the application.
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication application(argc, argv);
#if KINOVO_HAS_SHIPPED_TAKES
    kinovo::RegisterShippedTakes();
#endif
    kinovo::CKinovoApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments)) {
        return app.ExitCode() != 0 ? app.ExitCode() : 1;
    }
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}
