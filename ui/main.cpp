// kinovo: the viewer.
#include <QApplication>
#include <cstdio>
#include <string_view>

#include "core/io/output_cleanup.h"
#include "render/graphics/surface_format.h"
#include "resources/shipped_takes.h"
#include "ui/kinovo_app.h"

namespace {

constexpr const char* kUsage =
    "usage: kinovo [FILE]\n"
    "       kinovo --help | --version\n"
    "\n"
    "Plays motion-capture takes back in 3-D: the ten built-in takes, or FILE opened at start.\n"
    "\n"
    "Arguments:\n"
    "  FILE                  a take text, a C3D or a TRC file to open at start\n"
    "\n"
    "Options:\n"
    "  -h, --help            print this help and exit\n"
    "  --version             print the version and exit\n";

// Help and the version are answered on standard output, without a display.
bool AnswerHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (argument == "--version") {
            std::puts("kinovo " KINOVO_VERSION);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    kinovo::InstallOutputCleanup();
    if (AnswerHelpOrVersion(argc, argv)) {
        return 0;
    }
    // The scene is drawn with OpenGL 3.3 core; the format must be set before the application.
    kinovo::UseSceneSurfaceFormat();

    QApplication application(argc, argv);
    kinovo::RegisterShippedTakes();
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
