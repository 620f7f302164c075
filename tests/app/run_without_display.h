// Runs the built program (ZEVERUV_PROGRAM) as a user's shell would on a machine without any
// display, for the tests of its command line.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace app_test {

struct Outcome {
    int exitCode = -1;  // stays -1 when the program does not end by itself within two minutes
    std::string standardOutput;
    std::string standardError;
};

// No DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM: nothing graphical can start. The
// program runs in folder when one is given.
inline Outcome RunWithoutDisplay(const std::vector<std::string>& arguments,
                                 const std::string& folder = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.empty()) {
        process.setWorkingDirectory(QString::fromStdString(folder));
    }
    process.start(QStringLiteral(ZEVERUV_PROGRAM), list);
    Outcome run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput().toStdString();
    run.standardError = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace app_test
