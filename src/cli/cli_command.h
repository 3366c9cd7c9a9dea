#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// Everything a command or an option's action gets to work with.
struct CommandRun {
    // The data folder: --data-dir when given, otherwise the one found from the environment.
    QString dataFolder;
    // The words after the command's name.
    QStringList arguments;
    // The parsed command line, to read the command's own options.
    const QCommandLineParser& parser;
    // What the command was asked to produce.
    QTextStream& out;
    // Messages: progress, refusals, failures.
    QTextStream& err;
};

// Returns one of the exitcode values.
using CommandAction = std::function<int(const CommandRun&)>;

// A subcommand ("tillora backup FILE"), which runs without a window.
struct CliCommand {
    QString name;
    // The words it takes, for the help ("FILE", "--from YYYY-MM-DD FILE.csv").
    QString synopsis;
    QString description;
    // Options only this command accepts.
    QList<QCommandLineOption> options;
    // How many words must follow the name.
    qsizetype argumentCount = 0;
    CommandAction run;
};

// An option of the program itself ("--kiosk"). With an action it runs that instead of the window;
// without one the window reads it from the parsed command line.
struct ProgramOption {
    QCommandLineOption option;
    CommandAction runInstead = {};
};
