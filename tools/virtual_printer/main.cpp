// A receipt printer for trying Tillora without one: listens on 127.0.0.1 (port 9100 unless told
// otherwise) and writes every ticket it receives to a folder as readable text, as the raw bytes
// and as a picture of the paper. It answers status requests as ready, out of paper or with its
// cover open.

#include "virtual_printer/escpos_text.h"
#include "virtual_printer/paper_image.h"
#include "virtual_printer/virtual_printer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// Counts as success only if the whole of contents was written; a short write is reported as a
// failure.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing the paper needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set before the QGuiApplication is constructed, because the platform is chosen then; an
        // empty value is treated like an unset one.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virtual_printer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A receipt printer on 127.0.0.1 that writes each ticket to a folder as text, "
        "raw bytes and a PNG of the paper."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port to listen on (default 9100)."),
                                        QStringLiteral("port"), QStringLiteral("9100"));
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral("Folder for the tickets (default: virtual-printer-tickets)."),
        QStringLiteral("folder"), QStringLiteral("virtual-printer-tickets"));
    const QCommandLineOption paperOutOption(
        QStringLiteral("paper-out"), QStringLiteral("Answer status requests: out of paper."));
    const QCommandLineOption coverOpenOption(QStringLiteral("cover-open"),
                                             QStringLiteral("Answer status requests: cover open."));
    parser.addOption(portOption);
    parser.addOption(outputOption);
    parser.addOption(paperOutOption);
    parser.addOption(coverOpenOption);
    // Prints help and exits on --help, and reports and exits on unknown options.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool validPort = false;
    // A non-number fails to parse; "0" and values such as "70000" parse but are rejected below.
    // Exit code 2 marks bad usage, and 1 marks a failure to set up.
    const uint port = parser.value(portOption).toUInt(&validPort);
    if (!validPort || port == 0 || port > 65535) {
        err << "Not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    const QDir folder(parser.value(outputOption));
    // Creates the folder and any parent folders, relative to the working directory when the path
    // is relative; an existing folder counts as success.
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "Cannot create " << folder.absolutePath() << Qt::endl;
        return 1;
    }

    VirtualPrinter printer;
    // When both flags are given, cover open wins.
    if (parser.isSet(coverOpenOption)) {
        printer.setCondition(VirtualPrinter::Condition::coverOpen);
    } else if (parser.isSet(paperOutOption)) {
        printer.setCondition(VirtualPrinter::Condition::paperOut);
    }
    if (!printer.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        err << "Cannot listen on 127.0.0.1:" << port << ": " << printer.errorString() << Qt::endl;
        return 1;
    }
    out << "Virtual printer ready on 127.0.0.1:" << printer.port() << ", tickets go to "
        << folder.absolutePath() << Qt::endl;

    // Numbering starts afresh at each run, so a restarted printer writing to the same folder
    // reuses ticket-0001 and the names after it.
    int ticketNumber = 0;
    QObject::connect(&printer, &VirtualPrinter::jobReceived, &app, [&](const QByteArray& job) {
        const QString base = folder.absoluteFilePath(
            QStringLiteral("ticket-%1").arg(++ticketNumber, 4, 10, QLatin1Char('0')));
        // Lines are joined with newlines and the file ends with one.
        const QByteArray text = escpostext::render(job).join(QLatin1Char('\n')).toUtf8() + '\n';
        // The writes stop at the first failure, so a failed .txt leaves no .bin or .png. The
        // number stays used either way.
        if (!writeFile(base + QStringLiteral(".txt"), text) ||
            !writeFile(base + QStringLiteral(".bin"), job) ||
            !escpospaper::print(job).save(base + QStringLiteral(".png"))) {
            err << "Cannot write " << base << Qt::endl;
            return;
        }
        out << "Ticket " << ticketNumber << " (" << job.size() << " bytes): " << base << ".txt"
            << Qt::endl;
    });
    // Jobs arrive only while this event loop runs, which lasts until the process is stopped.
    return QGuiApplication::exec();
}
