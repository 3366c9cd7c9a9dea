// Starting the program on a busy shop's data folder until its window has been painted for the
// first time, against a bare window that opens the same database with the same settings, started
// the same way. Both report their first frame themselves (TILLORA_FIRST_FRAME_REPORT); they run
// offscreen, or on the platform named by QT_QPA_PLATFORM (QT_QPA_PLATFORM=xcb DISPLAY=:1 under
// Xvfb). The two are started in turn, and the counters give the medians and program / bare ratios
// of the time and CPU (all threads) to the first frame, and of the resident memory then.

#include "busy_shop.h"
#include "data/database/app_database.h"
#include "side_by_side.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct FirstFrame {
    SideBySide::Sample sample;
    double residentKilobytes = 0;
};

double monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Everything a child needs to find the data folder set up and to report its first frame.
std::vector<std::string> childEnvironment(const QString& home)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "HOME" && name != "XDG_CONFIG_HOME") {
            variables.push_back(variable);
        }
    }
    variables.push_back("HOME=" + home.toStdString());
    variables.push_back("XDG_CONFIG_HOME=" + home.toStdString() + "/.config");
    // Offscreen unless the benchmark is run with a platform of its own (xcb under Xvfb, say).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        variables.push_back("QT_QPA_PLATFORM=offscreen");
    }
    variables.push_back("TILLORA_FIRST_FRAME_REPORT=1");
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// Starts a program, reads its first-frame line and waits for it to end.
FirstFrame firstFrameOf(std::vector<std::string> arguments, std::vector<std::string> environment)
{
    int output[2];
    if (pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);

    const double launched = monotonicMicroseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + arguments.front());
    }
    QByteArray printed;
    char buffer[512];
    for (ssize_t got = 0; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, got);
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);

    static const QRegularExpression line(
        QStringLiteral(R"(first-frame monotonic_ns=(\d+) cpu_ns=(\d+) rss_kb=(\d+))"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(printed));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !match.hasMatch()) {
        throw std::runtime_error(arguments.front() + " did not report a first frame: " +
                                 printed.toStdString());
    }
    return {{std::chrono::duration<double, std::micro>(match.captured(1).toDouble() / 1e3 - launched),
             std::chrono::duration<double, std::micro>(match.captured(2).toDouble() / 1e3)},
            match.captured(3).toDouble()};
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString data = folder.filePath(QStringLiteral("data"));
    QDir().mkpath(home + QStringLiteral("/.config/TavrinTillora"));
    QDir().mkpath(data);
    QFile preferences(home + QStringLiteral("/.config/TavrinTillora/tillora.conf"));
    if (!preferences.open(QIODevice::WriteOnly) ||
        preferences.write("[General]\nsetup_completed=true\n") < 0) {
        state.SkipWithError("cannot write the preferences");
        return;
    }
    preferences.close();
    {
        AppDatabase shop(QStringLiteral("tillora.db"), data);
        shop.database().exec(busyShop);
    }

    const std::vector<std::string> environment = childEnvironment(home);
    const std::vector<std::string> program{TILLORA_PROGRAM, "--data-dir", data.toStdString()};
    const std::vector<std::string> bare{TILLORA_BARE_WINDOW, data.toStdString()};
    SideBySide figures;
    double programMemory = 0;
    double bareMemory = 0;
    try {
        for (auto _ : state) {
            const FirstFrame started = firstFrameOf(program, environment);
            const FirstFrame baseline = firstFrameOf(bare, environment);
            figures.addProgram(started.sample);
            figures.addBaseline(baseline.sample);
            programMemory += started.residentKilobytes;
            bareMemory += baseline.residentKilobytes;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    figures.report(state);
    state.counters["program_rss_kb"] = programMemory / double(state.iterations());
    state.counters["baseline_rss_kb"] = bareMemory / double(state.iterations());
    state.counters["rss_ratio"] = programMemory / bareMemory;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
