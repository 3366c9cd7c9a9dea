/*
 * Parses the program's arguments with one QCommandLineParser that knows the global options, the
 * program options and every command's options, then checks the result itself. It decides which
 * command the first positional word names, and whether the options and the number of arguments fit
 * that command. parse must run before startsWindow, runInstead, dataFolder or isSet, because it
 * fills _parsed and _dataFolder. startsWindow and runInstead both rest on _usageError. A line
 * therefore either opens the window or ends in an exit code from a usage error, help, version, a
 * command or an action option.
 */
#include "cli/command_line.h"

#include "cli/exit_code.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Used in usage errors, help and version output in place of the executable's own name, so every
// message names the program the same way.
const QString programName = QStringLiteral("tillora");

// Takes the first name of each option, the one the usage checks compare. An option with aliases is
// therefore checked only under that first name.
QStringList namesOf(const QList<QCommandLineOption>& options)
{
    QStringList names;
    for (const QCommandLineOption& option : options) {
        names << option.names().first();
    }
    return names;
}

} // namespace

CommandLine::CommandLine(QList<CliCommand> commands, QList<ProgramOption> programOptions)
    : _commands(std::move(commands))
    , _programOptions(std::move(programOptions))
    , _dataDirOption(QStringLiteral("data-dir"),
                     QStringLiteral("Use DIR as the data folder instead of the one found from "
                                    "APPDATA or LOCALAPPDATA."),
                     QStringLiteral("DIR"))
{
    // Registration order is help, version, --data-dir, the program options, then the command
    // options, and the parser's help lists options in that order.
    _parser.setApplicationDescription(
        QStringLiteral("Point of sale for a small shop. Without a command, opens the till."));
    _parser.addHelpOption();
    _parser.addVersionOption();
    _parser.addOption(_dataDirOption);
    for (const ProgramOption& programOption : _programOptions) {
        _parser.addOption(programOption.option);
    }
    for (const CliCommand& command : _commands) {
        for (const QCommandLineOption& option : command.options) {
            // Commands may share an option (--force); the parser knows each name once.
            _parser.addOption(option);
        }
    }
    // This single placeholder only documents the command word. The words after it are the
    // command's arguments; _usageError counts them, not the parser.
    _parser.addPositionalArgument(QStringLiteral("command"),
                                  QStringLiteral("What to do instead of opening the till."),
                                  QStringLiteral("[command]"));
}

void CommandLine::parse(const QStringList& arguments,
                        const datafolder::EnvironmentReader& environment,
                        const QString& currentDirectory)
{
    // When parsing fails, --data-dir is ignored and the folder still comes from the environment,
    // so dataFolder() always has a value. A relative DIR is resolved against currentDirectory and
    // cleaned: "data/../shop" under "/home/u" becomes "/home/u/shop".
    _parsed = _parser.parse(arguments);
    _dataFolder = _parsed && _parser.isSet(_dataDirOption)
                      ? QDir::cleanPath(QDir(currentDirectory).absoluteFilePath(
                            _parser.value(_dataDirOption)))
                      : datafolder::resolve(environment, currentDirectory);
}

bool CommandLine::startsWindow() const
{
    // A window-only option such as --fullscreen does not prevent the window. It is neither an
    // action option nor an error without a command.
    return _parsed && _parser.positionalArguments().isEmpty() &&
           !_parser.isSet(QStringLiteral("help")) && !_parser.isSet(QStringLiteral("version")) &&
           !_actionOptionSet() && !_usageError();
}

int CommandLine::runInstead(QTextStream& out, QTextStream& err) const
{
    // The usage error is checked before help, so "--help" with an unknown command word still exits
    // with code 2.
    if (const auto error = _usageError()) {
        err << programName << ": " << *error << "\n"
            << "Try '" << programName << " --help'.\n";
        err.flush();
        return exitcode::usage;
    }
    const QStringList words = _parser.positionalArguments();
    const CliCommand* command = words.isEmpty() ? nullptr : _findCommand(words.first());
    // With a known command word, --help prints that command's own help instead of the program's.
    if (_parser.isSet(QStringLiteral("help"))) {
        out << (command ? _commandHelp(*command) : _helpText());
        out.flush();
        return exitcode::success;
    }
    if (_parser.isSet(QStringLiteral("version"))) {
        out << programName << " " << TILLORA_VERSION << "\n";
        out.flush();
        return exitcode::success;
    }
    // The command sees only the words after its name. For "backup --force x.db" the positional
    // words are ["backup", "x.db"], so its arguments are ["x.db"].
    const CommandRun run{_dataFolder, words.mid(1), _parser, out, err};
    // Requires that startsWindow was false. With no usage error, help or version, either a command
    // word or an action option was then given, so one of the two exists.
    const CommandAction& action = command ? command->run : _actionOptionSet()->runInstead;
    const int code = action(run);
    out.flush();
    err.flush();
    return code;
}

