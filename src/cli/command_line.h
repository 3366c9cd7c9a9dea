#pragma once

#include "cli/cli_command.h"
#include "composition/data_folder.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// Reads the program's command line: the global options (--help, --version, --data-dir), the
// program's own options and the subcommands, and says whether the window starts or what runs
// instead of it. Parsing needs no application object, so a command never opens a display.
class CommandLine {
public:
    CommandLine(QList<CliCommand> commands, QList<ProgramOption> programOptions);

    // The words as the program got them, its own name first. The data folder is --data-dir when
    // given, otherwise the one the environment names.
    void parse(const QStringList& arguments, const datafolder::EnvironmentReader& environment,
               const QString& currentDirectory);

    // Nothing but the window was asked for (the window's own options aside).
    bool startsWindow() const;
    // Runs what was asked instead of the window: the help, the version, a command or an option's
    // action; or reports a usage error. Returns the exit code.
    int runInstead(QTextStream& out, QTextStream& err) const;

    QString dataFolder() const { return _dataFolder; }
    // Whether a program option was given, by its first name ("kiosk").
    bool isSet(const QString& optionName) const { return _parser.isSet(optionName); }

private:
    // Why the words do not make a command line, or nothing when they do.
    std::optional<QString> _usageError() const;
    const CliCommand* _findCommand(const QString& name) const;
    const ProgramOption* _actionOptionSet() const;
    QString _helpText() const;
    QString _commandHelp(const CliCommand& command) const;
    // "backup [--force] FILE"
    static QString _commandLineOf(const CliCommand& command);

    QList<CliCommand> _commands;
    QList<ProgramOption> _programOptions;
    QCommandLineParser _parser;
    QCommandLineOption _dataDirOption;
    bool _parsed = false;
    QString _dataFolder;
};