// Runs its checks in this order, and the first that fails gives the message: parse errors, an
// empty --data-dir, an unknown command word, command options in the wrong place, program options
// beside a command, and the argument count.
std::optional<QString> CommandLine::_usageError() const
{
    if (!_parsed) {
        return _parser.errorText();
    }
    if (_parser.isSet(_dataDirOption) && _parser.value(_dataDirOption).isEmpty()) {
        return QStringLiteral("--data-dir needs a folder");
    }
    const QStringList words = _parser.positionalArguments();
    const CliCommand* command = words.isEmpty() ? nullptr : _findCommand(words.first());
    if (!words.isEmpty() && !command) {
        return QStringLiteral("unknown command '%1'").arg(words.first());
    }
    // A command option is allowed only with the command that declares it. "--dry-run" with no
    // command gives "--dry-run needs a command"; with export-sales it gives "'export-sales' takes
    // no option --dry-run".
    const QStringList allowed = command ? namesOf(command->options) : QStringList{};
    for (const CliCommand& other : _commands) {
        for (const QString& name : namesOf(other.options)) {
            if (!allowed.contains(name) && _parser.isSet(name)) {
                return command ? QStringLiteral("'%1' takes no option --%2")
                                     .arg(command->name, name)
                               : QStringLiteral("--%1 needs a command").arg(name);
            }
        }
    }
    if (command) {
        // Program options, such as --kiosk or the autostart ones, are refused whenever a command
        // word is present.
        for (const ProgramOption& programOption : _programOptions) {
            const QString name = programOption.option.names().first();
            if (_parser.isSet(name)) {
                return QStringLiteral("'%1' takes no option --%2").arg(command->name, name);
            }
        }
        // The count leaves out the command word itself. With --help the count is not checked, so
        // "restore --help" shows the command's help rather than a usage line.
        if (words.size() - 1 != command->argumentCount && !_parser.isSet(QStringLiteral("help"))) {
            return QStringLiteral("usage: %1 %2").arg(programName, _commandLineOf(*command));
        }
    }
    return std::nullopt;
}

const CliCommand* CommandLine::_findCommand(const QString& name) const
{
    // A linear search; if two commands shared a name, the first in the list would win.
    const auto found = std::find_if(_commands.cbegin(), _commands.cend(),
                                    [&name](const CliCommand& command) {
                                        return command.name == name;
                                    });
    return found == _commands.cend() ? nullptr : &*found;
}

const ProgramOption* CommandLine::_actionOptionSet() const
{
    // The first set option that has a runInstead action wins. Options without an action, such as
    // the window's own, are skipped.
    for (const ProgramOption& programOption : _programOptions) {
        if (programOption.runInstead && _parser.isSet(programOption.option.names().first())) {
            return &programOption;
        }
    }
    return nullptr;
}

QString CommandLine::_helpText() const
{
    // Appends a Commands section to the parser's help: each command's usage line, then its
    // description on the next line, further indented.
    QString text = _parser.helpText();
    if (!_commands.isEmpty()) {
        text += QStringLiteral("\nCommands:\n");
        for (const CliCommand& command : _commands) {
            text += QStringLiteral("  %1\n      %2\n")
                        .arg(_commandLineOf(command), command.description);
        }
    }
    return text;
}

QString CommandLine::_commandHelp(const CliCommand& command) const
{
    QString text = QStringLiteral("Usage: %1 [--data-dir DIR] %2\n\n%3\n")
                       .arg(programName, _commandLineOf(command), command.description);
    for (const QCommandLineOption& option : command.options) {
        text += QStringLiteral("\n  --%1  %2").arg(option.names().first(), option.description());
    }
    // Each option line begins with a newline rather than ending with one, so a final newline is
    // added only when options were listed.
    return command.options.isEmpty() ? text : text + QLatin1Char('\n');
}

QString CommandLine::_commandLineOf(const CliCommand& command)
{
    // Builds one usage line. export-sales, for example, gives "export-sales [--from YYYY-MM-DD]
    // [--to YYYY-MM-DD] FILE.csv": the name, each option in brackets with its value name, then the
    // synopsis.
    QStringList parts{command.name};
    for (const QCommandLineOption& option : command.options) {
        const QString value = option.valueName();
        parts << (value.isEmpty() ? QStringLiteral("[--%1]").arg(option.names().first())
                                  : QStringLiteral("[--%1 %2]").arg(option.names().first(), value));
    }
    if (!command.synopsis.isEmpty()) {
        parts << command.synopsis;
    }
    return parts.join(QLatin1Char(' '));
}
